#pragma once
// A query of the period data file read on a thread of its own, over a
// connection of its own, while the window's thread goes on building what
// will show the rows: opening a long list then costs the longer of the two
// rather than both, and never more than building and then reading. The rows
// are given only to the same statement with the same values, and only when
// nothing was written to the file since the read began (WAL gives the
// reader the file as it was when it started); else the caller reads as it
// always does.

#include "shared/Glmk.h"

#include <any>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

namespace glmk {

class ReadAhead {
public:
    // What the caller does with the rows before it uses them (orders them,
    // say), done on the reading thread once they are read, so the waiting
    // thread takes it done. It must touch nothing but the rows.
    using RowWork = std::function<std::any(db::Recordset &)>;

    // How take waits for a read still going on: reading too, the first
    // read to end giving the rows (a list read in a few frames, whose read
    // ahead may start late on a sleeping core), or only waiting (a long
    // read begun well ahead: a second one beside it slows the first, on
    // the same pages, more than it could ever win).
    enum class Taking { Race, Wait };

    // How a caller that keeps rows its own way reads them: binds `params`
    // to the statement, steps it through and gives what it kept. Runs on
    // the reading thread, touching nothing but the statement.
    using StatementRead = std::function<std::any(db::Statement &, const QVariantList &params)>;

    // Starts the read. Reads nothing when the data file cannot be opened.
    ReadAhead(const QString &sql, const QVariantList &params, RowWork work = {}, Taking taking = Taking::Race);
    // The same, read by `read` rather than into a recordset; taken by
    // takeRead, which waits for it.
    ReadAhead(const QString &sql, const QVariantList &params, StatementRead read);
    // The same on the data file of `data` (a connection of OpenDataFile's):
    // a read begun before the login state names the file. Its rows are
    // taken only when OpenData then gives that file, as it was.
    ReadAhead(db::ConnectionPtr data, const QString &sql, const QVariantList &params, RowWork work,
              Taking taking);
    // The same read by `read` (taken by takeRead, which waits for it).
    ReadAhead(db::ConnectionPtr data, const QString &sql, const QVariantList &params, StatementRead read);
    // Stops a read nobody took and waits for its thread.
    ~ReadAhead();
    ReadAhead(const ReadAhead &) = delete;
    ReadAhead &operator=(const ReadAhead &) = delete;

    // The result of `sql` with `params` when they are what was read ahead
    // and it went well; nullopt otherwise. While a racing read ahead goes
    // on, the statement runs on this thread too, and the rows come from
    // whichever ends first (the other is stopped); rows read ahead are
    // given only when the file is as it was when their read began. A busy
    // notice of this thread's sees the wait as work. Only the first call
    // can give the rows.
    std::optional<SqlResult> take(const QString &sql, const QVariantList &params);
    // What the read gave, under take's conditions (the same statement and
    // values, the file as it was when the read began); nullopt otherwise,
    // and then the caller reads as it always does. Waits for a read still
    // going on, the wait seen by a busy notice as work. Only the first call
    // can give the rows.
    std::optional<std::any> takeRead(const QString &sql, const QVariantList &params);
    // What the work gave for the rows take gave, when they were read ahead;
    // empty when take read them itself (the caller then does the work).
    std::any takeWorked() { return std::exchange(worked_, {}); }
    // Whether take would give its answer without waiting.
    bool ready() const;
    // Whether this reads `sql` with `params` from the file OpenData gives now.
    bool readsFor(const QString &sql, const QVariantList &params) const;
    // Whether this reads the file of `data` (a connection of OpenDataFile's)
    // and nothing was written to it since the read began.
    bool readsFrom(const db::ConnectionPtr &data) const;

    // Every read from now on starts this much later, as on a slow disk: for
    // trying what the window does while its rows are still being read.
    static void delayReads(std::chrono::milliseconds delay);
    // The reads whose statement has begun, since the program started: a
    // test waits for a read to be under way by it.
    static int readsBegun();
    // The connections opened for reading ahead, since the program started.
    static int readersOpened();

    // Opens a connection to the period data file for reading ahead, on a
    // thread of its own, and keeps it (its schema read) for the first read,
    // which then starts at once. Nothing when one is kept already, or out
    // reading ahead (it comes back when its read ends), or the file cannot
    // be opened.
    static void keepReaderReady();
    // The same for the data file of `data` (a connection of OpenDataFile's),
    // `count` of them (at most as many as are kept): the login window has
    // those the reminder's reading takes opened while the password is typed.
    // `warm`, when set, then runs on that thread on the first of them, those
    // kept already too.
    static void keepReadersReady(const db::ConnectionPtr &data, int count,
                                 std::function<void(db::Connection &)> warm = {});

    // Whether connections are being opened ahead or made ready
    // (keepReadersReady).
    static bool readersBeingOpened();

    // Lets go of the connections kept for reading ahead (with
    // ReleaseConnections).
    static void releaseReaders();

private:
    struct Job;
    void stop();
    // Whether the rows read ahead are for `sql` with `params` and the file
    // is as it was: waits for the read, stops it when they are not.
    bool waitFor(const QString &sql, const QVariantList &params);
    void start(db::ConnectionPtr writer, const QString &sql, const QVariantList &params, RowWork work,
               StatementRead read);

    std::shared_ptr<Job> job_;
    std::thread thread_;
    QString mark_;
    std::any worked_;
    Taking taking_ = Taking::Race;
};

} // namespace glmk
