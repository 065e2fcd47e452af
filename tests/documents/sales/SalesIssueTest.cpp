// The sales issue as a user enters it: the entry window with its customer
// type-ahead, money boxes, fees and clearing, and the list that opens,
// deletes and prints issues; every test checks the database and runs the
// ledger checker.

#include "documents/sales/SalesFixture.h"

#include "documents/core/Posting.h"
#include "documents/frames/FeeSheet.h"
#include "documents/sales/RetailIssue.h"
#include "documents/sales/SalesIssue.h"
#include "documents/sales/SalesReturn.h"
#include "platform/grid/DropDownGrid.h"
#include "platform/ui/Colors.h"
#include "shared/grid/GridLayout.h"
#include "support/OnScreen.h"
#include "platform/report/PdfProbe.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportPreview.h"
#include "support/OnScreen.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>

namespace
{

using sales::frmjxcgl_lsckd;
using sales::frmjxcgl_xsckd;
using sales::frmjxcgl_xsckgl;

class SalesIssueTest : public SalesFixture
{
protected:
    static void addFee(frmjxcgl_xsckd &w, const char *name, const char *amount)
    {
        onModal<frames::frmjxcgl_fjfy>([=](frames::frmjxcgl_fjfy *sheet) {
            onModal<frames::frmjxcgl_fjfy_edit>([=](frames::frmjxcgl_fjfy_edit *ed) {
                ed->cmbfymc->setCurrentText(QString::fromUtf8(name));
                ed->txtje->setText(QString::fromUtf8(amount));
                ui::testing::queueAnswer(ui::Answer::No);
                ed->cmdqd->click();
            });
            sheet->cmdtj->click();
            sheet->cmdqd->click();
        });
        w.cmdfjfy->click();
    }

    // To the customer from the warehouse into the bank: 10 beer at the preset
    // 60 and 5 lager at 48 (840), 800 after discount, 300 received, 50 paid
    // out of the rebate balance, 450 owed, a freight fee of 30.
    // A new issue to the customer from the warehouse by 张三.
    static void startIssue(frmjxcgl_xsckd &w)
    {
        w.Editbz = QStringLiteral("Add");
        w.show();
        w.txtdwmc->setText(QStringLiteral("青岛"));
        QTest::keyClick(w.txtdwmc, Qt::Key_Return);
        choose(w.cbockmc, QStringLiteral("一号仓库"));
        choose(w.cbojbr, QStringLiteral("张三"));
    }

    qint64 enterStandardIssue()
    {
        frmjxcgl_xsckd w;
        startIssue(w);
        choose(w.cboyhzh, QStringLiteral("工商银行"));
        addLines(w, {{"SP001", "10", nullptr}, {"燕京", "5", "48"}});
        w.txtyhhje->setText(QStringLiteral("800"));
        w.txtsfje->setText(QStringLiteral("300"));
        w.txtflfk->setText(QStringLiteral("50"));
        addFee(w, "运费", "30");
        w.cmdbc->click();
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
        EXPECT_FALSE(w.isVisible());
        return w.xsbid;
    }

    // A stored sale of one beer at 60, paid in cash, through the posting
    // module: a retail sale to the walk-in customer by default.
    qint64 storeRetailSale() { return storeSale(posting::KindId::RetailIssue, walkIn, counterWarehouse, cashier); }
    qint64 storeSale(posting::KindId kind, qint64 dwid, qint64 ckid, qint64 jbrid)
    {
        posting::Draft d;
        d.djh = QStringLiteral("LS-1");
        d.ywrq = loginState().BusinessDate;
        d.dwid = dwid;
        d.ckid = ckid;
        d.jbrid = jbrid;
        d.yhzhid = cash;
        d.yhhje = d.sfje = 60;
        d.lines.push_back({beer, 1, 60, {}});
        auto conn = glmk::OpenData();
        const posting::Result r = posting::save(*conn, posting::kind(kind), d, 0, posting::Session::fromLogin());
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        return r.id;
    }
};

TEST_F(SalesIssueTest, ANewIssueOpensWithNumberCashAccountAndNoCustomer)
{
    frmjxcgl_xsckd w;
    w.Editbz = QStringLiteral("Add");
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("销售出库单"));
    EXPECT_EQ(w.txtdjh->text(), QStringLiteral("XSCK-2009-0305-00001"));
    EXPECT_EQ(w.txtdjhTag, w.txtdjh->text());
    EXPECT_EQ(w.cboyhzh->currentText(), QStringLiteral("现金"));
    EXPECT_EQ(w.cbockmc->currentIndex(), -1);
    EXPECT_EQ(w.txtdwmcTag(), QString());
    EXPECT_EQ(w.txtflfk->text(), QStringLiteral("0.0000"));
    EXPECT_EQ(w.txtfjfy->text(), QStringLiteral("0.0000"));
    EXPECT_EQ(w.xsbid, 0);
}

// 总付款 takes any text, as typed or pasted: 欠款金额 follows it, a text
// that is no number counting as 0. A typed 总付款 once lowered the open
// amount and the customer's debt while no account received it: a save
// stores what was received (实付销售款 and 返利付款) and the debt it leaves,
// so one whose 总付款 is not their sum is refused, nothing stored, the box
// taking the focus; typed back to the sum, it saves.
TEST_F(SalesIssueTest, TotalPaidIsTypedAndSavedOnlyAsTheSumReceived)
{
    frmjxcgl_xsckd w;
    startIssue(w);
    onscreen::show(&w);
    EXPECT_TRUE(w.txtzfk->isEnabled());
    EXPECT_FALSE(w.txtzfk->isReadOnly());
    addLines(w, {{"SP001", "10", "100"}});
    EXPECT_EQ(w.txthjje->text(), QStringLiteral("1,000.0000"));
    EXPECT_EQ(w.txtsfje->text(), QStringLiteral("1,000.0000"));
    EXPECT_EQ(w.txtzfk->text(), QStringLiteral("1,000.0000"));
    EXPECT_EQ(w.txtqkje->text(), QStringLiteral("0.0000"));
    w.txtflfk->setText(QStringLiteral("100"));
    EXPECT_EQ(w.txtzfk->text(), QStringLiteral("1,100.0000"));
    EXPECT_EQ(w.txtqkje->text(), QStringLiteral("-100.0000"));
    w.txtsfje->setText(QStringLiteral("500"));
    w.txtyhhje->setText(QStringLiteral("800"));
    EXPECT_EQ(w.txtsfje->text(), QStringLiteral("800"));
    EXPECT_EQ(w.txtqkje->text(), QStringLiteral("-100.0000"));
    w.txtflfk->setText(QStringLiteral("0"));

    // Letters: 欠款金额 shows 优惠后金额 in full.
    onscreen::show(&w);
    onscreen::click(w.txtzfk);
    w.txtzfk->selectAll();
    onscreen::type(QStringLiteral("abc"));
    EXPECT_EQ(w.txtzfk->text(), QStringLiteral("abc"));
    EXPECT_EQ(w.txtqkje->text(), QStringLiteral("800.0000"));
    w.txtzfk->selectAll();
    onscreen::type(QStringLiteral("300"));
    EXPECT_EQ(w.txtqkje->text(), QStringLiteral("500.0000"));
    ui::testing::messages().clear();
    onscreen::click(w.cmdbc);
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("总付款应等于实付销售款加返利付款，请重新输入！")});
    EXPECT_EQ(QApplication::focusWidget(), w.txtzfk);
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM xsb")), 0);
    w.txtzfk->selectAll();
    onscreen::type(QStringLiteral("800"));
    EXPECT_EQ(w.txtqkje->text(), QStringLiteral("0.0000"));
    choose(w.cboyhzh, QStringLiteral("工商银行"));
    onscreen::click(w.cmdbc);
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT qkje FROM xsb")), 0);
    expectLedgerHolds();
}

// Enter moves on as Tab does: from 实付销售款 to the buttons, 返利付款 coming
// after the lines and the fee button, as on the purchase receipt.
TEST_F(SalesIssueTest, EnterMovesOnAlongTheBoxesAndAMoneyBoxLeftShowsItsAmount)
{
    frmjxcgl_xsckd w;
    w.Editbz = QStringLiteral("Add");
    onscreen::show(&w);
    const std::pair<QLineEdit *, QWidget *> steps[] = {
        {w.txtbz, w.txtzdr}, {w.txtzdr, w.txtyhhje}, {w.txtyhhje, w.txtsfje}, {w.txtsfje, w.cmdxz}};
    for (const auto &[box, next] : steps) {
        SCOPED_TRACE(box->objectName().toStdString());
        onscreen::click(box);
        EXPECT_EQ(box->selectedText(), box->text());
        onscreen::press(Qt::Key_Return);
        EXPECT_TRUE(next->hasFocus());
    }
    onscreen::click(w.txtsfje);
    onscreen::type(QStringLiteral("1234.5"));
    onscreen::press(Qt::Key_Return);
    EXPECT_EQ(w.txtsfje->text(), QStringLiteral("1,234.5000"));
    EXPECT_EQ(w.txtzfk->text(), QStringLiteral("1,234.5000"));
    EXPECT_EQ(w.txtqkje->text(), QStringLiteral("-1,234.5000"));
    ui::testing::queueAnswer(ui::Answer::Yes);
    w.close();
}

TEST_F(SalesIssueTest, SavingPostsStockSalePricesDebtRebateAccountsFeesAndTheReceipt)
{
    const qint64 id = enterStandardIssue();
    ASSERT_GT(id, 0);
    auto header = [&](const char *col) { return balance("xsb", col, id); };
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT djh FROM xsb WHERE id=?"), {id}).toString(),
              QStringLiteral("XSCK-2009-0305-00001"));
    EXPECT_DOUBLE_EQ(header("hjje"), 840);
    EXPECT_DOUBLE_EQ(header("yhhje"), 800);
    EXPECT_DOUBLE_EQ(header("sfje"), 300);
    EXPECT_DOUBLE_EQ(header("flfk"), 50);
    EXPECT_DOUBLE_EQ(header("qkje"), 450);
    EXPECT_DOUBLE_EQ(header("fjfy"), 30);
    EXPECT_DOUBLE_EQ(header("sfls"), 0);
    EXPECT_DOUBLE_EQ(balance("spxxb", "dqsl", beer), -10);
    EXPECT_DOUBLE_EQ(stock(warehouse, lager), -5);
    EXPECT_DOUBLE_EQ(balance("spxxb", "pjjj", beer), 0);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT zjsj FROM spxxb_jg WHERE spid=?"), {lager}), 48);
    EXPECT_DOUBLE_EQ(balance("wldwb", "qkje", customer), 450);
    EXPECT_DOUBLE_EQ(balance("wldwb", "flje", customer), 50);
    EXPECT_DOUBLE_EQ(balance("yhzhb", "yhye", bank), 1300);
    EXPECT_DOUBLE_EQ(balance("yhzhb", "yhye", cash), 470);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT bz FROM qtszb WHERE sys=1")).toString(),
              QStringLiteral("销售附加费用"));
    // The receipt's amount counts the rebate payment; its line writes off
    // only what was received.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT fkje FROM skb WHERE sys=1")), 350);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT bz FROM skb WHERE sys=1")).toString(),
              QStringLiteral("销售出库现款结算"));
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT hxje FROM skb_mx WHERE xsbid=?"), {id}), 300);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT wfje FROM skb_mx WHERE xsbid=?"), {id}), 800);
    expectLedgerHolds();
}


// Received now and paid from the rebate balance were added as doubles, so
// 0.10 and 0.20 stored a receipt of 0.30000000000000004.
TEST_F(SalesIssueTest, TheReceiptAmountIsTheExactSumOfReceivedAndRebatePaid)
{
    frmjxcgl_xsckd w;
    startIssue(w);
    addLines(w, {{"燕京", "1", "0.3"}});
    w.txtsfje->setText(QStringLiteral("0.1"));
    w.txtflfk->setText(QStringLiteral("0.2"));
    w.cmdbc->click();
    ASSERT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    EXPECT_EQ(number(QStringLiteral("SELECT fkje FROM skb WHERE sys=1")), 0.3);
    EXPECT_EQ(number(QStringLiteral("SELECT hxje FROM skb_mx WHERE xsbid=?"), {w.xsbid}), 0.1);
    expectLedgerHolds();
}
TEST_F(SalesIssueTest, AStoredIssueOpensWithItsAmountsAndAnEditMovesEverythingFromTheOldChoices)
{
    const qint64 id = enterStandardIssue();
    {
        frmjxcgl_xsckd w;
        w.Editbz = QStringLiteral("Edit");
        w.xsbid = id;
        w.show();
        EXPECT_TRUE(w.lbltx->text().isEmpty());
        EXPECT_EQ(w.txtdwmc->text(), QStringLiteral("青岛饭店"));
        EXPECT_EQ(w.txtyhhje->text(), QStringLiteral("800.0000"));
        EXPECT_EQ(w.txtzfk->text(), QStringLiteral("350.0000"));
        EXPECT_EQ(w.txtqkje->text(), QStringLiteral("450.0000"));
        EXPECT_EQ(w.txtfjfy->text(), QStringLiteral("30.0000"));
        EXPECT_EQ(column(w.VSFlexGrid1, QStringLiteral("je")),
                  (QStringList{QStringLiteral("600.0000"), QStringLiteral("240.0000")}));
        // Saved unchanged: no balance moves.
        w.cmdbc->click();
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    }
    EXPECT_DOUBLE_EQ(balance("wldwb", "qkje", customer), 450);
    EXPECT_DOUBLE_EQ(balance("yhzhb", "yhye", bank), 1300);
    EXPECT_DOUBLE_EQ(balance("yhzhb", "yhye", cash), 470);
    expectLedgerHolds();

    frmjxcgl_xsckd w;
    w.Editbz = QStringLiteral("Edit");
    w.xsbid = id;
    w.show();
    choose(w.cbockmc, QStringLiteral("门市仓库"));
    choose(w.cboyhzh, QStringLiteral("现金"));
    w.txtsfje->setText(QStringLiteral("800"));
    w.txtflfk->setText(QStringLiteral("0"));
    EXPECT_EQ(w.txtqkje->text(), QStringLiteral("0.0000"));
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    EXPECT_DOUBLE_EQ(stock(warehouse, beer), 0);
    EXPECT_DOUBLE_EQ(stock(counterWarehouse, beer), -10);
    EXPECT_DOUBLE_EQ(balance("spxxb", "dqsl", beer), -10);
    EXPECT_DOUBLE_EQ(balance("wldwb", "qkje", customer), 0);
    EXPECT_DOUBLE_EQ(balance("wldwb", "flje", customer), 100);
    EXPECT_DOUBLE_EQ(balance("yhzhb", "yhye", bank), 1000);
    EXPECT_DOUBLE_EQ(balance("yhzhb", "yhye", cash), 1270);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM skb")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM qtszb")), 1);
    expectLedgerHolds();
}

TEST_F(SalesIssueTest, ChecksRefuseInTheirOrderAndWriteNothing)
{
    frmjxcgl_xsckd w;
    w.Editbz = QStringLiteral("Add");
    w.show();
    // A supplier's name finds no customer: nothing is chosen.
    w.txtdwmc->setText(QStringLiteral("燕京"));
    QTest::keyClick(w.txtdwmc, Qt::Key_Return);
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("请选择客户！"));
    w.txtdwmc->setText(QStringLiteral("青岛"));
    QTest::keyClick(w.txtdwmc, Qt::Key_Return);
    w.txtdwmc->setText(QStringLiteral("青岛饭店二"));
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("无该客户，请重新选择客户！"));
    EXPECT_EQ(w.txtdwmc->text(), QString());
    w.txtdwmc->setText(QStringLiteral("青岛"));
    QTest::keyClick(w.txtdwmc, Qt::Key_Return);
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("无销售明细，无法保存!"));
    addLines(w, {{"SP001", "1", nullptr}});
    choose(w.cbojbr, QStringLiteral("张三"));
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("请选择收货仓库"));
    // A lone point is no amount, though it counts as 0 in the sums.
    choose(w.cbockmc, QStringLiteral("一号仓库"));
    w.txtflfk->setText(QStringLiteral("."));
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("请正确填写金额"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM xsb")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM skb")), 0);
    EXPECT_TRUE(w.isVisible());
}

// The sales line editor showed the unit at the left of its box; it stands
// centred there.
TEST_F(SalesIssueTest, TheLineEditorShowsTheUnitCentred)
{
    frmjxcgl_xsckd w;
    w.Editbz = QStringLiteral("Add");
    onscreen::show(&w);
    Qt::Alignment unit = {};
    QString caption;
    ui::testing::queueModal([&](QDialog *ed) {
        caption = ed->windowTitle();
        unit = ed->findChild<QLineEdit *>(QStringLiteral("txtdw"))->alignment();
        return int(QDialog::Rejected);
    });
    onscreen::click(w.cmdxz);
    EXPECT_EQ(caption, QStringLiteral("销售明细_新增"));
    EXPECT_EQ(unit & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

TEST_F(SalesIssueTest, ClearingReceivesTheRestInCashAndThenLocksTheIssue)
{
    const qint64 id = enterStandardIssue();
    {
        frmjxcgl_xsckd w;
        w.Editbz = QStringLiteral("Edit");
        w.xsbid = id;
        w.show();
        ui::testing::queueAnswer(ui::Answer::Ok);
        w.cmdqz->click();
        const auto &msgs = ui::testing::messages();
        ASSERT_GE(msgs.size(), 2u);
        EXPECT_EQ(msgs[msgs.size() - 2].text, QStringLiteral("确实要清算本单的欠款450元吗"));
        EXPECT_EQ(msgs.back().text, QStringLiteral("清帐成功！"));
        EXPECT_FALSE(w.cmdbc->isEnabled());
        EXPECT_FALSE(w.cmdqz->isEnabled());
    }
    EXPECT_DOUBLE_EQ(balance("yhzhb", "yhye", cash), 920);
    EXPECT_DOUBLE_EQ(balance("wldwb", "qkje", customer), 0);
    EXPECT_DOUBLE_EQ(balance("xsb", "sfje", id), 750);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT bz FROM skb WHERE sys=0")).toString(),
              QStringLiteral("销售入库清帐"));
    expectLedgerHolds();

    frmjxcgl_xsckd again;
    again.Editbz = QStringLiteral("Edit");
    again.xsbid = id;
    again.show();
    EXPECT_EQ(again.lbltx->text(), QStringLiteral("此单已开始收款，无法修改！"));
    EXPECT_FALSE(again.cmdbc->isEnabled());
}

TEST_F(SalesIssueTest, RebatedLinesAndDeliveriesLockTheIssue)
{
    const qint64 id = enterStandardIssue();
    // The notice a stored issue opens with, and whether saving, clearing and
    // printing are on.
    auto opened = [id](const char *notice, bool clearing) {
        frmjxcgl_xsckd w;
        w.Editbz = QStringLiteral("Edit");
        w.xsbid = id;
        w.show();
        EXPECT_EQ(w.lbltx->text(), QString::fromUtf8(notice));
        EXPECT_FALSE(w.cmdbc->isEnabled());
        EXPECT_EQ(w.cmdqz->isEnabled(), clearing);
        EXPECT_TRUE(w.cmddy->isEnabled());
    };
    testenv::exec(QStringLiteral("UPDATE xsb_mx SET yfl=1 WHERE xsbid=?"), {id});
    opened("此单已有商品开始返利，无法修改！", true);
    // Rebated and made by a delivery: the rebate is the notice, and the
    // clearing still belongs to the delivery.
    testenv::exec(QStringLiteral("UPDATE xsb SET sys=1 WHERE id=?"), {id});
    opened("此单已有商品开始返利，无法修改！", false);
    testenv::exec(QStringLiteral("UPDATE xsb_mx SET yfl=0 WHERE xsbid=?"), {id});
    opened("该单据由送货出库单生成，无法修改！", false);
}

TEST_F(SalesIssueTest, PrintsTheIssueWithItsCustomerToPdf)
{
    const qint64 id = enterStandardIssue();
    testenv::exec(QStringLiteral("UPDATE wldwb SET dwdz='青岛市香港路' WHERE id=?"), {customer});
    report::testing::setPrinterInstalled(false);
    const QString pdf = dir_->filePath(QStringLiteral("issue.pdf"));
    frmjxcgl_xsckd w;
    w.Editbz = QStringLiteral("Edit");
    w.xsbid = id;
    w.show();
    ui::testing::queueModal([&](QDialog *d) {
        auto *p = qobject_cast<report::ReportPreview *>(d);
        EXPECT_TRUE(p);
        if (p) {
            ui::testing::queueFileName(pdf);
            p->tool(QStringLiteral("输出PDF"))->trigger();
        }
        return int(QDialog::Rejected);
    });
    w.cmddy->click();
    report::testing::setPrinterInstalled(std::nullopt);
    const QString text = pdfprobe::squeezed(pdfprobe::pages(pdf).join(QString()));
    EXPECT_TRUE(text.contains(QStringLiteral("销售出库单")));
    EXPECT_TRUE(text.contains(QStringLiteral("客户:青岛饭店")));
    EXPECT_TRUE(text.contains(QStringLiteral("客户地址:青岛市香港路")));
    EXPECT_TRUE(text.contains(QStringLiteral("燕京啤酒")));
    EXPECT_TRUE(text.contains(QStringLiteral("经办人:张三")));
}

// A stored issue's customer was written without its look-up: the hidden list
// stayed empty, and Enter in the box took nothing, where it takes the first
// customer matching the stored name.
TEST_F(SalesIssueTest, AStoredIssuesCustomerIsLookedUpSoEnterTakesTheFirstMatch)
{
    const qint64 shortName =
        insert(QStringLiteral("INSERT INTO wldwb (dwlx, dwbh, dwmc, pysz, tybz) VALUES (2, 'KH002', '青岛', 'QD', 0)"));
    const qint64 stored = storeSale(posting::KindId::SalesIssue, shortName, warehouse, employee);
    frmjxcgl_xsckd w;
    w.Editbz = QStringLiteral("Edit");
    w.xsbid = stored;
    onscreen::show(&w);
    EXPECT_EQ(w.txtdwmc->text(), QStringLiteral("青岛"));
    EXPECT_EQ(w.txtdwmcTag(), QString::number(shortName));
    EXPECT_FALSE(w.VSFlexGrid2->isVisible());
    EXPECT_EQ(w.VSFlexGrid2->rows(), 3);
    onscreen::click(w.txtdwmc);
    onscreen::press(Qt::Key_Return);
    EXPECT_EQ(w.txtdwmc->text(), QStringLiteral("青岛饭店"));
    EXPECT_EQ(w.txtdwmcTag(), QString::number(customer));
}

// After the customer picker was left without a choice the first key typed
// into the box already looked customers up; it starts none, the next one does.
TEST_F(SalesIssueTest, TheFirstKeyAfterACancelledCustomerPickerLooksNothingUp)
{
    frmjxcgl_xsckd w;
    w.Editbz = QStringLiteral("Add");
    onscreen::show(&w);
    ui::testing::queueModal([](QDialog *) { return int(QDialog::Rejected); });
    onscreen::click(w.cmddwmc);
    onscreen::show(&w); // active again, as when the picker has closed
    onscreen::click(w.txtdwmc);
    onscreen::type(QStringLiteral("Q"));
    EXPECT_FALSE(w.VSFlexGrid2->isVisible());
    EXPECT_EQ(w.VSFlexGrid2->rows(), 1);
    onscreen::type(QStringLiteral("D"));
    EXPECT_TRUE(w.VSFlexGrid2->isVisible());
    EXPECT_EQ(w.VSFlexGrid2->rows(), 2);
    // The list drops 30 twips left of the box and 60 below it.
    const QRect placed = onscreen::placedUnder(w.VSFlexGrid2, w.txtdwmc);
    EXPECT_EQ(placed.topLeft(), QPoint(ui::twipsToPixels(-30), ui::twipsToPixels(60)));
    EXPECT_EQ(placed.height(), ui::twipsToPixels(2085));
}

// A refused save that empties the customer box is the change a cancelled
// picker's skip waits for: the first key after it was not looked up.
TEST_F(SalesIssueTest, AfterACancelledPickerARefusedSavesEmptiedBoxLooksTheNextKeyUp)
{
    frmjxcgl_xsckd w;
    w.Editbz = QStringLiteral("Add");
    onscreen::show(&w);
    onscreen::enter(w.txtdwmc, QStringLiteral("QDFD"));
    ASSERT_EQ(w.txtdwmcTag(), QString::number(customer));
    onscreen::click(w.txtdwmc);
    onscreen::type(QStringLiteral("X"));
    ui::testing::queueModal([](QDialog *) { return int(QDialog::Rejected); });
    onscreen::click(w.cmddwmc);
    onscreen::show(&w);
    onscreen::click(w.cmdbc);
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("无该客户，请重新选择客户！"));
    EXPECT_TRUE(w.txtdwmc->text().isEmpty());
    onscreen::click(w.txtdwmc);
    onscreen::type(QStringLiteral("Q"));
    EXPECT_TRUE(w.VSFlexGrid2->isVisible());
    EXPECT_EQ(w.VSFlexGrid2->rows(), 2);
}

// A stored line opened in the issue's and the return's line editor wrote its
// goods name without the look-up: Enter in the goods box then took nothing,
// where it takes the first goods matching the name, and its list dropped at
// another size.
TEST_F(SalesIssueTest, AStoredLinesGoodsNameIsLookedUpInTheIssueAndReturnLineEditors)
{
    for (const char *form : {"frmjxcgl_xsckd", "frmjxcgl_xsthd"}) {
        SCOPED_TRACE(form);
        ui::FlexGrid grid;
        holdPlainBeerLine(grid, QString::fromLatin1(form));
        std::unique_ptr<frames::LineEditorFrame> ed;
        if (QLatin1String(form) == QLatin1String("frmjxcgl_xsckd"))
            ed = std::make_unique<sales::frmjxcgl_xsckd_edit>(&grid);
        else
            ed = std::make_unique<sales::frmjxcgl_xsthd_edit>(&grid);
        enterOnTheStoredName(ed.get(), 3);
        EXPECT_EQ(ed->txtspmc->text(), QStringLiteral("青岛啤酒"));
        EXPECT_EQ(ed->txtspmcTag(), QString::number(beer));
        EXPECT_EQ(ed->txtdw->text(), QStringLiteral("箱"));
        EXPECT_EQ(ed->txtdj->text(), QStringLiteral("60.0000"));
        // Right under the goods box, 5655 × 1755 twips.
        const QRect placed = goodsListPlaced(ed.get(), QStringLiteral("Y"));
        EXPECT_EQ(placed.topLeft(), QPoint(0, 0));
        EXPECT_EQ(placed.height(), ui::twipsToPixels(1755));
    }
}

class SalesIssueListTest : public SalesIssueTest
{
protected:
    frmjxcgl_xsckgl *openList()
    {
        auto *list = qobject_cast<frmjxcgl_xsckgl *>(
            shell::WindowRegistry::instance().open(QStringLiteral("frmjxcgl_xsckgl")));
        EXPECT_NE(list, nullptr);
        return list;
    }
    static void selectRow(frmjxcgl_xsckgl *list, const QString &djh)
    {
        const int row = int(column(list->VSFlexGrid1, QStringLiteral("djh")).indexOf(djh)) + 1;
        ASSERT_GT(row, 0);
        list->VSFlexGrid1->select(row, 0);
    }
};

// A retail issue opened from the sales issue list was once re-posted by the
// sales issue's rules (customer debt, rebate payment, another receipt text).
TEST_F(SalesIssueListTest, ARetailIssueInTheSalesListOpensInTheRetailWindow)
{
    enterStandardIssue();
    const qint64 retail = storeRetailSale();
    frmjxcgl_xsckgl *list = openList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("销售出库管理"));
    EXPECT_EQ(column(list->VSFlexGrid1, QStringLiteral("djh")),
              (QStringList{QStringLiteral("LS-1"), QStringLiteral("XSCK-2009-0305-00001")}));
    EXPECT_EQ(column(list->VSFlexGrid1, QStringLiteral("sfje")),
              (QStringList{QStringLiteral("60.0000"), QStringLiteral("300.0000")}));
    selectRow(list, QStringLiteral("LS-1"));
    bool opened = false;
    onModal<frmjxcgl_lsckd>([&](frmjxcgl_lsckd *w) {
        opened = true;
        EXPECT_EQ(w->xsbid, retail);
        EXPECT_EQ(w->txtyhhje->text(), QStringLiteral("60.0000"));
    });
    list->cmdxg->click();
    EXPECT_TRUE(opened);
    selectRow(list, QStringLiteral("XSCK-2009-0305-00001"));
    opened = false;
    onModal<frmjxcgl_xsckd>([&](frmjxcgl_xsckd *w) {
        opened = true;
        EXPECT_EQ(w->txtqkje->text(), QStringLiteral("450.0000"));
    });
    list->cmdxg->click();
    EXPECT_TRUE(opened);

    // Vouchers and queries that view an issue show a retail sale in the sales
    // issue window they name, as a report's drill-down does, only to look at.
    opened = false;
    onModal<frmjxcgl_xsckd>([&](frmjxcgl_xsckd *w) {
        opened = true;
        EXPECT_EQ(w->xsbid, retail);
        EXPECT_EQ(w->txtyhhje->text(), QStringLiteral("60.0000"));
        EXPECT_FALSE(w->cmdbc->isEnabled());
        EXPECT_FALSE(w->cmdqz->isEnabled());
    });
    EXPECT_TRUE(shell::WindowRegistry::instance().view(QStringLiteral("frmjxcgl_xsckd"), retail,
                                                       shell::ViewFrom::Lookup));
    EXPECT_TRUE(opened);
}

TEST_F(SalesIssueListTest, DeletingReversesEachKindByItsOwnRulesAndALockedIssueStays)
{
    const qint64 id = enterStandardIssue();
    storeRetailSale();
    frmjxcgl_xsckgl *list = openList();
    ASSERT_TRUE(list);

    selectRow(list, QStringLiteral("LS-1"));
    ui::testing::queueAnswer(ui::Answer::Yes);
    list->cmdsc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("删除成功!"));
    EXPECT_DOUBLE_EQ(balance("wldwb", "qkje", walkIn), 0);
    EXPECT_DOUBLE_EQ(stock(counterWarehouse, beer), 0);
    EXPECT_DOUBLE_EQ(balance("yhzhb", "yhye", cash), 470);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM skb WHERE bz='零售出库现款结算'")), 0);
    expectLedgerHolds();

    const qint64 voucher = insert(QStringLiteral("INSERT INTO skb (djh, autodjh, dwid, yhzhid, jbrid, fkje, sys) "
                                                 "VALUES ('SK-1', 'SKD-2009-0305-00009', ?, 1, ?, 0, 0)"),
                                  {customer, employee});
    insert(QStringLiteral("INSERT INTO skb_mx (skbid, xsbid, hxje) VALUES (?, ?, 0)"), {voucher, id});
    selectRow(list, QStringLiteral("XSCK-2009-0305-00001"));
    ui::testing::queueAnswer(ui::Answer::Yes);
    list->cmdsc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("此单已开始收款，无法删除！"));
    testenv::exec(QStringLiteral("DELETE FROM skb_mx WHERE skbid=?"), {voucher});
    testenv::exec(QStringLiteral("DELETE FROM skb WHERE id=?"), {voucher});

    ui::testing::queueAnswer(ui::Answer::Yes);
    list->cmdsc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("删除成功!"));
    EXPECT_EQ(list->VSFlexGrid1->rows(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM xsb")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM qtszb")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM skb")), 0);
    EXPECT_DOUBLE_EQ(balance("spxxb", "dqsl", beer), 0);
    EXPECT_DOUBLE_EQ(stock(warehouse, lager), 0);
    EXPECT_DOUBLE_EQ(balance("wldwb", "qkje", customer), 0);
    EXPECT_DOUBLE_EQ(balance("wldwb", "flje", customer), 100);
    EXPECT_DOUBLE_EQ(balance("yhzhb", "yhye", bank), 1000);
    EXPECT_DOUBLE_EQ(balance("yhzhb", "yhye", cash), 500);
    // The latest sale price stays as the save left it.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT zjsj FROM spxxb_jg WHERE spid=?"), {lager}), 48);
    expectLedgerHolds();
}

TEST_F(SalesIssueListTest, NewIssueFromTheListRefreshesItAndRightsGateTheButtons)
{
    frmjxcgl_xsckgl *list = openList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->cmdxz->text(), QStringLiteral("新增销售单(&A)"));
    onModal<frmjxcgl_xsckd>([this](frmjxcgl_xsckd *w) {
        EXPECT_EQ(w->Editbz, QStringLiteral("Add"));
        w->txtdwmc->setText(QStringLiteral("饭店"));
        QTest::keyClick(w->txtdwmc, Qt::Key_Return);
        choose(w->cbockmc, QStringLiteral("一号仓库"));
        choose(w->cbojbr, QStringLiteral("张三"));
        addLines(*w, {{"SP002", "1", nullptr}});
        w->cmdbc->click();
    });
    list->cmdxz->click();
    EXPECT_EQ(column(list->VSFlexGrid1, QStringLiteral("dwmc")), QStringList{QStringLiteral("青岛饭店")});
    EXPECT_EQ(column(list->VSFlexGrid1, QStringLiteral("yhzh")), QStringList{QStringLiteral("现金")});
    shell::WindowRegistry::instance().close(QStringLiteral("frmjxcgl_xsckgl"));

    loginState().SessionRights = QString(48, QLatin1Char('0'));
    loginState().SessionRights[22] = QLatin1Char('1');
    list = openList();
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->cmdxz->isEnabled());
    EXPECT_FALSE(list->cmdsc->isEnabled());
    EXPECT_TRUE(list->cmddy->isEnabled());
}

} // namespace
