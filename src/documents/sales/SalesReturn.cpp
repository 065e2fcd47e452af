#include "documents/sales/SalesReturn.h"
#include "shared/LoginState.h"

namespace sales
{

namespace
{
frames::EntryKind returnEntry()
{
    frames::EntryKind e = frames::returnEntry(posting::KindId::SalesReturn, QStringLiteral("frmjxcgl_xsthd"),
                                              QStringLiteral("销售退货单"), QStringLiteral("frmjxcgl_xsthgl"));
    e.partnerLabel = QStringLiteral("客    户：");
    e.noPartner = QStringLiteral("请选择客户！");
    e.wrongPartner = QStringLiteral("无该客户，请重新选择客户！");
    e.noAccount = QStringLiteral("请选择收款账户");
    e.clientWidth = 12795;
    e.clientHeight = 7410;
    // The number is marked required too; the fee button is tabbed to last.
    e.arrangement = frames::goodsArrangement();
    e.arrangement.required.push_back(frames::HeaderField::Number);
    e.lineEditor = [](ui::FlexGrid *grid, QWidget *parent) -> frames::LineEditorFrame * {
        return new frmjxcgl_xsthd_edit(grid, parent);
    };
    return e;
}

frames::DocumentListKind returnList()
{
    // Searched under the sales lists' one caption, as the issue list.
    frames::GoodsListTexts texts = salesListTexts(QStringLiteral("frmjxcgl_xsthgl"), QStringLiteral("销售退货管理"),
                                                  QStringLiteral("退货单"), QStringLiteral("frmjxcgl_xsthd"), 19);
    texts.deleteQuestion = QStringLiteral("确认删除该退货记录吗？");
    return frames::goodsDocumentList(posting::KindId::SalesReturn, texts);
}
} // namespace

frmjxcgl_xsthd_edit::frmjxcgl_xsthd_edit(ui::FlexGrid *returnGrid, QWidget *parent)
    : LineEditorFrame(returnGrid, frames::PriceSide::Sale, parent)
{
    setObjectName(QStringLiteral("frmjxcgl_xsthd_edit"));
}

frmjxcgl_xsthd::frmjxcgl_xsthd(QWidget *parent) : EntryFrame(returnEntry(), parent) {}

frmjxcgl_xsthgl::frmjxcgl_xsthgl(QWidget *parent) : DocumentListFrame(returnList(), parent), Imgxs(Imgjbxx_in)
{
    // The return list tabs through its dates before its month.
    setTabOrder(dtpjzrq, cmbmonth);
}

} // namespace sales
