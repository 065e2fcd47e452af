#pragma once
// Dates as the computer's own settings write them (its short date form),
// for the texts of lists, reports and printouts. Storage and queries keep
// ISO dates. Where the computer chose no locale for its dates (C or POSIX,
// as scripts, containers and service managers set LC_ALL or LANG), the
// system's short date form is the program's own Chinese one. Tests set the
// system's locale.
#include <QByteArray>
#include <QDate>
#include <QLocale>
#include <QString>

namespace jxc::systemdate {
// The locale the program speaks, and writes dates in where the computer
// chose none: Chinese (China).
QLocale programLocale();
// Whether the environment names a locale for dates, as Qt reads it: LC_ALL,
// else LC_TIME, else LANG, one other than C or POSIX ("C.UTF-8" included;
// a name Qt does not know is as C to it).
bool environmentChoosesDates();
// The locale whose short date form shortText writes (its month and day
// names too).
QLocale locale();
// The date in the system's short date form: "2024/3/5" under zh_CN, or
// where no locale was chosen.
QString shortText(const QDate &date);
// The form shortText writes, as a QLocale date format ("yyyy/M/d").
QString shortFormat();
// Takes `locale` as the system's (tests) until resetLocale(); the C locale
// stands for a computer that chose none.
void setLocale(const QLocale &locale);
void resetLocale();
} // namespace jxc::systemdate
