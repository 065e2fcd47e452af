// Payment and receipt vouchers as a user enters them: choosing the partner,
// allocating automatically or row by row, saving, opening a stored voucher
// again, and deleting from the list; every test checks the database and runs
// the ledger checker.

#include "documents/frames/DocumentFixture.h"

#include "documents/core/MoneyPosting.h"
#include "documents/core/Posting.h"
#include "documents/core/Voucher.h"
#include "documents/money/Register.h"
#include "documents/money/Vouchers.h"
#include "documents/purchase/PurchaseReceipt.h"
#include "documents/purchase/Register.h"
#include "documents/sales/Register.h"
#include "documents/sales/SalesIssue.h"
#include "openings/frmjbxx_qkcx.h"
#include "platform/grid/DropDownGrid.h"
#include "platform/ui/Colors.h"
#include "shared/Format.h"
#include "shared/OutsideText.h"
#include "shell/WindowRegistry.h"
#include "support/LedgerChecker.h"
#include "support/OnScreen.h"
#include "support/UserClicks.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QHeaderView>
#include <QTest>
#include <QTextDocument>

#include <functional>
#include <memory>

namespace
{

using money::frmjxcgl_fkd;
using money::frmjxcgl_fkdgl;
using money::frmjxcgl_skd;

class VoucherWindowTest : public DocumentFixture
{
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        money::registerWindows(shell::WindowRegistry::instance());
        purchase::registerWindows(shell::WindowRegistry::instance());
        // Opening stock, so that sales can go out.
        testenv::exec(QStringLiteral("INSERT INTO qckcb (ckid, spid, qcsl, qcdj) VALUES (?, ?, 1000, 1)"), {warehouse, beer});
        testenv::exec(QStringLiteral("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, 1000)"), {warehouse, beer});
        testenv::exec(QStringLiteral("UPDATE spxxb SET dqsl = 1000 WHERE id=?"), {beer});
        auto conn = glmk::OpenData();
        base_ = ledger::baseline(*conn);
    }
    void TearDown() override
    {
        shell::WindowRegistry::instance().clear();
        testenv::closeTopLevelWindows();
        DocumentFixture::TearDown();
    }

    // A stored document of supplier A (or the customer) owing `amount`.
    qint64 document(posting::KindId id, double amount, double paid = 0)
    {
        const posting::DocumentKind &k = posting::kind(id);
        posting::Draft d;
        d.djh = d.autodjh = QStringLiteral("new");
        d.ywrq = loginState().BusinessDate;
        d.dwid = k.partnerType == 1 ? supplierA : customer;
        d.ckid = warehouse;
        d.jbrid = employee;
        d.yhzhid = bank;
        d.lines = {{beer, 1, amount, {}}};
        d.yhhje = amount;
        d.sfje = paid;
        auto conn = glmk::OpenData();
        const posting::Result r = posting::save(*conn, k, d, 0, posting::Session::fromLogin());
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        return r.id;
    }

    template <class W> void choosePartner(W &w, const char *typed)
    {
        w.txtdwmc->setText(QString::fromUtf8(typed));
        QTest::keyClick(w.txtdwmc, Qt::Key_Return);
    }

    // A stored payment of 1000 to supplier A, spread automatically; its id.
    qint64 payInFull()
    {
        frmjxcgl_fkd w;
        w.Editbz = QStringLiteral("Add");
        w.show();
        choosePartner(w, "青岛啤酒");
        w.txtbcfkje->setText(QStringLiteral("1000"));
        w.cmdfp->click();
        choose(w.cbojbr, QStringLiteral("张三"));
        w.cmdbc->click();
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
        return w.fkbid;
    }

    // A payment to supplier A typed and spread on the screen; its id.
    qint64 payOnScreen(const char *amount)
    {
        frmjxcgl_fkd w;
        w.Editbz = QStringLiteral("Add");
        onscreen::show(&w);
        choosePartner(w, "青岛啤酒");
        onscreen::enter(w.txtbcfkje, QString::fromUtf8(amount));
        onscreen::click(w.cmdfp);
        choose(w.cbojbr, QStringLiteral("张三"));
        onscreen::click(w.cmdbc);
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
        return w.fkbid;
    }

    void setRowAmount(money::VoucherFrame &w, int row, const char *amount)
    {
        w.VSFlexGrid1->select(row, 0);
        onModal<money::VoucherAmountDialog>([amount](money::VoucherAmountDialog *d) {
            d->txtje->setText(QString::fromUtf8(amount));
            d->cmdqd->click();
        });
        w.cmdxgje->click();
    }

    void expectLedgerHolds()
    {
        auto conn = glmk::OpenData();
        EXPECT_EQ(ledger::describe(ledger::check(*conn, &base_)), QString());
    }

    ledger::Baseline base_;
};

TEST_F(VoucherWindowTest, PaymentAllocatedAutomaticallyStopsAtTheFirstDocumentThatDoesNotFit)
{
    const qint64 receipt = document(posting::KindId::PurchaseReceipt, 1000);
    const qint64 ret = document(posting::KindId::PurchaseReturn, 200);
    frmjxcgl_fkd w;
    w.Editbz = QStringLiteral("Add");
    w.show();
    EXPECT_TRUE(w.txtdjh->text().startsWith(QLatin1String("FKD-")));
    EXPECT_EQ(w.cboyhzh->currentText(), QStringLiteral("现金"));
    choosePartner(w, "青岛啤酒");
    ASSERT_EQ(w.VSFlexGrid1->rows(), 3);
    EXPECT_EQ(column(w.VSFlexGrid1, QStringLiteral("cgbid")), (QStringList{QString::number(receipt), QString::number(ret)}));
    EXPECT_EQ(column(w.VSFlexGrid1, QStringLiteral("wfje")), (QStringList{fmt::amount(1000), fmt::amount(-200)}));
    EXPECT_EQ(w.VSFlexGrid1->cellForeColor(2, w.VSFlexGrid1->colIndex(QStringLiteral("djh"))), QColor(255, 0, 0));

    w.txtbcfkje->setText(QStringLiteral("800"));
    w.cmdfp->click();
    EXPECT_EQ(column(w.VSFlexGrid1, QStringLiteral("bcfk")), (QStringList{fmt::amount(800), fmt::amount(0)}));
    choose(w.cbojbr, QStringLiteral("张三"));
    const double cashBefore = number(QStringLiteral("SELECT yhye FROM yhzhb WHERE id=1"));
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    EXPECT_FALSE(w.cmdbc->isEnabled());
    EXPECT_NE(w.fkbid, 0);
    EXPECT_EQ(number(QStringLiteral("SELECT qkje FROM cgb WHERE id=?"), {receipt}), 200);
    EXPECT_EQ(number(QStringLiteral("SELECT qkje FROM cgb WHERE id=?"), {ret}), 200);
    EXPECT_EQ(number(QStringLiteral("SELECT yhye FROM yhzhb WHERE id=1")), cashBefore - 800);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM fkb_mx WHERE fkbid=?"), {w.fkbid}), 1);
    expectLedgerHolds();
}

// The open documents of the partner carry their dates in the system's short
// date form, in the payment and the receipt window alike.
TEST_F(VoucherWindowTest, OpenDocumentsShowTheirDatesInTheShortDateForm)
{
    testenv::SystemLocale locale("zh_CN");
    document(posting::KindId::PurchaseReceipt, 10);
    document(posting::KindId::SalesIssue, 10);
    frmjxcgl_fkd pay;
    pay.Editbz = QStringLiteral("Add");
    onscreen::show(&pay);
    onscreen::enter(pay.txtdwmc, QStringLiteral("QDPJC"));
    EXPECT_EQ(column(pay.VSFlexGrid1, QStringLiteral("ywrq")), QStringList{QStringLiteral("2009/3/5")});
    frmjxcgl_skd receive;
    receive.Editbz = QStringLiteral("Add");
    onscreen::show(&receive);
    onscreen::enter(receive.txtdwmc, QStringLiteral("QDFD"));
    EXPECT_EQ(column(receive.VSFlexGrid1, QStringLiteral("ywrq")), QStringList{QStringLiteral("2009/3/5")});
}

TEST_F(VoucherWindowTest, ViewDocumentOpensTheSettledReceiptReadOnly)
{
    const qint64 receipt = document(posting::KindId::PurchaseReceipt, 1000);
    frmjxcgl_fkd w;
    w.Editbz = QStringLiteral("Add");
    w.show();
    choosePartner(w, "青岛啤酒");
    w.VSFlexGrid1->select(1, 0);
    qint64 shown = 0;
    bool saveEnabled = true;
    onModal<purchase::frmjxcgl_cgrkd>([&](purchase::frmjxcgl_cgrkd *d) {
        shown = d->cgbid;
        saveEnabled = d->cmdbc->isEnabled();
    });
    w.cmdckdj->click();
    EXPECT_EQ(shown, receipt);
    EXPECT_FALSE(saveEnabled);
}

// A receipt voucher and the debt query look at an issue with saving and
// clearing off; unlike a report they leave its grid settings as the load set
// them (they once switched them off as well).
TEST_F(VoucherWindowTest, AnIssueViewedFromAReceiptVoucherOrTheDebtQueryKeepsItsGridSettings)
{
    sales::registerWindows(shell::WindowRegistry::instance());
    const qint64 issue = document(posting::KindId::SalesIssue, 500);
    auto expectViewedIssue = [&](QPushButton *button) {
        bool shown = false;
        onModal<sales::frmjxcgl_xsckd>([&](sales::frmjxcgl_xsckd *d) {
            shown = true;
            EXPECT_EQ(d->xsbid, issue);
            EXPECT_FALSE(d->cmdbc->isEnabled());
            EXPECT_FALSE(d->cmdqz->isEnabled());
            EXPECT_TRUE(d->cmdbgsz->isEnabled());
            EXPECT_TRUE(d->cmddy->isEnabled());
        });
        onscreen::click(button);
        EXPECT_TRUE(shown);
    };

    frmjxcgl_skd voucher;
    voucher.Editbz = QStringLiteral("Add");
    voucher.show();
    choosePartner(voucher, "青岛饭店");
    ASSERT_EQ(voucher.VSFlexGrid1->rows(), 2);
    testenv::clickRow(voucher.VSFlexGrid1, 1);
    expectViewedIssue(voucher.cmdckdj);

    openings::frmjbxx_qkcx query;
    query.dwid = customer;
    query.show();
    ASSERT_EQ(query.VSFlexGrid1->rows(), 2);
    testenv::clickRow(query.VSFlexGrid1, 1);
    expectViewedIssue(query.cmddj);
}

TEST_F(VoucherWindowTest, WriteOffsSetRowByRowMustAddUpToTheAmount)
{
    const qint64 receipt = document(posting::KindId::PurchaseReceipt, 1000);
    const qint64 ret = document(posting::KindId::PurchaseReturn, 200);
    frmjxcgl_fkd w;
    w.Editbz = QStringLiteral("Add");
    w.show();
    choosePartner(w, "青岛啤酒");
    setRowAmount(w, 1, "1000");
    setRowAmount(w, 2, "-200");
    choose(w.cbojbr, QStringLiteral("张三"));
    w.txtbcfkje->setText(QStringLiteral("799.99"));
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("本次付款金额和单据核销金额不相等，请核实！"));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM fkb WHERE sys=0")), 0);
    w.txtbcfkje->setText(QStringLiteral("800"));
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    EXPECT_EQ(number(QStringLiteral("SELECT qkje FROM cgb WHERE id=?"), {receipt}), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT qkje FROM cgb WHERE id=?"), {ret}), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT hxje FROM fkb_mx WHERE cgbid=?"), {ret}), -200);
    expectLedgerHolds();
}

TEST_F(VoucherWindowTest, ChecksRefuseInTheirOrder)
{
    document(posting::KindId::PurchaseReceipt, 100);
    frmjxcgl_fkd w;
    w.Editbz = QStringLiteral("Add");
    w.show();
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("请选择供应商！"));
    choosePartner(w, "青岛啤酒");
    w.txtdwmc->setText(QStringLiteral("别的名字"));
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("该供应商已被删除！"));
    choosePartner(w, "青岛啤酒");
    w.txtdjh->clear();
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("单据号不能为空!"));
    EXPECT_EQ(w.txtdjh->text(), w.txtdjhTag);
    // A lone minus sign is no amount.
    w.txtbcfkje->setText(QStringLiteral("-"));
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("请正确填写金额"));
    w.txtbcfkje->setText(QStringLiteral("0"));
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("经办人不能为空！"));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM fkb WHERE sys=0")), 0);
}

TEST_F(VoucherWindowTest, StoredVoucherShowsTheDocumentsItSettledInFullAsBeforeIt)
{
    const qint64 receipt = document(posting::KindId::PurchaseReceipt, 1000);
    const qint64 id = payInFull();
    ASSERT_NE(id, 0);
    const double debt = number(QStringLiteral("SELECT qkje FROM wldwb WHERE id=?"), {supplierA});
    frmjxcgl_fkd w;
    w.Editbz = QStringLiteral("Edit");
    w.fkbid = id;
    w.show();
    EXPECT_FALSE(w.chkqk->isEnabled());
    EXPECT_FALSE(w.cmdfp->isEnabled());
    EXPECT_EQ(column(w.VSFlexGrid1, QStringLiteral("wfje")), QStringList{fmt::amount(1000)});
    EXPECT_EQ(column(w.VSFlexGrid1, QStringLiteral("bcfk")), QStringList{fmt::amount(1000)});
    // The old allocation can be changed and saved again.
    setRowAmount(w, 1, "600");
    w.txtbcfkje->setText(QStringLiteral("600"));
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    EXPECT_EQ(number(QStringLiteral("SELECT qkje FROM cgb WHERE id=?"), {receipt}), 400);
    EXPECT_EQ(number(QStringLiteral("SELECT qkje FROM wldwb WHERE id=?"), {supplierA}), debt + 400);
    EXPECT_EQ(number(QStringLiteral("SELECT wfje FROM fkb_mx WHERE fkbid=?"), {id}), 1000);
    expectLedgerHolds();
}

TEST_F(VoucherWindowTest, SettlementVoucherOpensReadOnlyAndTheListRefusesToDeleteIt)
{
    document(posting::KindId::PurchaseReceipt, 300, 100);
    const qint64 settlement = number(QStringLiteral("SELECT id FROM fkb WHERE sys=1"));
    frmjxcgl_fkd w;
    w.Editbz = QStringLiteral("Edit");
    w.fkbid = settlement;
    w.show();
    EXPECT_FALSE(w.cmdbc->isEnabled());
    EXPECT_EQ(w.lbltx->text(), QStringLiteral("本单据由系统产生，无法修改！"));
    w.close();

    auto *list = qobject_cast<frmjxcgl_fkdgl *>(shell::WindowRegistry::instance().open(QStringLiteral("frmjxcgl_fkdgl")));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->VSFlexGrid1->rows(), 2);
    list->VSFlexGrid1->select(1, 0);
    list->cmdsc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("此单为系统产生，不能删除！"));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM fkb")), 1);
}

TEST_F(VoucherWindowTest, ListDeletesAReceiptVoucherAndGivesEverythingBack)
{
    const qint64 issue = document(posting::KindId::SalesIssue, 500);
    const double debt = number(QStringLiteral("SELECT qkje FROM wldwb WHERE id=?"), {customer});
    const double bankBefore = number(QStringLiteral("SELECT yhye FROM yhzhb WHERE id=?"), {bank});
    {
        frmjxcgl_skd w;
        w.Editbz = QStringLiteral("Add");
        w.show();
        choosePartner(w, "青岛饭店");
        ASSERT_EQ(w.VSFlexGrid1->rows(), 2);
        w.txtbcfkje->setText(QStringLiteral("300"));
        w.cmdfp->click();
        choose(w.cbojbr, QStringLiteral("张三"));
        choose(w.cboyhzh, QStringLiteral("工商银行"));
        w.cmdbc->click();
        ASSERT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    }
    EXPECT_EQ(number(QStringLiteral("SELECT qkje FROM xsb WHERE id=?"), {issue}), 200);
    EXPECT_EQ(number(QStringLiteral("SELECT yhye FROM yhzhb WHERE id=?"), {bank}), bankBefore + 300);
    expectLedgerHolds();

    auto *list = qobject_cast<money::frmjxcgl_skdgl *>(
        shell::WindowRegistry::instance().open(QStringLiteral("frmjxcgl_skdgl")));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(column(list->VSFlexGrid1, QStringLiteral("fkje")), QStringList{fmt::amount(300)});
    list->VSFlexGrid1->select(1, 0);
    ui::testing::queueAnswer(ui::Answer::Yes);
    list->cmdsc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("删除成功!"));
    EXPECT_EQ(number(QStringLiteral("SELECT qkje FROM xsb WHERE id=?"), {issue}), 500);
    EXPECT_EQ(number(QStringLiteral("SELECT qkje FROM wldwb WHERE id=?"), {customer}), debt);
    EXPECT_EQ(number(QStringLiteral("SELECT yhye FROM yhzhb WHERE id=?"), {bank}), bankBefore);
    EXPECT_EQ(list->VSFlexGrid1->rows(), 1);
    expectLedgerHolds();
}


// A payment entered only through what the window shows: the supplier typed
// by its initials and taken with Enter, the amount typed, the employee
// chosen by keys, the buttons clicked where they stand, Esc to leave.
TEST_F(VoucherWindowTest, APaymentEnteredOnTheScreenOnly)
{
    const qint64 receipt = document(posting::KindId::PurchaseReceipt, 1000);
    frmjxcgl_fkd w;
    w.Editbz = QStringLiteral("Add");
    onscreen::show(&w);
    onscreen::enter(w.txtdwmc, QStringLiteral("QDPJC"));
    EXPECT_EQ(w.txtdwmc->text(), QStringLiteral("青岛啤酒厂"));
    ASSERT_EQ(w.VSFlexGrid1->rows(), 2);
    onscreen::click(w.txtbcfkje);
    onscreen::type(QStringLiteral("600"));
    onscreen::click(w.cmdfp);
    EXPECT_EQ(column(w.VSFlexGrid1, QStringLiteral("bcfk")), QStringList{fmt::amount(600)});
    w.cbojbr->setFocus();
    onscreen::press(Qt::Key_Down);
    EXPECT_EQ(w.cbojbr->currentText(), QStringLiteral("张三"));
    onscreen::click(w.cmdbc);
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    EXPECT_EQ(number(QStringLiteral("SELECT qkje FROM cgb WHERE id=?"), {receipt}), 400);
    EXPECT_EQ(number(QStringLiteral("SELECT fkje FROM fkb WHERE id=?"), {w.fkbid}), 600);
    expectLedgerHolds();
    // No button is the window's cancel button: Esc leaves it open, 退出 closes it.
    onscreen::press(Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    onscreen::click(w.cmdtc);
    EXPECT_FALSE(w.isVisible());
}

// The supplier list dropped at the box's left edge and right under it; it
// lies 30 twips left of the box and 60 below it, 5505 × 2085 twips.
TEST_F(VoucherWindowTest, TheSupplierListDropsALittleLeftOfAndBelowTheBox)
{
    frmjxcgl_fkd w;
    w.Editbz = QStringLiteral("Add");
    onscreen::show(&w);
    const QRect placed = listPlaced(w.txtdwmc, w.VSFlexGrid2, QStringLiteral("PJC"));
    EXPECT_EQ(placed.topLeft(), QPoint(ui::twipsToPixels(-30), ui::twipsToPixels(60)));
    EXPECT_EQ(placed.height(), ui::twipsToPixels(2085));
}

// The example of the automatic allocation typed and clicked as a user does:
// open amounts 0.10, 0.20 and 5.00, an amount of 10 spread first, then 0.30.
// Worked out in raw doubles, 0.30 − 0.10 was less than 0.20: the second row
// took all that was left without ending the run, the third kept its 5.00 and
// the save refused the voucher as unequal.
TEST_F(VoucherWindowTest, AllocatingASmallerAmountAgainUsesTheRemainderUpExactly)
{
    loginState().AmountDecimals = 2;
    const qint64 docs[] = {document(posting::KindId::SalesIssue, 0.1), document(posting::KindId::SalesIssue, 0.2),
                           document(posting::KindId::SalesIssue, 5)};
    frmjxcgl_skd w;
    w.Editbz = QStringLiteral("Add");
    onscreen::show(&w);
    onscreen::enter(w.txtdwmc, QStringLiteral("QDFD"));
    ASSERT_EQ(w.txtdwmc->text(), QStringLiteral("青岛饭店"));
    ASSERT_EQ(column(w.VSFlexGrid1, QStringLiteral("wfje")),
              (QStringList{QStringLiteral("0.10"), QStringLiteral("0.20"), QStringLiteral("5.00")}));
    onscreen::click(w.txtbcfkje);
    onscreen::type(QStringLiteral("10"));
    onscreen::click(w.cmdfp);
    EXPECT_EQ(column(w.VSFlexGrid1, QStringLiteral("bcfk")),
              (QStringList{QStringLiteral("0.10"), QStringLiteral("0.20"), QStringLiteral("5.00")}));
    onscreen::click(w.txtbcfkje);
    onscreen::type(QStringLiteral("0.3"));
    onscreen::click(w.cmdfp);
    EXPECT_EQ(w.txtbcfkje->text(), QStringLiteral("0.30"));
    EXPECT_EQ(column(w.VSFlexGrid1, QStringLiteral("bcfk")),
              (QStringList{QStringLiteral("0.10"), QStringLiteral("0.20"), QStringLiteral("0.00")}));
    w.cbojbr->setFocus();
    onscreen::press(Qt::Key_Down);
    ASSERT_EQ(w.cbojbr->currentText(), QStringLiteral("张三"));
    ui::testing::messages().clear();
    ui::testing::queueAnswer(ui::Answer::Ok);
    onscreen::click(w.cmdbc);
    ASSERT_EQ(ui::testing::messages().size(), 1u);
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    EXPECT_EQ(number(QStringLiteral("SELECT fkje FROM skb WHERE id=?"), {w.skbid}), 0.3);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM skb_mx WHERE skbid=?"), {w.skbid}), 2);
    EXPECT_EQ(number(QStringLiteral("SELECT qkje FROM xsb WHERE id=?"), {docs[0]}), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT qkje FROM xsb WHERE id=?"), {docs[1]}), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT qkje FROM xsb WHERE id=?"), {docs[2]}), 5);
    expectLedgerHolds();
}

// Typing over a chosen partner empties its documents and the amount, yet
// keeps the partner chosen (it once forgot it): its name typed again lists its
// documents again, and a save of another name is refused as a partner gone.
TEST_F(VoucherWindowTest, RetypingThePartnerKeepsTheChoiceAndEmptiesItsDocuments)
{
    document(posting::KindId::PurchaseReceipt, 1000);
    frmjxcgl_fkd w;
    w.Editbz = QStringLiteral("Add");
    onscreen::show(&w);
    choosePartner(w, "青岛啤酒");
    ASSERT_EQ(w.VSFlexGrid1->rows(), 2);
    const QString chosen = w.txtdwmcTag();
    ASSERT_FALSE(chosen.isEmpty());
    const QString name = w.txtdwmc->text();
    w.txtbcfkje->setText(QStringLiteral("300"));
    w.cmdfp->click();
    // Focused, the box selects its text as every box does; End goes past it.
    w.txtdwmc->setFocus();
    QCoreApplication::processEvents();
    onscreen::press(Qt::Key_End);
    onscreen::press(Qt::Key_Backspace);
    EXPECT_EQ(w.VSFlexGrid1->rows(), 1);
    EXPECT_EQ(w.txtbcfkje->text(), fmt::amount(0));
    EXPECT_EQ(w.txtdwmcTag(), chosen);
    // The character comes as an input method commits it.
    QInputMethodEvent commit;
    commit.setCommitString(name.right(1));
    QCoreApplication::sendEvent(w.txtdwmc, &commit);
    EXPECT_EQ(w.txtdwmc->text(), name);
    EXPECT_EQ(w.VSFlexGrid1->rows(), 2);
    EXPECT_EQ(w.txtdwmcTag(), chosen);
}

// A choice lists the partner's documents and keeps the amount typed (it
// once set it to zero); the check box relists only while the box still names
// the partner chosen, and never touches the amount.
// The partner list of a voucher stayed over the window after a click on its
// background or on the header frame; those close it now, while a click on
// the frame of the documents below leaves it, as a field's does.
TEST_F(VoucherWindowTest, AClickOnTheBackgroundOrTheHeaderFrameClosesThePartnerList)
{
    const struct {
        const char *initials;
        std::function<money::VoucherFrame *()> make;
    } cases[] = {{"QDPJC", [] { return new frmjxcgl_fkd; }}, {"QDFD", [] { return new frmjxcgl_skd; }}};
    for (const auto &c : cases) {
        std::unique_ptr<money::VoucherFrame> w(c.make());
        SCOPED_TRACE(w->objectName().toStdString());
        w->Editbz = QStringLiteral("Add");
        onscreen::show(w.get());
        const auto dropDown = [&] {
            onscreen::click(w->txtdwmc);
            w->txtdwmc->selectAll();
            onscreen::type(QString::fromUtf8(c.initials));
            ASSERT_TRUE(w->VSFlexGrid2->isVisible());
        };
        dropDown();
        onscreen::clickBackground(w->findChild<QWidget *>(QStringLiteral("Frame2")));
        EXPECT_TRUE(w->VSFlexGrid2->isVisible()) << "the documents' frame";
        onscreen::clickBackground(w->findChild<QWidget *>(QStringLiteral("Frame1")));
        EXPECT_FALSE(w->VSFlexGrid2->isVisible()) << "the header frame";
        dropDown();
        onscreen::clickBackground(w.get());
        EXPECT_FALSE(w->VSFlexGrid2->isVisible()) << "the window's background";
    }
}

TEST_F(VoucherWindowTest, ChoosingAPartnerKeepsTheAmountTyped)
{
    struct Case {
        posting::KindId document;
        const char *initials, *name;
        std::function<money::VoucherFrame *()> make;
    };
    const Case cases[] = {
        {posting::KindId::PurchaseReceipt, "QDPJC", "青岛啤酒厂", [] { return new frmjxcgl_fkd; }},
        {posting::KindId::SalesIssue, "QDFD", "青岛饭店", [] { return new frmjxcgl_skd; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        document(c.document, 700);
        std::unique_ptr<money::VoucherFrame> w(c.make());
        w->Editbz = QStringLiteral("Add");
        onscreen::show(w.get());
        onscreen::enter(w->txtdwmc, QString::fromUtf8(c.initials));
        ASSERT_EQ(w->txtdwmc->text(), QString::fromUtf8(c.name));
        onscreen::click(w->txtbcfkje);
        onscreen::type(QStringLiteral("500"));
        onscreen::click(w->cmdfp);
        EXPECT_EQ(column(w->VSFlexGrid1, QStringLiteral("bcfk")), QStringList{fmt::amount(500)});
        // Taken again: its documents afresh, nothing spread, the amount kept.
        w->txtdwmc->setFocus();
        onscreen::press(Qt::Key_Return);
        EXPECT_EQ(column(w->VSFlexGrid1, QStringLiteral("bcfk")), QStringList{fmt::amount(0)});
        EXPECT_EQ(fmt::numberInOutsideText(w->txtbcfkje->text()), 500);
        onscreen::click(w->chkqk);
        EXPECT_EQ(w->VSFlexGrid1->rows(), 2);
        EXPECT_EQ(fmt::numberInOutsideText(w->txtbcfkje->text()), 500);

        // A letter more: the documents go and the amount with them.
        w->txtdwmc->setFocus();
        w->txtdwmc->end(false);
        onscreen::type(QStringLiteral("x"));
        EXPECT_EQ(w->VSFlexGrid1->rows(), 1);
        EXPECT_EQ(w->txtbcfkje->text(), fmt::amount(0));
        w->txtbcfkje->setText(QStringLiteral("300"));
        onscreen::click(w->chkqk);
        EXPECT_EQ(w->VSFlexGrid1->rows(), 1);
        EXPECT_EQ(w->txtbcfkje->text(), QStringLiteral("300"));
    }
}

// A partner renamed after the list showed him no longer stands when taken:
// his documents go and the amount typed with them, as when the name is
// typed away from him.
TEST_F(VoucherWindowTest, APartnerRenamedMeanwhileTakenFromTheListZeroesTheAmount)
{
    document(posting::KindId::PurchaseReceipt, 700);
    frmjxcgl_fkd w;
    w.Editbz = QStringLiteral("Add");
    onscreen::show(&w);
    onscreen::click(w.txtdwmc);
    onscreen::type(QStringLiteral("QDPJC"));
    onscreen::click(w.txtbcfkje);
    onscreen::type(QStringLiteral("500"));
    testenv::exec(QStringLiteral("UPDATE wldwb SET dwmc='青岛新厂' WHERE id=?"), {supplierA});
    // The list, hidden or not, still holds him: Enter takes him.
    onscreen::click(w.txtdwmc);
    onscreen::press(Qt::Key_Return);
    EXPECT_EQ(w.txtdwmc->text(), QStringLiteral("青岛啤酒厂"));
    EXPECT_EQ(w.VSFlexGrid1->rows(), 1);
    EXPECT_EQ(w.txtbcfkje->text(), fmt::amount(0));
}

// A stored voucher's partner is looked up as it is written: Enter in the box
// takes the first partner listed for his name and lists his open documents
// in place of the voucher's own lines, so a document it settled in full goes.
TEST_F(VoucherWindowTest, EnterOnAStoredVouchersPartnerListsHisOpenDocuments)
{
    document(posting::KindId::PurchaseReceipt, 1000);
    const qint64 id = payInFull();
    ASSERT_NE(id, 0);
    frmjxcgl_fkd w;
    w.Editbz = QStringLiteral("Edit");
    w.fkbid = id;
    onscreen::show(&w);
    ASSERT_EQ(w.VSFlexGrid1->rows(), 2);
    EXPECT_FALSE(w.VSFlexGrid2->isVisible());
    onscreen::click(w.txtdwmc);
    onscreen::press(Qt::Key_Return);
    EXPECT_EQ(w.txtdwmcTag(), QString::number(supplierA));
    EXPECT_EQ(w.VSFlexGrid1->rows(), 1);
}

// Enter in the amount dialog confirms a number; on a text that is no number
// it leaves the row alone and moves the focus on to 确定.
TEST_F(VoucherWindowTest, AmountDialogEnterConfirmsANumberAndMovesOnFromOtherText)
{
    document(posting::KindId::PurchaseReceipt, 1000);
    struct Case {
        const char *typed;
        double cell;
        bool closed;
    };
    const Case cases[] = {{"250", 250, true}, {"-", 0, false}, {"", 0, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        frmjxcgl_fkd w;
        w.Editbz = QStringLiteral("Add");
        onscreen::show(&w);
        choosePartner(w, "青岛啤酒");
        ASSERT_EQ(w.VSFlexGrid1->rows(), 2);
        bool closed = false, onOk = false;
        onModal<money::VoucherAmountDialog>([&](money::VoucherAmountDialog *d) {
            onscreen::show(d);
            EXPECT_EQ(d->txtje->text(), fmt::amount(0));
            d->txtje->setFocus();
            d->txtje->clear();
            QTest::keyClicks(d->txtje, QString::fromUtf8(c.typed));
            QTest::keyClick(d->txtje, Qt::Key_Return);
            QApplication::processEvents();
            closed = d->result() == QDialog::Accepted;
            onOk = QApplication::focusWidget() == d->cmdqd;
        });
        onscreen::click(w.cmdxgje);
        EXPECT_EQ(closed, c.closed);
        if (!c.closed) {
            EXPECT_TRUE(onOk);
        }
        EXPECT_EQ(column(w.VSFlexGrid1, QStringLiteral("bcfk")), QStringList{fmt::amount(c.cell)});
    }
}

// Both sides show their captions, frames and box lengths as listed, and Tab
// walks the header, then the amount row, then the buttons.
TEST_F(VoucherWindowTest, TheWindowsCarryTheirCaptionsAndFocusOrder)
{
    struct Case {
        const char *title, *heading, *detail, *partner;
        std::function<money::VoucherFrame *()> make;
    };
    const Case cases[] = {
        {"付款单", "付 款 单", "付款明细", "供 应 商：*", [] { return new frmjxcgl_fkd; }},
        {"收款单", "收 款 单", "收款明细", "客    户：*", [] { return new frmjxcgl_skd; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        std::unique_ptr<money::VoucherFrame> w(c.make());
        w->Editbz = QStringLiteral("Add");
        onscreen::show(w.get());
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(w->Label7->text(), QString::fromUtf8(c.heading));
        auto *detail = w->findChild<QGroupBox *>(QStringLiteral("Frame2"));
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(detail->title(), QString::fromUtf8(c.detail));
        EXPECT_TRUE(detail->isAncestorOf(w->VSFlexGrid1));
        EXPECT_TRUE(detail->isAncestorOf(w->txtbcfkje));
        EXPECT_EQ(w->cmddwmc->text(), QStringLiteral(">"));
        EXPECT_EQ(w->txtbz->maxLength(), 149);
        EXPECT_EQ(w->txtdjh->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        EXPECT_EQ(w->txtbcfkje->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        // The captions as drawn, blanks included.
        QStringList shown;
        for (const QLabel *l : w->findChildren<QLabel *>()) {
            QTextDocument drawn;
            drawn.setHtml(l->text());
            shown << drawn.toPlainText().replace(QChar::Nbsp, QLatin1Char(' '));
        }
        for (const char *caption : {c.partner, "单 据 号：*", "备 注：", "经办人：*"})
            EXPECT_TRUE(shown.contains(QString::fromUtf8(caption))) << caption;
        const std::vector<std::pair<QWidget *, QWidget *>> tabs = {
            {w->cboyhzh, w->txtbz}, {w->txtbz, w->chkqk},    {w->cmdfp, w->txtbcfkje},
            {w->txtbcfkje, w->cbojbr}, {w->txtzdr, w->cmdckdj}, {w->cmdtc, w->VSFlexGrid1}};
        for (const auto &[from, to] : tabs) {
            from->setFocus();
            onscreen::press(Qt::Key_Tab);
            EXPECT_TRUE(to == QApplication::focusWidget() || to->isAncestorOf(QApplication::focusWidget()))
                << from->objectName().toStdString();
        }
    }
}

// The list's banner is the money documents' slot, and its link is kept for
// a click on it.
TEST_F(VoucherWindowTest, ListBannerIsTheMoneyDocumentsSlot)
{
    loginState().AdvertLinkMoney.clear();
    testenv::changeAdvert({QStringLiteral("INSERT INTO jsb (ggbh, lj) VALUES ('sfkje', 'http://a.example/money')")});
    auto *list = qobject_cast<frmjxcgl_fkdgl *>(shell::WindowRegistry::instance().open(QStringLiteral("frmjxcgl_fkdgl")));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(loginState().AdvertLinkMoney, QStringLiteral("http://a.example/money"));
}

// A voucher deleted meanwhile by another user: gone before the click, it is
// named gone before any question; gone while the question stood, the delete
// finds it gone inside its transaction and says another user deleted it.
TEST_F(VoucherWindowTest, DeletingAVoucherAnotherUserDeletedMeanwhileSaysSo)
{
    const struct {
        const char *table;
        const char *list;
        bool whileAsked;
        const char *message;
    } cases[] = {{"fkb", "frmjxcgl_fkdgl", false, "此单已被删除！"},
                 {"fkb", "frmjxcgl_fkdgl", true, "该单据已被网络其他用户删除！"},
                 {"skb", "frmjxcgl_skdgl", false, "此单已被删除！"},
                 {"skb", "frmjxcgl_skdgl", true, "该单据已被网络其他用户删除！"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.list) + (c.whileAsked ? " while asked" : " before"));
        const QString table = QString::fromLatin1(c.table);
        const qint64 partner = table == QLatin1String("fkb") ? supplierA : customer;
        const qint64 id = insert(QStringLiteral("INSERT INTO %1 (djh, autodjh, ywrq, dwid, yhzhid, jbrid, fkje, sys) "
                                                "VALUES ('V-1', 'V-2009-0305-00009', ?, ?, 1, ?, 0, 0)")
                                     .arg(table),
                                 {loginState().BusinessDate.toString(Qt::ISODate), partner, employee});
        auto *list = qobject_cast<frames::DocumentListFrame *>(
            shell::WindowRegistry::instance().open(QString::fromLatin1(c.list)));
        ASSERT_NE(list, nullptr);
        list->refill();
        ASSERT_EQ(list->VSFlexGrid1->rows(), 2);
        const auto deleteIt = [&] { testenv::exec(QStringLiteral("DELETE FROM %1 WHERE id=?").arg(table), {id}); };
        if (c.whileAsked)
            ui::testing::queueAnswer(ui::Answer::Yes, deleteIt);
        else
            deleteIt();
        list->VSFlexGrid1->select(1, 0);
        ui::testing::messages().clear();
        onscreen::click(list->cmdsc);
        ASSERT_EQ(ui::testing::messages().size(), c.whileAsked ? 2u : 1u);
        EXPECT_EQ(ui::testing::lastMessage(), QString::fromUtf8(c.message));
    }
}

// An edit took the stored voucher back before it posted the new one, and the
// account was judged in between: at 9e12 with 4e12 given back it passed
// fifteen digits, though the voucher edited to 3.9e12 leaves it at 9.1e12.
// An edit that leaves it past fifteen digits is still refused, naming it.
TEST_F(VoucherWindowTest, AVoucherEditPassingFifteenDigitsOnTheWayIsSavedWhereTheAccountEnds)
{
    testenv::exec(QStringLiteral("UPDATE xtglb SET jews=2"));
    loginState().AmountDecimals = 2;
    {
        auto conn = glmk::OpenData();
        base_ = ledger::baseline(*conn);
    }
    const double trillion = 1e12;
    const auto income = [&](double je) {
        posting::IncomeDraft d;
        d.djh = QStringLiteral("SZ-%1").arg(je);
        d.ywrq = loginState().BusinessDate;
        d.yhzhid = bank;
        d.jbrid = employee;
        d.lines = {{QStringLiteral("杂项"), QStringLiteral("收入"), je}};
        auto conn = glmk::OpenData();
        ASSERT_TRUE(posting::saveIncome(*conn, d, 0, posting::Session::fromLogin()).ok());
    };
    const auto balance = [this] { return number(QStringLiteral("SELECT yhye FROM yhzhb WHERE id=?"), {bank}); };
    income(5 * trillion - balance());
    const qint64 receipt = document(posting::KindId::PurchaseReceipt, 4 * trillion);
    posting::VoucherDraft d;
    d.djh = d.autodjh = QStringLiteral("PROPOSED");
    d.ywrq = loginState().BusinessDate;
    d.dwid = supplierA;
    d.yhzhid = bank;
    d.jbrid = employee;
    d.fkje = 4 * trillion;
    d.lines = {{QStringLiteral("cgb"), receipt, 0, 4 * trillion, 4 * trillion}};
    qint64 id = 0;
    {
        auto conn = glmk::OpenData();
        const posting::Result r = posting::saveVoucher(*conn, posting::voucherKind(posting::VoucherSide::Payment), d, 0,
                                                       posting::Session::fromLogin());
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
        id = r.id;
    }
    income(8 * trillion);
    ASSERT_EQ(balance(), 9 * trillion);

    frmjxcgl_fkd w;
    w.Editbz = QStringLiteral("Edit");
    w.fkbid = id;
    onscreen::show(&w);
    ASSERT_EQ(column(w.VSFlexGrid1, QStringLiteral("bcfk")), QStringList{fmt::amount(4 * trillion)});
    const auto pay = [&](const char *amount) {
        setRowAmount(w, 1, amount);
        onscreen::show(&w); // back from the amount dialog
        onscreen::click(w.txtbcfkje);
        onscreen::press(Qt::Key_A, Qt::ControlModifier);
        onscreen::type(QString::fromUtf8(amount));
        ASSERT_EQ(fmt::numberInOutsideText(w.txtbcfkje->text()), fmt::numberInOutsideText(QString::fromUtf8(amount)));
        onscreen::click(w.cmdbc);
    };
    // 2.9e12 would leave the account at 10.1e12.
    pay("2900000000000");
    EXPECT_EQ(ui::testing::lastMessage(),
              QStringLiteral("账户“工商银行”的余额太大：最多15位有效数字（含小数位），无法保存！"));
    EXPECT_EQ(balance(), 9 * trillion);
    EXPECT_EQ(number(QStringLiteral("SELECT fkje FROM fkb WHERE id=?"), {id}), 4 * trillion);
    pay("3900000000000");
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    EXPECT_EQ(balance(), 9.1 * trillion);
    EXPECT_EQ(number(QStringLiteral("SELECT qkje FROM cgb WHERE id=?"), {receipt}), 0.1 * trillion);
    EXPECT_EQ(number(QStringLiteral("SELECT fkje FROM fkb WHERE id=?"), {id}), 3.9 * trillion);
    expectLedgerHolds();
}


// A voucher whose settled document is gone (the file changed behind the
// program) is not deleted by halves: the delete is refused whole, and it
// said the voucher could not be "saved".
TEST_F(VoucherWindowTest, DeletingAVoucherWhoseDocumentIsGoneSaysItCannotBeDeleted)
{
    const qint64 issue = document(posting::KindId::SalesIssue, 500);
    qint64 id = 0;
    {
        frmjxcgl_skd w;
        w.Editbz = QStringLiteral("Add");
        onscreen::show(&w);
        onscreen::enter(w.txtdwmc, QStringLiteral("QDFD"));
        onscreen::click(w.txtbcfkje);
        onscreen::press(Qt::Key_A, Qt::ControlModifier);
        onscreen::type(QStringLiteral("300"));
        onscreen::click(w.cmdfp);
        w.cbojbr->setFocus();
        onscreen::press(Qt::Key_Down);
        onscreen::click(w.cmdbc);
        ASSERT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
        id = w.skbid;
    }
    testenv::exec(QStringLiteral("DELETE FROM xsb WHERE id=?"), {issue});
    const double debt = number(QStringLiteral("SELECT qkje FROM wldwb WHERE id=?"), {customer});
    const double cashBefore = number(QStringLiteral("SELECT yhye FROM yhzhb WHERE id=1"));
    const QString gone = QStringLiteral("核销的单据（xsb id %1）已不存在，无法删除！").arg(issue);

    auto *list = qobject_cast<money::frmjxcgl_skdgl *>(
        shell::WindowRegistry::instance().open(QStringLiteral("frmjxcgl_skdgl")));
    ASSERT_NE(list, nullptr);
    list->VSFlexGrid1->select(1, 0);
    ui::testing::queueAnswer(ui::Answer::Yes);
    onscreen::click(list->cmdsc);
    EXPECT_EQ(ui::testing::lastMessage(), gone);

    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM skb_mx WHERE skbid=?"), {id}), 1);
    EXPECT_EQ(number(QStringLiteral("SELECT qkje FROM wldwb WHERE id=?"), {customer}), debt);
    EXPECT_EQ(number(QStringLiteral("SELECT yhye FROM yhzhb WHERE id=1")), cashBefore);
}


// A voucher may carry no account (0). Opened again it showed the add item
// "新增账户..." as its account, whose id is 0 as well, and a save then spoke
// of a deleted account; it shows no account, the save asks for one, and the
// account chosen then receives the amount while no other balance moves.
TEST_F(VoucherWindowTest, AVoucherWithoutAnAccountShowsNoneRatherThanTheAddItem)
{
    const qint64 issue = document(posting::KindId::SalesIssue, 300);
    qint64 id = 0;
    {
        frmjxcgl_skd w;
        w.Editbz = QStringLiteral("Add");
        onscreen::show(&w);
        choosePartner(w, "青岛饭店");
        onscreen::click(w.txtbcfkje);
        onscreen::type(QStringLiteral("300"));
        onscreen::click(w.cmdfp);
        choose(w.cbojbr, QStringLiteral("张三"));
        onscreen::click(w.cmdbc);
        ASSERT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
        id = w.skbid;
    }
    // The voucher as one that names no account: the cash account gives back
    // what it received.
    testenv::exec(QStringLiteral("UPDATE skb SET yhzhid=0 WHERE id=?"), {id});
    testenv::exec(QStringLiteral("UPDATE yhzhb SET yhye=yhye-300 WHERE id=?"), {cash});
    base_ = ledger::baseline(*glmk::OpenData());
    const double cashBefore = number(QStringLiteral("SELECT yhye FROM yhzhb WHERE id=?"), {cash});
    const double bankBefore = number(QStringLiteral("SELECT yhye FROM yhzhb WHERE id=?"), {bank});

    frmjxcgl_skd w;
    w.Editbz = QStringLiteral("Edit");
    w.skbid = id;
    onscreen::show(&w);
    EXPECT_EQ(w.cboyhzh->currentIndex(), -1);
    EXPECT_EQ(w.cboyhzh->currentText(), QString());
    EXPECT_EQ(w.cbojbr->currentText(), QStringLiteral("张三"));
    onscreen::click(w.cmdbc);
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("请选择账户！"));
    choose(w.cboyhzh, QStringLiteral("工商银行"));
    onscreen::click(w.cmdbc);
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    EXPECT_EQ(number(QStringLiteral("SELECT yhzhid FROM skb WHERE id=?"), {id}), bank);
    EXPECT_EQ(number(QStringLiteral("SELECT yhye FROM yhzhb WHERE id=?"), {bank}), bankBefore + 300);
    EXPECT_EQ(number(QStringLiteral("SELECT yhye FROM yhzhb WHERE id=?"), {cash}), cashBefore);
    EXPECT_EQ(number(QStringLiteral("SELECT qkje FROM xsb WHERE id=?"), {issue}), 0);
    expectLedgerHolds();
}


// The number, remark, maker and amount boxes of a voucher have no Enter of
// their own: Enter leaves the focus where it is (the amount keeps what was
// typed until the box is left).
TEST_F(VoucherWindowTest, EnterInTheVoucherBoxesLeavesTheFocusInThem)
{
    const std::vector<std::function<money::VoucherFrame *()>> windows = {[] { return new frmjxcgl_fkd; },
                                                                         [] { return new frmjxcgl_skd; }};
    for (const auto &make : windows) {
        std::unique_ptr<money::VoucherFrame> w(make());
        w->Editbz = QStringLiteral("Add");
        onscreen::show(w.get());
        SCOPED_TRACE(w->objectName().toStdString());
        for (QLineEdit *box : {w->txtdjh, w->txtbz, w->txtzdr, w->txtbcfkje}) {
            onscreen::click(box);
            onscreen::settle();
            ASSERT_EQ(QApplication::focusWidget(), box) << box->objectName().toStdString();
            onscreen::press(Qt::Key_Return);
            onscreen::settle();
            EXPECT_EQ(QApplication::focusWidget(), box) << box->objectName().toStdString();
        }
    }
}

// A stored voucher shows, and keeps, what was paid and open on its documents
// when it was first saved, whatever later vouchers paid on them; saved again
// unchanged, its lines keep those figures.
TEST_F(VoucherWindowTest, AStoredVoucherKeepsTheOpenAmountsItWasSavedWith)
{
    const qint64 receipt = document(posting::KindId::PurchaseReceipt, 1000);
    const qint64 first = payOnScreen("300");
    // A later voucher pays 200 more on the same receipt.
    ASSERT_NE(payOnScreen("200"), 0);
    frmjxcgl_fkd w;
    w.Editbz = QStringLiteral("Edit");
    w.fkbid = first;
    onscreen::show(&w);
    EXPECT_EQ(column(w.VSFlexGrid1, QStringLiteral("yfje")), QStringList{fmt::amount(0)});
    EXPECT_EQ(column(w.VSFlexGrid1, QStringLiteral("wfje")), QStringList{fmt::amount(1000)});
    EXPECT_EQ(column(w.VSFlexGrid1, QStringLiteral("bcfk")), QStringList{fmt::amount(300)});
    onscreen::click(w.cmdbc);
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    EXPECT_EQ(number(QStringLiteral("SELECT yfje FROM fkb_mx WHERE fkbid=?"), {first}), 0);
    EXPECT_EQ(number(QStringLiteral("SELECT wfje FROM fkb_mx WHERE fkbid=?"), {first}), 1000);
    EXPECT_EQ(number(QStringLiteral("SELECT qkje FROM cgb WHERE id=?"), {receipt}), 500);
    expectLedgerHolds();
}

// Both vouchers, opened by their list's 新增, open with a client area of
// 11850 by 6885 twips, however wide the columns of their grid: a grid whose
// columns need more scrolls sideways.
TEST_F(VoucherWindowTest, TheVouchersOpenAtTheirSizeWhateverTheirColumns)
{
    for (const char *name : {"frmjxcgl_fkdgl", "frmjxcgl_skdgl"}) {
        SCOPED_TRACE(name);
        QSize opened;
        int width = 0, shown = 0;
        onAdded<money::VoucherFrame>(name, [&](money::VoucherFrame *w) {
            opened = w->size();
            width = w->VSFlexGrid1->view()->horizontalHeader()->length();
            shown = w->VSFlexGrid1->view()->viewport()->width();
        });
        EXPECT_EQ(opened, QSize(ui::twipsToPixels(11850), ui::twipsToPixels(6885)));
        EXPECT_GT(width, shown);
    }
}

// A voucher's number is refused only when another voucher shows it: the
// generated number of a voucher whose number was retyped may be typed.
TEST_F(VoucherWindowTest, TheGeneratedNumberOfARenumberedVoucherMayBeTyped)
{
    document(posting::KindId::SalesIssue, 300);
    const auto save = [this](const QString &number) {
        frmjxcgl_skd w;
        w.Editbz = QStringLiteral("Add");
        onscreen::show(&w);
        choosePartner(w, "青岛饭店");
        choose(w.cbojbr, QStringLiteral("张三"));
        onscreen::click(w.txtdjh);
        onscreen::type(number);
        onscreen::click(w.cmdbc);
        return w.skbid;
    };
    const qint64 first = save(QStringLiteral("SK-1"));
    ASSERT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    const QString generated = testenv::scalar(QStringLiteral("SELECT autodjh FROM skb WHERE id=?"), {first}).toString();
    save(generated);
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    save(QStringLiteral("SK-1"));
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("已存在该单据号,请更换！"));
}

// Enter that confirms the write-off dialog goes on as a Tab in the payment
// voucher, from the button that opened the dialog to the next; in the
// receipt voucher it has no further effect.
TEST_F(VoucherWindowTest, EnterThatConfirmsAPaymentsWriteOffTabsOnInTheVoucher)
{
    document(posting::KindId::PurchaseReceipt, 1000);
    document(posting::KindId::SalesIssue, 300);
    struct Case {
        std::function<money::VoucherFrame *()> make;
        const char *partner;
        bool tabs;
    };
    const Case cases[] = {{[] { return new frmjxcgl_fkd; }, "青岛啤酒", true},
                          {[] { return new frmjxcgl_skd; }, "青岛饭店", false}};
    for (const Case &c : cases) {
        std::unique_ptr<money::VoucherFrame> w(c.make());
        w->Editbz = QStringLiteral("Add");
        onscreen::show(w.get());
        SCOPED_TRACE(w->objectName().toStdString());
        choosePartner(*w, c.partner);
        ASSERT_EQ(w->VSFlexGrid1->rows(), 2);
        onModal<money::VoucherAmountDialog>([](money::VoucherAmountDialog *d) {
            onscreen::show(d);
            d->txtje->setFocus();
            d->txtje->clear();
            QTest::keyClicks(d->txtje, QStringLiteral("250"));
            QTest::keyClick(d->txtje, Qt::Key_Return);
        });
        onscreen::click(w->cmdxgje);
        onscreen::settle();
        EXPECT_EQ(column(w->VSFlexGrid1, QStringLiteral("bcfk")), QStringList{fmt::amount(250)});
        EXPECT_EQ(w->focusWidget(), c.tabs ? w->cmddy : w->cmdxgje);
    }
}

} // namespace
