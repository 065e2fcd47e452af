#include "platform/core/SystemDate.h"
#include "platform/ui/Desktop.h"
#include "support/TestEnv.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace
{
// The locale variables of the environment, given back as they were.
class LocaleVariables
{
public:
    static constexpr const char *kNames[] = {"LC_ALL",  "LC_TIME",     "LANG",        "LC_CTYPE",      "LC_NUMERIC",
                                             "LC_COLLATE", "LC_MONETARY", "LC_MESSAGES", "LC_MEASUREMENT", "LC_PAPER"};
    LocaleVariables()
    {
        for (const char *name : kNames)
            kept_[name] = qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
    }
    ~LocaleVariables()
    {
        for (const auto &[name, value] : kept_)
            value ? qputenv(name.c_str(), *value) : qunsetenv(name.c_str());
    }
    // Only `set` of them set.
    void set(const std::map<std::string, std::string> &set) const
    {
        for (const char *name : kNames)
            qunsetenv(name);
        for (const auto &[name, value] : set)
            qputenv(name.c_str(), QByteArray::fromStdString(value));
    }
    // "LANG=C LC_ALL=en_US.UTF-8"
    static std::string shown(const std::map<std::string, std::string> &set)
    {
        std::string out;
        for (const auto &[name, value] : set)
            out += (out.empty() ? "" : " ") + name + "=" + value;
        return out;
    }
    static std::optional<QByteArray> value(const char *name)
    {
        return qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
    }

private:
    std::map<std::string, std::optional<QByteArray>> kept_;
};
} // namespace

// Where the computer chose no locale (C, POSIX, C.UTF-8) the short date form
// is the program's Chinese one, not the C locale's "15 Dec 2026"; a locale
// chosen gives its own.
TEST(SystemDate, TheShortFormIsTheChosenLocalesOrTheProgramsOwn)
{
    const struct {
        const char *locale, *text, *form;
    } cases[] = {{"C", "2026/12/15", "yyyy/M/d"},        {"POSIX", "2026/12/15", "yyyy/M/d"},
                 {"C.UTF-8", "2026/12/15", "yyyy/M/d"},  {"zh_CN", "2026/12/15", "yyyy/M/d"},
                 {"zh_CN.UTF-8", "2026/3/5", "yyyy/M/d"}, {"en_US.UTF-8", "12/15/26", "M/d/yy"},
                 {"de_DE", "15.12.26", "dd.MM.yy"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.locale);
        const testenv::SystemLocale locale(c.locale);
        const QDate day = QByteArrayView(c.text) == "2026/3/5" ? QDate(2026, 3, 5) : QDate(2026, 12, 15);
        EXPECT_EQ(jxc::systemdate::shortText(day), QString::fromLatin1(c.text));
        EXPECT_EQ(jxc::systemdate::shortFormat(), QString::fromLatin1(c.form));
    }
}

// Which environments choose a locale for dates, read as Qt reads them:
// LC_ALL before LC_TIME before LANG.
TEST(SystemDate, TheEnvironmentChoosesALocaleUnlessItNamesC)
{
    const LocaleVariables variables;
    const struct {
        std::map<std::string, std::string> set;
        bool chooses;
    } cases[] = {{{}, false},
                 {{{"LANG", "C"}}, false},
                 {{{"LANG", "C.UTF-8"}}, false},
                 {{{"LC_ALL", "C"}, {"LANG", "zh_CN.UTF-8"}}, false},
                 {{{"LC_ALL", "POSIX"}}, false},
                 {{{"LC_ALL", "C.utf8"}, {"LC_TIME", "en_US.UTF-8"}}, false},
                 {{{"LANG", "en_US.UTF-8"}, {"LC_TIME", "C"}}, false},
                 {{{"LANG", "en_US.UTF-8"}}, true},
                 {{{"LANG", "C"}, {"LC_TIME", "zh_CN.UTF-8"}}, true},
                 {{{"LC_ALL", "en_US.UTF-8"}, {"LANG", "C"}}, true}};
    for (const auto &c : cases) {
        variables.set(c.set);
        SCOPED_TRACE(LocaleVariables::shown(c.set));
        EXPECT_EQ(jxc::systemdate::environmentChoosesDates(), c.chooses);
    }
}

// Before the application starts, an environment that chose no locale has
// Qt read the Chinese one for dates (Qt's file dialog; the built program's
// run shows it), also where LC_ALL names C. The environment is then as it
// was given, for the program and what it starts: it kept LC_TIME=zh_CN.UTF-8
// with LC_ALL moved to LANG, which a computer without that locale cannot
// set.
TEST(SystemDate, TheEnvironmentStaysAsGivenWhereTheProgramTakesChineseDates)
{
    const LocaleVariables variables;
    using Set = std::map<std::string, std::string>;
    const Set cases[] = {
        {{"LANG", "C"}},
        {{"LC_ALL", "C"}, {"LANG", "en_US.UTF-8"}, {"LC_NUMERIC", "de_DE.UTF-8"}},
        {{"LC_ALL", "C.UTF-8"}},
        {{"LC_ALL", "POSIX"}, {"LC_TIME", "en_US.UTF-8"}},
        {},
        {{"LC_ALL", "en_US.UTF-8"}},
        {{"LANG", "en_US.UTF-8"}, {"LC_NUMERIC", "C"}},
        {{"LANG", "de_DE.UTF-8"}, {"LC_TIME", "en_US.UTF-8"}},
    };
    for (const Set &given : cases) {
        variables.set(given);
        SCOPED_TRACE(LocaleVariables::shown(given));
        ui::useChineseSystemLocale();
        for (const char *name : LocaleVariables::kNames) {
            const auto expected = given.find(name);
            EXPECT_EQ(LocaleVariables::value(name),
                      expected == given.end() ? std::nullopt : std::optional(QByteArray::fromStdString(expected->second)))
                << name;
        }
    }
}
