#pragma once
// The rules of the main window's start-up and exit as plain functions, so
// they can be checked without a window.

#include <QDate>
#include <QPointF>
#include <QString>

namespace db
{
class Connection;
}

namespace shell
{

// The first settings row of the period data file.
struct SettingsRow {
    bool exists = false;
    qint64 id = 0;
    int qybz = 0;
    int tx = 0;
    // The reminder days as stored: a figure another program (or an earlier
    // version) stored beyond a whole number of days is shown and counted
    // as it stands, never read as another.
    double txts = 0;
    int jews = 0; // amount decimals
    QDate syrq;
};
SettingsRow readSettingsRow();
// The same of the data file of `data`. Throws db::Error.
SettingsRow readSettingsRow(db::Connection &data);

// yhzhb.id of the account named "现金", or 0.
qint32 findCashAccount();

// "业务日期：2009年5月6日"
QString businessDateText(const QDate &date);
QString currentUserText(const QString &user);

// The overdue reminder at start-up: position 43, a settings row, go-live
// done and the reminder switched on.
bool reminderDue(const SettingsRow &row);
// The same but for the operator's right: go-live done and the reminder on.
bool reminderSwitchedOn(const SettingsRow &row);
// The sample-picture window on days of the month divisible by 4 (computer
// clock), the exit page on those divisible by 8.
bool promotionDay(const QDate &today);
bool exitPageDay(const QDate &today);

// Where the navigation screen stands, in twips relative to the main window's
// client area. At start-up: centred in a 1024 x 768 pixel area on a screen
// wider than 1024 pixels. On resizing: by the main window's outer size.
QPointF navigationStartPlacement(double screenWidthTwips, double screenHeightTwips, double twipsPerPixelX,
                                 double twipsPerPixelY);
QPointF navigationResizePlacement(double screenWidthPixels, double outerWidthTwips, double outerHeightTwips);

} // namespace shell
