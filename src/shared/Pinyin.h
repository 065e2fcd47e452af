#pragma once
#include <QString>

namespace glmk {
// The pinyin initials of a name (可口可乐 -> KKKL): first-level GB2312
// characters by the GB2312 order, other Chinese characters by their reading;
// letters, digits and everything else are copied unchanged.
QString PinyinInitials(const QString &text);
// The initial of a character outside the first level, or the character itself.
QString PinyinInitialRare(const QString &character);
} // namespace glmk
