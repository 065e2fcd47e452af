#pragma once
// The common look of every grid and its column layout from GridSet: one
// row per window, grid and column key with position (Cols), caption,
// width in twips, alignment, visibility and print flag.

#include <QString>
#include <QVariant>

namespace ui
{
class FlexGrid;
}

namespace glmk
{

// The accent of alternate rows and other pale-green touches of the grids.
inline constexpr unsigned kGridAccentRgb = 0xE6F0E6; // RGB(230, 240, 230)

// cols columns, rows rows (the header row counts), one fixed header row and
// one fixed first column, read-only, header click sorts; the common look.
void InitGrid(ui::FlexGrid *grid, int rows, int cols);

// Whether the user may move a grid's columns. A grid whose order is fixed
// keeps its shipped positions (cols_sys) whatever position a row stores.
enum class ColumnOrder { Movable, Fixed };

// Lays the grid out from the GridSet rows of formName and gridName (letter
// case ignored), in ascending Cols: caption, key, alignment, width, hidden
// state and print flag (header cell data) of each column. Columns that no
// row names keep their settings. Returns false when the layout could not be
// read or a row is unusable (Cols outside the grid, no caption or key, no
// width on a shown column); the rows before it stay applied.
bool ApplyGridSet(const QString &formName, ui::FlexGrid *grid, const QString &gridName,
                  ColumnOrder order = ColumnOrder::Movable);

// A GridSet width equal to its Width_Sys is the shipped width: layout twips
// made for the original's font, drawn as wide as our font needs. Any other
// width was stored by a user through the grid settings while looking at our
// screen, and is drawn as stored, 15 twips a pixel; so a layout a user
// stored keeps its look and is never scaled a second time.
bool isStoredWidth(qint64 width, const QVariant &shipped);
// The shipped width as the settings dialog shows it: the on-screen twips of
// a grid whose font has this width scale (ui::columnScale).
int shippedWidthOnScreen(int shipped, double scale);
// What the settings dialog writes for a typed on-screen width: the shipped
// width itself when the typed one is how it shows, the typed width otherwise.
int storedWidthFor(int typed, const QVariant &shipped, double scale);

// Row numbers 1, 2, 3... in column 0 of the data rows.
void NumberGridRows(ui::FlexGrid *grid);

// Flags for merging every column whose caption equals the caption of the
// layout row with key colsSign (compared exactly). No row: nothing.
// Returns false when the layout could not be read.
bool MergeGridColumn(const QString &formName, ui::FlexGrid *grid, const QString &gridName, const QString &colsSign);

// GridSet.Alignment 0/1/2 and the texts the settings dialog shows for them.
QString AlignmentText(int alignment);       // "" for any other value
int AlignmentFromText(const QString &text); // -1 for any other text

} // namespace glmk
