#pragma once
// What the copies (DatabaseCopies), the replacements of live files
// (LiveReplacement) and the start's recovery (StartRecovery) do alike
// with a database file below the Connection class: SQLite's own handle of
// it, its errors with the system's number, page copies, plain reads,
// renames and the room on its disk. Only the files of admin::files use it.

#include "platform/db/Database.h"

#include <QString>
#include <functional>
#include <memory>
#include <sqlite3.h>
#include <sys/types.h>

namespace admin
{
class WorkProgress;
}

namespace admin::files::detail
{

using RawConnection = std::unique_ptr<sqlite3, int (*)(sqlite3 *)>;

// A connection of SQLite's own, with its extended codes. Throws db::Error.
RawConnection openRaw(const QString &path, int flags);

// The error SQLite's connection `raw` last met, with the system's own
// number for it (a full disk shows as a failed write otherwise).
db::Error errorOf(sqlite3 *raw, const QString &what);

// Copies every page of `src` into `dest` in SQLite's online backup. The
// destination's write transaction lasts from the first step to the last: it
// changes as a whole or not at all, however many steps it takes. Nobody
// writes the source meanwhile, so no step starts it over. Throws db::Error.
void copyPages(sqlite3 *dest, sqlite3 *src, const QString &what, WorkProgress *progress);

// Renames `from` onto `to`, replacing it. Throws db::Error.
void renameOver(const QString &from, const QString &to);

// A file open for reading and its size then, closed as this goes. Throws
// db::Error.
struct ReadOnlyFile {
    explicit ReadOnlyFile(const QString &path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile &) = delete;
    ReadOnlyFile &operator=(const ReadOnlyFile &) = delete;

    int fd;
    qint64 size = 0;
};

// True when the rollback journal `path` may hold pages to put back: a
// journal that is there and does not begin with a zero byte.
bool mayRollBack(const QString &path);

// Runs `work` while this program holds the exclusive lock of the database
// file `path` (every byte SQLite locks on it, taken as SQLite takes them)
// and returns true; false, `work` not run, when any connection anywhere,
// this program's included, holds a lock of it or it cannot be opened.
// Meanwhile nobody can be in a transaction on the file, nor begin one (a
// writer takes its lock before it opens its journal), whatever path or
// file system it reaches the file through.
bool underExclusiveLock(const QString &path, const std::function<void()> &work);

// The bytes the disk of `folder` has free for this user.
qint64 freeBytes(const QString &folder);

// SQLite's locks on a database file are bytes from 1 GiB on: one pending,
// one reserved and 510 shared.
constexpr off_t kLockBytes = 0x40000000;
constexpr off_t kLockLength = 512;

// Where the bytes of a live file are written in place: through SQLite's
// own handle of it, or a descriptor of one SQLite cannot open. Each returns
// an SQLite result code.
struct BytesTarget {
    std::function<int(const char *data, qint64 size, qint64 at)> write;
    std::function<int()> sync;
    std::function<int(qint64 size)> truncate;
};

// Writes the bytes of `source` over the live file `live` through `target`,
// the first page, which tells what the file holds, last: a kill before it
// leaves the old header over the new pages, a file the operation's record
// finishes. Throws db::Error; with a progress, the megabytes written show.
void writeBytesOver(const BytesTarget &target, const QString &source, const QString &live, WorkProgress *progress);

} // namespace admin::files::detail
