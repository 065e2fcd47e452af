#pragma once
// The lock file of a folder that one running copy of the program at a time
// may work in, whichever computer runs it: its making and placing under the
// lock's name, the guard under which one start at a time takes over a lock
// a killed copy left, the judging of whoever a lock or a guard names, and
// the clearing of what killed starts left. What the user reads of it is the
// caller's.

#include <QByteArray>
#include <QString>
#include <functional>

namespace jxc::lockfile
{
enum class Taken {
    Held,       // this process holds the lock (taken now or earlier)
    Running,    // another running copy holds it
    Unwritable, // the folder cannot be written: no copy can run there
    NoRoom,     // the folder's disk is (nearly) full
    Elsewhere,  // another computer's copy may hold it, where this one cannot see its lock
    NoLockFile  // the lock's name is taken by what cannot be a lock file of the program's
};

// The lock's name in its folder.
inline constexpr char kLockName[] = "jxc.lock";

// What stood in the way of the last refused lock.
struct Refusal {
    QString computer;            // the other computer its file names
    bool unopenable = false;     // a file that cannot be opened (rather than no file)
    const char *entry = nullptr; // what names that computer in the folder, when not the lock file itself
};

// A start waiting for another start's takeover (its guard held): the
// computer that start names and how long this one has waited for it
// (counted afresh when the guard changes hands).
struct Waiting {
    QString computer;
    bool thisComputer = false;
    qint64 waitedMs = 0;
};

// How long a start waits for another's takeover, on the steady clock,
// before it is refused as by a running copy.
inline constexpr qint64 kGuardWaitMs = 30000;

// Takes the lock of `folder` (which must exist). `waiting`, where given, is
// asked at each look again while the start waits for another's takeover;
// false ends the wait at once, refused as when it lasted too long.
Taken take(const QString &folder, const std::function<bool(const Waiting &)> &waiting = {});
// Whether this process holds a lock (nothing is taken).
bool held();
// Gives the lock up, its file removed.
void release();
// What stood in the way of the last refusal of take().
const Refusal &refusal();
// Whether the disk of `folder` has the room the program needs to start and
// save its first documents.
bool hasRoomToWork(const QString &folder);

namespace testing
{
// What the lock asks of the folder's file system, stood in by a test: the
// type statfs gives for it (f_type) and the kernel's lock on the file
// (flock: 0, or -1 with errno set), and the count of the file's names it
// tells (sshfs tells 1 whatever the count). An empty member asks the file
// system. With `computer`, the start runs as another computer of that name
// would (no machine or boot id of its own); `made` runs between the making
// of this start's lock file and its text, `retiring` once the start judged
// the file under the lock's name a killed copy's, before it takes the name
// away, and again before it puts back a file that was not the one judged
// (a test holds the start there). `guarded` runs once when the start finds
// another start taking a lock over and waits for it; `counted` before each
// call of a takeover that makes, moves or removes a name (a test kills the
// start at one of them). `viewed` gives the size this computer's view
// tells of a file found under `name` (as looked up in its folder) where the
// file system holds `size` bytes: a view that lags keeps a size it saw
// before (sshfs keeps a name's attributes a while). `settling` runs before
// each wait of a start that found the lock empty or partial and looks
// again until `settleMs` have passed, `polled` after each wait of a start
// waiting for another's takeover.
struct FileSystem {
    std::function<long(int folder)> type;
    std::function<int(int file, int operation)> lock;
    std::function<long(int file)> links;
    QString computer;
    std::function<void()> made;
    std::function<void()> retiring;
    std::function<void()> guarded;
    std::function<void()> counted;
    std::function<void()> settling;
    std::function<void()> polled;
    std::function<qint64(const QByteArray &name, qint64 size)> viewed;
    qint64 settleMs = -1; // how long an empty or partial lock must stay so before it is taken over (-1: as the program does)
};
void setFileSystem(FileSystem fs);
} // namespace testing
} // namespace jxc::lockfile
