// The purchase return as a user enters it: goods back to the supplier out of
// a warehouse, the refund into an account, fees, clearing, the rebate lock,
// and the list that shows, deletes and prints returns.

#include "documents/frames/DocumentFixture.h"

#include "documents/purchase/PurchaseReturn.h"
#include "documents/purchase/Register.h"
#include "platform/grid/DropDownGrid.h"
#include "shell/WindowRegistry.h"
#include "support/LedgerChecker.h"
#include "support/OnScreen.h"
#include "support/UserClicks.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace
{

using purchase::frmjxcgl_cgthd;
using purchase::frmjxcgl_cgthgl;

// Runs each test against fresh windows and the test database: SetUp puts stock on hand and
// remembers the ledger's state, a test drives the return window or the list through their widgets,
// then reads the tables back with SQL. Most tests start from enterReturn, whose figures (99 in
// all, 95 after discount, 35 refunded, 60 open) recur in the later expectations, so changing one
// of them changes those too.
class PurchaseReturnTest : public DocumentFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, because the lines below already use its database and its
        // warehouse and goods ids.
        DocumentFixture::SetUp();
        purchase::registerWindows(shell::WindowRegistry::instance());
        // 10 beer at 5 and 10 lager at 4 on hand, as an opening left them.
        for (const auto &[spid, price] : {std::pair{beer, 5.0}, std::pair{lager, 4.0}}) {
            // The same 10 pieces go into three tables: the opening row, the stock per warehouse
            // and the total on the goods row with its average price. They have to agree, since the
            // tests compare stock and price with what a return changes.
            insert(QStringLiteral("INSERT INTO qckcb (ckid, spid, qcsl, qcdj) VALUES (?, ?, 10, ?)"),
                   {warehouse, spid, price});
            insert(QStringLiteral("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, 10)"), {warehouse, spid});
            testenv::exec(QStringLiteral("UPDATE spxxb SET dqsl = 10, pjjj = ? WHERE id = ?"), {price, spid});
        }
        auto conn = glmk::OpenData();
        // Taken only after the stock has been written directly, so that expectLedgerHolds measures
        // against a state that includes it.
        base_ = ledger::baseline(*conn);
    }
    void TearDown() override
    {
        // The registry is a single instance that outlives the test, so it is emptied here; SetUp
        // registers the windows again for the next test. The base fixture is torn down last,
        // mirroring SetUp.
        shell::WindowRegistry::instance().clear();
        testenv::closeTopLevelWindows();
        DocumentFixture::TearDown();
    }

    void expectLedgerHolds()
    {
        // The check describes what it finds as text, so an empty string means the ledger holds,
        // and a failure prints the description itself.
        auto conn = glmk::OpenData();
        EXPECT_EQ(ledger::describe(ledger::check(*conn, &base_)), QString());
    }

    static void addLine(frmjxcgl_cgthd &w, const char *goods, const char *qty, const char *price)
    {
        // The handler has to be in place before 新增 is clicked, because the editor is modal and the
        // click does not return until it closes. Object name and title are checked to be sure that
        // the return's own editor came up.
        onModal<frames::LineEditorFrame>([=](frames::LineEditorFrame *ed) {
            EXPECT_EQ(ed->objectName(), QStringLiteral("frmjxcgl_cgthd_edit"));
            EXPECT_EQ(ed->windowTitle(), QStringLiteral("退货明细_新增"));
            ed->txtspmc->setText(QString::fromUtf8(goods));
            // Enter looks the goods up by the typed code, before quantity and price are filled in.
            QTest::keyClick(ed->txtspmc, Qt::Key_Return);
            ed->txtsl->setText(QString::fromUtf8(qty));
            ed->txtdj->setText(QString::fromUtf8(price));
            // The answer is queued ahead of the click because the question is asked while the
            // click is still running.
            ui::testing::queueAnswer(ui::Answer::No);
            ed->cmdedit->click();
        });
        w.cmdxz->click();
    }

    // Beer back to supplier A: 9 for 90 and 2 lager at 4.5, 99 in all, 95
    // after discount, 35 refunded into the bank at once.
    qint64 enterReturn()
    {
        frmjxcgl_cgthd w;
        w.Editbz = QStringLiteral("Add");
        w.show();
        w.txtdwmc->setText(QStringLiteral("青岛"));
        QTest::keyClick(w.txtdwmc, Qt::Key_Return);
        choose(w.cbockmc, QStringLiteral("一号仓库"));
        choose(w.cbojbr, QStringLiteral("张三"));
        choose(w.cboyhzh, QStringLiteral("工商银行"));
        addLine(w, "SP001", "9", "10");
        addLine(w, "SP002", "2", "4.5");
        // The money boxes are filled after the lines, since every line command sets them back to
        // the total. 9 × 10 + 2 × 4.5 gives 99; the discounted 95 less the 35 refunded leaves 60
        // open.
        w.txtyhhje->setText(QStringLiteral("95"));
        w.txtsfje->setText(QStringLiteral("35"));
        w.cmdbc->click();
        // EXPECT rather than ASSERT, because GoogleTest's fatal assertions need a function
        // returning void. Callers that depend on the id check it themselves.
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
        EXPECT_FALSE(w.isVisible());
        return w.cgbid;
    }

    // The stored return in its window, shown as a user opens it.
    static void showStored(frmjxcgl_cgthd &w, qint64 id)
    {
        // Mode and id are set before the window is shown, as the stored return is loaded for them
        // on showing.
        w.Editbz = QStringLiteral("Edit");
        w.cgbid = id;
        onscreen::show(&w);
    }

    frmjxcgl_cgthgl *openList()
    {
        // Goes through the registry, so it relies on the registration in SetUp. The cast yields
        // null when the opened window is of another class, hence the callers' ASSERT_TRUE.
        return qobject_cast<frmjxcgl_cgthgl *>(shell::WindowRegistry::instance().open(QStringLiteral("frmjxcgl_cgthgl")));
    }

    ledger::Baseline base_;
};

TEST_F(PurchaseReturnTest, ANewReturnSharesTheDaysNumbersWithReceipts)
{
    // A receipt (djlx 0) holds number 00001 of the day. The return has its own prefix, CGTH
    // instead of CGRK, but goes on with 00002, so the count runs across both kinds of document.
    insert(QStringLiteral("INSERT INTO cgb (djh, autodjh, ywrq, djlx) VALUES ('RK', 'CGRK-2009-0305-00001', "
                          "'2009-03-05', 0)"));
    frmjxcgl_cgthd w;
    w.Editbz = QStringLiteral("Add");
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("采购退货单"));
    EXPECT_EQ(w.txtdjh->text(), QStringLiteral("CGTH-2009-0305-00002"));
    EXPECT_EQ(w.txtdjhTag, w.txtdjh->text());
    EXPECT_EQ(w.cboyhzh->currentText(), QStringLiteral("现金"));
    EXPECT_EQ(w.txtfjfy->text(), QStringLiteral("0.0000"));
    // Without lines the money boxes are blank rather than zero, unlike the fee box, which starts
    // at 0.0000.
    for (QLineEdit *box : {w.txthjje, w.txtyhhje, w.txtsfje, w.txtqkje})
        EXPECT_EQ(box->text(), QString()) << box->objectName().toStdString();
    EXPECT_FALSE(w.txtflfk->isVisible()); // a return carries no rebate payment
    // Zero marks a return that has not been saved; saving fills in the row's id.
    EXPECT_EQ(w.cgbid, 0);
}

TEST_F(PurchaseReturnTest, SavingTakesStockOutLowersTheDebtAndBooksTheRefund)
{
    const qint64 id = enterReturn();
    ASSERT_GT(id, 0);
    auto header = [&](const char *col) {
        // The column name is put into the text because SQL placeholders can stand only for values;
        // the id is bound as usual.
        return number(QStringLiteral("SELECT %1 FROM cgb WHERE id=?").arg(QLatin1String(col)), {id});
    };
    EXPECT_EQ(header("djlx"), 1);
    EXPECT_DOUBLE_EQ(header("hjje"), 99);
    // Discounted total less refund: 95 − 35 = 60. The undiscounted 99 stays in hjje.
    EXPECT_DOUBLE_EQ(header("qkje"), 60);
    EXPECT_DOUBLE_EQ(header("flfk"), 0);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT dqsl FROM spxxb WHERE id=?"), {beer}), 1);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT kcsl FROM ckglb_mx WHERE ckid=? AND spid=?"), {warehouse, lager}),
                     8);
    // 9 of 10 beer at 5 back for 90 would leave (50 − 90) / 1 = −40: the
    // price stays; 2 lager for 9 leave (40 − 9) / 8.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT pjjj FROM spxxb WHERE id=?"), {beer}), 5);
    // 40 is the lager's stock value before the return, 10 at 4; 31 / 8 makes 3.875.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT pjjj FROM spxxb WHERE id=?"), {lager}), 31.0 / 8);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM spxxb_jg WHERE zjjj IS NOT NULL AND zjjj <> 0"))
                  .toInt(),
              0);
    // The open 60 lowers what is owed to the supplier, and from a balance of 0 that gives −60: the
    // supplier now owes it.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT qkje FROM wldwb WHERE id=?"), {supplierA}), -60);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT yhye FROM yhzhb WHERE id=?"), {bank}), 1035);
    // Payments to a supplier are the positive direction here, so a refund is booked as a negative
    // amount. The bank rises by the same 35, from 1000 to 1035.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT fkje FROM fkb WHERE sys=1")), -35);
    // The payment's line carries the whole discounted amount of the return, −95, not the 60 left
    // after the refund.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT wfje FROM fkb_mx WHERE cgbid=?"), {id}), -95);
    expectLedgerHolds();
}

// A supplier name typed over the choice is refused and emptied; the choice
// stays, so the chosen supplier's name typed again is that supplier.
TEST_F(PurchaseReturnTest, ARefusedSupplierNameKeepsTheChoiceForTheNameTypedAgain)
{
    frmjxcgl_cgthd w;
    w.Editbz = QStringLiteral("Add");
    onscreen::show(&w);
    onscreen::enter(w.txtdwmc, QStringLiteral("青岛"));
    ASSERT_EQ(w.txtdwmc->text(), QStringLiteral("青岛啤酒厂"));
    onscreen::click(w.txtdwmc);
    onscreen::type(QStringLiteral("燕京啤酒厂"));
    onscreen::click(w.cmdbc);
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("无该供应商，请重新选择供应商！"));
    EXPECT_EQ(w.txtdwmc->text(), QString());
    EXPECT_TRUE(w.cmddwmc->hasFocus());
    onscreen::click(w.txtdwmc);
    onscreen::type(QStringLiteral("青岛啤酒厂"));
    onscreen::clickBackground(&w); // the type-ahead list closes
    onscreen::click(w.cmdbc);
    // The complaint is now about missing lines, which shows that the supplier check was passed. No
    // line was entered, so nothing is saved.
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("无退货明细，无法保存!"));
}

// A stored return's supplier, and one taken from the list, went into the box
// without their look-up: after opening a stored return its list held no
// supplier and Enter in the box took nothing. Now the list holds the
// suppliers the name lists, the first current, and Enter takes that one.
TEST_F(PurchaseReturnTest, ATakenOrStoredSuppliersNameIsLookedUpSoEnterTakesTheFirstMatch)
{
    // This supplier's whole name is contained in the names of the two others. Looking it up
    // therefore finds all three, with itself last, so the first match and the chosen supplier
    // differ.
    const qint64 shortName = insert(
        QStringLiteral("INSERT INTO wldwb (dwlx, dwbh, dwmc, pysz, tybz) VALUES (1, 'GYS004', '啤酒厂', 'PJC', 0)"));
    const QStringList matches{QStringLiteral("青岛啤酒厂"), QStringLiteral("燕京啤酒厂"), QStringLiteral("啤酒厂")};
    qint64 id = 0;
    {
        frmjxcgl_cgthd w;
        w.Editbz = QStringLiteral("Add");
        onscreen::show(&w);
        onscreen::click(w.txtdwmc);
        onscreen::type(QStringLiteral("PJC"));
        // One header row and three suppliers.
        ASSERT_EQ(w.VSFlexGrid2->rows(), 4);
        // Three steps down reach the last of the three, the supplier inserted above.
        for (int i = 0; i < 3; ++i)
            onscreen::press(Qt::Key_Down);
        onscreen::press(Qt::Key_Return);
        EXPECT_EQ(w.txtdwmc->text(), QStringLiteral("啤酒厂"));
        EXPECT_EQ(w.txtdwmcTag(), QString::number(shortName));
        EXPECT_FALSE(w.VSFlexGrid2->isVisible());
        // The list was filled by the typed PJC before; after the choice it must hold the matches
        // for the name now in the box.
        EXPECT_EQ(column(w.VSFlexGrid2, QStringLiteral("dwmc")), matches);
        choose(w.cbockmc, QStringLiteral("一号仓库"));
        choose(w.cbojbr, QStringLiteral("张三"));
        addLine(w, "SP001", "1", "10");
        w.cmdbc->click();
        ASSERT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
        // The id is kept because the window is destroyed at the end of this block, before the
        // stored return is opened in another one.
        id = w.cgbid;
    }
    frmjxcgl_cgthd stored;
    showStored(stored, id);
    EXPECT_EQ(stored.txtdwmc->text(), QStringLiteral("啤酒厂"));
    EXPECT_EQ(stored.txtdwmcTag(), QString::number(shortName));
    EXPECT_FALSE(stored.VSFlexGrid2->isVisible());
    EXPECT_EQ(column(stored.VSFlexGrid2, QStringLiteral("dwmc")), matches);
    onscreen::click(stored.txtdwmc);
    // Enter takes the first match, not the stored supplier, so the box changes from 啤酒厂 to 青岛啤酒厂
    // and the tag moves to the other id.
    onscreen::press(Qt::Key_Return);
    EXPECT_EQ(stored.txtdwmc->text(), QStringLiteral("青岛啤酒厂"));
    EXPECT_EQ(stored.txtdwmcTag(), QString::number(supplierA));
}

// Every line command ends with the money boxes following the total, even
// when it left the lines as they were: a discount and a refund typed before
// give way to the total.
TEST_F(PurchaseReturnTest, ALineCommandThatLeavesTheTotalResetsTheTypedDiscountAndRefund)
{
    enum class Command { Add, Modify, DoubleClick, DoubleClickOnHeader };
    struct Case {
        const char *name;
        Command command;
    };
    const Case cases[] = {
        {"新增商品, 退出 at once", Command::Add},
        {"修改商品, 退出", Command::Modify},
        {"a double-click on the line, 退出", Command::DoubleClick},
        {"a double-click on a column's header, the line current, 退出", Command::DoubleClickOnHeader}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case, so no lines or typed amounts carry over from the one before.
        frmjxcgl_cgthd w;
        w.Editbz = QStringLiteral("Add");
        onscreen::show(&w);
        // One line of 4 at 6, a total of 24.
        onLineEditorOnScreen(QStringLiteral("SP001"), QStringLiteral("4"), QStringLiteral("6"));
        onscreen::click(w.cmdxz);
        onscreen::show(&w);
        ASSERT_EQ(w.txthjje->text(), QStringLiteral("24.0000"));
        onscreen::click(w.txtyhhje);
        onscreen::type(QStringLiteral("20"));
        onscreen::click(w.txtsfje);
        onscreen::type(QStringLiteral("15"));
        // The open amount follows the typed boxes, 20 − 15 = 5, so the reset further down has
        // something to undo.
        ASSERT_EQ(w.txtqkje->text(), QStringLiteral("5.0000"));

        bool opened = false;
        ui::testing::queueModal([&](QDialog *d) {
            auto *ed = qobject_cast<frames::LineEditorFrame *>(d);
            // A fatal assertion cannot be used in a lambda that returns a value, so a wrong dialog
            // is reported and then rejected by hand.
            EXPECT_TRUE(ed);
            if (!ed)
                return int(QDialog::Rejected);
            opened = true;
            onscreen::show(ed);
            // Leaves by 退出 without entering anything, so the lines stay as they are.
            onscreen::click(ed->cmdtc);
            return int(QDialog::Rejected);
        });
        switch (c.command) {
        case Command::Add:
            onscreen::click(w.cmdxz);
            break;
        case Command::Modify:
            onscreen::click(w.cmdxg);
            break;
        case Command::DoubleClick:
            // Row 0 is the header, so row 1 is the only line.
            testenv::doubleClickRow(w.VSFlexGrid1, 1);
            break;
        case Command::DoubleClickOnHeader:
            testenv::doubleClickHeader(w.VSFlexGrid1, QStringLiteral("spmc"));
            break;
        }
        // Shows that the command really reached the editor, before the boxes are judged.
        ASSERT_TRUE(opened);
        EXPECT_EQ(w.VSFlexGrid1->rows(), 2);
        EXPECT_EQ(w.txthjje->text(), QStringLiteral("24.0000"));
        // The discount goes from 20 back to 24, the refund from 15 to 24, and the open amount from
        // 5 to 0.
        EXPECT_EQ(w.txtyhhje->text(), QStringLiteral("24.0000"));
        EXPECT_EQ(w.txtsfje->text(), QStringLiteral("24.0000"));
        EXPECT_EQ(w.txtqkje->text(), QStringLiteral("0.0000"));
    }
}

TEST_F(PurchaseReturnTest, ClearingTakesTheRestBackInCashAndLocksTheReturn)
{
    const qint64 id = enterReturn();
    {
        frmjxcgl_cgthd w;
        w.Editbz = QStringLiteral("Edit");
        w.cgbid = id;
        w.show();
        EXPECT_EQ(w.txtqkje->text(), QStringLiteral("60.0000"));
        EXPECT_EQ(column(w.VSFlexGrid1, QStringLiteral("je")),
                  (QStringList{QStringLiteral("90.0000"), QStringLiteral("9.0000")}));
        // Clearing asks first; the answer must be waiting before the click.
        ui::testing::queueAnswer(ui::Answer::Ok);
        w.cmdqz->click();
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("清帐成功！"));
    }
    // The open 60 comes into cash on top of 500, although the first refund went to the bank. The
    // supplier's balance goes from −60 to 0.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT yhye FROM yhzhb WHERE id=?"), {cash}), 560);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT qkje FROM wldwb WHERE id=?"), {supplierA}), 0);
    // The clearing's payment is the row with sys 0; the refund booked on saving has sys 1.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT bz FROM fkb WHERE sys=0")).toString(),
              QStringLiteral("采购退货清帐"));
    expectLedgerHolds();
    // A second window reads the return afresh from the database, so the lock seen here comes from
    // the stored data.
    frmjxcgl_cgthd again;
    again.Editbz = QStringLiteral("Edit");
    again.cgbid = id;
    again.show();
    EXPECT_EQ(again.lbltx->text(), QStringLiteral("此单已开始付款，无法修改！"));
    EXPECT_FALSE(again.cmdbc->isEnabled());
}

// A return deleted by another user while its window stays open is cleared of
// nothing, and 清帐 says nothing of it.
TEST_F(PurchaseReturnTest, ClearingAReturnGoneMeanwhileWritesAndSaysNothing)
{
    const qint64 id = enterReturn();
    frmjxcgl_cgthd w;
    showStored(w, id);
    // The rows are removed behind the window's back, lines before their header, while the window
    // still shows the return.
    testenv::exec(QStringLiteral("DELETE FROM cgb_mx WHERE cgbid=?"), {id});
    testenv::exec(QStringLiteral("DELETE FROM cgb WHERE id=?"), {id});
    // enterReturn left its success message behind, which would otherwise be counted below.
    ui::testing::messages().clear();
    onscreen::click(w.cmdqz);
    EXPECT_TRUE(ui::testing::messages().empty()) << ui::testing::lastMessage().toStdString();
    // Only sys 0 is counted, since the refund from saving is still there with sys 1.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM fkb WHERE sys=0")).toInt(), 0);
}

TEST_F(PurchaseReturnTest, ARebatedLineLocksTheReturn)
{
    const qint64 id = enterReturn();
    // Marks just one of the two lines, which is enough to lock the whole return. The return is the
    // only document in the test, so the smallest id is its first line.
    testenv::exec(QStringLiteral("UPDATE cgb_mx SET yfl=1 WHERE id=(SELECT MIN(id) FROM cgb_mx)"));
    frmjxcgl_cgthd w;
    w.Editbz = QStringLiteral("Edit");
    w.cgbid = id;
    w.show();
    EXPECT_EQ(w.lbltx->text(), QStringLiteral("此单已有商品开始返利，无法修改！"));
    EXPECT_FALSE(w.cmdbc->isEnabled());
    // The lock concerns changes; printing stays possible.
    EXPECT_TRUE(w.cmddy->isEnabled());
}

TEST_F(PurchaseReturnTest, TheListShowsReturnsOnlyAndItsDeleteGivesEverythingBack)
{
    // Same supplier, warehouse and employee as the return, so the list has to leave this row out
    // by its djlx.
    insert(QStringLiteral("INSERT INTO cgb (djh, autodjh, ywrq, dwid, ckid, jbrid, yhzhid, djlx) "
                          "VALUES ('RK', 'CGRK-2009-0305-00009', '2009-03-05', ?, ?, ?, 1, 0)"),
           {supplierA, warehouse, employee});
    const qint64 id = enterReturn();
    auto conn = glmk::OpenData();
    // Replaces the baseline from SetUp, so the final check measures against tables that already
    // hold the directly inserted receipt and the saved return.
    base_ = ledger::baseline(*conn);
    frmjxcgl_cgthgl *list = openList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("采购退货管理"));
    EXPECT_EQ(list->cmdxz->text(), QStringLiteral("新增退货单(&A)"));
    EXPECT_EQ(column(list->VSFlexGrid1, QStringLiteral("id")), QStringList{QString::number(id)});
    EXPECT_EQ(column(list->VSFlexGrid1, QStringLiteral("sfje")), QStringList{QStringLiteral("35.0000")});
    EXPECT_EQ(column(list->VSFlexGrid1, QStringLiteral("ckmc")), QStringList{QStringLiteral("一号仓库")});

    ui::testing::queueAnswer(ui::Answer::Yes);
    list->cmdsc->click();
    // The question is the message before the last, followed by the result. value() gives an empty
    // string for an index out of range, so a missing message fails the comparison instead of
    // crashing.
    EXPECT_EQ(messageTexts().value(messageTexts().size() - 2), QStringLiteral("确认删除该退货记录吗？"));
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("删除成功!"));
    // Only the header row is left; the receipt is still in cgb but not listed.
    EXPECT_EQ(list->VSFlexGrid1->rows(), 1);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT dqsl FROM spxxb WHERE id=?"), {beer}), 10);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT kcsl FROM ckglb_mx WHERE ckid=? AND spid=?"), {warehouse, lager}),
                     10);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT qkje FROM wldwb WHERE id=?"), {supplierA}), 0);
    // The refund is taken back out of the bank, 1035 − 35, and its payment row goes too, which
    // leaves fkb empty.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT yhye FROM yhzhb WHERE id=?"), {bank}), 1000);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM fkb")).toInt(), 0);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT COUNT(*) FROM cgb WHERE djlx=1")).toInt(), 0);
    expectLedgerHolds();
}

TEST_F(PurchaseReturnTest, WithoutTheEditRightTheListOnlyShows)
{
    // Rights are a string with one character each. All are off except the one at index 20, which
    // lets the list open and print but not add or delete. They are set before the list is opened,
    // as its buttons are judged right after.
    loginState().SessionRights = QString(48, QLatin1Char('0'));
    loginState().SessionRights[20] = QLatin1Char('1');
    frmjxcgl_cgthgl *list = openList();
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->cmdxz->isEnabled());
    EXPECT_FALSE(list->cmdsc->isEnabled());
    EXPECT_TRUE(list->cmddy->isEnabled());
}

// Tab once went from 退出 into the lines and only then to the fee button.
TEST_F(PurchaseReturnTest, TabFromExitReachesTheFeeButtonBeforeTheLines)
{
    frmjxcgl_cgthd w;
    w.Editbz = QStringLiteral("Add");
    onscreen::show(&w);
    onscreen::click(w.txtsfje);
    onscreen::press(Qt::Key_Tab);
    QStringList seen;
    // Eleven stops, each noted before the next Tab. The first is where the Tab from the refund box
    // led; the last, txtdwmc, shows that the order wraps round to the supplier.
    for (int i = 0; i < 11; ++i) {
        QWidget *f = QApplication::focusWidget();
        // The focus may sit on a child widget of the grid, and isAncestorOf is false for the grid
        // itself, so both are tested.
        const bool inLines = f && (f == w.VSFlexGrid1 || w.VSFlexGrid1->isAncestorOf(f));
        seen << (inLines ? QStringLiteral("VSFlexGrid1") : f ? f->objectName() : QStringLiteral("none"));
        onscreen::press(Qt::Key_Tab);
    }
    EXPECT_EQ(seen.join(u' '),
              QStringLiteral("cmdxz cmdxg cmdsc cmdqz cmdbgsz cmddy cmdbc cmdtc cmdfjfy VSFlexGrid1 txtdwmc"));
    ui::testing::queueAnswer(ui::Answer::Yes); // the unsaved return is closed
}

TEST_F(PurchaseReturnTest, PrintsTheReturnToPdf)
{
    const qint64 id = enterReturn();
    frmjxcgl_cgthd w;
    w.Editbz = QStringLiteral("Edit");
    w.cgbid = id;
    w.show();
    const QString text = printToPdf(w.cmddy, dir_->filePath(QStringLiteral("return.pdf")));
    EXPECT_TRUE(text.contains(QStringLiteral("采购退货单")));
    EXPECT_TRUE(text.contains(QStringLiteral("青岛啤酒厂")));
    // This name is not part of the supplier's, so finding it shows that the lines were printed as
    // well as the heading.
    EXPECT_TRUE(text.contains(QStringLiteral("燕京啤酒")));
}


} // namespace
