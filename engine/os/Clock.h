#pragma once
// Monotonic time and sleeping; every time-out of the engine is measured with MonotonicMs.
#include <cstdint>

namespace os {
uint64_t MonotonicMs();
void SleepMs(unsigned ms);
}
