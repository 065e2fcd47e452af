#pragma once
// The font names the layouts were written with (宋体, 隶书, 楷体_GB2312...)
// mapped once to the CJK fonts installed here.

#include <QFont>
#include <QString>

namespace report
{

// The installed family that stands for `name`: a known Windows font name maps
// to its stand-in (a Ming face for the Song styles, a Kai face for the brush
// styles, a Hei face for the sans styles), an installed family is kept, and
// anything else takes the Hei face. Faces whose characters read back from a
// PDF as themselves come first; the Noto CJK faces, which share glyphs between
// ideographs and Kangxi radicals, only stand in when those are missing.
QString mapFontFamily(const QString &name);

// A font of `points` drawn in a coordinate system of twips: its pixel size is
// points × 20, so it scales with the painter like every other measure.
QFont twipsFont(const QString &name, int points, bool bold);

// How wide `text` is drawn in that font, in twips: what a layout places a
// text by (digits are about half as wide as Chinese characters).
double twipsTextWidth(const QString &text, const QString &name, int points, bool bold);

} // namespace report
