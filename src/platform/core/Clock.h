#pragma once
// The program's one reading of the computer clock. Tests set a fixed time.
#include <QDate>
#include <QDateTime>

namespace jxc::clock {
QDateTime now();
QDate today();
// Fixes the clock at `when` (tests); an invalid value returns to the real clock.
void setNow(const QDateTime &when);
// Milliseconds on a clock that only runs forward, whatever the computer's
// time does: how long something has taken.
qint64 steadyMs();
// Stops that clock at `ms` (tests: they move it on themselves); a negative
// value lets it run again.
void setSteadyMs(qint64 ms);
} // namespace jxc::clock
