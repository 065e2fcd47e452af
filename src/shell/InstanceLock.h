#pragma once
// The refusal of a second running copy: a lock file in the data folder,
// held from the first successful test until the program ends.

#include "platform/core/LockFile.h"

#include <QString>

namespace shell
{
// How a start's try at the lock ended (see the platform's lock file).
using InstanceLock = jxc::lockfile::Taken;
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

} // namespace shell
