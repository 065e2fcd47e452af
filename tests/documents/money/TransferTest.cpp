// Account transfers: the posting of save, edit and delete on both balances,
// the entry window as a user fills it, and the list that opens and deletes
// transfers; every test runs the ledger checker.

#include "documents/frames/DocumentFixture.h"

#include "documents/core/MoneyPosting.h"
#include "documents/frames/Controls.h"
#include "documents/money/OtherRegister.h"
#include "documents/money/Transfer.h"
#include "shell/WindowRegistry.h"
#include "support/LedgerChecker.h"
#include "support/OnScreen.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace
{

using money::frmqtgl_cqkd;
using money::frmqtgl_cqkgl;

// Three accounts carry the tests: cash, whose id is 1 and which starts at 500, bank, which starts
// at 1000, and second, added here at 0. Transfers go in either through save(), which calls the
// posting layer directly, or through the windows, and the results are read back with SQL. The
// expected balances in the tests are worked out from these three starting figures, so changing one
// shifts many expectations.
class TransferTest : public DocumentFixture
{
protected:
    // The order matters: the base fixture comes first because the insert needs its database, and
    // the baseline comes last so that it already includes the second account.
    void SetUp() override
    {
        DocumentFixture::SetUp();
        money::registerOtherWindows(shell::WindowRegistry::instance());
        second = insert(QStringLiteral("INSERT INTO yhzhb (yhbh, yhmc, yhye) VALUES ('YH0003', '建设银行', 0)"));
        auto conn = glmk::OpenData();
        base_ = ledger::baseline(*conn);
    }
    // Registered windows and open top-level windows go before the base fixture is torn down, so
    // none is carried over into the next test.
    void TearDown() override
    {
        shell::WindowRegistry::instance().clear();
        testenv::closeTopLevelWindows();
        DocumentFixture::TearDown();
    }
    // Compares the checker's description instead of a flag, so that a failing test prints what the
    // checker found. The check is made against base_, the state before the test posted anything.
    void expectLedgerHolds()
    {
        auto conn = glmk::OpenData();
        EXPECT_EQ(ledger::describe(ledger::check(*conn, &base_)), QString());
    }
    static double balance(qint64 account)
    {
        return number(QStringLiteral("SELECT yhye FROM yhzhb WHERE id=?"), {account});
    }
    // Stores a new transfer when existing is 0, otherwise edits the transfer with that id. Without
    // a djh the number comes from the counter, CQK-1 first, so unnumbered saves in one test don't
    // clash; an edit that should keep its number has to pass it. The result is returned unchecked
    // because several tests expect a refusal.
    posting::Result save(qint64 from, qint64 to, double je, qint64 existing = 0, const QString &djh = {})
    {
        posting::TransferDraft d;
        d.djh = djh.isEmpty() ? QStringLiteral("CQK-%1").arg(++n_) : djh;
        d.ywrq = QDate(2009, 3, 5);
        d.zczhid = from;
        d.zrzhid = to;
        d.je = je;
        d.jbrid = employee;
        d.zdr = QStringLiteral("system");
        auto conn = glmk::OpenData();
        return posting::saveTransfer(*conn, d, existing, posting::Session::fromLogin());
    }
    // Null when the registry gives back no window of this type, so callers assert the pointer
    // before using it.
    frmqtgl_cqkgl *openList()
    {
        return qobject_cast<frmqtgl_cqkgl *>(shell::WindowRegistry::instance().open(QStringLiteral("frmqtgl_cqkgl")));
    }

    qint64 second = 0;
    // Last number handed out by save(). GoogleTest builds a new fixture object for each test, so
    // counting restarts at CQK-1 every time.
    int n_ = 0;
    ledger::Baseline base_;
};

// The cases build on one another: the last three columns are the balances after all cases so far,
// not after that case alone. An account id of 0 means no account, and then just the other side
// moves.
TEST_F(TransferTest, SavingMovesBothBalancesAndEachSideAlone)
{
    // cash 500, bank 1000, second 0
    struct Case {
        const char *what;
        qint64 from, to;
        // Traced: 300 takes cash from 500 to 200 and bank from 1000 to 1300; 50 leaves and enters
        // bank, a net zero; 40 reaches second from nowhere; -100 gives cash 300 and bank 1200;
        // 1500 takes bank to -300 and second to 1540. Reordering the rows breaks these figures.
        double je, cash, bank, second;
    } cases[] = {
        {"cash into the bank", 1, 0, 300, 200, 1300, 0},
        {"the same account on both sides", 0, 0, 50, 200, 1300, 0},
        {"no account on the from side", 0, 0, 40, 200, 1300, 40},
        {"a negative amount moves the other way", 0, 0, -100, 300, 1200, 40},
        {"more than the balance goes below zero", 0, 0, 1500, 300, -300, 1540},
    };
    // The accounts' ids are filled in here; cases[2].from stays 0 on purpose, as the side without
    // an account.
    cases[0].to = bank;
    cases[1].from = cases[1].to = bank;
    cases[2].to = second;
    cases[3].from = 1;
    cases[3].to = bank;
    cases[4].from = bank;
    cases[4].to = second;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const posting::Result r = save(c.from, c.to, c.je);
        // Stops the test at the first failed save, since the later balances depend on it.
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
        EXPECT_DOUBLE_EQ(balance(1), c.cash);
        EXPECT_DOUBLE_EQ(balance(bank), c.bank);
        EXPECT_DOUBLE_EQ(balance(second), c.second);
    }
    // The transfer within one account is stored as a row too, although it moved nothing.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM cqkb")).toInt(), 5);
    expectLedgerHolds();
}

// An edit kept the stored row's id; a transfer is replaced by a new row
// that keeps only its generated number.
TEST_F(TransferTest, AnEditIsStoredAsANewRowAndMovesOnlyWhatChanged)
{
    // This save draws CQK-1 from the counter, which is why the edits below pass that number
    // explicitly.
    const qint64 id = save(1, bank, 500).id;
    const QString autodjh = testenv::scalar(QStringLiteral("SELECT autodjh FROM cqkb WHERE id=?"), {id}).toString();
    ASSERT_FALSE(autodjh.isEmpty());
    // 500 from cash to the bank becomes 300 from cash to the second account.
    const posting::Result r = save(1, second, 300, id, QStringLiteral("CQK-1"));
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_NE(r.id, id);
    // The first save left cash at 0 and bank at 1500. The edit gives cash 500 back and takes 300,
    // leaving 200; bank returns to 1000 and second receives 300.
    EXPECT_DOUBLE_EQ(balance(1), 200);
    EXPECT_DOUBLE_EQ(balance(bank), 1000);
    EXPECT_DOUBLE_EQ(balance(second), 300);
    // A query that finds no row yields an invalid QVariant, so this shows that the old row is
    // gone.
    EXPECT_FALSE(testenv::scalar(QStringLiteral("SELECT 1 FROM cqkb WHERE id=?"), {id}).isValid());
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT autodjh FROM cqkb WHERE id=?"), {r.id}).toString(), autodjh);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT je FROM cqkb WHERE id=?"), {r.id}), 300);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM cqkb")).toInt(), 1);
    // Saved unchanged: the balances stay and the row is replaced again.
    const posting::Result same = save(1, second, 300, r.id, QStringLiteral("CQK-1"));
    ASSERT_TRUE(same.ok()) << same.message.toStdString();
    EXPECT_NE(same.id, r.id);
    EXPECT_DOUBLE_EQ(balance(1), 200);
    EXPECT_DOUBLE_EQ(balance(second), 300);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT autodjh FROM cqkb WHERE id=?"), {same.id}).toString(), autodjh);
    expectLedgerHolds();
}

// Both transfers of 100 leave cash at 300 and bank at 1200. Refused saves use other amounts, 5 and
// 700, so a posting that slipped through would show in the final balances.
TEST_F(TransferTest, RefusalsWriteNothing)
{
    const qint64 id = save(1, bank, 100, 0, QStringLiteral("A-1")).id;
    const qint64 other = save(1, bank, 100, 0, QStringLiteral("A-2")).id;
    // Another transfer's number, typed with blanks.
    EXPECT_EQ(save(1, bank, 5, 0, QStringLiteral(" A-1 ")).message, QStringLiteral("已存在该单据号,请更换!"));
    EXPECT_EQ(save(1, bank, 5, other, QStringLiteral("A-1")).message, QStringLiteral("已存在该单据号,请更换!"));
    // Its own number is no clash.
    EXPECT_TRUE(save(1, bank, 100, other, QStringLiteral("A-2")).ok());
    // Deleted meanwhile: the edit is refused instead of stored again.
    auto conn = glmk::OpenData();
    // Removing A-1 gives its 100 back: cash 400, bank 1100. The successful edit above replaced the
    // row of A-2, so the id in other is stale from there on.
    ASSERT_TRUE(posting::removeTransfer(*conn, id, posting::Session::fromLogin()).ok());
    const posting::Result edit = save(1, bank, 700, id, QStringLiteral("A-1"));
    EXPECT_EQ(edit.message, QStringLiteral("该单据已被网络其他用户删除！"));
    EXPECT_EQ(edit.lock, posting::LockReason::Missing);
    const posting::Result again = posting::removeTransfer(*conn, id, posting::Session::fromLogin());
    EXPECT_EQ(again.lock, posting::LockReason::Missing);
    // What remains is the replaced A-2; neither the refused edit nor the second removal added or
    // reversed anything.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM cqkb")).toInt(), 1);
    EXPECT_DOUBLE_EQ(balance(1), 400);
    EXPECT_DOUBLE_EQ(balance(bank), 1100);
    expectLedgerHolds();
}

// An account id that names no account: the whole save rolls back with a
// message naming the side, the other account's balance included.
TEST_F(TransferTest, AnUnknownAccountRollsTheWholeSaveBack)
{
    // Leaves cash at 400 and bank at 1100, the figures each refused case has to come back to.
    const qint64 id = save(1, bank, 100, 0, QStringLiteral("A-1")).id;
    struct Case {
        const char *what;
        qint64 from, to, existing;
        const char *message;
    } cases[] = {
        {"new, unknown to-account", 1, 999, 0, "操作有误！转入账户（id 999）已不存在。"},
        {"new, unknown from-account", 999, 0, 0, "操作有误！转出账户（id 999）已不存在。"},
        {"edit onto an unknown to-account", 1, 999, 0, "操作有误！转入账户（id 999）已不存在。"},
    };
    cases[1].to = bank;
    cases[2].existing = id;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The edit passes its own number A-1 and the new transfers draw a fresh one, so the
        // account check is what refuses them, not the number check.
        const posting::Result r = save(c.from, c.to, 40, c.existing, c.existing ? QStringLiteral("A-1") : QString());
        EXPECT_EQ(r.message, QString::fromUtf8(c.message));
        // With an unknown to-account, cash must not stay at 360. For the edit, the old transfer's
        // 100 must not stay given back either, which would show as 500 or 460.
        EXPECT_DOUBLE_EQ(balance(1), 400);
        EXPECT_DOUBLE_EQ(balance(bank), 1100);
        EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM cqkb")).toInt(), 1);
        // The row is looked up by its old id: a successful edit would have replaced it, so finding
        // 100 here shows that the replacement was undone as well.
        EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT je FROM cqkb WHERE id=?"), {id}), 100);
    }
    expectLedgerHolds();
}

TEST_F(TransferTest, ANewTransferOpensBlankAndSavesFromTheWindow)
{
    frmqtgl_cqkd w;
    // The mode is set before show(), because the opened window is expected to have its fields
    // filled already.
    w.Editbz = QStringLiteral("Add");
    w.show();
    EXPECT_EQ(w.txtdjh->text(), QStringLiteral("CQK-2009-0305-00001"));
    // The tag remembers the proposed number, which the window puts back when the box is left
    // blank.
    EXPECT_EQ(w.txtdjhTag, w.txtdjh->text());
    EXPECT_EQ(w.txtje->text(), QStringLiteral("0.0000"));
    EXPECT_EQ(w.dtpdqrq->date(), QDate(2009, 3, 5));
    EXPECT_FALSE(w.txtzdr->text().isEmpty());
    // Nothing is preselected, so the user has to choose both accounts and the employee.
    for (QComboBox *box : {w.cbozczh, w.cbozrzh, w.cbojbr})
        EXPECT_EQ(box->currentIndex(), -1);
    EXPECT_EQ(w.cbozczh->itemText(w.cbozczh->count() - 2), QStringLiteral("无账户"));
    EXPECT_EQ(w.cbozczh->itemText(w.cbozczh->count() - 1), QStringLiteral("新增账户..."));

    // Refusals in their order.
    w.txtdjh->setText(QStringLiteral("  "));
    // Blanks alone count as empty. The refusal restores the number, so the next click gets past
    // this check and reaches the amount.
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("单据号不能为空!"));
    EXPECT_EQ(w.txtdjh->text(), w.txtdjhTag);
    w.txtje->setText(QStringLiteral("-"));
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("请正确填写金额"));
    // A grouped amount is accepted: the refusal moves on to the employee, and the balance later
    // rises by 1234.5.
    w.txtje->setText(QStringLiteral("1,234.5"));
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("经办人不能为空!"));
    choose(w.cbojbr, QStringLiteral("张三"));
    // The to-account is checked before the from-account, so with both empty its message comes
    // first.
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("转入账户不能为空账户！"));
    choose(w.cbozrzh, QStringLiteral("工商银行"));
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("转出账户不能为空账户！"));
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM cqkb")).toInt(), 0);

    // Choosing 无账户 differs from choosing nothing: an index of -1 was refused above, while this
    // item carries the id 0 and passes.
    choose(w.cbozczh, QStringLiteral("无账户"));
    EXPECT_EQ(frmqtgl_cqkd::comboTag(w.cbozczh), QStringLiteral("0"));
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    EXPECT_FALSE(w.isVisible());
    // 1000 + 1234.5; with no from-account, no other balance pays for it.
    EXPECT_DOUBLE_EQ(balance(bank), 2234.5);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT zczhid FROM cqkb")).toInt(), 0);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT autodjh FROM cqkb")).toString(),
              QStringLiteral("CQK-2009-0305-00001"));
    expectLedgerHolds();
}

TEST_F(TransferTest, HeadingIsTheEntryWindowsTitleInSizeAndFace)
{
    frmqtgl_cqkd w;
    QLabel *heading = nullptr;
    // The heading is found by its text among the window's labels; the window keeps ownership of
    // it.
    for (QLabel *l : w.findChildren<QLabel *>())
        if (l->text() == QStringLiteral("存取款单"))
            heading = l;
    ASSERT_NE(heading, nullptr);
    // A title built without a parent has no Qt owner, so the unique_ptr deletes it. Its text is
    // irrelevant, as just the font's size and family are compared.
    std::unique_ptr<QLabel> title(frames::makeTitle(nullptr, QStringLiteral("付 款 单")));
    EXPECT_EQ(heading->font().pointSizeF(), title->font().pointSizeF());
    EXPECT_EQ(heading->font().family(), title->font().family());
}

TEST_F(TransferTest, TheListOpensEditsAndDeletesTransfers)
{
    save(1, bank, 500);
    frmqtgl_cqkgl *list = openList();
    ASSERT_TRUE(list);
    // rows() counts the header row, so 2 means one transfer and 1 an empty list.
    ASSERT_EQ(list->VSFlexGrid1->rows(), 2);
    EXPECT_EQ(column(list->VSFlexGrid1, QStringLiteral("zczhmc")), QStringList{QStringLiteral("现金")});
    EXPECT_EQ(column(list->VSFlexGrid1, QStringLiteral("zrzhmc")), QStringList{QStringLiteral("工商银行")});
    EXPECT_EQ(column(list->VSFlexGrid1, QStringLiteral("je")), QStringList{QStringLiteral("500.0000")});

    // Modify: the stored transfer opens with its values; 800 instead of 500.
    onModal<frmqtgl_cqkd>([](frmqtgl_cqkd *w) {
        EXPECT_EQ(w->Editbz, QStringLiteral("Edit"));
        EXPECT_EQ(w->cbozczh->currentText(), QStringLiteral("现金"));
        EXPECT_EQ(w->cbozrzh->currentText(), QStringLiteral("工商银行"));
        EXPECT_EQ(w->cbojbr->currentText(), QStringLiteral("张三"));
        EXPECT_EQ(w->txtje->text(), QStringLiteral("500.0000"));
        w->txtje->setText(QStringLiteral("800"));
        w->cmdbc->click();
    });
    // The modal handler has to be in place before this click, because the click does not return
    // until the entry window closes.
    list->cmdxg->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    EXPECT_EQ(column(list->VSFlexGrid1, QStringLiteral("je")), QStringList{QStringLiteral("800.0000")});
    // The edit counts from the starting figures: 500 - 800 = -300 and 1000 + 800 = 1800.
    EXPECT_DOUBLE_EQ(balance(1), -300);
    EXPECT_DOUBLE_EQ(balance(bank), 1800);

    // The answer is queued before the click that asks the question; No must leave the transfer
    // stored.
    ui::testing::queueAnswer(ui::Answer::No);
    list->cmdsc->click();
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM cqkb")).toInt(), 1);

    // Deleted by another user meanwhile: said so, nothing reversed twice.
    const QVariant id = testenv::scalar(QStringLiteral("SELECT id FROM cqkb"));
    // These three statements imitate the other user's delete, reversal included: cash is back at
    // 500 and bank at 1000. Without the two updates the ledger check at the end would fail.
    testenv::exec(QStringLiteral("UPDATE yhzhb SET yhye = yhye + 800 WHERE id=1"));
    testenv::exec(QStringLiteral("UPDATE yhzhb SET yhye = yhye - 800 WHERE id=?"), {bank});
    testenv::exec(QStringLiteral("DELETE FROM cqkb WHERE id=?"), {id});
    ui::testing::queueAnswer(ui::Answer::Yes);
    list->cmdsc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("该单据已被网络其他用户删除！"));
    // Reversing the 800 a second time would have left bank at 200.
    EXPECT_DOUBLE_EQ(balance(bank), 1000);

    save(bank, 1, 200);
    // The transfer was saved behind the list's back, so it has to be refilled. The stale row goes
    // and the new one comes, which again makes 2 rows.
    list->cqkgl_wgfz();
    ASSERT_EQ(list->VSFlexGrid1->rows(), 2);
    ui::testing::queueAnswer(ui::Answer::Yes);
    list->cmdsc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("删除成功!"));
    EXPECT_EQ(list->VSFlexGrid1->rows(), 1);
    // The transfer of 200 had brought bank to 800 and cash to 700; deleting it returns both to
    // their starting figures.
    EXPECT_DOUBLE_EQ(balance(bank), 1000);
    EXPECT_DOUBLE_EQ(balance(1), 500);
    expectLedgerHolds();
}

// The list refilled after saying that the transfer had gone; the refusal
// changed nothing, so the stale row stays until the list is filled again.
TEST_F(TransferTest, ADeleteOfATransferGoneMeanwhileLeavesTheListAsItWas)
{
    save(1, bank, 500);
    frmqtgl_cqkgl *list = openList();
    ASSERT_TRUE(list);
    onscreen::show(list);
    ASSERT_EQ(list->VSFlexGrid1->rows(), 2);
    // Puts cash back to 500 and bank to 1000 by hand along with the row's removal, so the ledger
    // still holds while the list shows a transfer that is gone.
    testenv::exec(QStringLiteral("UPDATE yhzhb SET yhye = yhye + 500 WHERE id=1"));
    testenv::exec(QStringLiteral("UPDATE yhzhb SET yhye = yhye - 500 WHERE id=?"), {bank});
    testenv::exec(QStringLiteral("DELETE FROM cqkb"));
    ui::testing::queueAnswer(ui::Answer::Yes);
    onscreen::click(list->cmdsc);
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("该单据已被网络其他用户删除！"));
    EXPECT_EQ(list->VSFlexGrid1->rows(), 2);
    EXPECT_EQ(column(list->VSFlexGrid1, QStringLiteral("je")), QStringList{QStringLiteral("500.0000")});
    // An explicit refill reads the table again and leaves just the header row.
    list->cqkgl_wgfz();
    EXPECT_EQ(list->VSFlexGrid1->rows(), 1);
    expectLedgerHolds();
}

} // namespace
