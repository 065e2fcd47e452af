#pragma once
// The CPUs the process may run on.

namespace jxc::cpus {
// Whether the process may run on one CPU only (its affinity, read anew: it
// can change while the program runs). Work put on a thread of its own then
// overlaps nothing: it takes turns with the thread that waits for it.
bool onOneCore();
// Has the calling thread give way to the process's other threads where
// they want the same cores (work done ahead, which a window's own work
// comes before); it still takes any core they leave. For the rest of the
// thread's life: the system lets no process take its priority back.
void yieldToOtherThreads();
} // namespace jxc::cpus
