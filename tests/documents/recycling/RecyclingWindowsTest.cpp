// Purchase and sales recycling as a user enters them: articles handed back to
// a supplier and taken back from a customer, typed by code in the line
// editor, the money settled at once, clearing, editing, the lists with their
// delete, and printing; article stock, prices, debts and accounts checked
// against the ledger after every step.

#include "documents/frames/DocumentFixture.h"

#include "documents/frames/FeeSheet.h"
#include "documents/recycling/Recycling.h"
#include "documents/recycling/Register.h"
#include "search/Register.h"
#include "search/SearchDialog.h"
#include "shared/listframe/SearchHook.h"
#include "platform/grid/DropDownGrid.h"
#include "platform/grid/FlexGrid.h"
#include "shell/WindowRegistry.h"
#include "support/LedgerChecker.h"
#include "support/OnScreen.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace
{

using recycling::ArticleLineEditor;
using recycling::frmjxcgl_cghsd;
using recycling::frmjxcgl_cghsgl;
using recycling::frmjxcgl_xshsd;
using recycling::frmjxcgl_xshsgl;

// Common ground for the recycling tests: articles with opening stock, a ledger baseline, and
// helpers that drive the real windows. handBack() and takeBack() save one standard document of
// either kind and return its id; the tests then read the tables directly, so a figure is checked
// where it is stored and not just where it is shown.
class RecyclingWindowsTest : public DocumentFixture
{
protected:
    // Row ids in hswpb, set anew by SetUp() for each test and bound into the queries that read an
    // article's stock and price.
    qint64 bottle = 0, crate = 0;

    // The baseline is taken after the last insert, so it stands for the state with the opening
    // stock in place. A row added by hand after this point is not part of it.
    void SetUp() override
    {
        DocumentFixture::SetUp();
        // The list tests open their windows by name through this registry, so the names must be
        // known before a test body runs. TearDown() empties it again.
        recycling::registerWindows(shell::WindowRegistry::instance());
        // 5 bottles at 2 and 10 crates at 8 on hand from the opening.
        bottle = insert(QStringLiteral("INSERT INTO hswpb (wpbh, wpmc, hsjg_kh, hsjg_gys, kcsl, pjdj) "
                                       "VALUES ('WP001', '啤酒瓶', 0.5, 0.6, 5, 2)"));
        crate = insert(QStringLiteral("INSERT INTO hswpb (wpbh, wpmc, hsjg_kh, hsjg_gys, kcsl, pjdj) "
                                      "VALUES ('WP002', '啤酒箱', 6, 0, 10, 8)"));
        // The opening rows repeat the quantity and price given to the article itself: 5 at 2 and
        // 10 at 8. Change one of the two places and the other has to follow, or stock and opening
        // disagree before any document exists.
        insert(QStringLiteral("INSERT INTO qckcb_wp (wpid, qcsl, qcdj) VALUES (?, 5, 2)"), {bottle});
        insert(QStringLiteral("INSERT INTO qckcb_wp (wpid, qcsl, qcdj) VALUES (?, 10, 8)"), {crate});
        auto conn = glmk::OpenData();
        base_ = ledger::baseline(*conn);
    }
    // The search hook and the window registry are shared by the whole process, so they are reset
    // here to keep one test from reaching into the next. Windows left open are closed before the
    // base fixture is torn down.
    void TearDown() override
    {
        listframe::setSearchHook({});
        shell::WindowRegistry::instance().clear();
        testenv::closeTopLevelWindows();
        DocumentFixture::TearDown();
    }

    // Comparing the description with an empty text, instead of testing a flag, makes a failure
    // print what the checker found out of balance against the baseline.
    void expectLedgerHolds()
    {
        auto conn = glmk::OpenData();
        EXPECT_EQ(ledger::describe(ledger::check(*conn, &base_)), QString());
    }

    // A placeholder can bind a value but not a column name, so the column is pasted into the
    // statement and the id is bound. Pass column names as literals.
    double article(const char *column, qint64 id)
    {
        return number(QStringLiteral("SELECT %1 FROM hswpb WHERE id=?").arg(QLatin1String(column)), {id});
    }

    // One line through the line editor: the code typed, Enter, then
    // quantity and (when given) price.
    static void addLine(frames::EntryFrame &w, const char *code, const char *qty, const char *price = nullptr)
    {
        // The handler has to be in place before the click on cmdxz below: that click opens the
        // editor as a modal dialog and comes back when the dialog has been closed.
        onModal<ArticleLineEditor>([=](ArticleLineEditor *ed) {
            EXPECT_EQ(ed->windowTitle(), QStringLiteral("回收明细_新增"));
            QTest::keyClicks(ed->txtwpmc, QString::fromUtf8(code));
            // Enter looks the code up and fills in the proposed price, so a price of the caller's
            // own must be set after it. Without one the proposal stands: WP001 goes to the
            // supplier at 0.6.
            QTest::keyClick(ed->txtwpmc, Qt::Key_Return);
            ed->txtsl->setText(QString::fromUtf8(qty));
            if (price)
                ed->txtdj->setText(QString::fromUtf8(price));
            // A line that was added is followed by the question whether to add another. No ends
            // the editor; the answer must be queued before the click that raises the question.
            ui::testing::queueAnswer(ui::Answer::No);
            ed->cmdedit->click();
        });
        w.cmdxz->click();
    }

    // Needs a window that is already shown. The partner may be given in part, since Enter takes
    // the first match: 青岛 is enough to reach the supplier 青岛啤酒厂.
    static void fillHeader(frames::EntryFrame &w, const char *partner, const char *account)
    {
        w.txtdwmc->setText(QString::fromUtf8(partner));
        QTest::keyClick(w.txtdwmc, Qt::Key_Return);
        choose(w.cbojbr, QStringLiteral("张三"));
        choose(w.cboyhzh, QString::fromUtf8(account));
    }

    // 5 bottles at the supplier's 0.6 and 2 crates at 7 handed back to
    // supplier A: 17 in all, 16 after discount, 10 paid back into the bank.
    qint64 handBack()
    {
        // The lines come to 5·0.6 + 2·7 = 3 + 14 = 17. With 16 agreed and 10 paid, 6 stays open,
        // and the tests using this document build on these figures.
        frmjxcgl_cghsd w;
        w.Editbz = QStringLiteral("Add");
        w.show();
        fillHeader(w, "青岛", "工商银行");
        addLine(w, "WP001", "5");
        addLine(w, "WP002", "2", "7");
        EXPECT_EQ(w.txthjje->text(), QStringLiteral("17.0000"));
        // Discounted total and payment are typed after the last line, because a change to the
        // lines writes the new total into both boxes and would overwrite what was entered earlier.
        w.txtyhhje->setText(QStringLiteral("16"));
        w.txtsfje->setText(QStringLiteral("10"));
        w.cmdbc->click();
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
        EXPECT_FALSE(w.isVisible());
        // hsbid is 0 in a new window and holds the stored row's id after the save, so it can still
        // be read from the closed window.
        return w.hsbid;
    }

    // 4 crates at the customer's 6 taken back from the customer: 24, of
    // which 4 paid out in cash at once.
    qint64 takeBack()
    {
        frmjxcgl_xshsd w;
        w.Editbz = QStringLiteral("Add");
        w.show();
        fillHeader(w, "青岛饭店", "现金");
        addLine(w, "WP002", "4");
        // The total runs on into the discounted total and the amount paid.
        EXPECT_EQ(w.txtyhhje->text(), QStringLiteral("24.0000"));
        EXPECT_EQ(w.txtsfje->text(), QStringLiteral("24.0000"));
        // Of the 24, 4 is paid now, which leaves 20 open on the document.
        w.txtsfje->setText(QStringLiteral("4"));
        w.cmdbc->click();
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
        return w.hsbid;
    }

    // Taken once in SetUp() and handed to each ledger check, so figures that were there before the
    // test are not mistaken for its own postings.
    ledger::Baseline base_;
};

// Checks the state of an untouched new document, then the refusals of its save.
TEST_F(RecyclingWindowsTest, ANewDocumentHasNoWarehouseAndSharesTheDaysNumbers)
{
    // A sales document already holds number 00001 of the day. The purchase window opened next must
    // show 00002 under its own prefix: the running number is shared by both kinds, the prefix is
    // not.
    insert(QStringLiteral("INSERT INTO hsb (djh, autodjh, ywrq, djlx) VALUES ('X', 'XSHS-2009-0305-00001', "
                          "'2009-03-05', 1)"));
    frmjxcgl_cghsd w;
    w.Editbz = QStringLiteral("Add");
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("采购回收单"));
    EXPECT_EQ(w.txtdjh->text(), QStringLiteral("CGHS-2009-0305-00002"));
    EXPECT_EQ(w.cboyhzh->currentText(), QStringLiteral("现金"));
    // isVisible() is false for any child of a window that has not been shown, so this says
    // something about the warehouse box only because show() came first.
    EXPECT_FALSE(w.cbockmc->isVisible());
    EXPECT_EQ(w.cmdxz->text(), QStringLiteral("新增物品(&A)"));
    EXPECT_EQ(w.txtfjfy->text(), QStringLiteral("0.0000"));
    EXPECT_EQ(w.hsbid, 0);

    // The save's own checks, in the order a user meets them.
    w.cmdbc->click();
    // The partner is asked for before the lines. The first save has neither and names the
    // supplier; the second has a supplier and is stopped by the empty grid.
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("请选择供应商！"));
    fillHeader(w, "青岛", "工商银行");
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("无回收明细，无法保存!"));
}

// Both recycling windows open a new document with empty money boxes but the
// fee total, and keep their shipped lines layout: no 表格设置 among the buttons.
TEST_F(RecyclingWindowsTest, ANewDocumentShowsNoAmountsAndNoGridSettings)
{
    // Both windows are handled through their common base, so the same boxes and buttons are read
    // from the purchase and the sales side.
    std::unique_ptr<frames::EntryFrame> windows[] = {std::make_unique<frmjxcgl_cghsd>(),
                                                     std::make_unique<frmjxcgl_xshsd>()};
    for (auto &w : windows) {
        SCOPED_TRACE(w->objectName().toStdString());
        w->Editbz = QStringLiteral("Add");
        w->show();
        QStringList shown;
        for (QLineEdit *box : {w->txthjje, w->txtyhhje, w->txtsfje, w->txtqkje, w->txtfjfy})
            shown << box->text();
        // The boxes are compared as one list in the order read above: total, discounted total,
        // paid, open, fees. A failure then shows all five texts at once.
        EXPECT_EQ(shown, (QStringList{{}, {}, {}, {}, QStringLiteral("0.0000")}));
        QStringList buttons;
        for (QPushButton *b : w->findChildren<QPushButton *>())
            if (b->isVisible())
                buttons << b->text();
        // Only visible buttons were collected, so a grid settings button that exists but is hidden
        // passes. The check for 清帐 after it makes sure that the list was not simply empty.
        EXPECT_FALSE(buttons.contains(QStringLiteral("表格设置(&G)"))) << buttons.join(u' ').toStdString();
        EXPECT_TRUE(buttons.contains(QStringLiteral("清帐(&C)"))) << buttons.join(u' ').toStdString();
    }
}

// The sales window's remark label is spaced as its customer label is.
TEST_F(RecyclingWindowsTest, EachWindowLabelsItsRemarkInItsOwnSpacing)
{
    // The two spellings differ by a single space. Each window is therefore tested for its own
    // label and also against the other's, which a search that ignores spacing would miss.
    struct Case {
        std::unique_ptr<frames::EntryFrame> window;
        const char *remark;
        const char *other;
    } cases[] = {{std::make_unique<frmjxcgl_cghsd>(), "备 注：", "备  注："},
                 {std::make_unique<frmjxcgl_xshsd>(), "备  注：", "备 注："}};
    for (Case &c : cases) {
        SCOPED_TRACE(c.window->objectName().toStdString());
        c.window->Editbz = QStringLiteral("Add");
        c.window->show();
        const QStringList labels = onscreen::shownLabels(c.window.get());
        EXPECT_TRUE(labels.contains(QString::fromUtf8(c.remark))) << labels.join(u'|').toStdString();
        EXPECT_FALSE(labels.contains(QString::fromUtf8(c.other))) << labels.join(u'|').toStdString();
    }
}

// Follows one hand-back into every place it posts to: header, lines, article stock, the supplier's
// balance, the bank account and the payment book.
TEST_F(RecyclingWindowsTest, HandingBackLowersStockDebtAndBooksThePaymentBack)
{
    const qint64 id = handBack();
    ASSERT_GT(id, 0);
    // Reads one column of the saved header; the column name is pasted in for the same reason as in
    // article().
    auto header = [&](const char *col) {
        return number(QStringLiteral("SELECT %1 FROM hsb WHERE id=?").arg(QLatin1String(col)), {id});
    };
    EXPECT_EQ(header("djlx"), 0);
    EXPECT_DOUBLE_EQ(header("hjje"), 17);
    // Open is the discounted total less the payment, 16 - 10 = 6, while hjje keeps the 17 from
    // before the discount.
    EXPECT_DOUBLE_EQ(header("qkje"), 6);
    // Lines are stored in the order they were entered, so the lowest line id belongs to the
    // bottles.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT wpid FROM hsb_mx WHERE hsbid=? ORDER BY id"), {id}).toLongLong(),
              bottle);
    // Articles leave at the average price as it stands; stock through 0 keeps it.
    EXPECT_DOUBLE_EQ(article("kcsl", bottle), 0);
    EXPECT_DOUBLE_EQ(article("pjdj", bottle), 2);
    // 10 crates less the 2 handed back. The line's price of 7 leaves the average of 8 untouched.
    EXPECT_DOUBLE_EQ(article("kcsl", crate), 8);
    EXPECT_DOUBLE_EQ(article("pjdj", crate), 8);
    // Handing back works against a purchase, so the supplier's balance falls: 0 - 16 + 10 = -6.
    // The document itself shows the same 6 as a positive figure.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT qkje FROM wldwb WHERE id=?"), {supplierA}), -6);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT yhye FROM yhzhb WHERE id=?"), {bank}), 1010);
    // The supplier pays here, so the row in the payment book is negative while the bank rises from
    // 1000 to 1010.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT fkje FROM fkb WHERE sys=1")), -10);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT bz FROM fkb WHERE sys=1")).toString(),
              QStringLiteral("采购回收现款结算"));
    expectLedgerHolds();
}

// A customer taken from the list is looked up under his whole name: Enter in
// the box afterwards takes the first customer that name lists, as does Enter
// on a stored document's customer.
TEST_F(RecyclingWindowsTest, ACustomerTakenOrStoredLeavesTheListOfHisWholeName)
{
    // This customer's whole name, 饭店, is also the end of 青岛饭店. A look-up under it therefore finds
    // both, and 青岛饭店 is the one Enter takes.
    const qint64 inn = insert(QStringLiteral("INSERT INTO wldwb (dwlx, dwbh, dwmc, pysz, tybz) "
                                             "VALUES (2, 'KH002', '饭店', 'FD', 0)"));
    {
        // The inner block destroys this window before the stored document is opened further down.
        frmjxcgl_xshsd w;
        w.Editbz = QStringLiteral("Add");
        onscreen::show(&w);
        onscreen::click(w.txtdwmc);
        onscreen::type(QStringLiteral("FD"));
        onscreen::press(Qt::Key_Down);
        onscreen::press(Qt::Key_Down);
        onscreen::press(Qt::Key_Return);
        ASSERT_EQ(w.txtdwmc->text(), QStringLiteral("饭店"));
        onscreen::click(w.txtdwmc);
        onscreen::press(Qt::Key_Return);
        EXPECT_EQ(w.txtdwmc->text(), QStringLiteral("青岛饭店"));
    }
    const qint64 id = takeBack();
    // The customer is changed straight in the table so that the window loads one that was never
    // picked in it. The postings still belong to the old customer, which is why this test does not
    // check the ledger.
    testenv::exec(QStringLiteral("UPDATE hsb SET dwid=? WHERE id=?"), {inn, id});
    frmjxcgl_xshsd w;
    w.Editbz = QStringLiteral("Edit");
    w.hsbid = id;
    onscreen::show(&w);
    ASSERT_EQ(w.txtdwmc->text(), QStringLiteral("饭店"));
    onscreen::click(w.txtdwmc);
    onscreen::press(Qt::Key_Return);
    EXPECT_EQ(w.txtdwmc->text(), QStringLiteral("青岛饭店"));
}

// The customer picker closed without a choice still leaves the next change of
// the box without a look-up; the change after it looks up again.
TEST_F(RecyclingWindowsTest, TheFirstKeyAfterACancelledCustomerPickerListsNothing)
{
    frmjxcgl_xshsd w;
    w.Editbz = QStringLiteral("Add");
    onscreen::show(&w);
    // The picker is answered with Rejected, as if closed without a choice. The answer has to be
    // queued before the click that opens it.
    ui::testing::queueModal([](QDialog *) { return int(QDialog::Rejected); });
    onscreen::click(w.cmddwmc);
    onscreen::show(&w);
    onscreen::click(w.txtdwmc);
    onscreen::type(QStringLiteral("Q"));
    // The list of matches stays hidden after Q and appears after D, so exactly one change of the
    // box is passed over.
    EXPECT_FALSE(w.VSFlexGrid2->isVisible());
    onscreen::type(QStringLiteral("D"));
    EXPECT_TRUE(w.VSFlexGrid2->isVisible());
}

// Saving a stored document again must replace its old postings and not add to them; the figures at
// the end tell the two apart.
TEST_F(RecyclingWindowsTest, EditingAStoredDocumentShowsItsArticlesAndReposts)
{
    const qint64 id = handBack();
    {
        frmjxcgl_cghsd w;
        w.Editbz = QStringLiteral("Edit");
        w.hsbid = id;
        w.show();
        // An empty notice means the document is still open to changes. The payment made along with
        // the save does not lock it.
        EXPECT_EQ(w.lbltx->text(), QString());
        EXPECT_EQ(column(w.VSFlexGrid1, QStringLiteral("wpmc")),
                  (QStringList{QStringLiteral("啤酒瓶"), QStringLiteral("啤酒箱")}));
        EXPECT_EQ(column(w.VSFlexGrid1, QStringLiteral("wpbh")),
                  (QStringList{QStringLiteral("WP001"), QStringLiteral("WP002")}));
        EXPECT_EQ(w.txtyhhje->text(), QStringLiteral("16.0000"));
        EXPECT_EQ(w.txtqkje->text(), QStringLiteral("6.0000"));
        // Three crates instead of two, at the line's own price.
        w.VSFlexGrid1->select(2, 0);
        // Row 0 of the grid is the heading, so row 2 selected above is the crate line. The price
        // must come back as the stored 7, not as a fresh proposal.
        onModal<ArticleLineEditor>([](ArticleLineEditor *ed) {
            EXPECT_EQ(ed->windowTitle(), QStringLiteral("回收明细_修改"));
            EXPECT_EQ(ed->txtdj->text(), QStringLiteral("7.0000"));
            ed->txtsl->setText(QStringLiteral("3"));
            ed->cmdedit->click();
        });
        w.cmdxg->click();
        // 5·0.6 + 3·7 = 24. The new total also replaces the discounted 16, so with 10 paid again
        // 14 is left open.
        EXPECT_EQ(w.txthjje->text(), QStringLiteral("24.0000"));
        w.txtsfje->setText(QStringLiteral("10"));
        w.cmdbc->click();
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    }
    // 10 - 3 = 7: the first posting of 2 crates was taken back before the 3 were booked. Posting
    // on top of it would leave 5.
    EXPECT_DOUBLE_EQ(article("kcsl", crate), 7);
    EXPECT_DOUBLE_EQ(article("kcsl", bottle), 0);
    EXPECT_DOUBLE_EQ(article("pjdj", bottle), 2);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT qkje FROM wldwb WHERE id=?"), {supplierA}), -14);
    // One payment row after two saves: the row of the first save was replaced.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM fkb")).toInt(), 1);
    expectLedgerHolds();
}

// A stored document without a maker shows the operator as its maker; one
// whose maker was cleared shows it cleared.
TEST_F(RecyclingWindowsTest, AStoredDocumentWithoutAMakerShowsTheOperator)
{
    const qint64 id = handBack();
    struct Case {
        const char *stored; // nullptr: Null
        QString shown;
    };
    // Null, empty and filled are three separate cases: the first falls back to the operator, the
    // other two are shown as stored.
    for (const Case &c : {Case{nullptr, loginState().SessionOperatorName}, Case{"", QString()},
                          Case{"李四", QStringLiteral("李四")}}) {
        // An empty QVariant is bound as Null, whereas fromUtf8("") gives a string that is empty
        // but not null and is stored as an empty text. The test depends on that difference.
        testenv::exec(QStringLiteral("UPDATE hsb SET zdr=? WHERE id=?"),
                      {c.stored ? QVariant(QString::fromUtf8(c.stored)) : QVariant(), id});
        frmjxcgl_cghsd w;
        w.Editbz = QStringLiteral("Edit");
        w.hsbid = id;
        w.show();
        EXPECT_EQ(w.txtzdr->text(), c.shown) << (c.stored ? c.stored : "Null");
    }
}

// Takes a customer document from its first posting through clearing to the locked state, checking
// the ledger before and after the clearing.
TEST_F(RecyclingWindowsTest, TakingBackAveragesTheStoredAmountAndClearingLocksTheDocument)
{
    const qint64 id = takeBack();
    // (10·8 + 24) / 14
    EXPECT_DOUBLE_EQ(article("kcsl", crate), 14);
    // The 10 crates on hand are worth 80 and the document adds its 24, so 104 is spread over 14
    // crates, about 7.43 each.
    EXPECT_DOUBLE_EQ(article("pjdj", crate), 104.0 / 14);
    // 24 owed to the customer less the 4 paid out leaves -20. The 4 comes out of the cash box, 500
    // to 496, and stands as -4 in the receipts book.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT qkje FROM wldwb WHERE id=?"), {customer}), -20);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT yhye FROM yhzhb WHERE id=?"), {cash}), 496);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT fkje FROM skb WHERE sys=1")), -4);
    expectLedgerHolds();
    {
        frmjxcgl_xshsd w;
        w.Editbz = QStringLiteral("Edit");
        w.hsbid = id;
        w.show();
        EXPECT_EQ(w.txtqkje->text(), QStringLiteral("20.0000"));
        // Clearing asks first, so the consent is queued before the click.
        ui::testing::queueAnswer(ui::Answer::Ok);
        w.cmdqz->click();
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("清帐成功！"));
        EXPECT_FALSE(w.cmdqz->isEnabled());
    }
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT qkje FROM hsb WHERE id=?"), {id}), 0);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT qkje FROM wldwb WHERE id=?"), {customer}), 0);
    // Rows written by the clearing carry sys=0, those written with the document sys=1; the
    // receipts book now holds one of each.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT bz FROM skb WHERE sys=0")).toString(),
              QStringLiteral("销售回收清帐"));
    expectLedgerHolds();
    // A fresh window is needed to see the lock as a user meets it, when the cleared document is
    // loaded from the table.
    frmjxcgl_xshsd again;
    again.Editbz = QStringLiteral("Edit");
    again.hsbid = id;
    again.show();
    EXPECT_EQ(again.lbltx->text(), QStringLiteral("此单已开始收款，无法修改！"));
    EXPECT_FALSE(again.cmdbc->isEnabled());
}

// Saves one document of each kind, checks that neither list shows the other's, then deletes both
// and expects the opening state back.
TEST_F(RecyclingWindowsTest, EachListShowsItsKindAndItsDeleteGivesEverythingBack)
{
    const qint64 back = handBack();
    const qint64 taken = takeBack();
    // open() is given the name under which the window was registered; the cast yields null if
    // another kind of window comes back, which the assertion below catches.
    auto *purchaseList = qobject_cast<frmjxcgl_cghsgl *>(
        shell::WindowRegistry::instance().open(QStringLiteral("frmjxcgl_cghsgl")));
    auto *salesList = qobject_cast<frmjxcgl_xshsgl *>(
        shell::WindowRegistry::instance().open(QStringLiteral("frmjxcgl_xshsgl")));
    ASSERT_TRUE(purchaseList && salesList);
    EXPECT_EQ(purchaseList->windowTitle(), QStringLiteral("采购回收管理"));
    EXPECT_EQ(salesList->cmdxz->text(), QStringLiteral("新增回收单(&A)"));
    EXPECT_EQ(column(purchaseList->VSFlexGrid1, QStringLiteral("id")), QStringList{QString::number(back)});
    EXPECT_EQ(column(salesList->VSFlexGrid1, QStringLiteral("id")), QStringList{QString::number(taken)});
    EXPECT_EQ(column(salesList->VSFlexGrid1, QStringLiteral("dwmc")), QStringList{QStringLiteral("青岛饭店")});
    EXPECT_EQ(column(purchaseList->VSFlexGrid1, QStringLiteral("qkje")), QStringList{QStringLiteral("6.0000")});

    // The later document first, so every price comes back exactly.
    for (frames::DocumentListFrame *list : {static_cast<frames::DocumentListFrame *>(salesList),
                                            static_cast<frames::DocumentListFrame *>(purchaseList)}) {
        ui::testing::queueAnswer(ui::Answer::Yes);
        list->cmdsc->click();
        // The question was raised before the success message, so it is the last but one. value()
        // returns an empty text if there are too few messages, which fails the check without
        // reading out of range.
        EXPECT_EQ(messageTexts().value(messageTexts().size() - 2), QStringLiteral("确认删除该回收记录吗？"));
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("删除成功!"));
        // The heading counts as a row, so 1 means an empty list.
        EXPECT_EQ(list->VSFlexGrid1->rows(), 1);
    }
    // Back exactly where the opening left them, the bottle's price too.
    EXPECT_DOUBLE_EQ(article("kcsl", bottle), 5);
    EXPECT_DOUBLE_EQ(article("pjdj", bottle), 2);
    // After both saves there were 12 crates worth 8·8 + 24 = 88. Deleting the customer's document
    // takes 4 crates and 24 off, leaving 8 at 8; deleting the supplier's puts 2 back, giving 10 at
    // 8.
    EXPECT_DOUBLE_EQ(article("kcsl", crate), 10);
    EXPECT_DOUBLE_EQ(article("pjdj", crate), 8);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT qkje FROM wldwb WHERE id=?"), {supplierA}), 0);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT qkje FROM wldwb WHERE id=?"), {customer}), 0);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT yhye FROM yhzhb WHERE id=?"), {bank}), 1000);
    // Header and money rows are gone altogether, not merely set to zero.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM hsb")).toInt(), 0);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM fkb")).toInt(), 0);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM skb")).toInt(), 0);
    expectLedgerHolds();
}

// The caller names the purchase window although the document is a customer's. The kind stored with
// the document has to decide which window opens.
TEST_F(RecyclingWindowsTest, AViewerOpensEachDocumentInItsOwnKindsWindowReadOnly)
{
    const qint64 taken = takeBack();
    // Vouchers and reports name one window for every recycling document.
    bool opened = false;
    // The handler waits for the sales window. Its click on cmdtc at the end closes the window, so
    // that view() can return.
    onModal<frmjxcgl_xshsd>([&](frmjxcgl_xshsd *w) {
        opened = true;
        EXPECT_EQ(w->txtdwmc->text(), QStringLiteral("青岛饭店"));
        EXPECT_FALSE(w->cmdbc->isEnabled());
        EXPECT_FALSE(w->cmdqz->isEnabled());
        EXPECT_TRUE(w->cmddy->isEnabled());
        w->cmdtc->click();
    });
    EXPECT_TRUE(shell::WindowRegistry::instance().view(QStringLiteral("frmjxcgl_cghsd"), taken));
    // The expectations above sit inside the handler and count only if it ran; this flag proves
    // that it did.
    EXPECT_TRUE(opened);
    // Still the message from takeBack(): viewing raised none of its own.
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
}

TEST_F(RecyclingWindowsTest, TheListIsSearchedWithinItsKind)
{
    // Both partners have 青岛 in their names, so a search for it that ignored the kind would return
    // two rows.
    handBack();
    takeBack();
    search::registerWindows(shell::WindowRegistry::instance());
    auto *list = qobject_cast<frmjxcgl_cghsgl *>(
        shell::WindowRegistry::instance().open(QStringLiteral("frmjxcgl_cghsgl")));
    ASSERT_TRUE(list);
    bool ran = false;
    // The searches run while the dialog is still open, and the list behind it is read after each
    // click on cmdcx.
    onModal<frmjxcgl_search>([&](frmjxcgl_search *d) {
        ran = true;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("采购回收查询"));
        d->cmbcxtj->setCurrentIndex(d->cmbcxtj->findText(QStringLiteral("全部")));
        d->txtgjz->setText(QStringLiteral("燕京"));
        d->cmdcx->click();
        // No partner matches 燕京, so just the heading is left. This also shows that the keyword is
        // applied before the second search widens it again.
        EXPECT_EQ(list->VSFlexGrid1->rows(), 1);
        // The customer's document of the same day is no purchase recycling.
        d->txtgjz->setText(QStringLiteral("青岛"));
        d->cmdcx->click();
        EXPECT_EQ(column(list->VSFlexGrid1, QStringLiteral("dwmc")), QStringList{QStringLiteral("青岛啤酒厂")});
    });
    list->cmdcz->click();
    EXPECT_TRUE(ran);
}

// Adds a fee of 5 to the usual take-back and follows it through saving, reopening in a closed
// period and deletion.
TEST_F(RecyclingWindowsTest, FeesArePaidInCashAndGoWithTheDocument)
{
    qint64 id = 0;
    {
        frmjxcgl_xshsd w;
        w.Editbz = QStringLiteral("Add");
        w.show();
        fillHeader(w, "青岛饭店", "现金");
        addLine(w, "WP002", "4");
        w.txtsfje->setText(QStringLiteral("4"));
        // Prepares the answer to the fee sheet, which the click on cmdfjfy opens; hence it comes
        // first.
        onFeeSheetWithLine(QStringLiteral("运费"), QStringLiteral("5"));
        w.cmdfjfy->click();
        EXPECT_EQ(w.txtfjfy->text(), QStringLiteral("5.0000"));
        w.cmdbc->click();
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
        id = w.hsbid;
    }
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT fjfy FROM hsb WHERE id=?"), {id}), 5);
    // Cash pays both the customer and the fee: 500 - 4 - 5 = 491.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT yhye FROM yhzhb WHERE id=?"), {cash}), 491);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT bz FROM qtszb WHERE sys=1")).toString(),
              QStringLiteral("销售回收附加费用"));
    // The fee lines entered on the sheet must not stay behind in the temporary table once the
    // document is saved.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM Temp_fjfy")).toInt(), 0);
    expectLedgerHolds();

    // A closed period shows the document and writes nothing.
    loginState().PeriodWritable = 0;
    {
        // Loading and printing still work in the closed period, while saving and clearing are
        // switched off.
        frmjxcgl_xshsd w;
        w.Editbz = QStringLiteral("Edit");
        w.hsbid = id;
        w.show();
        EXPECT_EQ(w.txtfjfy->text(), QStringLiteral("5.0000"));
        EXPECT_FALSE(w.cmdbc->isEnabled());
        EXPECT_FALSE(w.cmdqz->isEnabled());
        EXPECT_TRUE(w.cmddy->isEnabled());
    }
    // The period is opened again because the delete that follows has to write.
    loginState().PeriodWritable = 1;

    auto *list = qobject_cast<frmjxcgl_xshsgl *>(
        shell::WindowRegistry::instance().open(QStringLiteral("frmjxcgl_xshsgl")));
    ASSERT_TRUE(list);
    ui::testing::queueAnswer(ui::Answer::Yes);
    list->cmdsc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("删除成功!"));
    // The delete gives back the payment and the fee: 491 + 4 + 5 = 500.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT yhye FROM yhzhb WHERE id=?"), {cash}), 500);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM qtszb")).toInt(), 0);
    expectLedgerHolds();
}

TEST_F(RecyclingWindowsTest, WithoutTheEditRightTheListOnlyShows)
{
    // Rights are a string of 0 and 1 read by position. With only index 24 set, the list opens and
    // prints but can neither add nor delete. The string must be in place before the list is
    // opened.
    loginState().SessionRights = QString(48, QLatin1Char('0'));
    loginState().SessionRights[24] = QLatin1Char('1');
    auto *list = qobject_cast<frmjxcgl_xshsgl *>(
        shell::WindowRegistry::instance().open(QStringLiteral("frmjxcgl_xshsgl")));
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->cmdxz->isEnabled());
    EXPECT_FALSE(list->cmdsc->isEnabled());
    EXPECT_TRUE(list->cmddy->isEnabled());
}

// The line editor alone, over a grid laid out like the window's.
class ArticleEditorTest : public RecyclingWindowsTest
{
protected:
    // The editor writes into the window's grid, so the window is built first. It is opened with
    // show() and not as a modal dialog, which lets the tests work on it step by step.
    void SetUp() override
    {
        RecyclingWindowsTest::SetUp();
        window_ = std::make_unique<frmjxcgl_xshsd>();
        window_->Editbz = QStringLiteral("Add");
        window_->show();
        editor_ = std::make_unique<recycling::frmjxcgl_xshsd_edit>(window_->VSFlexGrid1, window_.get());
        editor_->Editbz = QStringLiteral("Add");
        editor_->show();
    }
    // The editor was given the window and its grid, so it must go first and not outlive them.
    void TearDown() override
    {
        editor_.reset();
        window_.reset();
        RecyclingWindowsTest::TearDown();
    }
    void typeCode(const QString &code)
    {
        // Typed (or pasted): the box holds a code to look up.
        editor_->txtwpmc->setText(code);
        // QLineEdit emits textEdited for input by the user but not for setText(), so the signal is
        // sent by hand. Enter then treats the text as a typed code.
        emit editor_->txtwpmc->textEdited(code);
        QTest::keyClick(editor_->txtwpmc, Qt::Key_Return);
    }
    // Declared before the editor, so that even without TearDown() the members are destroyed in the
    // right order, editor first.
    std::unique_ptr<frmjxcgl_xshsd> window_;
    std::unique_ptr<ArticleLineEditor> editor_;
};

TEST_F(ArticleEditorTest, ACodeProposesTheCustomersPriceOnceAndAnUnknownCodeEmptiesTheBoxes)
{
    typeCode(QStringLiteral("WP002"));
    EXPECT_EQ(editor_->txtwpmc->text(), QStringLiteral("啤酒箱"));
    // After a look-up the box shows the article's name and the tag keeps its id as text; the tag
    // is what ties the line to the article.
    EXPECT_EQ(editor_->txtwpmcTag, QString::number(crate));
    // The sales editor proposes hsjg_kh, the customer's 6. The supplier's price for this crate is
    // 0.
    EXPECT_EQ(editor_->txtdj->text(), QStringLiteral("6.0000"));
    // The same article again keeps a price the user typed.
    editor_->txtdj->setText(QStringLiteral("5.5"));
    typeCode(QStringLiteral("WP002"));
    // The proposal is made when the article changes. Looking the same one up again leaves the 5.5
    // alone, and the amount follows from it: 3·5.5 = 16.5.
    EXPECT_EQ(editor_->txtdj->text(), QStringLiteral("5.5"));
    editor_->txtsl->setText(QStringLiteral("3"));
    EXPECT_EQ(editor_->txthj->text(), QStringLiteral("16.5000"));

    typeCode(QStringLiteral("啤酒箱")); // a name is no code
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("不存在该物品编号，请重新输入！"));
    // A failed look-up also empties quantity, price, amount and remark, so nothing of the previous
    // article can end up on a new line.
    for (QLineEdit *b : {editor_->txtwpmc, editor_->txtsl, editor_->txtdj, editor_->txthj, editor_->txtbz})
        EXPECT_EQ(b->text(), QString()) << b->objectName().toStdString();
}

// First the refusals, each leaving the grid with its heading only, then a line that is accepted.
TEST_F(ArticleEditorTest, ConfirmRefusesWhatIsMissingAndWritesTheLineByKey)
{
    struct Case {
        const char *code, *qty, *price, *message;
    };
    // A lone sign or point is no figure.
    for (const Case &c : {Case{"", "1", "1", "请选择物品！"}, Case{"WP001", "x", "1", "请正确填写数量！"},
                          Case{"WP001", "-", "1", "请正确填写数量！"}, Case{"WP001", "-.", ".", "请正确填写数量！"},
                          Case{"WP001", "2", "", "请正确填写单价！"}, Case{"WP001", "2", ".", "请正确填写单价！"},
                          Case{"WP001", "2", "-", "请正确填写单价！"}}) {
        typeCode(QString::fromUtf8(c.code));
        editor_->txtsl->setText(QString::fromUtf8(c.qty));
        // Set after typeCode(), whose look-up may put a proposed price into this box.
        editor_->txtdj->setText(QString::fromUtf8(c.price));
        editor_->cmdedit->click();
        EXPECT_EQ(ui::testing::lastMessage(), QString::fromUtf8(c.message)) << c.code << c.qty << c.price;
        EXPECT_EQ(window_->VSFlexGrid1->rows(), 1);
    }
    typeCode(QStringLiteral("WP001"));
    // A negative quantity is a valid figure, unlike a sign alone: -3·1000.5 = -3001.5.
    editor_->txtsl->setText(QStringLiteral("-3"));
    editor_->txtdj->setText(QStringLiteral("1000.5"));
    ui::testing::queueAnswer(ui::Answer::Yes);
    editor_->cmdedit->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("物品添加成功,是否继续添加？"));
    ASSERT_EQ(window_->VSFlexGrid1->rows(), 2);
    // Cells are read by column key, so the checks do not depend on the order of the columns.
    const auto cell = [&](const char *key) { return window_->VSFlexGrid1->text(1, QLatin1String(key)); };
    EXPECT_EQ(cell("wpid"), QString::number(bottle));
    EXPECT_EQ(cell("wpbh"), QStringLiteral("WP001"));
    EXPECT_EQ(cell("wpmc"), QStringLiteral("啤酒瓶"));
    // Quantities are written with two decimals, prices and amounts with four and a thousands
    // separator.
    EXPECT_EQ(cell("sl"), QStringLiteral("-3.00"));
    EXPECT_EQ(cell("dj"), QStringLiteral("1,000.5000"));
    EXPECT_EQ(cell("je"), QStringLiteral("-3,001.5000"));
    // Yes empties the boxes for the next line.
    EXPECT_EQ(editor_->txtwpmc->text(), QString());
}

// The article box shows the article's code when it takes the focus, by a
// click or by Shift+Tab, with the caret and nothing selected: a key typed
// then goes into the code instead of replacing it.
TEST_F(ArticleEditorTest, TheArticleBoxShowsItsCodeUnselectedOnTheFocus)
{
    onscreen::show(editor_.get());
    onscreen::click(editor_->txtwpmc);
    onscreen::type(QStringLiteral("WP002"));
    onscreen::press(Qt::Key_Return);
    // Enter has found the article and moved on to the quantity, so the click below really brings
    // the focus back into the article box.
    ASSERT_EQ(QApplication::focusWidget(), editor_->txtsl);
    ASSERT_EQ(editor_->txtwpmc->text(), QStringLiteral("啤酒箱"));
    onscreen::click(editor_->txtwpmc);
    onscreen::settle();
    EXPECT_EQ(editor_->txtwpmc->text(), QStringLiteral("WP002"));
    EXPECT_FALSE(editor_->txtwpmc->hasSelectedText());
    onscreen::type(QStringLiteral("9"));
    // Five characters plus the typed one make six; a replaced selection would leave one. The 9 may
    // stand before or after the code, but WP002 must remain in one piece.
    EXPECT_EQ(editor_->txtwpmc->text().size(), 6) << editor_->txtwpmc->text().toStdString();
    EXPECT_TRUE(editor_->txtwpmc->text().contains(QStringLiteral("WP002")));
    // Takes the 9 out again. Otherwise Tab would leave behind an unknown code, and the focus would
    // be sent back into the box.
    editor_->txtwpmc->setText(QStringLiteral("WP002"));
    onscreen::press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), editor_->cmdwpmc);
    onscreen::press(Qt::Key_Backtab, Qt::ShiftModifier);
    onscreen::settle();
    ASSERT_EQ(QApplication::focusWidget(), editor_->txtwpmc);
    EXPECT_EQ(editor_->txtwpmc->text(), QStringLiteral("WP002"));
    EXPECT_FALSE(editor_->txtwpmc->hasSelectedText());
}

// Enter in the name box goes on to the quantity, past the price; only a code
// that names no article keeps the focus there for another code.
TEST_F(ArticleEditorTest, EnterGoesOnToTheQuantityUnlessTheCodeNamesNoArticle)
{
    onscreen::show(editor_.get());
    struct Case {
        const char *code;
        bool toQuantity;
    };
    for (const Case &c : {Case{"", true}, Case{"WP001", true}, Case{"WP999", false}}) {
        editor_->txtwpmc->setFocus();
        // Lets the focus change take effect before keys are sent to the box.
        QCoreApplication::processEvents();
        ASSERT_TRUE(editor_->txtwpmc->hasFocus());
        onscreen::type(QString::fromUtf8(c.code));
        onscreen::press(Qt::Key_Return);
        QWidget *expected = c.toQuantity ? static_cast<QWidget *>(editor_->txtsl) : editor_->txtwpmc;
        EXPECT_EQ(QApplication::focusWidget(), expected) << c.code;
    }
}

// A code naming no article, left by Tab, put the focus back into the box
// without its focus colour: the box's own leaving came after the look-up.
// It is cyan again, as a box taking the focus is.
TEST_F(ArticleEditorTest, AnUnknownCodeLeftByTabBringsTheFocusBackWithTheBoxHighlighted)
{
    onscreen::show(editor_.get());
    onscreen::click(editor_->txtwpmc);
    onscreen::type(QStringLiteral("WP999"));
    onscreen::press(Qt::Key_Tab);
    onscreen::settle();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("不存在该物品编号，请重新输入！"));
    ASSERT_EQ(QApplication::focusWidget(), editor_->txtwpmc);
    EXPECT_EQ(editor_->txtwpmc->palette().color(QPalette::Base), QColor(0, 255, 255));
    // Moving on must take the colour away again, which shows that the highlight follows the focus
    // and has not stuck to the box.
    onscreen::click(editor_->txtsl);
    EXPECT_NE(editor_->txtwpmc->palette().color(QPalette::Base), QColor(0, 255, 255));
}

// Tab from the article box: the sales side's picker button comes next, the
// purchase side's after 退出, each as its window was laid out.
TEST_F(ArticleEditorTest, TabWalksEachEditorsOwnOrder)
{
    // The fixture's editor covers the sales side; the purchase side needs its own window and
    // editor. The editor is declared later and is therefore destroyed before its window.
    frmjxcgl_cghsd purchase;
    purchase.Editbz = QStringLiteral("Add");
    purchase.show();
    recycling::frmjxcgl_cghsd_edit handedBack(purchase.VSFlexGrid1, &purchase);
    handedBack.Editbz = QStringLiteral("Add");
    struct Case {
        ArticleLineEditor *editor;
        QStringList order;
    };
    // Each order ends with txtwpmc, so a whole round is walked. Tab reaches the price before the
    // quantity on both sides, although Enter goes straight to the quantity.
    const Case cases[] = {
        {editor_.get(), {"cmdwpmc", "txtdj", "txtsl", "txtbz", "cmdedit", "cmdtc", "txtwpmc"}},
        {&handedBack, {"txtdj", "txtsl", "txtbz", "cmdedit", "cmdtc", "cmdwpmc", "txtwpmc"}},
    };
    for (const Case &c : cases) {
        onscreen::show(c.editor);
        c.editor->txtwpmc->setFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(c.editor->txtwpmc->hasFocus());
        QStringList walked;
        for (int i = 0; i < c.order.size(); ++i) {
            onscreen::press(Qt::Key_Tab);
            // With no widget in focus an empty name is recorded, so a lost focus shows up in the
            // comparison instead of crashing the test.
            walked << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
        }
        EXPECT_EQ(walked.join(QLatin1Char(',')), c.order.join(QLatin1Char(',')))
            << c.editor->objectName().toStdString();
        // Hidden so that it cannot take the keys meant for the next editor.
        c.editor->hide();
    }
}

// Prints a stored document opened for editing and looks for its title, the supplier's full name
// and an article name in the text of the PDF.
TEST_F(RecyclingWindowsTest, PrintsTheDocumentToPdf)
{
    const qint64 id = handBack();
    frmjxcgl_cghsd w;
    w.Editbz = QStringLiteral("Edit");
    w.hsbid = id;
    w.show();
    const QString text = printToPdf(w.cmddy, dir_->filePath(QStringLiteral("recycling.pdf")));
    EXPECT_TRUE(text.contains(QStringLiteral("采购回收单")));
    EXPECT_TRUE(text.contains(QStringLiteral("青岛啤酒厂")));
    EXPECT_TRUE(text.contains(QStringLiteral("啤酒箱")));
}

} // namespace
