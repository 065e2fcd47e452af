#pragma once
// Replacing the contents of a live database file of the data folder with
// those of a checked copy. A live file is renamed over only while no
// connection has it open, and otherwise has its contents replaced through
// SQLite, so open readers and the WAL stay consistent. Everything that can
// refuse a replacement (a writer elsewhere, a disk without the room) does
// so while it is made ready, before the file changes.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace admin
{
class WorkProgress;
}

namespace admin::files
{

// Replaces the whole contents of the live database `live` with those of
// `source`, a single file (isSingleFile). While no other connection has
// `live` open, its WAL is emptied into it, it leaves WAL mode and, under an
// exclusive lock, `source` takes its name when it is a file of this
// program's own beside it (one name only): `source` is then gone, and a
// kill leaves either file whole under the name. Any other `source` has its
// bytes written over the live file's, the first page last: a kill half-way
// leaves a file the operation's record finishes at the next start
// (intent::Operation). Otherwise in one transaction through SQLite's
// online backup, which the other connections see at once: either all of it
// or, on an error, nothing. A connection writing `live` fails it at once
// (as busy), nothing changed. Throws db::Error; with a progress, the
// megabytes written show.
// `moved` runs once `source` has taken the name, before the journal the
// exclusive lock left goes (a test kills the program there).
void replaceContents(const QString &live, const QString &source, WorkProgress *progress = nullptr,
                     const std::function<void()> &moved = {});

// replaceContents in two halves, so an operation over several live files
// changes none of them until each is ready: made (of()), it holds every
// lock the replacement needs (the exclusive lock of the file, taken after
// the one short wait for a writer elsewhere) and the room it takes (a file
// that grows, or the WAL a write through SQLite fills); put() then replaces
// the contents. Making it throws db::Error, nothing changed: a writer
// elsewhere ("busy"), no room. Destroyed before put(), it lets everything go.
// The caller holds db::holdOpens() from before it is made until it has put
// when mayTakeName() says `source` may take the live file's name. A live
// file SQLite cannot open has one of its own (unopenableReplacement).
class Replacement
{
public:
    enum class Route {
        Name,       // `source` takes the live file's name
        Bytes,      // its bytes are written over the live file's
        Pages,      // in one transaction through SQLite's online backup
        Unopenable, // bytes written over a file SQLite cannot open
    };
    // Throws db::Error, nothing changed.
    static std::unique_ptr<Replacement> of(const QString &live, const QString &source);
    virtual ~Replacement();
    Replacement(const Replacement &) = delete;
    Replacement &operator=(const Replacement &) = delete;

    virtual Route route() const = 0;
    // Throws db::Error; through SQLite (Pages) a failure changes nothing.
    // `moved` as for replaceContents.
    virtual void put(WorkProgress *progress = nullptr, const std::function<void()> &moved = {}) = 0;

protected:
    Replacement() = default;
};
// Throws db::Error (db::hasSecondName, the file named) when either live file
// of the data folder, or one of `others` there is, has a second name (a hard
// link): another program writing through that name keeps its journal or WAL
// beside that name, where this program never looks, and a file written or
// copied meanwhile loses what it committed. Every operation that writes or
// copies the live files asks at the point of writing, under the locks it
// writes under; the commit of each connection asks too (db::Connection).
void refuseSecondNames(const QStringList &others = {});
// Whether `source` may take the name of `live` (Replacement::Route::Name).
bool mayTakeName(const QString &live, const QString &source);
// Puts a replaced live file back in WAL mode, as every connection of the
// program opens it; a failure (no room for its WAL) is left to the next one.
void backInWalMode(const QString &live);
// Removes the rollback journal beside `live` when it holds nothing to put
// back: the one an exclusive lock leaves, its header zeroed, stays beside
// a copy that took the live file's name when the program was killed right
// after, or one killed while it made the file ready. Only under the
// exclusive lock of `live` (detail::underExclusiveLock): while any
// connection anywhere holds a lock of it, the journal stays.
void removeSpentJournal(const QString &live);
// The live files replaceContents replaced alone (by name or by writing
// their bytes over) since the program started: a test sees which way a
// replacement went.
int writtenOver();
// The waits replaceContents made for a lock of another connection, each a
// hundredth of a second, since the program started.
int replacementBusyWaits();

} // namespace admin::files
