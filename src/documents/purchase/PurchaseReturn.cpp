#include "documents/purchase/PurchaseReturn.h"

namespace purchase
{

namespace
{
frames::EntryKind returnEntry()
{
    return {
        .posting = posting::KindId::PurchaseReturn,
        .formName = QStringLiteral("frmjxcgl_cgthd"),
        .title = QStringLiteral("采购退货单"),
        .partnerLabel = QStringLiteral("供 应 商："),
        .dateLabel = QStringLiteral("退货日期："),
        .warehouseLabel = QStringLiteral("退货仓库："),
        .accountLabel = QStringLiteral("付款账户："),
        .linesCaption = QStringLiteral("退货明细"),
        .totalLabel = QStringLiteral("退货合计："),
        .paidLabel = QStringLiteral("实付退货款："),
        .listName = QStringLiteral("frmjxcgl_cgthgl"),
        .noPartner = QStringLiteral("请选择供应商！"),
        .wrongPartner = QStringLiteral("无该供应商，请重新选择供应商！"),
        .noLines = QStringLiteral("无退货明细，无法保存!"),
        .noWarehouse = QStringLiteral("请选择退货仓库"),
        .noAccount = QStringLiteral("请选择付款账户"),
        .lineEditor = [](ui::FlexGrid *grid, QWidget *parent) -> frames::LineEditorFrame * {
            return new frmjxcgl_cgthd_edit(grid, parent);
        },
    };
}

frames::DocumentListKind returnList()
{
    using C = frames::ListColumn;
    listframe::ListFrameConfig list;
    list.formName = QStringLiteral("frmjxcgl_cgthgl");
    list.caption = QStringLiteral("采购退货管理");
    list.path = QStringLiteral("路径：进销存管理\\采购退货管理");
    list.addCaption = QStringLiteral("新增退货单(&A)");
    list.modifyCaption = QStringLiteral("修改退货单(&E)");
    list.deleteCaption = QStringLiteral("删除退货单(&D)");
    list.editRight = 22;
    list.searchCaption = QStringLiteral("采购退货查询");
    list.gridCols = 19;
    list.bannerSlot = QStringLiteral("cg");
    list.bannerLink = &LoginState::AdvertLinkPurchase;
    list.bannerName = QStringLiteral("Imgcg");
    return {
        .posting = posting::KindId::PurchaseReturn,
        .list = list,
        .entryName = QStringLiteral("frmjxcgl_cgthd"),
        .select = QStringLiteral("SELECT cgb.*, wldwb.dwmc, ygxxb.ygmc, ckglb.ckmc, yhzhb.yhmc FROM cgb "
                                 "INNER JOIN wldwb ON cgb.dwid = wldwb.id INNER JOIN ygxxb ON cgb.jbrid = ygxxb.id "
                                 "INNER JOIN ckglb ON cgb.ckid = ckglb.id INNER JOIN yhzhb ON cgb.yhzhid = yhzhb.id "
                                 "WHERE cgb.djlx = 1"),
        .dateColumn = QStringLiteral("cgb.ywrq"),
        .order = QStringLiteral("ORDER BY cgb.ywrq DESC, cgb.autodjh DESC"),
        .deleteQuestion = QStringLiteral("确认删除该退货记录吗？"),
        .columns = {{QStringLiteral("ywrq"), {QStringLiteral("ywrq")}, C::Date},
                    {QStringLiteral("jbr"), {QStringLiteral("ygmc")}, C::Text},
                    {QStringLiteral("yhzh"), {QStringLiteral("yhmc")}, C::Text},
                    {QStringLiteral("fjfy"), {QStringLiteral("fjfy")}, C::Amount},
                    {QStringLiteral("hjje"), {QStringLiteral("hjje")}, C::Amount},
                    {QStringLiteral("yhhje"), {QStringLiteral("yhhje")}, C::Amount},
                    {QStringLiteral("sfje"), {QStringLiteral("sfje")}, C::Amount},
                    {QStringLiteral("qkje"), {QStringLiteral("qkje")}, C::Amount}},
    };
}
} // namespace

frmjxcgl_cgthd_edit::frmjxcgl_cgthd_edit(ui::FlexGrid *returnGrid, QWidget *parent)
    : LineEditorFrame(returnGrid, frames::PriceSide::Purchase, parent)
{
    setObjectName(QStringLiteral("frmjxcgl_cgthd_edit"));
}

frmjxcgl_cgthd::frmjxcgl_cgthd(QWidget *parent) : EntryFrame(returnEntry(), parent) {}

frmjxcgl_cgthgl::frmjxcgl_cgthgl(QWidget *parent) : DocumentListFrame(returnList(), parent), Imgcg(Imgjbxx_in) {}

} // namespace purchase
