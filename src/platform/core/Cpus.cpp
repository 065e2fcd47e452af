#include "platform/core/Cpus.h"

#ifdef __linux__
#include <sched.h>
#endif

namespace jxc::cpus {

bool onOneCore()
{
#ifdef __linux__
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof cores, &cores) == 0)
        return CPU_COUNT(&cores) <= 1;
#endif
    return false;
}

} // namespace jxc::cpus
