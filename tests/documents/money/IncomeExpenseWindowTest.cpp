// Other income and expense as a user enters it: lines through the line
// editor with their signs, the total, the save on the account, an edit in
// place, and the list that shows fee documents read-only and refuses to
// delete them; every posting is checked by the ledger checker.

#include "documents/frames/DocumentFixture.h"

#include "documents/core/MoneyPosting.h"
#include "documents/money/IncomeExpense.h"
#include "documents/money/OtherRegister.h"
#include "platform/grid/FlexGrid.h"
#include "shell/WindowRegistry.h"
#include "support/LedgerChecker.h"
#include "support/OnScreen.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace
{

using money::frmqtgl_qtszd;
using money::frmqtgl_qtszd_edit;
using money::frmqtgl_qtszgl;

// Each test gets a fresh object of this class, so the balances it starts from are set anew: cash
// 500 and bank 1000, with the cashier 张三 to choose. The tests drive the real windows, then read
// the database directly, so an expectation on a balance does not depend on what a window displays.
class IncomeExpenseWindowTest : public DocumentFixture
{
protected:
    // The base fixture must run first, since the insert and the baseline need its database. The
    // baseline is taken last, before a test stores any document, so that the ledger check later
    // measures only what the test itself posted.
    void SetUp() override
    {
        DocumentFixture::SetUp();
        money::registerOtherWindows(shell::WindowRegistry::instance());
        testenv::exec(QStringLiteral("INSERT INTO fz_fyb (fymc) VALUES ('运费'), ('房租')"));
        auto conn = glmk::OpenData();
        base_ = ledger::baseline(*conn);
    }
    // Undoes SetUp in reverse: the registry is a shared instance that outlives the test, so its
    // registrations are cleared here, and windows still open are closed before the base fixture
    // tears down what they work on.
    void TearDown() override
    {
        shell::WindowRegistry::instance().clear();
        testenv::closeTopLevelWindows();
        DocumentFixture::TearDown();
    }
    // An empty description means the checker found no difference between the stored balances and
    // the documents, counted from base_. It opens its own connection, so it sees what was stored,
    // not what a window holds.
    void expectLedgerHolds()
    {
        auto conn = glmk::OpenData();
        EXPECT_EQ(ledger::describe(ledger::check(*conn, &base_)), QString());
    }
    static double balance(qint64 account)
    {
        return number(QStringLiteral("SELECT yhye FROM yhzhb WHERE id=?"), {account});
    }
    // One line through the editor: the answer to "添加成功,是否继续添加？" follows.
    static void addLine(frmqtgl_qtszd_edit *e, const QString &name, const QString &amount, const QString &kind)
    {
        // The question comes up inside the click on cmdqd, so the caller must queue its answer
        // before calling this. Yes keeps the editor open for another line, No ends it.
        e->cmbfymc->setCurrentText(name);
        e->txtje->setText(amount);
        e->cmbszlx->setCurrentText(kind);
        e->cmdqd->click();
    }
    // Stores a document through the posting code without any window. The amounts must come already
    // signed, because the sign is not derived here from the type: an expense of 300 is passed as
    // -300. The check is an EXPECT because a function that returns a value cannot use ASSERT.
    qint64 saveIncome(qint64 account, std::vector<posting::FeeLine> lines, const QString &djh = QStringLiteral("SZ-1"))
    {
        posting::IncomeDraft d;
        d.djh = djh;
        d.ywrq = QDate(2009, 3, 5);
        d.yhzhid = account;
        d.jbrid = employee;
        d.lines = std::move(lines);
        auto conn = glmk::OpenData();
        const posting::Result r = posting::saveIncome(*conn, d, 0, posting::Session::fromLogin());
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        return r.id;
    }
    ledger::Baseline base_;
};

TEST_F(IncomeExpenseWindowTest, TheLineEditorWritesSignedLinesAndTheSaveMovesTheAccount)
{
    frmqtgl_qtszd w;
    w.Editbz = QStringLiteral("Add");
    w.show();
    EXPECT_EQ(w.txtdjh->text(), QStringLiteral("QTSZ-2009-0305-00001"));
    EXPECT_EQ(w.cboyhzh->currentText(), QStringLiteral("现金"));
    EXPECT_EQ(w.cbojbr->currentIndex(), -1);
    EXPECT_TRUE(w.txthjje->text().isEmpty());

    // Neither a line nor a cashier has been entered yet, and the message names the lines: that
    // check comes before the one for the cashier, which is reached further down.
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("无费用明细，无法保存!"));

    // Three lines in one opening: an expense, an income and a typed
    // negative income; then the editor closes.
    onModal<frmqtgl_qtszd_edit>([](frmqtgl_qtszd_edit *e) {
        EXPECT_EQ(e->windowTitle(), QStringLiteral("费用明细_新增"));
        EXPECT_EQ(e->cmbszlx->currentText(), QStringLiteral("支出"));
        EXPECT_EQ(e->cmbfymc->itemText(e->cmbfymc->count() - 1), QStringLiteral("新增新费用..."));
        // A name of blanks counts as empty. The refusal leaves the editor open, so the same one
        // serves for all the attempts that follow.
        e->cmbfymc->setCurrentText(QStringLiteral("   "));
        e->cmdqd->click();
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("请填写费用名称！"));
        // Beginnings of a number that are no amount yet. The name is filled in each time so that
        // the check of the name passes and the one of the amount is reached.
        for (const char *bad : {"", "-", "."}) {
            e->cmbfymc->setCurrentText(QStringLiteral("运费"));
            e->txtje->setText(QString::fromLatin1(bad));
            e->cmdqd->click();
            EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("请正确填写金额！"));
        }
        ui::testing::queueAnswer(ui::Answer::Yes);
        // The blanks around the name are dropped, as the grid shows below, and the type 支出 turns
        // the typed 100 into -100.
        addLine(e, QStringLiteral(" 运费 "), QStringLiteral("100"), QStringLiteral("支出"));
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("添加成功,是否继续添加？"));
        ui::testing::queueAnswer(ui::Answer::Yes);
        addLine(e, QStringLiteral("利息"), QStringLiteral("1234.5"), QStringLiteral("收入"));
        ui::testing::queueAnswer(ui::Answer::No);
        // The type 收入 leaves a typed minus alone, so this line stays at -20 and lowers the total.
        addLine(e, QStringLiteral("退款"), QStringLiteral("-20"), QStringLiteral("收入"));
    });
    // The click runs the editor modally and returns only when it has closed, so the handler has to
    // be set up beforehand. The grid then has four rows: the header and three lines.
    w.cmdxz->click();
    ASSERT_EQ(w.VSFlexGrid1->rows(), 4);
    EXPECT_EQ(column(w.VSFlexGrid1, QStringLiteral("fymc")),
              (QStringList{QStringLiteral("运费"), QStringLiteral("利息"), QStringLiteral("退款")}));
    EXPECT_EQ(column(w.VSFlexGrid1, QStringLiteral("je")),
              (QStringList{QStringLiteral("-100.0000"), QStringLiteral("1,234.5000"), QStringLiteral("-20.0000")}));
    EXPECT_EQ(w.VSFlexGrid1->row(), 3);
    // -100 + 1234.5 - 20 = 1114.5.
    EXPECT_EQ(w.txthjje->text(), QStringLiteral("1,114.5000"));

    // Modify the second line: shown without sign; the type turns the sign.
    w.VSFlexGrid1->select(2, 0);
    onModal<frmqtgl_qtszd_edit>([](frmqtgl_qtszd_edit *e) {
        EXPECT_EQ(e->txtje->text(), QStringLiteral("1,234.5000"));
        EXPECT_EQ(e->cmbszlx->currentText(), QStringLiteral("收入"));
        e->cmbszlx->setCurrentText(QStringLiteral("支出"));
        // The amount goes back as the grouped text "1,234.5000", so the editor has to read its own
        // thousands separator. With the type now 支出 it becomes -1234.5, and the total -100 -
        // 1234.5 - 20 = -1354.5.
        e->cmdqd->click();
    });
    w.cmdxg->click();
    EXPECT_EQ(w.VSFlexGrid1->text(2, QStringLiteral("je")), QStringLiteral("-1,234.5000"));
    EXPECT_EQ(w.VSFlexGrid1->text(2, QStringLiteral("szlx")), QStringLiteral("支出"));
    EXPECT_EQ(w.txthjje->text(), QStringLiteral("-1,354.5000"));

    // Delete the first line after the question; cancelling keeps it.
    w.VSFlexGrid1->select(1, 0);
    ui::testing::queueAnswer(ui::Answer::Cancel);
    w.cmdsc->click();
    EXPECT_EQ(w.VSFlexGrid1->rows(), 4);
    ui::testing::queueAnswer(ui::Answer::Ok);
    w.cmdsc->click();
    ASSERT_EQ(w.VSFlexGrid1->rows(), 3);
    EXPECT_EQ(w.txthjje->text(), QStringLiteral("-1,254.5000"));

    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("经办人不能为空！"));
    choose(w.cbojbr, QStringLiteral("张三"));
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    EXPECT_FALSE(w.isVisible());
    // The account was left at the preselected 现金, so cash goes from 500 to -754.5: an overdraft
    // does not stop the save.
    EXPECT_DOUBLE_EQ(balance(cash), 500 - 1254.5);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT hjje FROM qtszb")), -1254.5);
    // The inner SELECT fixes the order of the lines before they are joined. The deleted line of
    // -100 must not appear.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT group_concat(je, '|') FROM (SELECT je FROM qtszb_mx ORDER BY id)"))
                  .toString(),
              QStringLiteral("-1234.5|-20.0"));
    expectLedgerHolds();
}

// Enter walks no field of the line editor: in the amount box it stays there
// and writes nothing. It moved on to the type, as in the entry windows.
TEST_F(IncomeExpenseWindowTest, EnterInTheLineEditorsAmountStaysInTheBox)
{
    frmqtgl_qtszd w;
    w.Editbz = QStringLiteral("Add");
    onscreen::show(&w);
    bool stayed = false;
    QString shown;
    onModal<frmqtgl_qtszd_edit>([&](frmqtgl_qtszd_edit *e) {
        onscreen::show(e);
        // With a name and a valid amount in place, an Enter that confirmed the editor would add a
        // line; the grid keeping only its header row shows that it did not.
        e->cmbfymc->setCurrentText(QStringLiteral("运费"));
        onscreen::click(e->txtje);
        onscreen::type(QStringLiteral("12"));
        onscreen::press(Qt::Key_Return);
        stayed = QApplication::focusWidget() == e->txtje;
        shown = e->txtje->text();
    });
    onscreen::click(w.cmdxz);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(shown, QStringLiteral("12"));
    EXPECT_EQ(w.VSFlexGrid1->rows(), 1);
}

// The entry window numbers the lines the editor added once it has closed;
// the editor numbered each line as it added it.
TEST_F(IncomeExpenseWindowTest, LinesAddedAreNumberedOnlyOnceTheEditorHasClosed)
{
    frmqtgl_qtszd w;
    w.Editbz = QStringLiteral("Add");
    w.show();
    QStringList numbersWhileOpen;
    onModal<frmqtgl_qtszd_edit>([&](frmqtgl_qtszd_edit *e) {
        ui::testing::queueAnswer(ui::Answer::Yes);
        addLine(e, QStringLiteral("运费"), QStringLiteral("10"), QStringLiteral("支出"));
        ui::testing::queueAnswer(ui::Answer::No);
        addLine(e, QStringLiteral("利息"), QStringLiteral("5"), QStringLiteral("收入"));
        // The No has been given, but the handler has not returned, so the click on cmdxz is still
        // waiting. Both rows exist by now with an empty first column; row 0 is the header.
        for (int r = 1; r < w.VSFlexGrid1->rows(); ++r)
            numbersWhileOpen << w.VSFlexGrid1->textMatrix(r, 0);
    });
    w.cmdxz->click();
    EXPECT_EQ(numbersWhileOpen, (QStringList{QString(), QString()}));
    EXPECT_EQ(w.VSFlexGrid1->textMatrix(1, 0), QStringLiteral("1"));
    EXPECT_EQ(w.VSFlexGrid1->textMatrix(2, 0), QStringLiteral("2"));
}

TEST_F(IncomeExpenseWindowTest, AnEditFromTheListKeepsItsIdAndMovesBothAccounts)
{
    const qint64 id = saveIncome(cash, {{QStringLiteral("房租"), QStringLiteral("支出"), -300}});
    EXPECT_DOUBLE_EQ(balance(cash), 200);
    auto *list = qobject_cast<frmqtgl_qtszgl *>(shell::WindowRegistry::instance().open(QStringLiteral("frmqtgl_qtszgl")));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->VSFlexGrid1->rows(), 2);
    EXPECT_EQ(column(list->VSFlexGrid1, QStringLiteral("hjje")), QStringList{QStringLiteral("-300.0000")});

    onModal<frmqtgl_qtszd>([](frmqtgl_qtszd *w) {
        EXPECT_EQ(w->Editbz, QStringLiteral("Edit"));
        EXPECT_EQ(w->txthjje->text(), QStringLiteral("-300.0000"));
        EXPECT_EQ(w->cbojbr->currentText(), QStringLiteral("张三"));
        // A failing ASSERT leaves only this lambda, not the test.
        ASSERT_EQ(w->VSFlexGrid1->rows(), 2);
        EXPECT_EQ(w->VSFlexGrid1->text(1, QStringLiteral("je")), QStringLiteral("-300.0000"));
        choose(w->cboyhzh, QStringLiteral("工商银行"));
        onModal<frmqtgl_qtszd_edit>([](frmqtgl_qtszd_edit *e) {
            ui::testing::queueAnswer(ui::Answer::No);
            addLine(e, QStringLiteral("利息"), QStringLiteral("50"), QStringLiteral("收入"));
        });
        // The line editor opens on top of the entry window, which is itself modal over the list,
        // so its handler is set up from inside the outer one.
        w->cmdxz->click();
        w->cmdbc->click();
    });
    list->cmdxg->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM qtszb")).toInt(), 1);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT id FROM qtszb")).toLongLong(), id);
    // The old effect is taken back from the old account, 200 + 300 = 500, and the new total of
    // -300 + 50 = -250 is booked on the bank.
    EXPECT_DOUBLE_EQ(balance(cash), 500);
    EXPECT_DOUBLE_EQ(balance(bank), 1000 - 250);
    // The list shows the new total without being opened again.
    EXPECT_EQ(column(list->VSFlexGrid1, QStringLiteral("hjje")), QStringList{QStringLiteral("-250.0000")});
    expectLedgerHolds();
}

TEST_F(IncomeExpenseWindowTest, FeeDocumentsAreListedReadOnlyAndNeverDeleted)
{
    // A fee document as a goods document's save writes it.
    testenv::exec(QStringLiteral("INSERT INTO qtszb (djh, autodjh, ywrq, jbrid, yhzhid, hjje, sys, dydjh, dyautodjh) "
                                 "VALUES ('F-1', 'QTSZ-2009-0305-00009', '2009-03-05', ?, 1, -30, 1, 'CG-1', "
                                 "'CG-2009-0305-00001')"),
                  {employee});
    testenv::exec(QStringLiteral("INSERT INTO qtszb_mx (qtszbid, fymc, szlx, je) "
                                 "SELECT id, '运费', '支出', -30 FROM qtszb"));
    // The plain inserts move no money, so the account is lowered by hand: 500 - 30 = 470.
    testenv::exec(QStringLiteral("UPDATE yhzhb SET yhye = yhye - 30 WHERE id = 1"));
    auto *list = qobject_cast<frmqtgl_qtszgl *>(shell::WindowRegistry::instance().open(QStringLiteral("frmqtgl_qtszgl")));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->VSFlexGrid1->rows(), 2);
    EXPECT_EQ(column(list->VSFlexGrid1, QStringLiteral("dydjh")), QStringList{QStringLiteral("CG-1")});

    ui::testing::queueAnswer(ui::Answer::Yes);
    list->cmdsc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("此单为系统产生，不能删除！"));
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM qtszb")).toInt(), 1);
    EXPECT_DOUBLE_EQ(balance(cash), 470);

    bool opened = false;
    onModal<frmqtgl_qtszd>([&opened](frmqtgl_qtszd *w) {
        opened = true;
        EXPECT_FALSE(w->cmdbc->isEnabled());
        EXPECT_EQ(w->lbltx->text(), QStringLiteral("本单据由系统产生，无法修改！"));
        EXPECT_EQ(w->txtdydjh->text(), QStringLiteral("CG-1"));
        EXPECT_TRUE(w->cmdxz->isEnabled());
        w->cmdbc->click(); // disabled: nothing stored
        w->close();
    });
    list->cmdxg->click();
    // Without this flag the expectations in the handler would be skipped unnoticed if the window
    // never opened.
    EXPECT_TRUE(opened);
    EXPECT_DOUBLE_EQ(balance(cash), 470);
}

TEST_F(IncomeExpenseWindowTest, DeletingTakesTheTotalBackAndAVanishedDocumentIsSaidToBeGone)
{
    saveIncome(cash, {{QStringLiteral("利息"), QStringLiteral("收入"), 100}}, QStringLiteral("SZ-1"));
    const qint64 expense = saveIncome(bank, {{QStringLiteral("房租"), QStringLiteral("支出"), -100}}, QStringLiteral("SZ-2"));
    auto *list = qobject_cast<frmqtgl_qtszgl *>(shell::WindowRegistry::instance().open(QStringLiteral("frmqtgl_qtszgl")));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->VSFlexGrid1->rows(), 3);
    // Newest number first: the expense on the bank.
    ui::testing::queueAnswer(ui::Answer::Yes);
    // No row is selected first, so the delete acts on the row the list starts on.
    list->cmdsc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("删除成功!"));
    EXPECT_DOUBLE_EQ(balance(bank), 1000);
    // The lines go together with their document.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM qtszb_mx WHERE qtszbid=?"), {expense}).toInt(), 0);
    ASSERT_EQ(list->VSFlexGrid1->rows(), 2);

    // Gone meanwhile (its effect taken back by whoever removed it).
    testenv::exec(QStringLiteral("UPDATE yhzhb SET yhye = yhye - 100 WHERE id = 1"));
    testenv::exec(QStringLiteral("DELETE FROM qtszb_mx"));
    testenv::exec(QStringLiteral("DELETE FROM qtszb"));
    ui::testing::queueAnswer(ui::Answer::Yes);
    // The list was not reloaded, so its row still points to the vanished document.
    list->cmdsc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("该单据已被网络其他用户删除！"));
    // Cash stood at 600 and was set back to 500 above. A delete that took the 100 back once more
    // would leave 400. The stale row leaves the list as well, so only the header remains.
    EXPECT_DOUBLE_EQ(balance(cash), 500);
    EXPECT_EQ(list->VSFlexGrid1->rows(), 1);
    expectLedgerHolds();
}

} // namespace
