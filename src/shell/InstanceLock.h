#pragma once
// The refusal of a second running copy: a lock file in the data folder,
// held from the first successful test until the program ends.

namespace shell
{
// True when this process holds the lock (taken now or earlier); false when
// another running copy holds it.
bool acquireInstanceLock();
// Gives the lock up (tests).
void releaseInstanceLock();
} // namespace shell
