/*
 * Reads the settings row and the cash account from the database and decides from plain values what
 * start-up shows and where. The settings row is read once into a struct, which the reminder rules
 * then take as their argument; the date and placement rules work on their arguments alone.
 */
#include "shell/StartUp.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"

namespace shell
{

namespace
{
const QString kSettingsRow = QStringLiteral("SELECT * FROM xtglb ORDER BY id LIMIT 1");

SettingsRow settingsRowOf(const db::Recordset &rs)
{
    SettingsRow row;
    // With no row the defaults stay and exists is false, which keeps the reminder off.
    if (rs.eof())
        return row;
    row.exists = true;
    row.id = rs.integer(QStringLiteral("id"));
    row.qybz = int(rs.integer(QStringLiteral("qybz")));
    row.tx = int(rs.integer(QStringLiteral("tx")));
    row.txts = rs.number(QStringLiteral("txts"));
    row.jews = int(rs.integer(QStringLiteral("jews")));
    // Only the first ten characters are parsed, so "2009-05-06 00:00:00" gives 6 May 2009. Text
    // that is no ISO date gives an invalid QDate.
    row.syrq = QDate::fromString(rs.text(QStringLiteral("syrq")).left(10), Qt::ISODate);
    return row;
}
} // namespace

// A failed query gives the same result as an empty table.
SettingsRow readSettingsRow()
{
    auto r = glmk::ExecSql(kSettingsRow);
    return r.ok() ? settingsRowOf(r.rs()) : SettingsRow{};
}

SettingsRow readSettingsRow(db::Connection &data)
{
    return settingsRowOf(data.query(kSettingsRow));
}

qint32 findCashAccount()
{
    auto r = glmk::ExecSql(QStringLiteral("SELECT id FROM yhzhb WHERE yhmc=? ORDER BY id"), {QStringLiteral("现金")});
    if (!r.ok() || r.rs().eof())
        return 0;
    return qint32(r.rs().integer(QStringLiteral("id")));
}

QString businessDateText(const QDate &d)
{
    return QStringLiteral("业务日期：%1年%2月%3日").arg(d.year()).arg(d.month()).arg(d.day());
}

QString currentUserText(const QString &user)
{
    return QStringLiteral("当前用户：") + user.trimmed();
}

bool reminderSwitchedOn(const SettingsRow &row)
{
    return row.exists && row.qybz != 0 && row.tx != 0;
}

bool reminderDue(const SettingsRow &row)
{
    return loginState().hasRight(43) && reminderSwitchedOn(row);
}

bool promotionDay(const QDate &today)
{
    return today.day() % 4 == 0;
}

// Days 8, 16 and 24 satisfy promotionDay as well.
bool exitPageDay(const QDate &today)
{
    return today.day() % 8 == 0;
}

QPointF navigationStartPlacement(double screenWidthTwips, double screenHeightTwips, double tppX, double tppY)
{
    const double widthPx = screenWidthTwips / tppX;
    const double heightPx = screenHeightTwips / tppY;
    if (widthPx <= 1024)
        return {0, 0};
    // At 15 twips per pixel, a 1920 x 1080 screen gives (6720, 2340).
    return {(widthPx - 1024) * tppX / 2, (heightPx - 768) * tppY / 2};
}

QPointF navigationResizePlacement(double screenWidthPixels, double outerWidthTwips, double outerHeightTwips)
{
    if (screenWidthPixels <= 1024)
        return {0, 0};
    // Both sizes must exceed their limits, else the screen goes to the corner. An outer size of
    // 28800 x 16200 gives (6570, 2532.5).
    if (outerWidthTwips > 15330 && outerHeightTwips > 10640)
        return {(outerWidthTwips - 15360) / 2 - 150, (outerHeightTwips - 10035) / 2 - 550};
    return {0, 0};
}

} // namespace shell
