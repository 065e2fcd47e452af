/*
 * Describes the sales issue to the shared document frames: one EntryKind for its entry window and
 * one set of list texts for its list, while the frames supply the behaviour. issueEntry builds on
 * customerEntry and sets only what the issue needs on top of it.
 */
#include "documents/sales/SalesIssue.h"

#include "documents/sales/SalesWindows.h"

#include <QLineEdit>

namespace sales
{

namespace
{
frames::EntryKind issueEntry()
{
    // customerEntry has already set the partner, date and account captions and the customer
    // checks, so it has to come first; the lines below only add to its value.
    frames::EntryKind e =
        customerEntry(posting::KindId::SalesIssue, QStringLiteral("frmjxcgl_xsckd"), QStringLiteral("销售出库单"));
    e.warehouseLabel = QStringLiteral("发货仓库：");
    e.linesCaption = QStringLiteral("销售明细");
    e.totalLabel = QStringLiteral("销售合计：");
    e.paidLabel = QStringLiteral("实付销售款：");
    e.rebatePayment = true;
    e.totalPaidTyped = true;
    e.storedPartnerLooksUp = true;
    e.partnerPickerSkipsNextChange = true;
    e.listName = QStringLiteral("frmjxcgl_xsckgl");
    e.noLines = QStringLiteral("无销售明细，无法保存!");
    e.noWarehouse = QStringLiteral("请选择收货仓库");
    e.resizeRules = true;
    // Gives the frame a way to create the line editor on its own grid without knowing the editor's
    // class.
    e.lineEditor = [](ui::FlexGrid *grid, QWidget *parent) -> frames::LineEditorFrame * {
        return new frmjxcgl_xsckd_edit(grid, parent);
    };
    return e;
}
} // namespace

frmjxcgl_xsckd_edit::frmjxcgl_xsckd_edit(ui::FlexGrid *issueGrid, QWidget *parent)
    : LineEditorFrame(issueGrid, frames::PriceSide::Sale, parent)
{
    setObjectName(QStringLiteral("frmjxcgl_xsckd_edit"));
}

frmjxcgl_xsckd::frmjxcgl_xsckd(QWidget *parent) : EntryFrame(issueEntry(), parent) {}

frmjxcgl_xsckgl::frmjxcgl_xsckgl(QWidget *parent)
    : DocumentListFrame(frames::goodsDocumentList(posting::KindId::SalesIssue,
                                                  salesListTexts(QStringLiteral("frmjxcgl_xsckgl"),
                                                                 QStringLiteral("销售出库管理"), QStringLiteral("销售单"),
                                                                 QStringLiteral("frmjxcgl_xsckd"), 19)),
                        parent),
      Imgxs(Imgjbxx_in)
{
}

} // namespace sales
