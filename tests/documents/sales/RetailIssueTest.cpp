// The retail issue at the counter: the walk-in customer and the counter's
// defaults, the change, a save that stays open for the next sale, an edit,
// the locks, and the list with its delete.

#include "documents/sales/SalesFixture.h"

#include "documents/sales/RetailIssue.h"
#include "documents/sales/SalesIssue.h"
#include "reports/Register.h"
#include "shared/Format.h"
#include "reports/ReportWindow.h"
#include "platform/report/PdfProbe.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportPreview.h"
#include "shared/grid/GridLayout.h"
#include "support/OnScreen.h"
#include "support/UserClicks.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>

namespace
{

using sales::frmjxcgl_lsckd;
using sales::frmjxcgl_lsckgl;

class RetailIssueTest : public SalesFixture
{
protected:
    // One beer at 30 and one lager at 70 (100), 90 after discount.
    static void enterSale(frmjxcgl_lsckd &w, const char *tendered)
    {
        addLines(w, {{"SP001", "1", "30"}, {"SP002", "1", "70"}});
        w.txtyhhje->setText(QStringLiteral("90"));
        w.txtsfje->setText(QString::fromUtf8(tendered));
    }
    qint64 storeSale()
    {
        frmjxcgl_lsckd w;
        w.Editbz = QStringLiteral("Add");
        w.show();
        enterSale(w, "100");
        w.cmdbc->click();
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
        return w.xsbid;
    }
    frmjxcgl_lsckgl *openList()
    {
        auto *list =
            qobject_cast<frmjxcgl_lsckgl *>(shell::WindowRegistry::instance().open(QStringLiteral("frmjxcgl_lsckgl")));
        EXPECT_NE(list, nullptr);
        return list;
    }
};

TEST_F(RetailIssueTest, ANewSaleOpensForTheWalkInCustomerWithTheCounterDefaults)
{
    frmjxcgl_lsckd w;
    w.Editbz = QStringLiteral("Add");
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("零售出库单"));
    EXPECT_EQ(w.txtdwmc->text(), QStringLiteral("零散客户"));
    EXPECT_EQ(w.txtdwmcTag(), QString::number(walkIn));
    EXPECT_FALSE(w.txtdwmc->isEnabled());
    EXPECT_TRUE(w.cmddwmc->isHidden());
    EXPECT_EQ(w.cbockmc->currentText(), QStringLiteral("门市仓库"));
    EXPECT_EQ(w.cbojbr->currentText(), QStringLiteral("李四"));
    EXPECT_EQ(w.cboyhzh->currentText(), QStringLiteral("现金"));
    EXPECT_EQ(w.txtbz->text(), QStringLiteral("零售出库"));
    EXPECT_EQ(w.txtdjh->text(), QStringLiteral("XSCK-2009-0305-00001"));
    EXPECT_TRUE(w.cmdfjfy->isHidden());
    EXPECT_TRUE(w.cmdqz->isHidden());
    EXPECT_TRUE(w.txtflfk->isHidden());
    EXPECT_TRUE(w.txtzfk->isHidden());
}

// The sales detail opens a retail sale's line, as any issue's, in the sales
// issue window: the walk-in customer and the sale's amounts, nothing to
// save, clear or lay out anew, the print on; the report stays as it was.
TEST_F(RetailIssueTest, TheSalesDetailOpensARetailSaleInTheSalesIssueWindowToLookAt)
{
    const qint64 id = storeSale();
    ASSERT_GT(id, 0);
    reports::registerWindows(shell::WindowRegistry::instance());
    auto *report = qobject_cast<reports::ReportWindow *>(
        shell::WindowRegistry::instance().open(QStringLiteral("frmbbcx_xsbb_xsmxb")));
    ASSERT_NE(report, nullptr);
    onscreen::show(report);
    onscreen::click(report->cmdcx);
    ui::FlexGrid *g = report->VSFlexGrid1;
    ASSERT_GE(g->rows(), 2);
    ASSERT_EQ(g->text(1, QStringLiteral("xsbid")), QString::number(id));
    const int rows = g->rows();
    g->setRow(1);
    ui::testing::messages().clear();
    bool opened = false;
    onModal<sales::frmjxcgl_xsckd>([&](sales::frmjxcgl_xsckd *w) {
        opened = true;
        onscreen::settle();
        EXPECT_EQ(w->windowTitle(), QStringLiteral("销售出库单"));
        EXPECT_EQ(w->txtdwmc->text(), QStringLiteral("零散客户"));
        EXPECT_EQ(w->VSFlexGrid1->rows(), 3);
        EXPECT_EQ(w->txthjje->text(), fmt::amount(100));
        EXPECT_EQ(w->txtyhhje->text(), fmt::amount(90));
        EXPECT_EQ(w->txtsfje->text(), fmt::amount(90));
        EXPECT_EQ(w->txtqkje->text(), fmt::amount(0));
        EXPECT_FALSE(w->cmdbc->isEnabled());
        EXPECT_FALSE(w->cmdqz->isEnabled());
        EXPECT_FALSE(w->cmdbgsz->isEnabled());
        EXPECT_TRUE(w->cmddy->isEnabled());
        w->cmdtc->click();
    });
    onscreen::click(report->cmddj);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(ui::testing::messages().empty());
    EXPECT_EQ(g->rows(), rows);
}

// Esc in the goods name closes the line editor; the lines added stay.
TEST_F(RetailIssueTest, EscInTheGoodsNameClosesTheLineEditorKeepingItsLines)
{
    frmjxcgl_lsckd w;
    w.Editbz = QStringLiteral("Add");
    onscreen::show(&w);
    bool closed = false;
    onModal<frames::LineEditorFrame>([&closed](frames::LineEditorFrame *ed) {
        onscreen::show(ed);
        for (const char *code : {"SP001", "SP002"}) {
            onscreen::click(ed->txtspmc);
            onscreen::type(QString::fromUtf8(code));
            onscreen::press(Qt::Key_Return);
            onscreen::click(ed->txtsl);
            onscreen::type(QStringLiteral("1"));
            ui::testing::queueAnswer(ui::Answer::Yes);
            onscreen::click(ed->cmdedit);
        }
        onscreen::click(ed->txtspmc);
        onscreen::press(Qt::Key_Escape);
        closed = !ed->isVisible();
        if (!closed)
            ed->reject();
    });
    onscreen::click(w.cmdxz);
    EXPECT_TRUE(closed);
    EXPECT_EQ(w.VSFlexGrid1->rows(), 3);
}

TEST_F(RetailIssueTest, TheChangeFollowsTheTenderedAmount)
{
    frmjxcgl_lsckd w;
    w.Editbz = QStringLiteral("Add");
    w.show();
    addLines(w, {{"SP001", "1", "30"}, {"SP002", "1", "70"}});
    EXPECT_EQ(w.txthjje->text(), QStringLiteral("100.0000"));
    EXPECT_EQ(w.txtyhhje->text(), QStringLiteral("100.0000"));
    EXPECT_EQ(w.txtsfje->text(), QStringLiteral("100.0000"));
    EXPECT_EQ(w.txtqkje->text(), QStringLiteral("0.0000"));
    w.txtyhhje->setText(QStringLiteral("90"));
    EXPECT_EQ(w.txtsfje->text(), QStringLiteral("90"));
    EXPECT_EQ(w.txtqkje->text(), QStringLiteral("0.0000"));
    w.txtsfje->setText(QStringLiteral("100"));
    EXPECT_EQ(w.txtqkje->text(), QStringLiteral("10.0000"));
    w.txtsfje->setText(QStringLiteral("50"));
    EXPECT_EQ(w.txtqkje->text(), QStringLiteral("-40.0000"));
    w.txtsfje->clear();
    EXPECT_EQ(w.txtqkje->text(), QStringLiteral("-90.0000"));
}

// Tendered and discounted amounts count as they show: 90.0000 tendered for a
// discounted 90.0001 is too little, and the change shows the unit missing.
// The typed figures subtracted (90.00005 − 90.00004) once rounded to nothing
// and let the sale through.
TEST_F(RetailIssueTest, TooLittleTenderedIsToldAsTheAmountsShowNotAsTyped)
{
    frmjxcgl_lsckd w;
    w.Editbz = QStringLiteral("Add");
    w.show();
    addLines(w, {{"SP001", "1", "30"}, {"SP002", "1", "70"}});
    w.txtyhhje->setText(QStringLiteral("90.00005"));
    w.txtsfje->setText(QStringLiteral("90.00004"));
    EXPECT_EQ(w.txtqkje->text(), QStringLiteral("-0.0001"));
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("付款金额不能小于优惠后金额！"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM xsb")), 0);
    w.txtsfje->setText(QStringLiteral("90.00005"));
    EXPECT_EQ(w.txtqkje->text(), QStringLiteral("0.0000"));
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    EXPECT_EQ(balance("xsb", "sfje", w.xsbid), 90.0001);
}

TEST_F(RetailIssueTest, ASaleIsStoredAtTheDiscountedTotalAndTheWindowStaysOpenForTheNext)
{
    frmjxcgl_lsckgl *list = openList();
    ASSERT_TRUE(list);
    frmjxcgl_lsckd w;
    w.Editbz = QStringLiteral("Add");
    w.show();
    enterSale(w, "89.99");
    // Too little tendered is told before an empty account.
    const int account = w.cboyhzh->currentIndex();
    w.cboyhzh->setCurrentIndex(-1);
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("付款金额不能小于优惠后金额！"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM xsb")), 0);
    w.cboyhzh->setCurrentIndex(account);

    w.txtsfje->setText(QStringLiteral("150"));
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    const qint64 id = w.xsbid;
    ASSERT_GT(id, 0);
    auto header = [&](const char *col) { return balance("xsb", col, id); };
    EXPECT_DOUBLE_EQ(header("sfls"), 1);
    EXPECT_DOUBLE_EQ(header("hjje"), 100);
    EXPECT_DOUBLE_EQ(header("yhhje"), 90);
    EXPECT_DOUBLE_EQ(header("sfje"), 90);
    EXPECT_DOUBLE_EQ(header("qkje"), 0);
    EXPECT_DOUBLE_EQ(header("dwid"), walkIn);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT bz FROM xsb WHERE id=?"), {id}).toString(),
              QStringLiteral("零售出库"));
    EXPECT_DOUBLE_EQ(stock(counterWarehouse, lager), -1);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT zjsj FROM spxxb_jg WHERE spid=?"), {lager}), 70);
    EXPECT_DOUBLE_EQ(balance("yhzhb", "yhye", cash), 590);
    EXPECT_DOUBLE_EQ(balance("wldwb", "qkje", walkIn), 0);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT fkje FROM skb WHERE sys=1")), 90);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT bz FROM skb WHERE sys=1")).toString(),
              QStringLiteral("零售出库现款结算"));
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT hxje FROM skb_mx WHERE xsbid=?"), {id}), 90);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT wfje FROM skb_mx WHERE xsbid=?"), {id}), 90);

    // Emptied for the next sale, the header kept; the list shows the sale.
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.VSFlexGrid1->rows(), 1);
    for (QLineEdit *box : {w.txthjje, w.txtyhhje, w.txtsfje, w.txtqkje})
        EXPECT_EQ(box->text(), QStringLiteral("0.0000"));
    EXPECT_EQ(w.txtdjh->text(), QStringLiteral("XSCK-2009-0305-00002"));
    EXPECT_EQ(w.cbockmc->currentText(), QStringLiteral("门市仓库"));
    EXPECT_EQ(w.Editbz, QStringLiteral("Add"));
    EXPECT_EQ(column(list->VSFlexGrid1, QStringLiteral("yhhje")), QStringList{QStringLiteral("90.0000")});

    addLines(w, {{"SP001", "2", "30"}});
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM xsb WHERE sfls=1")), 2);
    EXPECT_DOUBLE_EQ(header("yhhje"), 90);
    EXPECT_EQ(list->VSFlexGrid1->rows(), 3);
    // Closing asks nothing.
    const size_t before = ui::testing::messages().size();
    w.cmdtc->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(ui::testing::messages().size(), before);
    expectLedgerHolds();
}

TEST_F(RetailIssueTest, AnEditMovesStockAndMoneyBackToTheOldWarehouseAndAccount)
{
    const qint64 id = storeSale();
    frmjxcgl_lsckd w;
    w.Editbz = QStringLiteral("Edit");
    w.xsbid = id;
    w.show();
    EXPECT_TRUE(w.lbltx->text().isEmpty());
    EXPECT_EQ(w.txtyhhje->text(), QStringLiteral("90.0000"));
    EXPECT_EQ(w.txtqkje->text(), QStringLiteral("0.0000"));
    EXPECT_EQ(w.VSFlexGrid1->rows(), 3);
    choose(w.cbockmc, QStringLiteral("一号仓库"));
    choose(w.cboyhzh, QStringLiteral("工商银行"));
    w.txtsfje->setText(QStringLiteral("90"));
    w.cmdbc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    EXPECT_DOUBLE_EQ(stock(counterWarehouse, beer), 0);
    EXPECT_DOUBLE_EQ(stock(warehouse, beer), -1);
    EXPECT_DOUBLE_EQ(balance("spxxb", "dqsl", beer), -1);
    EXPECT_DOUBLE_EQ(balance("yhzhb", "yhye", cash), 500);
    EXPECT_DOUBLE_EQ(balance("yhzhb", "yhye", bank), 1090);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM skb")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM xsb")), 1);
    // The window went on as a new sale.
    EXPECT_EQ(w.Editbz, QStringLiteral("Add"));
    expectLedgerHolds();
}

// A sale stored without any remark showed an empty remark when opened again
// instead of the counter's own.
TEST_F(RetailIssueTest, ASaleStoredWithoutARemarkShowsTheCountersRemarkWhenOpenedAgain)
{
    const qint64 id = storeSale();
    const struct {
        const char *stored; // nullptr: Null
        const char *shown;
    } cases[] = {{nullptr, "零售出库"}, {"", ""}, {"午市", "午市"}};
    for (const auto &c : cases) {
        testenv::exec(QStringLiteral("UPDATE xsb SET bz=? WHERE id=?"),
                      {c.stored ? QVariant(QString::fromUtf8(c.stored)) : QVariant(), id});
        frmjxcgl_lsckd w;
        w.Editbz = QStringLiteral("Edit");
        w.xsbid = id;
        w.show();
        EXPECT_EQ(w.txtbz->text(), QString::fromUtf8(c.shown)) << (c.stored ? c.stored : "Null");
    }
}

// A sale whose lines could not be read was told "读取单据失败：" with the
// database's words, and lost the counter's remark: it is told as one gone,
// opens with the common set-up only and cannot be saved.
TEST_F(RetailIssueTest, ASaleThatCannotBeReadIsToldAsDeletedAndOpensWithTheCountersDefaults)
{
    storeSale();
    frmjxcgl_lsckgl *list = openList();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->VSFlexGrid1->rows(), 2);
    testenv::exec(QStringLiteral("ALTER TABLE xsb_mx RENAME TO xsb_mx_away"));
    bool opened = false, saves = true;
    QString number, remark;
    int lines = -1;
    onModal<frmjxcgl_lsckd>([&](frmjxcgl_lsckd *w) {
        opened = true;
        saves = w->cmdbc->isEnabled();
        number = w->txtdjh->text();
        remark = w->txtbz->text();
        lines = w->VSFlexGrid1->rows() - 1;
    });
    testenv::clickRow(list->VSFlexGrid1, 1);
    onscreen::click(list->cmdxg);
    testenv::exec(QStringLiteral("ALTER TABLE xsb_mx_away RENAME TO xsb_mx"));
    ASSERT_TRUE(opened);
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("该单据已被网络其他用户删除！"));
    EXPECT_FALSE(saves);
    EXPECT_EQ(number, QString());
    EXPECT_EQ(remark, QStringLiteral("零售出库"));
    EXPECT_EQ(lines, 0);
}

// A sale whose receipt look-up failed was told as one gone: the failed
// look-up counts as a receipt naming it, so the sale shows whole with the
// notice and cannot be saved.
TEST_F(RetailIssueTest, ASaleWhoseReceiptLookUpFailsOpensLockedAsReceived)
{
    storeSale();
    frmjxcgl_lsckgl *list = openList();
    ASSERT_TRUE(list);
    testenv::exec(QStringLiteral("ALTER TABLE skb_mx RENAME TO skb_mx_away"));
    bool saves = true;
    QString notice;
    int lines = -1;
    onModal<frmjxcgl_lsckd>([&](frmjxcgl_lsckd *w) {
        saves = w->cmdbc->isEnabled();
        notice = w->lbltx->text();
        lines = w->VSFlexGrid1->rows() - 1;
    });
    testenv::clickRow(list->VSFlexGrid1, 1);
    onscreen::click(list->cmdxg);
    testenv::exec(QStringLiteral("ALTER TABLE skb_mx_away RENAME TO skb_mx"));
    EXPECT_EQ(notice, QStringLiteral("此单已开始收款，无法修改！"));
    EXPECT_FALSE(saves);
    EXPECT_EQ(lines, 2);
}

// A double click on a column's header of the list opens the current sale, as
// one on a row does; its first click has sorted the rows.
TEST_F(RetailIssueTest, TheListOpensTheCurrentSaleOnADoubleClickOnAColumnHeader)
{
    storeSale();
    storeSale();
    frmjxcgl_lsckgl *list = openList();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->VSFlexGrid1->rows(), 3);
    ASSERT_GE(list->VSFlexGrid1->colIndex(QStringLiteral("djh")), 1);
    QSignalSpy sorted(list->VSFlexGrid1, &ui::FlexGrid::afterSort);
    const auto seen = noteOpened<frmjxcgl_lsckd>(list, [](frmjxcgl_lsckd *w) { return w->xsbid; });
    testenv::clickRow(list->VSFlexGrid1, 2);
    testenv::doubleClickHeader(list->VSFlexGrid1, QStringLiteral("djh"));
    EXPECT_GE(sorted.count(), 1);
    ASSERT_TRUE(seen->opened);
    EXPECT_EQ(seen->mode, QStringLiteral("Edit"));
    EXPECT_NE(seen->current, 0);
    EXPECT_EQ(seen->id, seen->current);
}

// Rebated retail lines could once be edited or deleted, leaving the rebate
// pointing at lines that no longer existed.
TEST_F(RetailIssueTest, RebatedLinesLockARetailIssueAgainstEditAndDelete)
{
    const qint64 id = storeSale();
    testenv::exec(QStringLiteral("UPDATE xsb_mx SET yfl=1 WHERE xsbid=? AND spid=?"), {id, lager});
    {
        frmjxcgl_lsckd w;
        w.Editbz = QStringLiteral("Edit");
        w.xsbid = id;
        w.show();
        EXPECT_EQ(w.lbltx->text(), QStringLiteral("此单已有商品开始返利，无法修改！"));
        EXPECT_FALSE(w.cmdbc->isEnabled());
    }
    frmjxcgl_lsckgl *list = openList();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->VSFlexGrid1->rows(), 2);
    ui::testing::queueAnswer(ui::Answer::Yes);
    list->cmdsc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("此单已有商品开始返利，无法删除！"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM xsb_mx WHERE xsbid=?"), {id}), 2);
    expectLedgerHolds();
}

// The sales issue list shows retail sales too and once stayed stale after
// one was saved.
TEST_F(RetailIssueTest, ASaleRefreshesBothTheRetailAndTheSalesIssueList)
{
    frmjxcgl_lsckgl *retailList = openList();
    ASSERT_TRUE(retailList);
    auto *issues = qobject_cast<sales::frmjxcgl_xsckgl *>(
        shell::WindowRegistry::instance().open(QStringLiteral("frmjxcgl_xsckgl")));
    ASSERT_TRUE(issues);
    issues->cmbmonthTag = QStringLiteral("0");
    issues->xsckgl_wgfz();
    ASSERT_EQ(issues->VSFlexGrid1->rows(), 1);
    storeSale();
    EXPECT_EQ(retailList->VSFlexGrid1->rows(), 2);
    EXPECT_EQ(issues->VSFlexGrid1->rows(), 2);
}

TEST_F(RetailIssueTest, TheListShowsRetailSalesOnlyAndDeleteReversesThem)
{
    const qint64 id = storeSale();
    insert(QStringLiteral("INSERT INTO xsb (djh, autodjh, ywrq, dwid, ckid, jbrid, yhzhid, djlx, sfls) "
                          "VALUES ('XS-OTHER', 'XSCK-2009-0301-00001', '2009-03-01', ?, ?, ?, 1, 0, 0)"),
           {customer, warehouse, employee});
    frmjxcgl_lsckgl *list = openList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("零售出库管理"));
    EXPECT_EQ(list->cmdsc->text(), QStringLiteral("删除零售单(&D)"));
    EXPECT_EQ(column(list->VSFlexGrid1, QStringLiteral("djh")), QStringList{QStringLiteral("XSCK-2009-0305-00001")});
    EXPECT_EQ(column(list->VSFlexGrid1, QStringLiteral("dwmc")), QStringList{QStringLiteral("零散客户")});

    const qint64 voucher = insert(QStringLiteral("INSERT INTO skb (djh, autodjh, dwid, yhzhid, jbrid, fkje, sys) "
                                                 "VALUES ('SK-1', 'SKD-2009-0305-00009', ?, 1, ?, 0, 0)"),
                                  {walkIn, employee});
    insert(QStringLiteral("INSERT INTO skb_mx (skbid, xsbid, hxje) VALUES (?, ?, 0)"), {voucher, id});
    ui::testing::queueAnswer(ui::Answer::Yes);
    list->cmdsc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("此单已开始收款，无法删除！"));
    testenv::exec(QStringLiteral("DELETE FROM skb_mx WHERE skbid=?"), {voucher});
    testenv::exec(QStringLiteral("DELETE FROM skb WHERE id=?"), {voucher});

    ui::testing::queueAnswer(ui::Answer::Yes);
    list->cmdsc->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("删除成功!"));
    EXPECT_EQ(list->VSFlexGrid1->rows(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM xsb WHERE sfls=1")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM skb")), 0);
    EXPECT_DOUBLE_EQ(stock(counterWarehouse, beer), 0);
    EXPECT_DOUBLE_EQ(balance("spxxb", "dqsl", lager), 0);
    EXPECT_DOUBLE_EQ(balance("yhzhb", "yhye", cash), 500);
    expectLedgerHolds();
}

// Without the walk-in customer's record a delete once went on all the same:
// it is refused naming the record, and the sale stays as stored.
TEST_F(RetailIssueTest, ADeleteWithoutTheWalkInCustomerIsRefusedAndTheSaleStays)
{
    const qint64 id = storeSale();
    frmjxcgl_lsckgl *list = openList();
    ASSERT_TRUE(list);
    onscreen::show(list);
    ASSERT_EQ(list->VSFlexGrid1->rows(), 2);
    testenv::exec(QStringLiteral("DELETE FROM wldwb WHERE id=?"), {walkIn});
    ui::testing::messages().clear();
    ui::testing::queueAnswer(ui::Answer::Yes);
    onscreen::click(list->cmdsc);
    EXPECT_EQ(messageTexts(), (QStringList{QStringLiteral("确认删除该销售记录吗？"),
                                           QStringLiteral("操作有误！客户（id %1）已不存在。").arg(walkIn)}));
    EXPECT_EQ(list->VSFlexGrid1->rows(), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM xsb_mx WHERE xsbid=?"), {id}), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM skb")), 1);
    EXPECT_DOUBLE_EQ(balance("spxxb", "dqsl", lager), -1);
    EXPECT_DOUBLE_EQ(balance("yhzhb", "yhye", cash), 590);
}

TEST_F(RetailIssueTest, PrintsTheSaleForTheWalkInCustomerToPdf)
{
    report::testing::setPrinterInstalled(false);
    const QString pdf = dir_->filePath(QStringLiteral("retail.pdf"));
    frmjxcgl_lsckd w;
    w.Editbz = QStringLiteral("Add");
    w.show();
    addLines(w, {{"SP001", "1", "30"}});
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
    EXPECT_TRUE(text.contains(QStringLiteral("零售出库单")));
    EXPECT_TRUE(text.contains(QStringLiteral("客户:零散客户")));
    EXPECT_TRUE(text.contains(QStringLiteral("青岛啤酒")));
}

// The control that has the window's focus (it has it again when a dialog
// over the window closes), by the name of the window's own control that
// holds it: the grid's viewport stands for the grid.
QString focusName(QWidget *window)
{
    for (QWidget *w = window->focusWidget(); w; w = w->parentWidget())
        if (!w->objectName().isEmpty())
            return w->objectName();
    return {};
}

TEST_F(RetailIssueTest, TheCounterStartsOnNewGoodsAndLineCommandsLeadToThePayment)
{
    frmjxcgl_lsckd w;
    w.Editbz = QStringLiteral("Add");
    onscreen::show(&w);
    // Tab goes through the buttons first, then the header; one Tab leaves
    // the date box.
    QStringList order;
    for (int i = 0; i < 40 && (order.size() < 2 || order.last() != order.first()); ++i) {
        if (order.isEmpty() || order.last() != focusName(&w))
            order << focusName(&w);
        onscreen::press(Qt::Key_Tab);
    }
    EXPECT_EQ(order.join(u' '), QStringLiteral("cmdxz cmdxg cmdsc cmdbgsz cmddy cmdbc cmdtc txtzdr cboyhzh cbockmc "
                                               "txtbz txtdjh cbojbr dtpdqrq txtyhhje txtsfje VSFlexGrid1 cmdxz"));

    // Without a current line 修改 and 删除 do nothing: the focus stays on them.
    for (QPushButton *b : {w.cmdxg, w.cmdsc}) {
        onscreen::click(b);
        EXPECT_EQ(focusName(&w), b->objectName());
    }
    EXPECT_TRUE(ui::testing::messages().empty());

    // A line added, and a delete answered 取消, lead to the payment box.
    onModal<frames::LineEditorFrame>([](frames::LineEditorFrame *ed) {
        ed->txtspmc->setText(QStringLiteral("SP001"));
        QTest::keyClick(ed->txtspmc, Qt::Key_Return);
        ed->txtsl->setText(QStringLiteral("2"));
        ui::testing::queueAnswer(ui::Answer::No);
        ed->cmdedit->click();
    });
    onscreen::click(w.cmdxz);
    EXPECT_EQ(focusName(&w), QStringLiteral("txtsfje"));
    ui::testing::queueAnswer(ui::Answer::Cancel);
    onscreen::click(w.cmdsc);
    EXPECT_EQ(w.VSFlexGrid1->rows(), 2);
    EXPECT_EQ(focusName(&w), QStringLiteral("txtsfje"));
}

// Tab from the price went to its price picker button; the button comes after
// 退出, so Tab from the price reaches the remark.
TEST_F(RetailIssueTest, TheLineEditorTabsFromThePriceToTheRemarkAndReachesThePriceButtonAfterExit)
{
    ui::FlexGrid grid;
    glmk::InitGrid(&grid, 1, 10);
    glmk::ApplyGridSet(QStringLiteral("frmjxcgl_lsckd"), &grid, QStringLiteral("VSFlexGrid1"));
    sales::frmjxcgl_lsckd_edit ed(&grid);
    ed.Editbz = QStringLiteral("Add");
    onscreen::show(&ed);
    QStringList order;
    for (int i = 0; i < 12 && (order.size() < 2 || order.last() != order.first()); ++i) {
        order << focusName(&ed);
        onscreen::press(Qt::Key_Tab);
    }
    EXPECT_EQ(order.join(u' '), QStringLiteral("txtspmc cmdspmc txtsl txtdj txtbz cmdedit cmdtc cmddj txtspmc"));
}

} // namespace
