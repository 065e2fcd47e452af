#include "platform/core/Memory.h"

#include <malloc.h>

namespace jxc::memory {

void keepFreedMemory()
{
    // Blocks up to the largest size the heap may take (32 MB: the rows of
    // a 500,000-line report) come from the heap instead of a mapping of
    // their own that is unmapped when freed; the top of the heap is given
    // back only above 512 MB free, and grows 16 MB at a time.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    mallopt(M_TOP_PAD, 16 * 1024 * 1024);
}

} // namespace jxc::memory
