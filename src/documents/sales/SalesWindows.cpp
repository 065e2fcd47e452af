#include "documents/sales/SalesWindows.h"

#include "shared/LoginState.h"

namespace sales
{

frames::EntryKind customerEntry(posting::KindId kind, const QString &formName, const QString &title)
{
    frames::EntryKind e;
    e.posting = kind;
    e.formName = formName;
    e.title = title;
    e.partnerLabel = QStringLiteral("客  户：");
    e.dateLabel = QStringLiteral("销售日期：");
    e.accountLabel = QStringLiteral("收款账户：");
    e.noPartner = QStringLiteral("请选择客户！");
    e.wrongPartner = QStringLiteral("无该客户，请重新选择客户！");
    e.noAccount = QStringLiteral("请选择收款账户");
    return e;
}

frames::DocumentListKind salesList(posting::KindId kind, const QString &formName, const QString &caption,
                                   const QString &what, const QString &condition, const QString &entryName,
                                   int gridCols)
{
    using C = frames::ListColumn;
    listframe::ListFrameConfig list;
    list.formName = formName;
    list.caption = caption;
    list.path = QStringLiteral("路径：进销存管理\\") + caption;
    list.addCaption = QStringLiteral("新增%1(&A)").arg(what);
    list.modifyCaption = QStringLiteral("修改%1(&E)").arg(what);
    list.deleteCaption = QStringLiteral("删除%1(&D)").arg(what);
    // Every sales list opens through position 23 and edits through 24.
    list.editRight = 24;
    list.searchCaption = QStringLiteral("销售查询");
    list.gridCols = gridCols;
    list.bannerSlot = QStringLiteral("xs");
    list.bannerLink = &LoginState::AdvertLinkSales;
    list.bannerName = QStringLiteral("Imgxs");
    return {
        .posting = kind,
        .list = list,
        .entryName = entryName,
        .select = QStringLiteral("SELECT xsb.*, wldwb.dwmc, ygxxb.ygmc, ckglb.ckmc, yhzhb.yhmc FROM xsb "
                                 "INNER JOIN wldwb ON xsb.dwid = wldwb.id INNER JOIN ygxxb ON xsb.jbrid = ygxxb.id "
                                 "INNER JOIN ckglb ON xsb.ckid = ckglb.id INNER JOIN yhzhb ON xsb.yhzhid = yhzhb.id "
                                 "WHERE ") +
                  condition,
        .dateColumn = QStringLiteral("xsb.ywrq"),
        .order = QStringLiteral("ORDER BY xsb.ywrq DESC, xsb.autodjh DESC"),
        .deleteQuestion = QStringLiteral("确认删除该销售记录吗？"),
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

} // namespace sales
