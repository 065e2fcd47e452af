#include "platform/core/Memory.h"

#include "platform/db/Recordset.h"

#include <cstdlib>
#include <malloc.h>

namespace jxc::memory {

void keepFreedMemory()
{
    // The small pieces of a fill (texts, a row's parts) are kept in the
    // heap for the next fill: the top of the heap is given back only above
    // 512 MB free (or when a window closes), and grows 16 MB at a time. A
    // block over 4 MB (the row arrays of a long report or list) is a
    // mapping of its own, unmapped when freed: kept in the heap, the next
    // fill's arrays did not fit where the last one's had been, and a
    // refill grew the process by what it had freed.
    mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    mallopt(M_TOP_PAD, 16 * 1024 * 1024);
}

void giveBackFreedMemory()
{
    db::Recordset::releaseKeptBlocks();
    malloc_trim(0);
}

// In pieces below the mapping threshold, so they come from the heap; given
// back last first, each joins the free top of the heap again.
constexpr size_t kPiece = 1024 * 1024;

void TouchedHeap::take(size_t bytes)
{
    for (size_t taken = 0; taken < bytes; taken += kPiece) {
        auto *p = static_cast<volatile char *>(std::malloc(kPiece));
        if (!p)
            return;
        for (size_t at = 0; at < kPiece; at += 4096)
            p[at] = 0;
        pieces_.push_back(const_cast<char *>(p));
    }
}

void TouchedHeap::release()
{
    for (auto it = pieces_.rbegin(); it != pieces_.rend(); ++it)
        std::free(*it);
    pieces_.clear();
}

} // namespace jxc::memory
