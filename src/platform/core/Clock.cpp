/*
 * Gives the wall-clock time and a forward-only millisecond count, each of which can be held at a
 * set value.
 */
#include "platform/core/Clock.h"

#include <QElapsedTimer>

namespace jxc::clock {
namespace {
QDateTime &fixed()
{
    static QDateTime value;
    return value;
}

// -1 means the clock runs; 0 is already a held value.
qint64 fixedSteady = -1;
} // namespace

QDateTime now()
{
    return fixed().isValid() ? fixed() : QDateTime::currentDateTime();
}

QDate today()
{
    return now().date();
}

void setNow(const QDateTime &when)
{
    fixed() = when;
}

qint64 steadyMs()
{
    // Starts at the first call, so only the difference between two readings has a meaning.
    static const QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return fixedSteady >= 0 ? fixedSteady : started.elapsed();
}

void setSteadyMs(qint64 ms)
{
    fixedSteady = ms < 0 ? -1 : ms;
}
} // namespace jxc::clock
