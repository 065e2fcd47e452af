#pragma once
// Data access shared by every window: where the three kinds of database file
// are, and the SQL runner.

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

namespace glmk {

// Paths of the period data file (from the login state at the moment of the
// call), of the account file, and of this month's advertisement file (by the
// computer clock: HeSui_js0.mdb in even months, HeSui_js1.mdb in odd ones).
QString DataConnString();
QString AccountConnString();
QString AdvertConnString();
QString AdvertFileName(int month);

// Connections to those files. Connections are kept per file and thread and
// handed out again: the caller gets one of this thread's connections to the
// file that has no transaction open, or a new one when every kept connection
// is inside a transaction. So a save that begins a transaction on the
// connection it got, and looks things up through the runner meanwhile, reads
// through another connection, outside its transaction. The data file of a
// closed year opens read-only and keeps connections of its own. A file that
// was replaced on disk is opened afresh. Throw db::Error when the file is
// missing or unreadable.
db::ConnectionPtr OpenData();
// The same for the data file `file` of the data folder, as the login state
// would open it with that file and `writable`: before the login has chosen
// it. Without `upToDate`, a file of an earlier version gives none (an empty
// pointer) rather than being brought up to date: what is read ahead of the
// login leaves that to the login, which waits once for a program writing
// the file and names it.
db::ConnectionPtr OpenDataFile(const QString &file, bool writable, bool upToDate = true);
db::ConnectionPtr OpenAccount();
db::ConnectionPtr OpenAdvert();

// A mark of the state of the period data file as this thread sees it: it
// changes after a write through any of this thread's connections to the
// file, after a commit by any other connection or program, and when another
// file takes its place. Equal marks: nothing was changed in between. Empty
// when the file cannot be read.
QString DataChangeMark();
// The same for the file of `conn`, one of this thread's kept connections.
QString DataChangeMark(const db::ConnectionPtr &conn);

// Lets go of this thread's kept connections (before a database file is
// replaced or its folder removed), and has this thread's ConnectionHolders
// let go of theirs; other holders of a connection keep theirs.
void ReleaseConnections();

// Something of the program's own that keeps a connection to a database file
// beyond the work that opened it (the main window's own): for as long as
// this lives, `release` runs on ReleaseConnections from the thread that made
// it, and drops the connection (the holder opens it again when next needed).
class ConnectionHolder {
public:
    explicit ConnectionHolder(std::function<void()> release);
    ~ConnectionHolder();
    ConnectionHolder(const ConnectionHolder &) = delete;
    ConnectionHolder &operator=(const ConnectionHolder &) = delete;

private:
    friend void ReleaseConnections();
    std::function<void()> release_;
};

// What the runner gives back: for a query an open snapshot recordset; for a
// change statement the count of rows changed. ok() is false on any database
// error (the runner itself shows nothing).
class SqlResult {
public:
    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    bool isQuery() const { return isQuery_; }
    db::Recordset &rs() { return rs_; }
    db::Recordset *operator->() { return &rs_; }
    int changes() const { return changes_; }
    const QString &error() const { return error_; }
    // The database's failure, for a message that names its cause.
    const std::optional<db::Error> &failure() const { return failure_; }

private:
    friend SqlResult ExecSql(const QString &, const QVariantList &);
    friend class ReadAhead;
    bool ok_ = false;
    bool isQuery_ = false;
    db::Recordset rs_;
    int changes_ = 0;
    QString error_;
    std::optional<db::Error> failure_;
};

// Runs one statement on a kept connection to the period data file. A statement
// whose first word (after leading blanks) is INSERT, DELETE or UPDATE is
// executed; anything else is opened as a recordset. Values reach it only as
// bound parameters.
SqlResult ExecSql(const QString &sql, const QVariantList &params = {});

// The log file beside the program ("jxc.log"): what a user is only told in
// short (a failed query's database message and statement) goes here.
QString LogPath();
// Appends one dated entry; a log that cannot be written is left alone.
void LogFailure(const QString &where, const QString &detail);
// The short message a window shows for a failed list fill, the details logged.
QString QueryFailureMessage(const QString &where, const QString &detail);
// The same for a write that failed and was rolled back.
QString WriteFailureMessage(const QString &where, const QString &detail);
// The same, logging the database's message and the statement it refused;
// a disk without room is named ("写入数据库失败，磁盘空间不足，..."), and a
// file that may not be written; a data file another program is writing is
// named with what to do ("...请关闭该程序后重新保存。"). Every save says its
// failure through here.
QString WriteFailureMessage(const QString &where, const db::Error &e);
// What the user does about a data file given a second name (a hard link)
// while the program runs, without a full stop: every write to it is refused
// until then.
QString SecondNameRemedy();

} // namespace glmk
