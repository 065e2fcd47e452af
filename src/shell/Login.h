#pragma once
// Logging in: checking name and password against the operators of the
// account file, choosing the period data file that holds the business date,
// and reading the settings of that file into the login state. No widgets.

#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace shell
{

// One row of CountInfo, in table order.
struct Period {
    int year = 0;
    QDate begin;
    QDate end;
    bool closed = false;
    QString bakName;
};

struct PeriodChoice {
    bool refused = false; // "该登录日期无效，无法登录！"
    QString file;         // file name in the data folder
    qint16 writable = 1;
    std::optional<int> year; // unset: the session year stays as it was
};

inline constexpr auto kLiveDataFile = "zv_main.mdb";

std::vector<Period> readPeriods(db::Connection &account);
PeriodChoice choosePeriod(const std::vector<Period> &periods, const QDate &date);

// Login names of all operators in the table's order. Throws db::Error when
// the account file cannot be read.
QStringList operatorNames();

enum class LoginOutcome {
    LoggedIn,
    WrongCredentials, // also: the account file cannot be read
    InvalidDate,
    PeriodFileUnreadable, // the chosen period file is missing or not a data file
    PeriodFileHeld,       // another program writes the chosen file, which could not be brought up to date
    PeriodFileNoRoom,     // the data folder's disk has no room to bring the chosen file up to date
    UpgradeCancelled      // the user cancelled bringing the chosen file up to date: it stays as it was
};

// Checks the operator, chooses the period and fills the login state. On any
// outcome but LoggedIn the operator fields may already hold this attempt's
// values; the next attempt overwrites them.
LoginOutcome logIn(const QString &user, const QString &password, const QDate &businessDate);

// What the login window tells the operator for an outcome (empty for LoggedIn
// and for a cancel the operator asked for).
QString loginMessage(LoginOutcome outcome);

} // namespace shell
