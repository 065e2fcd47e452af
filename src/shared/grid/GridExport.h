#pragma once
// What a list or report grid shows, written into a file the user names.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace ui
{
class FlexGrid;
}

namespace glmk
{

enum class ExportResult {
    Cancelled, // the save dialog was left without a name, or 取消 stopped the
               // writing; nothing written
    Workbook,  // an .xlsx workbook was written
    Text,      // the workbook could not be written; tab-separated text was
    Failed     // nothing could be written; the user was told
};

// How writing a grid into a file ended.
enum class Written { Done, Cancelled, Failed };

// Asked after each row written, with the rows written so far; false stops
// the writing.
using RowsWritten = std::function<bool(qint64 rows)>;

// The texts written of grid row `row` (0: the header row): those of the
// shown columns (not hidden, width > 0) packed together in grid order.
QStringList ExportedRow(const ui::FlexGrid &grid, int row);
// Every grid row from the header on, as ExportedRow gives it.
QList<QStringList> ExportedRows(const ui::FlexGrid &grid);

// Whether a column of that key holds codes, bar codes, phone or account
// numbers: digits that are names, not quantities, and keep every digit.
bool IsCodeColumnKey(const QString &key);

// For every column ExportedRow packs, whether it is written as text.
QList<bool> ExportedTextColumns(const ui::FlexGrid &grid);

// The two forms below write each row as they read it from the grid,
// keeping none, and leave nothing behind (an existing file as it was) when
// they fail or are stopped.

// Tab-separated lines of ExportedRow's texts, each ended by CR LF, UTF-8
// with a byte-order mark so spreadsheet programs read the Chinese right.
Written WriteGridText(const ui::FlexGrid &grid, const QString &path, const RowsWritten &rowsWritten = {},
                     QString *error = nullptr);
// Sheet1 of a new workbook from A1 on: the header row and the columns
// ExportedTextColumns marks as text, other cells as numbers when they read
// as numbers, formatted with the decimals and thousands separator their text
// shows; every cell shrinks to fit. Cells the grid shows merged are written
// each with its own value, and no merge is written. `packing` runs before the last
// step, which packs the written rows into the file. `errorNumber` gets the
// system's error number of a failed write (ENOSPC: the disk is full), 0
// when not known.
Written WriteGridWorkbook(const ui::FlexGrid &grid, const QString &path, const RowsWritten &rowsWritten = {},
                          QString *error = nullptr, const std::function<void()> &packing = {},
                          int *errorNumber = nullptr);

// The export button of every list and report window: asks for the file
// (offering the name last chosen from the same window), writes the
// workbook behind a notice of the rows done with a 取消 button, says
// "导出成功" and offers to open it only when the workbook was written, that
// it was cancelled after a 取消, and that it failed otherwise; when the
// desktop cannot open the file, says so. Where the workbook cannot be
// written and the text form is, nothing is said.
ExportResult ExportGridToExcel(QWidget *window, ui::FlexGrid *grid);

} // namespace glmk
