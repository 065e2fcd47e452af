#pragma once
// A fresh program folder with newly created databases for each test, the
// dialog hooks installed and the clock fixed.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>

namespace db {
class Connection;
}

namespace testenv {

class DataFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Logs in as `user` on `date` with the live data file (without the login
    // window): fills the login state as the login does.
    void loginAs(const QString &user = QStringLiteral("system"), const QDate &date = QDate(2009, 3, 5));
    QString folder() const;

    std::unique_ptr<QTemporaryDir> dir_;
};

// The computer's own locale taken as `name` ("zh_CN") for the dates it
// writes in lists, reports, printouts and exports, from construction to
// destruction; "C" (or "POSIX") is a computer that chose none.
class SystemLocale {
public:
    explicit SystemLocale(const char *name);
    ~SystemLocale();
    SystemLocale(const SystemLocale &) = delete;
    SystemLocale &operator=(const SystemLocale &) = delete;
};

// Deletes every top-level window a test left open, with pending deletions.
void closeTopLevelWindows();

// Runs a statement on the live data file and returns the first value.
QVariant scalar(const QString &sql, const QVariantList &params = {});
int exec(const QString &sql, const QVariantList &params = {});
// Every row of the live data file's `tables`, one line a row sorted, each
// column as name=value but those named in `leftOut`, a number as the double
// it is: what a save could move, to compare before and after.
std::string storedRows(std::initializer_list<const char *> tables, const QStringList &leftOut);
// Runs statements on this month's advertisement file as a download changes
// it: on a copy put in place whole, which is the only way the program
// expects it to change.
void changeAdvert(const QStringList &sql, const QList<QVariantList> &params = {});

// A failure as the user should meet it: a short message starting with
// `opening` that names the log file and holds none of `detail` (the
// database's own words), which the log file holds instead.
::testing::AssertionResult shortFailureLogged(const QString &shown, const QString &opening, const QString &detail);

// Another program in the middle of a write to the period data file, from
// its construction until letGo (or its end): a connection of its own that
// began one. The program's kept connection meanwhile waits no time for it:
// only what the program says once its wait is over is at issue.
class OtherWriter {
public:
    OtherWriter();
    ~OtherWriter();
    OtherWriter(const OtherWriter &) = delete;
    OtherWriter &operator=(const OtherWriter &) = delete;
    // Ends the other program's write; the kept connections are closed, so
    // the next open waits as usual again.
    void letGo();
    // How a save tells the user of it: the file named, and what to do.
    static QString refusedSave();

private:
    std::shared_ptr<db::Connection> conn_;
};

} // namespace testenv
