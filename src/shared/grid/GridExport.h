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
    Failed     // nothing could be written (an existing file is as it was);
               // the user was told why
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

// A grid cell the workbook could not take: its grid row and exported
// column, and where it would have stood.
struct LeftOutCell {
    int row;
    int column;
    int sheet; // from 0
    int sheetRow;
};

// What a workbook written of a grid holds beyond its rows, and why one was
// not written.
struct WorkbookWritten {
    int sheets = 0;
    QList<LeftOutCell> leftOut;
    // The system's error number of a failed write (ENOSPC: the disk is
    // full), 0 when not known, and the file or folder it failed on.
    int errorNumber = 0;
    QString errorPath;
};

// The workbook is written row by row as it is read from the grid, keeping
// none, and leaves nothing behind (an existing file as it was) when it
// fails or is stopped.
//
// Sheet1 of a new workbook from A1 on: the header row and the columns
// ExportedTextColumns marks as text; other cells as numbers where the grid
// keeps a figure (formatted with the decimals and thousands separator their
// text shows), as dates where it keeps a day its text shows, as their text
// otherwise; every cell shrinks to fit. Cells the grid shows merged are written
// each with its own value, and no merge is written. Rows past a sheet's
// last go on in further sheets, each beginning with the header row; a text
// longer than a cell holds is left out and the rest written. `packing` runs
// before the last step, which packs the written rows into the file.
Written WriteGridWorkbook(const ui::FlexGrid &grid, const QString &path, const RowsWritten &rowsWritten = {},
                          QString *error = nullptr, const std::function<void()> &packing = {},
                          WorkbookWritten *written = nullptr);

// The export button of every list and report window: asks for the file
// (offering the name last chosen from the same window), writes the
// workbook behind a notice of the rows done with a 取消 button, says
// "导出成功" and offers to open it only when the workbook was written (and
// then how many sheets it took when more than one, and which cells it
// left out), that it was cancelled after a 取消, and that it failed
// otherwise, why and what to do; when the desktop cannot open the file,
// says so. Nothing but a whole workbook is ever written under the name.
ExportResult ExportGridToExcel(QWidget *window, ui::FlexGrid *grid);

} // namespace glmk
