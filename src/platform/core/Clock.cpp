#include "platform/core/Clock.h"

namespace jxc::clock {
namespace {
QDateTime &fixed()
{
    static QDateTime value;
    return value;
}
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
} // namespace jxc::clock
