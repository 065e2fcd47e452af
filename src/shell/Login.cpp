#include "shell/Login.h"

#include "platform/db/ErrorReason.h"
#include "platform/db/Recordset.h"
#include "shared/Glmk.h"
#include "shared/KeptDecimals.h"
#include "shared/Installation.h"
#include "shared/LoginState.h"
#include "shared/Tmp.h"

#include <QDir>
#include <QFileInfo>
#include <sqlite3.h>

namespace shell
{

namespace
{
QDate readDate(const db::Recordset &rs, const char *field)
{
    // Dates are stored as ISO text; a date-time keeps only its date.
    return QDate::fromString(rs.text(QString::fromLatin1(field)).left(10), Qt::ISODate);
}

// Only a file name of the data folder: a stored name cannot point elsewhere.
QString plainFileName(const QString &name)
{
    return QFileInfo(name.trimmed()).fileName();
}
} // namespace

std::vector<Period> readPeriods(db::Connection &account)
{
    std::vector<Period> out;
    db::Recordset rs = account.query(QStringLiteral("SELECT * FROM CountInfo ORDER BY id"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        Period p;
        p.year = int(rs.integer(QStringLiteral("year")));
        p.begin = readDate(rs, "BeginDate");
        p.end = readDate(rs, "EndDate");
        p.closed = rs.integer(QStringLiteral("bz")) != 0;
        p.bakName = rs.text(QStringLiteral("BakDataName"));
        out.push_back(p);
    }
    return out;
}

PeriodChoice choosePeriod(const std::vector<Period> &periods, const QDate &d)
{
    PeriodChoice c;
    QDate earliest;
    for (const Period &p : periods)
        if (p.begin.isValid() && (!earliest.isValid() || p.begin < earliest))
            earliest = p.begin;
    if (!earliest.isValid()) {
        c.file = QString::fromLatin1(kLiveDataFile);
        c.writable = 1;
    } else if (earliest > d || d >= QDate(2199, 1, 1)) {
        // 2199-01-01 is the end date that marks an open period.
        c.refused = true;
        return c;
    }
    for (const Period &p : periods) {
        if (p.begin.isValid() && p.end.isValid() && p.begin <= d && p.end >= d) {
            c.year = p.year;
            c.file = p.closed ? plainFileName(p.bakName) : QString::fromLatin1(kLiveDataFile);
            c.writable = p.closed ? 0 : 1;
            return c;
        }
    }
    if (periods.empty())
        return c;
    const Period &last = periods.back();
    if (last.end.isValid() && d > last.end) {
        c.file = QString::fromLatin1(kLiveDataFile);
        c.writable = 1;
        c.year = last.year;
    } else {
        // A gap between periods: the closed copy named after the date's year.
        c.file = QStringLiteral("bak%1.mdb").arg(d.year());
        c.year = d.year();
        c.writable = 0;
    }
    return c;
}

QStringList operatorNames()
{
    auto acc = glmk::OpenAccount();
    db::Recordset rs = acc->query(QStringLiteral("SELECT \"user\" FROM czyb ORDER BY id"));
    QStringList names;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        names << rs.text(QStringLiteral("user"));
    return names;
}

namespace
{
// The matching operator row, or an empty optional. Any failure to read the
// account file counts as no match.
struct OperatorRow {
    qint32 id = 0;
    QString name;
    QString rights;
};

std::optional<OperatorRow> findOperator(db::Connection &acc, const QString &user, const QString &password)
{
    db::Recordset rs = acc.query(QStringLiteral("SELECT * FROM czyb WHERE \"user\"=? ORDER BY id"), {user});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        if (Tmp::VerifyPassword(user, password, rs.text(QStringLiteral("password"))))
            return OperatorRow{qint32(rs.integer(QStringLiteral("id"))), rs.text(QStringLiteral("xm")).trimmed(),
                               rs.text(QStringLiteral("qx")).trimmed()};
    }
    return std::nullopt;
}
} // namespace

LoginOutcome logIn(const QString &userTyped, const QString &passwordTyped, const QDate &businessDate)
{
    const QString user = userTyped.trimmed();
    const QString password = passwordTyped.trimmed();
    db::ConnectionPtr acc;
    std::optional<OperatorRow> op;
    try {
        acc = glmk::OpenAccount();
        op = findOperator(*acc, user, password);
    } catch (const db::Error &) {
        op.reset();
    }
    if (!op)
        return LoginOutcome::WrongCredentials;

    LoginState &s = loginState();
    s.SessionOperatorId = op->id;
    s.SessionUser = user;
    s.BusinessDate = businessDate;
    // A row without name or rights gives empty ones, never those of an
    // earlier attempt by another operator.
    s.SessionOperatorName = op->name;
    s.SessionRights = op->rights;

    std::vector<Period> periods;
    try {
        periods = readPeriods(*acc);
    } catch (const db::Error &) {
        periods.clear(); // unreadable periods: the live file, writable
    }
    const PeriodChoice choice = choosePeriod(periods, businessDate);
    if (choice.refused)
        return LoginOutcome::InvalidDate;
    s.PeriodDbFile = choice.file;
    s.PeriodWritable = choice.writable;
    if (choice.year)
        s.SessionYear = *choice.year;

    try {
        auto data = glmk::OpenData();
        db::Recordset rs = data->query(QStringLiteral("SELECT * FROM xtglb ORDER BY id LIMIT 1"));
        if (rs.eof()) {
            s.GoLiveFlag = 0;
            s.AmountDecimals = 4;
            s.QuantityDecimals = 2;
        } else {
            s.GoLiveFlag = qint16(rs.integer(QStringLiteral("qybz")));
            s.AmountDecimals = qint16(rs.integer(QStringLiteral("jews")));
            s.QuantityDecimals = qint16(rs.integer(QStringLiteral("xsws")));
        }
    } catch (const dbsetup::UpgradeCancelled &) {
        // Stopped on 取消 while an older file was brought up to date: its
        // transaction undone, the file is as it was.
        return LoginOutcome::UpgradeCancelled;
    } catch (const db::Error &e) {
        // The first writable open of an older file brings it up to date in
        // a write of its own, which another program's write holds up.
        if ((e.code() & 0xff) == SQLITE_BUSY || (e.code() & 0xff) == SQLITE_LOCKED)
            return LoginOutcome::PeriodFileHeld;
        // Or finds no room for it on the data folder's disk: the file is
        // there, as it was.
        if (db::isFull(e))
            return LoginOutcome::PeriodFileNoRoom;
        // Refused rather than opening a main window on a file nothing can read.
        return LoginOutcome::PeriodFileUnreadable;
    }
    return LoginOutcome::LoggedIn;
}

QString loginMessage(LoginOutcome outcome)
{
    switch (outcome) {
    case LoginOutcome::LoggedIn:
    case LoginOutcome::UpgradeCancelled:
        return {};
    case LoginOutcome::WrongCredentials:
        return QStringLiteral("登录信息输入错误，请重新输入！");
    case LoginOutcome::InvalidDate:
        return QStringLiteral("该登录日期无效，无法登录！");
    case LoginOutcome::PeriodFileUnreadable:
        return QStringLiteral("该登录日期的帐套数据文件（%1）不存在或无法读取，无法登录！")
            .arg(loginState().PeriodDbFile);
    case LoginOutcome::PeriodFileHeld: {
        // The file named as the start names one another program holds.
        const QString file = installation::dataFile(loginState().PeriodDbFile);
        return QStringLiteral("%1，无法登录！请关闭该程序后重新登录。")
            .arg(db::reasonOf(db::Error(SQLITE_BUSY, QStringLiteral("locked by another process"), file, 0, file)));
    }
    case LoginOutcome::PeriodFileNoRoom:
        // Named and what to do, as the start says when it finds no room.
        return QStringLiteral("数据文件夹“%1”所在的磁盘空间不足，无法登录！请清理磁盘后重新登录。")
            .arg(QDir::toNativeSeparators(QFileInfo(installation::dataFile(loginState().PeriodDbFile)).absolutePath()));
    }
    return {};
}

} // namespace shell
