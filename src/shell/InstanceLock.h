#pragma once
// The refusal of a second running copy: a lock file in the data folder,
// held from the first successful test until the program ends.

#include <QString>

namespace shell
{
enum class InstanceLock {
    Held,      // this process holds the lock (taken now or earlier)
    Running,   // another running copy holds it
    Unwritable // the data folder cannot be written: no copy can run there
};
InstanceLock acquireInstanceLock();
// Gives the lock up (tests).
void releaseInstanceLock();
// What the user reads when the data folder cannot be written, naming it.
QString unwritableFolderMessage();
} // namespace shell
