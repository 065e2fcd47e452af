#pragma once
// How the program's heap treats memory it frees.

namespace jxc::memory {
// A long report or list takes and frees a few hundred megabytes on every
// fill. Freed memory is kept for the next fill rather than handed back to
// the system and taken again page by page (each page faulted in and cleared
// anew). Called once at the start of the program (and of a benchmark).
void keepFreedMemory();
// Hands back to the system what the heap and the snapshots keep free: a
// window that closes lets its rows go, and the memory a long fill took is
// not held while no window shows it (a few milliseconds).
void giveBackFreedMemory();
} // namespace jxc::memory
