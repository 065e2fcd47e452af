#include "documents/recycling/Recycling.h"

#include "shared/LoginState.h"

namespace recycling
{

namespace
{
// What the two entry windows share; each names its partner side.
frames::EntryKind recyclingEntry(posting::KindId kind, bool purchase)
{
    frames::EntryKind e{
        .posting = kind,
        .formName = purchase ? QStringLiteral("frmjxcgl_cghsd") : QStringLiteral("frmjxcgl_xshsd"),
        .title = posting::kind(kind).caption,
        .partnerLabel = purchase ? QStringLiteral("供 应 商：") : QStringLiteral("客  户："),
        .dateLabel = QStringLiteral("回收日期："),
        .accountLabel = purchase ? QStringLiteral("收款账户：") : QStringLiteral("付款账户："),
        .linesCaption = QStringLiteral("回收明细"),
        .totalLabel = QStringLiteral("回收合计："),
        .paidLabel = QStringLiteral("实付回收款："),
        .listName = purchase ? QStringLiteral("frmjxcgl_cghsgl") : QStringLiteral("frmjxcgl_xshsgl"),
        .gridCols = 8,
        .noPartner = purchase ? QStringLiteral("请选择供应商！") : QStringLiteral("请选择客户！"),
        .wrongPartner = purchase ? QStringLiteral("无该供应商，请重新选择供应商！")
                                 : QStringLiteral("无该客户，请重新选择客户！"),
        .noLines = QStringLiteral("无回收明细，无法保存!"),
        .noAccount = purchase ? QStringLiteral("请选择付款账户") : QStringLiteral("请选择收款账户"),
    };
    if (purchase)
        e.lineEditor = [](ui::FlexGrid *grid, QWidget *parent) -> frames::LineDialog * {
            return new frmjxcgl_cghsd_edit(grid, parent);
        };
    else
        e.lineEditor = [](ui::FlexGrid *grid, QWidget *parent) -> frames::LineDialog * {
            return new frmjxcgl_xshsd_edit(grid, parent);
        };
    // Articles have no warehouse: the header names none.
    e.warehouseLabel.clear();
    e.noItems = QStringLiteral("无回收物品信息！");
    return e;
}

frames::DocumentListKind recyclingList(posting::KindId kind, bool purchase)
{
    using C = frames::ListColumn;
    const QString caption = purchase ? QStringLiteral("采购回收管理") : QStringLiteral("销售回收管理");
    listframe::ListFrameConfig list;
    list.formName = purchase ? QStringLiteral("frmjxcgl_cghsgl") : QStringLiteral("frmjxcgl_xshsgl");
    list.caption = caption;
    list.path = QStringLiteral("路径：进销存管理\\") + caption;
    list.addCaption = QStringLiteral("新增回收单(&A)");
    list.modifyCaption = QStringLiteral("修改回收单(&E)");
    list.deleteCaption = QStringLiteral("删除回收单(&D)");
    list.editRight = 26;
    list.searchCaption = purchase ? QStringLiteral("采购回收查询") : QStringLiteral("销售回收查询");
    list.gridCols = 17;
    list.bannerSlot = purchase ? QStringLiteral("cg") : QStringLiteral("xs");
    list.bannerLink = purchase ? &LoginState::AdvertLinkPurchase : &LoginState::AdvertLinkSales;
    list.bannerName = purchase ? QStringLiteral("Imgcg") : QStringLiteral("Imgxs");
    return {
        .posting = kind,
        .list = list,
        .entryName = purchase ? QStringLiteral("frmjxcgl_cghsd") : QStringLiteral("frmjxcgl_xshsd"),
        // A document is listed while its partner, employee and account exist.
        .select = QStringLiteral("SELECT hsb.*, wldwb.dwmc, ygxxb.ygmc, yhzhb.yhmc FROM hsb "
                                 "INNER JOIN wldwb ON hsb.dwid = wldwb.id INNER JOIN ygxxb ON hsb.jbrid = ygxxb.id "
                                 "INNER JOIN yhzhb ON hsb.yhzhid = yhzhb.id WHERE hsb.djlx = %1")
                      .arg(posting::kind(kind).djlx),
        .dateColumn = QStringLiteral("hsb.ywrq"),
        .order = QStringLiteral("ORDER BY hsb.ywrq DESC, hsb.autodjh DESC"),
        .deleteQuestion = QStringLiteral("确认删除该回收记录吗？"),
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

frmjxcgl_cghsd_edit::frmjxcgl_cghsd_edit(ui::FlexGrid *documentGrid, QWidget *parent)
    : ArticleLineEditor(documentGrid, ArticlePrice::Supplier, parent)
{
    setObjectName(QStringLiteral("frmjxcgl_cghsd_edit"));
}

frmjxcgl_xshsd_edit::frmjxcgl_xshsd_edit(ui::FlexGrid *documentGrid, QWidget *parent)
    : ArticleLineEditor(documentGrid, ArticlePrice::Customer, parent)
{
    setObjectName(QStringLiteral("frmjxcgl_xshsd_edit"));
}

frmjxcgl_cghsd::frmjxcgl_cghsd(QWidget *parent)
    : EntryFrame(recyclingEntry(posting::KindId::PurchaseRecycling, true), parent)
{
}

frmjxcgl_xshsd::frmjxcgl_xshsd(QWidget *parent)
    : EntryFrame(recyclingEntry(posting::KindId::SalesRecycling, false), parent)
{
}

frmjxcgl_cghsgl::frmjxcgl_cghsgl(QWidget *parent)
    : DocumentListFrame(recyclingList(posting::KindId::PurchaseRecycling, true), parent), Imgcg(Imgjbxx_in)
{
}

frmjxcgl_xshsgl::frmjxcgl_xshsgl(QWidget *parent)
    : DocumentListFrame(recyclingList(posting::KindId::SalesRecycling, false), parent), Imgxs(Imgjbxx_in)
{
}

} // namespace recycling
