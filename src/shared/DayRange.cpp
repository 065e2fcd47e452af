#include "shared/DayRange.h"

namespace glmk {

QString DayRangeEnd(const QDate &last)
{
    if (!last.isValid())
        return {};
    const QDate next = last.addDays(1);
    if (next.year() <= 9999)
        return next.toString(Qt::ISODate);
    // '~' sorts above the blank or 'T' that starts a time.
    return last.toString(Qt::ISODate) + QLatin1Char('~');
}

} // namespace glmk
