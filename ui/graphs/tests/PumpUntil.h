#pragma once
// Serving the test thread's messages until a condition holds: the render threads post their pictures and the
// views their document hints, which the window tests wait for.
#include <chrono>
#include <thread>

#include "framework/win32/tests/WindowTestSupport.h"

namespace graphs::testing {

// Serves messages until the condition holds (or, as a guard against a hang, for ten seconds).
template <class Condition> bool PumpUntil(Condition condition)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        testing_support::PumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    testing_support::PumpMessages();
    return true;
}

}
