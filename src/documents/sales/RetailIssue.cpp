#include "documents/sales/RetailIssue.h"

#include "documents/core/Posting.h"
#include "documents/frames/MoneyBoxes.h"
#include "documents/sales/SalesWindows.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TabOrder.h"
#include "shared/Format.h"

#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace sales
{

namespace
{
frames::EntryKind retailEntry()
{
    frames::EntryKind e =
        customerEntry(posting::KindId::RetailIssue, QStringLiteral("frmjxcgl_lsckd"), QStringLiteral("零售出库单"));
    e.partnerLabel = QStringLiteral("客    户：");
    e.warehouseLabel = QStringLiteral("出货仓库：");
    e.linesCaption = QStringLiteral("零售明细");
    e.editorCaption = QStringLiteral("销售明细");
    e.totalLabel = QStringLiteral("零售合计：");
    e.paidLabel = QStringLiteral("付款金额：");
    e.owedLabel = QStringLiteral("找零金额：");
    e.change = true;
    e.clientHeight = 7230;
    e.fixedPartnerCode = QStringLiteral("lskh");
    e.fees = false;
    e.clearing = false;
    e.markedDefaults = true;
    e.newRemark = QStringLiteral("零售出库");
    e.askBeforeClosingUnsaved = false;
    e.listName = QStringLiteral("frmjxcgl_lsckgl");
    // Retail sales stand in the sales issue list too.
    e.alsoListName = QStringLiteral("frmjxcgl_xsckgl");
    e.noLines = QStringLiteral("无销售明细，无法保存!");
    e.noWarehouse = QStringLiteral("请选择出货仓库");
    e.resizeRules = true;
    e.lineEditor = [](ui::FlexGrid *grid, QWidget *parent) -> frames::LineEditorFrame * {
        return new frmjxcgl_lsckd_edit(grid, parent);
    };
    return e;
}
} // namespace

// A stored line's name goes in without a look-up.
frmjxcgl_lsckd_edit::frmjxcgl_lsckd_edit(ui::FlexGrid *issueGrid, QWidget *parent)
    : LineEditorFrame(issueGrid, frames::PriceSide::Sale, frames::LineItems{.storedLineLooksUp = false}, parent)
{
    setObjectName(QStringLiteral("frmjxcgl_lsckd_edit"));
    txtspmc->installEventFilter(this);
    // The price picker button comes after the two buttons: Tab from the price
    // goes on to the remark.
    ui::setTabChain({txtspmc, cmdspmc, txtsl, txtdj, txtbz, cmdedit, cmdtc, cmddj});
}

bool frmjxcgl_lsckd_edit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtspmc && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    return LineEditorFrame::eventFilter(watched, event);
}

frmjxcgl_lsckd::frmjxcgl_lsckd(QWidget *parent) : EntryFrame(retailEntry(), parent)
{
    // The counter starts on 新增商品: the buttons come first, the header
    // the cashier seldom changes after them.
    ui::setTabChain({cmdxz, cmdxg, cmdsc, cmdbgsz, cmddy, cmdbc, cmdtc, txtzdr, cboyhzh, cbockmc, txtbz, txtdjh, cbojbr,
                     dtpdqrq, txtyhhje, txtsfje, VSFlexGrid1});
    txtsfje->installEventFilter(this);
}

// After a line command the cashier types what the customer hands over;
// Enter there goes to 保存 without pressing it.
void frmjxcgl_lsckd::lineCommandDone()
{
    txtsfje->setFocus();
}

bool frmjxcgl_lsckd::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtsfje && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdbc->setFocus();
            return true;
        }
    }
    return EntryFrame::eventFilter(watched, event);
}

bool frmjxcgl_lsckd::amountChecks()
{
    if (fmt::compareAmounts(frames::MoneyBoxes::value(txtyhhje), frames::MoneyBoxes::value(txtsfje)) > 0) {
        ui::info(this, QStringLiteral("付款金额不能小于优惠后金额！"));
        return false;
    }
    return true;
}

void frmjxcgl_lsckd::kindDraft(posting::Draft &d) const
{
    // The sale is settled in full: what is stored as received is the
    // discounted total; the money handed over and the change are not kept.
    d.sfje = d.yhhje;
    d.flfk = 0;
}

void frmjxcgl_lsckd::saved()
{
    // The window stays open for the next sale, keeping customer, date,
    // employee, warehouse, account, maker and remark.
    VSFlexGrid1->setRows(1);
    for (QLineEdit *box : {txthjje, txtyhhje, txtsfje, txtqkje})
        box->setText(fmt::amount(0));
    refreshList();
    proposeNumber();
    Editbz = QStringLiteral("Add");
    cmdxz->setFocus();
}

namespace
{
frames::DocumentListKind retailList()
{
    frames::GoodsListTexts t = salesListTexts(QStringLiteral("frmjxcgl_lsckgl"), QStringLiteral("零售出库管理"),
                                              QStringLiteral("零售单"), QStringLiteral("frmjxcgl_lsckd"), 16);
    t.onlyRetail = true;
    t.dateFormat = frames::ListColumn::ShortDate;
    return frames::goodsDocumentList(posting::KindId::RetailIssue, t);
}
} // namespace

frmjxcgl_lsckgl::frmjxcgl_lsckgl(QWidget *parent) : DocumentListFrame(retailList(), parent), Imgxs(Imgjbxx_in) {}

} // namespace sales
