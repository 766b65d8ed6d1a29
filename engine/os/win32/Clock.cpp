#include "engine/os/Clock.h"

#include <windows.h>

namespace os {

uint64_t MonotonicMs()
{
    // The performance counter, not the tick count: time-outs of a few milliseconds need better than a tick.
    static const uint64_t frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<uint64_t>(f.QuadPart);
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    const uint64_t count = static_cast<uint64_t>(now.QuadPart);
    return count / frequency * 1000u + count % frequency * 1000u / frequency;
}

void SleepMs(unsigned ms)
{
    Sleep(ms);
}

}
