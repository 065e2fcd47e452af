#pragma once
// The refusal of a second running copy: a lock file in the data folder,
// held from the first successful test until the program ends.

#include <QString>
#include <functional>

namespace shell
{
enum class InstanceLock {
    Held,      // this process holds the lock (taken now or earlier)
    Running,   // another running copy holds it
    Unwritable, // the data folder cannot be written: no copy can run there
    NoRoom,     // the data folder's disk is (nearly) full
    Elsewhere,  // another computer's copy may hold it, where this one cannot see its lock
    NoLockFile  // the lock's name is taken by what cannot be a lock file of the program's
};
InstanceLock acquireInstanceLock();
// Whether this process holds the lock already (nothing is taken).
bool instanceLockHeld();
// What the user reads when the lock was refused for another reason than a
// copy running here (every outcome but Held and Running), naming what is
// in the way.
QString lockRefusalMessage(InstanceLock refused);
// Gives the lock up (tests).
void releaseInstanceLock();
// What the user reads when the data folder cannot be written, naming it.
QString unwritableFolderMessage();
// What the user reads when the data folder's disk has no room to work in.
QString noRoomMessage();
// Why the program cannot work on the data folder as it stands, checked at
// the start before the login: its disk without the room the program needs
// to start and save, a data file that cannot be written (its
// permissions), one with a second name (a hard link), or one another
// program keeps to itself; empty when it can.
QString dataFolderRefusal();

namespace testing
{
// What the lock asks of the data folder's file system, stood in by a test:
// the type statfs gives for it (f_type) and the kernel's lock on the file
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
// start at one of them).
struct LockFileSystem {
    std::function<long(int folder)> type;
    std::function<int(int file, int operation)> lock;
    std::function<long(int file)> links;
    QString computer;
    std::function<void()> made;
    std::function<void()> retiring;
    std::function<void()> guarded;
    std::function<void()> counted;
    int guardPolls = 0; // how many times a start looks again at another's takeover (0: as the program does)
};
void setLockFileSystem(LockFileSystem fs);
} // namespace testing
} // namespace shell
