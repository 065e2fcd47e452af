#include "platform/core/SystemDate.h"

#include <optional>

namespace jxc::systemdate {
namespace {
std::optional<QLocale> &overridden()
{
    static std::optional<QLocale> locale;
    return locale;
}
} // namespace

QString shortText(const QDate &date)
{
    return overridden().value_or(QLocale::system()).toString(date, QLocale::ShortFormat);
}

QString shortFormat()
{
    return overridden().value_or(QLocale::system()).dateFormat(QLocale::ShortFormat);
}

void setLocale(const QLocale &locale)
{
    overridden() = locale;
}

void resetLocale()
{
    overridden().reset();
}
} // namespace jxc::systemdate
