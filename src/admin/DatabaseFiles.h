#pragma once
// Whole-file work on databases: consistent copies, replacing a live file's
// contents in one step, checking that a file is one of this system's
// databases. A live file is renamed over only while no connection has it
// open, and otherwise has its contents replaced through SQLite, so open
// readers and the WAL stay consistent.

#include "platform/db/Database.h"
#include "shared/DatabaseSetup.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace admin
{
class WorkProgress;
}

namespace admin::files
{

// Writes a compacted, self-contained copy of the database `source` to
// `target` (a new file written beside it and renamed into place, replacing
// an older `target`). `target` must not be a live file. Nothing waits for the
// disk: the copy is on disk once synced (syncFile), as an operation syncs
// its copies when it applies them. Throws db::Error; with a progress, the
// megabytes written show and a cancel stops it.
void copyDatabase(const QString &source, const QString &target, WorkProgress *progress = nullptr);

// Writes a self-contained copy of the database `source` to `target` page
// by page, as it stands (not compacted: quicker than copyDatabase), the
// copy its owner's alone, on disk once synced. Throws db::Error; a progress
// as for copyDatabase.
void snapshotDatabase(const QString &source, const QString &target, WorkProgress *progress = nullptr);

// Copies the bytes of a database that nobody writes and that has no journal
// beside it (a copy made by copyDatabase) to `target`, its owner's alone.
// Throws db::Error; a progress as for copyDatabase. `whole` runs once the
// bytes are all written beside the target, before they take its name. With
// `digest`, it gets the digest of the bytes copied (see fileDigest).
void copyBytes(const QString &source, const QString &target, WorkProgress *progress = nullptr,
               const std::function<void()> &whole = {}, QString *digest = nullptr);

// True when `path` is a database in one file, no journal or WAL beside it
// and not in WAL mode: its bytes are the whole database (copyBytes).
bool isSingleFile(const QString &path);

// The size and a digest of the bytes of a file: equal digests, the same
// bytes (a check against damage, not against someone who forges a file).
// Throws db::Error.
QString fileDigest(const QString &path, WorkProgress *progress = nullptr);

// A connection to a scratch copy that is thrown away whenever its change
// does not complete: no journal and no waiting for the disk, and room in
// memory for the pages a large change touches (a change that spills pages
// it touches again reads and writes them over and over).
db::ConnectionPtr openScratch(const QString &path);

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
// changes none of them until each is ready: made, it holds every lock the
// replacement needs (the exclusive lock of the file, taken after the one
// short wait for a writer elsewhere) and the room it takes (a file that
// grows, or the WAL a write through SQLite fills); put() then replaces the
// contents. Construction throws db::Error, nothing changed: a writer
// elsewhere ("busy"), no room. Destroyed before put(), it lets everything go.
// The caller holds db::holdOpens() from before it is made until it has put
// when mayTakeName() says `source` may take the live file's name.
class Replacement
{
public:
    enum class Route {
        Name,       // `source` takes the live file's name
        Bytes,      // its bytes are written over the live file's
        Pages,      // in one transaction through SQLite's online backup
        Unopenable, // bytes written over a file SQLite cannot open
    };
    struct Unopenable {};
    Replacement(const QString &live, const QString &source);
    // For a live file SQLite cannot open (one a kill left half written
    // over): its bytes are written over under a lock of every byte SQLite
    // locks; any lock another program holds on it refuses it as busy.
    Replacement(const QString &live, const QString &source, Unopenable);
    ~Replacement();
    Replacement(const Replacement &) = delete;
    Replacement &operator=(const Replacement &) = delete;

    Route route() const;
    // Throws db::Error; through SQLite (Pages) a failure changes nothing.
    // `moved` as for replaceContents.
    void put(WorkProgress *progress = nullptr, const std::function<void()> &moved = {});

private:
    struct State;
    std::unique_ptr<State> s_;
};
// Whether `source` may take the name of `live` (Replacement::Route::Name).
bool mayTakeName(const QString &live, const QString &source);
// Puts a replaced live file back in WAL mode, as every connection of the
// program opens it; a failure (no room for its WAL) is left to the next one.
void backInWalMode(const QString &live);
// Removes the rollback journal beside `live` when it holds nothing to put
// back: the one an exclusive lock leaves, its header zeroed, stays beside
// a copy that took the live file's name when the program was killed right
// after. Only while nobody has `live` open.
void removeSpentJournal(const QString &live);
// The live files replaceContents replaced alone (by name or by writing
// their bytes over) since the program started: a test sees which way a
// replacement went.
int writtenOver();
// The waits replaceContents made for a lock of another connection, each a
// hundredth of a second, since the program started.
int replacementBusyWaits();

// How much of a database isSystemDatabase reads: every page (Whole), or
// only its header and schema (Schema: a file checked otherwise, such as a
// copy whose digest is known).
enum class Check { Whole, Schema };

// True when `path` is an intact database of this system of the given kind;
// otherwise false with the reason. A check interrupted by a cancel throws
// its db::Error: the cancel's, not a verdict on the file.
bool isSystemDatabase(const QString &path, dbsetup::Kind kind, QString *reason = nullptr,
                      Check check = Check::Whole);

// Removes a scratch copy, its journal files, its unfinished ".part" and its
// ".work" copy with that one's ".part", if any; a copy's journal files go
// before the copy, so none is left without it.
void removeScratch(const QString &path);

// Scratch copies of the data folder thrown away without waiting for the
// disk to free them (a large copy takes a good part of a second): add()
// renames a copy and its journal files, as removeScratch names them, to
// names of their own ("jxc.discard." ...) at once; removeLater() hands
// them to a thread that removes them while the program goes on, and that
// the program waits for when it ends. What a killed program left of them
// goes at the next start (removeDiscarded). A copy outside the data folder
// is removed on the spot.
class Discard
{
public:
    Discard() = default;
    Discard(const Discard &) = delete;
    Discard &operator=(const Discard &) = delete;
    // Whatever was not handed over goes on the spot.
    ~Discard();
    void add(const QString &path);
    // `beforeEach` runs on the removing thread before each file it removes.
    void removeLater(std::function<void()> beforeEach = {});

private:
    std::vector<QString> moved_;
};

// removeScratch, with the data folder's copies removed later (Discard).
void discardScratch(const QString &path);

// While one lives, the removals handed over wait. An operation rolled back
// makes the removal of its record durable first, and the removal of large
// copies going on meanwhile would hold that up (the file system frees their
// blocks in the transactions its wait for the disk commits).
class HoldRemovals
{
public:
    HoldRemovals();
    ~HoldRemovals();
    HoldRemovals(const HoldRemovals &) = delete;
    HoldRemovals &operator=(const HoldRemovals &) = delete;
};

// Waits until every removal handed over is done.
void finishDiscards();

// Removes what a program ended during its removals left of them.
void removeDiscarded();

namespace testing
{
// How often the removing thread found removals handed over and left them
// waiting for a hold to end: a test waits for it rather than for a time.
int removalsFoundHeld();
} // namespace testing

// Flushes a file (or a folder's entries) to the disk.
void syncFile(const QString &path);

// The mark both files of one backup pair carry: written into each copy,
// read back by the restore, dropped from what goes live. The account copy
// also carries the digest of the data copy's bytes (fileDigest), which
// spares the restore reading every page of it. Throw db::Error.
void setPairStamp(const QString &path, const QString &stamp, const QString &dataDigest = {});
QString pairStamp(const QString &path); // empty when the file has none; an interrupt throws
QString pairDataDigest(const QString &path); // the same
void dropPairStamp(const QString &path);
// Drops the mark from a live file that took a copy's bytes with it.
void dropPairStampLive(const QString &live);

// The live files of the data folder.
QString liveDataFile();
QString liveAccountFile();

} // namespace admin::files
