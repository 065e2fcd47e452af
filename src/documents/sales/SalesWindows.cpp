/*
 * Builds the starting texts that the customer-side sales windows share, for entry windows and for
 * lists. Both functions return a fresh value, so a caller can change its own copy, as the return
 * list does with its delete question, without affecting the others.
 */
#include "documents/sales/SalesWindows.h"

#include "shared/LoginState.h"

namespace sales
{

frames::EntryKind customerEntry(posting::KindId kind, const QString &formName, const QString &title)
{
    // Fields not assigned here keep the EntryKind defaults until the calling kind sets them, such
    // as its line editor.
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

frames::GoodsListTexts salesListTexts(const QString &formName, const QString &caption, const QString &what,
                                      const QString &entryName, int gridCols)
{
    // Every sales list opens through position 23 and edits through 24.
    return {.formName = formName,
            .caption = caption,
            .noun = what,
            .searchCaption = QStringLiteral("销售查询"),
            .entryName = entryName,
            .deleteQuestion = QStringLiteral("确认删除该销售记录吗？"),
            .editRight = 24,
            .bannerSlot = QStringLiteral("xs"),
            .bannerName = QStringLiteral("Imgxs"),
            .bannerLink = &LoginState::AdvertLinkSales,
            .gridCols = gridCols};
}

} // namespace sales
