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
    // Articles have no warehouse: the header names none. The lines keep
    // their shipped layout here (no 表格设置), and the money boxes start
    // empty.
    e.warehouseLabel.clear();
    // The sales window spaces its remark label as it does its customer's.
    e.remarkLabel = purchase ? QStringLiteral("备 注：") : QStringLiteral("备  注：");
    e.gridSettings = false;
    // The customer taken from the list or opened with a stored document is
    // looked up as if typed, so the hidden list holds the customers matching
    // the whole name; the picker button skips the look-up of the next change,
    // whether or not a customer was picked.
    if (!purchase) {
        e.partnerChoiceLooksUp = true;
        e.storedPartnerLooksUp = true;
        e.partnerPickerSkipsNextChange = true;
    }
    e.noItems = QStringLiteral("无回收物品信息！");
    e.resizeRules = true;
    return e;
}

frames::DocumentListKind recyclingList(posting::KindId kind, bool purchase)
{
    frames::DocumentListKind k = frames::goodsDocumentList(
        kind, {.formName = purchase ? QStringLiteral("frmjxcgl_cghsgl") : QStringLiteral("frmjxcgl_xshsgl"),
               .caption = purchase ? QStringLiteral("采购回收管理") : QStringLiteral("销售回收管理"),
               .noun = QStringLiteral("回收单"),
               .searchCaption = purchase ? QStringLiteral("采购回收查询") : QStringLiteral("销售回收查询"),
               .entryName = purchase ? QStringLiteral("frmjxcgl_cghsd") : QStringLiteral("frmjxcgl_xshsd"),
               .deleteQuestion = QStringLiteral("确认删除该回收记录吗？"),
               .editRight = 26,
               .bannerSlot = purchase ? QStringLiteral("cg") : QStringLiteral("xs"),
               .bannerName = purchase ? QStringLiteral("Imgcg") : QStringLiteral("Imgxs"),
               .bannerLink = purchase ? &LoginState::AdvertLinkPurchase : &LoginState::AdvertLinkSales,
               .dateFormat = purchase ? frames::ListColumn::Date : frames::ListColumn::ShortDate});
    k.list.gridCols = 17;
    // No warehouse, and no rebate payment beside the amount paid. A document
    // is listed while its partner, employee and account exist.
    k.select = QStringLiteral("SELECT hsb.*, wldwb.dwmc, ygxxb.ygmc, yhzhb.yhmc FROM hsb "
                              "INNER JOIN wldwb ON hsb.dwid = wldwb.id INNER JOIN ygxxb ON hsb.jbrid = ygxxb.id "
                              "INNER JOIN yhzhb ON hsb.yhzhid = yhzhb.id WHERE hsb.djlx = %1")
                   .arg(posting::kind(kind).djlx);
    std::erase_if(k.columns, [](const frames::ListColumn &c) { return c.key == QLatin1String("fkje"); });
    return k;
}
} // namespace

frmjxcgl_cghsd_edit::frmjxcgl_cghsd_edit(ui::FlexGrid *documentGrid, QWidget *parent)
    : ArticleLineEditor(documentGrid, ArticlePrice::Supplier, parent)
{
    setObjectName(QStringLiteral("frmjxcgl_cghsd_edit"));
}

frmjxcgl_xshsd_edit::frmjxcgl_xshsd_edit(ui::FlexGrid *documentGrid, QWidget *parent)
    : ArticleLineEditor(documentGrid, ArticleLineRules{.price = ArticlePrice::Customer, .pickerAfterName = true},
                        parent)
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
