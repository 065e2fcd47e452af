#include "documents/sales/SalesReturn.h"

namespace sales
{

namespace
{
frames::EntryKind returnEntry()
{
    return {
        .posting = posting::KindId::SalesReturn,
        .formName = QStringLiteral("frmjxcgl_xsthd"),
        .title = QStringLiteral("销售退货单"),
        .partnerLabel = QStringLiteral("客    户："),
        .dateLabel = QStringLiteral("退货日期："),
        .warehouseLabel = QStringLiteral("退货仓库："),
        .accountLabel = QStringLiteral("付款账户："),
        .linesCaption = QStringLiteral("退货明细"),
        .totalLabel = QStringLiteral("退货合计："),
        .paidLabel = QStringLiteral("实付退货款："),
        .listName = QStringLiteral("frmjxcgl_xsthgl"),
        .noPartner = QStringLiteral("请选择客户！"),
        .wrongPartner = QStringLiteral("无该客户，请重新选择客户！"),
        .noLines = QStringLiteral("无退货明细，无法保存!"),
        .noWarehouse = QStringLiteral("请选择退货仓库"),
        .noAccount = QStringLiteral("请选择收款账户"),
        .lineEditor = [](ui::FlexGrid *grid, QWidget *parent) -> frames::LineEditorFrame * {
            return new frmjxcgl_xsthd_edit(grid, parent);
        },
    };
}

frames::DocumentListKind returnList()
{
    using C = frames::ListColumn;
    listframe::ListFrameConfig list;
    list.formName = QStringLiteral("frmjxcgl_xsthgl");
    list.caption = QStringLiteral("销售退货管理");
    list.path = QStringLiteral("路径：进销存管理\\销售退货管理");
    list.addCaption = QStringLiteral("新增退货单(&A)");
    list.modifyCaption = QStringLiteral("修改退货单(&E)");
    list.deleteCaption = QStringLiteral("删除退货单(&D)");
    list.editRight = 24;
    list.searchCaption = QStringLiteral("销售退货查询");
    list.gridCols = 19;
    list.bannerSlot = QStringLiteral("xs");
    list.bannerLink = &LoginState::AdvertLinkSales;
    list.bannerName = QStringLiteral("Imgxs");
    return {
        .posting = posting::KindId::SalesReturn,
        .list = list,
        .entryName = QStringLiteral("frmjxcgl_xsthd"),
        .select = QStringLiteral("SELECT xsb.*, wldwb.dwmc, ygxxb.ygmc, ckglb.ckmc, yhzhb.yhmc FROM xsb "
                                 "INNER JOIN wldwb ON xsb.dwid = wldwb.id INNER JOIN ygxxb ON xsb.jbrid = ygxxb.id "
                                 "INNER JOIN ckglb ON xsb.ckid = ckglb.id INNER JOIN yhzhb ON xsb.yhzhid = yhzhb.id "
                                 "WHERE xsb.djlx = 1"),
        .dateColumn = QStringLiteral("xsb.ywrq"),
        .order = QStringLiteral("ORDER BY xsb.ywrq DESC, xsb.autodjh DESC"),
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

frmjxcgl_xsthd_edit::frmjxcgl_xsthd_edit(ui::FlexGrid *returnGrid, QWidget *parent)
    : LineEditorFrame(returnGrid, frames::PriceSide::Sale, parent)
{
    setObjectName(QStringLiteral("frmjxcgl_xsthd_edit"));
}

frmjxcgl_xsthd::frmjxcgl_xsthd(QWidget *parent) : EntryFrame(returnEntry(), parent) {}

frmjxcgl_xsthgl::frmjxcgl_xsthgl(QWidget *parent) : DocumentListFrame(returnList(), parent), Imgxs(Imgjbxx_in) {}

} // namespace sales
