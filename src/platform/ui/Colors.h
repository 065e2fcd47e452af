#pragma once
// Old-style colour values (&H00BBGGRR, or &H80000000 + n for system colour n)
// and twips (15 to a pixel) mapped once for the whole program.
#include <QColor>

class QFont;

namespace ui {
QColor fromVbColor(quint32 value);
constexpr int kTwipsPerPixel = 15;
inline int twipsToPixels(double twips) { return int(twips / kTwipsPerPixel + 0.5); }
// The short name layouts use.
inline int px(int twips) { return twipsToPixels(twips); }
inline int pixelsToTwips(int px) { return px * kTwipsPerPixel; }

// Column widths (the shipped layouts, and those set in code) are twips for
// the original's screen font, 9-point 宋体, in which an ASCII character is
// half as wide as a 12-pixel Chinese one. A column holds in our font what it
// held there when its width is multiplied by the largest ratio of our
// font's width of a reference text (a document number, a date, an amount, a
// Chinese name) to the original's. `twipsPerUnit` turns the font's measures
// into twips: 15 for a screen font in pixels, 1 for a font sized in twips.
// Window geometry keeps the plain 15 twips a pixel.
double columnScale(const QFont &font, double twipsPerUnit = kTwipsPerPixel);
inline int columnTwipsToPixels(double twips, double scale) { return int(twips * scale / kTwipsPerPixel + 0.5); }
} // namespace ui
