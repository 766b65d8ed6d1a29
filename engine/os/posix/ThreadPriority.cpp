#include "engine/os/ThreadPriority.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>

namespace os::detail {

void LowerCurrentThreadPriority()
{
    // On Linux the nice value belongs to the thread, so this lowers only the caller.
    const id_t self = static_cast<id_t>(gettid());
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, self);
    if (errno == 0)
        setpriority(PRIO_PROCESS, self, nice + 2);
}

}
