/*
 * Describes the purchase return to the shared document frames, starting from the common settings
 * for returns and changing what is particular to the supplier side. The entry settings supply the
 * line editor, and the list settings come ready-made from goodsDocumentList. The window classes
 * only pass these on to their bases.
 */
#include "documents/purchase/PurchaseReturn.h"
#include "shared/LoginState.h"

namespace purchase
{

namespace
{
frames::EntryKind returnEntry()
{
    // The frames:: qualifier is needed: the local function has the same name and would hide the
    // shared one. Everything not assigned below keeps the value the shared function gave it.
    frames::EntryKind e = frames::returnEntry(posting::KindId::PurchaseReturn, QStringLiteral("frmjxcgl_cgthd"),
                                              QStringLiteral("采购退货单"), QStringLiteral("frmjxcgl_cgthgl"));
    e.partnerLabel = QStringLiteral("供 应 商：");
    e.noPartner = QStringLiteral("请选择供应商！");
    e.wrongPartner = QStringLiteral("无该供应商，请重新选择供应商！");
    // A supplier taken from the list, and a stored return's, are looked up
    // as typed: Enter in the box then takes the first supplier the name lists.
    e.partnerChoiceLooksUp = true;
    e.storedPartnerLooksUp = true;
    e.noAccount = QStringLiteral("请选择付款账户");
    e.feesBeforeLines = true;
    e.lineEditor = [](ui::FlexGrid *grid, QWidget *parent) -> frames::LineEditorFrame * {
        return new frmjxcgl_cgthd_edit(grid, parent);
    };
    return e;
}

// Unlike the receipt list, this one spells out no query or columns; it passes the posting kind and
// the wording and takes the rest from goodsDocumentList. The formName must equal the list name
// given to frames::returnEntry above.
frames::DocumentListKind returnList()
{
    return frames::goodsDocumentList(posting::KindId::PurchaseReturn,
                                     {.formName = QStringLiteral("frmjxcgl_cgthgl"),
                                      .caption = QStringLiteral("采购退货管理"),
                                      .noun = QStringLiteral("退货单"),
                                      .searchCaption = QStringLiteral("采购退货查询"),
                                      .entryName = QStringLiteral("frmjxcgl_cgthd"),
                                      .deleteQuestion = QStringLiteral("确认删除该退货记录吗？"),
                                      .editRight = 22,
                                      .bannerSlot = QStringLiteral("cg"),
                                      .bannerName = QStringLiteral("Imgcg"),
                                      .bannerLink = &LoginState::AdvertLinkPurchase});
}
} // namespace

// Sets choiceLooksUp, which the receipt's editor leaves at its default.
frmjxcgl_cgthd_edit::frmjxcgl_cgthd_edit(ui::FlexGrid *returnGrid, QWidget *parent)
    : LineEditorFrame(returnGrid, frames::PriceSide::Purchase, frames::LineItems{.choiceLooksUp = true}, parent)
{
    setObjectName(QStringLiteral("frmjxcgl_cgthd_edit"));
}

frmjxcgl_cgthd::frmjxcgl_cgthd(QWidget *parent) : EntryFrame(returnEntry(), parent) {}

frmjxcgl_cgthgl::frmjxcgl_cgthgl(QWidget *parent) : DocumentListFrame(returnList(), parent), Imgcg(Imgjbxx_in) {}

} // namespace purchase
