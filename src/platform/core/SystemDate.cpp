#include "platform/core/SystemDate.h"

#include <optional>

namespace jxc::systemdate {
namespace {
std::optional<QLocale> &overridden()
{
    static std::optional<QLocale> locale;
    return locale;
}

// The C locale writes "15 Dec 2026": no one's form, the program's own
// stands in for it.
QLocale chosen(const QLocale &locale)
{
    return locale.language() == QLocale::C ? programLocale() : locale;
}

// The name of the locale the environment gives dates, as Qt reads it.
QByteArray datesName()
{
    QByteArray name = qgetenv("LC_ALL");
    if (name.isEmpty())
        name = qgetenv("LC_TIME");
    if (name.isEmpty())
        name = qgetenv("LANG");
    return name;
}

// Qt reads the environment once, as the application starts; so does this.
// The locale of the dates alone, as Qt writes the system's dates in it: the
// system locale's digits are LC_NUMERIC's, which are not the dates' where
// the two differ (English dates beside Arabic-Indic numbers).
const QLocale &systemLocale()
{
    static const QLocale locale =
        environmentChoosesDates() ? QLocale(QString::fromLatin1(datesName())) : programLocale();
    return locale;
}
} // namespace

QLocale programLocale()
{
    return QLocale(QLocale::Chinese, QLocale::China);
}

bool environmentChoosesDates()
{
    const QByteArray name = datesName();
    // The locale Qt makes of the name for its dates: "POSIX", "C.UTF-8" and
    // a name it does not know are C to it.
    return !name.isEmpty() && QLocale(QString::fromLatin1(name)).language() != QLocale::C;
}

QLocale locale()
{
    return overridden() ? chosen(*overridden()) : systemLocale();
}

QString shortText(const QDate &date)
{
    return locale().toString(date, QLocale::ShortFormat);
}

QString shortFormat()
{
    return locale().dateFormat(QLocale::ShortFormat);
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
