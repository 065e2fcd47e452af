#pragma once
// A number box and a number cell keep their figure as their value and show
// it formatted: a figure the window gives shows rounded to the decimals set
// now, which may be fewer than it was stored with (the decimals were lowered
// in the settings), and the box or cell still holds the figure itself. What
// the user types becomes the value as it reads, rounded to a number box's
// decimals, even where it reads as the text shown before (typing "1" over a
// 0.5049 shown "1" enters 1); the figure is given again only by the window
// showing one (ShowFigure and the like). The text is read as a number
// here alone, in the input layer, never by a window. So a window reads a
// number from a box or a cell only through Figure / CellFigure, an unchanged
// save stores what it held, and a figure copied, summed or reckoned from a
// box or a cell is the figure, not its rounded text.
//
// A text a window writes into a number box itself (setText) is a figure at
// the decimals it shows; a window that holds a finer figure shows it here.

#include <QDate>
#include <QString>
#include <optional>

class QLineEdit;

namespace ui {
class FlexGrid;
}

namespace glmk {

// Shows `shown` in the box and keeps `figure` as its value.
void ShowFigure(QLineEdit *box, double figure, const QString &shown);
// Shows the figure in a box that keeps its number as typed (FilterNumbers),
// written as one would type it: no thousands separators, no exponent, no
// more decimals than the figure has (30, -2, 12.5, 3000000000).
void ShowFigureAsTyped(QLineEdit *box, double figure);
// The same in the amount or quantity format of the login.
void ShowAmount(QLineEdit *box, double figure);
void ShowQuantity(QLineEdit *box, double figure);
// The box's figure: the one it was given while it still shows it and the
// user has not typed into it since, else what the user typed as it reads (0
// for a text that is no number, "" included).
double Figure(const QLineEdit *box);
// The same, none for a text that is no number ("" and a lone "-" or "."
// are none).
std::optional<double> FigureIfAny(const QLineEdit *box);
// Whether the box still shows the figure it was given, untyped into.
bool ShowsGivenFigure(const QLineEdit *box);

// A grid's number cell: its cell data keeps the figure, the grid shows it.
void ShowCellFigure(ui::FlexGrid *grid, int row, const QString &key, double figure, const QString &shown);
void ShowCellAmount(ui::FlexGrid *grid, int row, const QString &key, double figure);
void ShowCellQuantity(ui::FlexGrid *grid, int row, const QString &key, double figure);
// The figure a cell keeps while it shows it: the one given with
// ShowCellFigure, or the one the grid's fill keeps (ui::CellSource::figure);
// none for a cell typed into or written over since, or that keeps none.
// What a printout or an export takes for a number cell, never its text.
std::optional<double> KeptCellFigure(const ui::FlexGrid *grid, int row, int col);
// A grid's date cell: its cell data keeps the day (by which the grid sorts
// it), the grid shows `shown`.
void ShowCellDate(ui::FlexGrid *grid, int row, const QString &key, const QDate &day, const QString &shown);
// The day a cell keeps that shows a date: the QDate that is its data (the
// day a list sorts it by), else the one its row's source keeps
// (ui::CellSource::date); none for a cell that keeps none. Whether the cell
// still shows that day is for the reader to tell from its text: what an
// export takes for a date cell, never a date read from the text.
std::optional<QDate> KeptCellDate(const ui::FlexGrid *grid, int row, int col);
// The cell's figure, as Figure for a box; 0 without such a column.
double CellFigure(const ui::FlexGrid *grid, int row, const QString &key);
std::optional<double> CellFigureIfAny(const ui::FlexGrid *grid, int row, const QString &key);
// The same by the cell's column.
std::optional<double> CellFigureAt(const ui::FlexGrid *grid, int row, int col);
bool CellShowsGivenFigure(const ui::FlexGrid *grid, int row, const QString &key);
// The exact sum of the column's figures over the lines (row 1 on), at the
// amount decimals of the login or finer where a figure has more.
double SumCellFigures(const ui::FlexGrid *grid, const QString &key);

// The earlier names, with the same meaning.
inline void ShowStoredFigure(QLineEdit *box, double figure, const QString &shown)
{
    ShowFigure(box, figure, shown);
}
inline void ShowStoredAmount(QLineEdit *box, double figure)
{
    ShowAmount(box, figure);
}
inline bool ShowsStoredFigure(const QLineEdit *box)
{
    return ShowsGivenFigure(box);
}
inline double StoredFigure(const QLineEdit *box)
{
    return Figure(box);
}
inline void ShowStoredFigure(ui::FlexGrid *grid, int row, const QString &key, double figure, const QString &shown)
{
    ShowCellFigure(grid, row, key, figure, shown);
}
inline double StoredFigure(const ui::FlexGrid *grid, int row, const QString &key)
{
    return CellFigure(grid, row, key);
}

} // namespace glmk
