#pragma once
// The CPUs the process may run on.

namespace jxc::cpus {
// Whether the process may run on one CPU only (its affinity, read anew: it
// can change while the program runs). Work put on a thread of its own then
// overlaps nothing: it takes turns with the thread that waits for it.
bool onOneCore();
} // namespace jxc::cpus
