/*
 * Lowers the calling thread itself to one step below normal priority.
 */
#include "engine/os/ThreadPriority.h"

#include <windows.h>

namespace os::detail {

void LowerCurrentThreadPriority()
{
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
}

}
