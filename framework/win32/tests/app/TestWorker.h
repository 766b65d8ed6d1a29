#pragma once
// A worker of the test program that the user-interface thread waits for, serving the worker's hand-overs and the
// messages it sends meanwhile, as every wait of the interface must.
#include <functional>
#include <thread>

#include "framework/win32/UiThreadPump.h"

inline void RunWorkerServingUi(const std::function<void()>& body)
{
    HANDLE finished = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread worker([&] {
        body();
        ::SetEvent(finished);
    });
    fw::WaitServingUi(finished, INFINITE);
    worker.join();
    ::CloseHandle(finished);
}
