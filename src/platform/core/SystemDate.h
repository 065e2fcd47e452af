#pragma once
// Dates as the computer's own settings write them (its short date form),
// for the texts of printouts. Storage and queries keep ISO dates. Tests set
// the system's locale.
#include <QDate>
#include <QLocale>
#include <QString>

namespace jxc::systemdate {
// The date in the system's short date form: "2024/3/5" under zh_CN.
QString shortText(const QDate &date);
// The form shortText writes, as a QLocale date format ("yyyy/M/d").
QString shortFormat();
// Takes `locale` as the system's (tests) until resetLocale().
void setLocale(const QLocale &locale);
void resetLocale();
} // namespace jxc::systemdate
