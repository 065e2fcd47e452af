#include "platform/core/Cpus.h"

#ifdef __linux__
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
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

void yieldToOtherThreads()
{
#ifdef __linux__
    // A niceness of its own per thread; 10 weighs about a tenth of the
    // window's thread where both want one core.
    setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), 10);
#endif
}

} // namespace jxc::cpus
