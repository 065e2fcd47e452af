#pragma once
// The refusal of a second running copy: a lock file in the data folder,
// held from the first successful test until the program ends.

#include <QString>

namespace shell
{
enum class InstanceLock {
    Held,      // this process holds the lock (taken now or earlier)
    Running,   // another running copy holds it
    Unwritable, // the data folder cannot be written: no copy can run there
    NoRoom      // the data folder's disk is (nearly) full
};
InstanceLock acquireInstanceLock();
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
} // namespace shell
