#pragma once
// A range of days over a stored date or date-time text is compared as
// `d >= first AND d < end` with the end below, so every time of the last
// day counts and the date index still serves the comparison.

#include <QDate>
#include <QString>

namespace glmk {

// The text every date and date-time of `last` sorts below, and every later
// day above: the next day's ISO date. After 9999-12-31, the last day a date
// box takes, there is no next ISO date (SQLite's date() gives NULL, Qt a
// five-digit year): the end is a text above every time of that day instead.
QString DayRangeEnd(const QDate &last);

} // namespace glmk
