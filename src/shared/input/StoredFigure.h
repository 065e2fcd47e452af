#pragma once
// A stored figure shows rounded to the decimals set now, which may be fewer
// than it was entered with (the decimals were lowered in the settings). The
// box or cell keeps the stored figure beside the text it shows, and a save
// takes the figure again while that text stands, so a document saved as
// shown stores what it held and an unchanged save moves no stock or money.

#include <QString>

class QLineEdit;

namespace ui {
class FlexGrid;
}

namespace glmk {

// Shows `shown` in the box and keeps `figure` beside it.
void ShowStoredFigure(QLineEdit *box, double figure, const QString &shown);
// The same at the amount decimals of the login.
void ShowStoredAmount(QLineEdit *box, double figure);
// Whether the box still shows its stored figure as it was shown.
bool ShowsStoredFigure(const QLineEdit *box);
// The box's figure: the stored one while it still shows what it was shown
// with, else the number its text reads as (0 for a text that is none).
double StoredFigure(const QLineEdit *box);

// The same for a grid's cell (its cell data keeps the figure); without such
// a column nothing is kept.
void ShowStoredFigure(ui::FlexGrid *grid, int row, const QString &key, double figure, const QString &shown);
double StoredFigure(const ui::FlexGrid *grid, int row, const QString &key);

} // namespace glmk
