#pragma once
// Old-style colour values (&H00BBGGRR, or &H80000000 + n for system colour n)
// and twips (15 to a pixel) mapped once for the whole program.
#include <QColor>

namespace ui {
QColor fromVbColor(quint32 value);
constexpr int kTwipsPerPixel = 15;
inline int twipsToPixels(double twips) { return int(twips / kTwipsPerPixel + 0.5); }
// The short name layouts use.
inline int px(int twips) { return twipsToPixels(twips); }
inline int pixelsToTwips(int px) { return px * kTwipsPerPixel; }
} // namespace ui
