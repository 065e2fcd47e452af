#pragma once
// How the program's heap treats memory it frees.

#include <cstddef>
#include <vector>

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
// Heap taken on the calling thread with every page of it touched, given
// back (kept, as keepFreedMemory has it) when it goes: the first window a
// process builds and paints then finds its memory there rather than
// faulting in and clearing fresh pages while the user waits.
class TouchedHeap
{
public:
    TouchedHeap() = default;
    ~TouchedHeap() { release(); }
    TouchedHeap(const TouchedHeap &) = delete;
    TouchedHeap &operator=(const TouchedHeap &) = delete;

    // `bytes` more, touched.
    void take(size_t bytes);
    void release();

private:
    std::vector<void *> pieces_;
};
} // namespace jxc::memory
