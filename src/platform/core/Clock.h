#pragma once
// The program's one reading of the computer clock. Tests set a fixed time.
#include <QDate>
#include <QDateTime>

namespace jxc::clock {
QDateTime now();
QDate today();
// Fixes the clock at `when` (tests); an invalid value returns to the real clock.
void setNow(const QDateTime &when);
} // namespace jxc::clock
