#include "platform/core/Memory.h"

#include "platform/db/Recordset.h"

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

} // namespace jxc::memory
