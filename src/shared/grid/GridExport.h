#pragma once
// What a list or report grid shows, written into a file the user names.

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace ui
{
class FlexGrid;
}

namespace glmk
{

enum class ExportResult {
    Cancelled, // the save dialog was left without a name; nothing written
    Workbook,  // an .xlsx workbook was written
    Text,      // the workbook could not be written; tab-separated text was
    Failed     // nothing could be written; the user was told
};

// Every grid row from the header on, with the texts of the shown columns
// (not hidden, width > 0) packed together in grid order.
QList<QStringList> ExportedRows(const ui::FlexGrid &grid);

// Whether a column of that key holds codes, bar codes, phone or account
// numbers: digits that are names, not quantities, and keep every digit.
bool IsCodeColumnKey(const QString &key);

// For every column ExportedRows packs, whether it is written as text.
QList<bool> ExportedTextColumns(const ui::FlexGrid &grid);

// Tab-separated lines, each ended by CR LF, UTF-8 with a byte-order mark
// so spreadsheet programs read the Chinese right. Written atomically.
bool WriteGridText(const QList<QStringList> &rows, const QString &path, QString *error = nullptr);
// Sheet1 of a new workbook from A1 on; the header row and the columns marked
// in `textColumns` as text, other cells as numbers when they read as numbers,
// formatted with the decimals and thousands separator their text shows;
// every cell shrinks to fit.
bool WriteGridWorkbook(const QList<QStringList> &rows, const QString &path, QString *error = nullptr,
                       const QList<bool> &textColumns = {});

// The export button of every list and report window: asks for the file
// (offering the name last chosen from the same window), writes the
// workbook, says "导出成功" and offers to open it only when the file was
// written, and says that it failed otherwise; when the desktop cannot open
// the file, says so.
ExportResult ExportGridToExcel(QWidget *window, ui::FlexGrid *grid);

} // namespace glmk
