#pragma once
// A number in a text the program did not write: what the user typed, read by
// the input layer alone (shared/input), a workbook cell an import reads, a
// setting typed into the settings, what a test reads off the screen as a
// user does. A window never reads a box's or a grid cell's text with it: it
// reads the figure the box or cell keeps (glmk::Figure, glmk::CellFigure),
// so no window parses its own text back.

#include <QString>

namespace fmt {
// Lenient reading: blanks and thousands separators are ignored; an empty
// text reads as 0. ok is false for text that is not a number.
double numberInOutsideText(const QString &text, bool *ok = nullptr);
} // namespace fmt
