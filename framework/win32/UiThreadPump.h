#pragma once
// The user-interface thread's side of the hand-over of calls from workers (fw::InvokeOnUi). Once installed,
// a queued call wakes the thread's message loop (and every modal loop, message boxes and menus included,
// since the wake-up is a posted window message), and the waits of the user-interface thread serve the queue
// together with messages that other threads send to its windows, so no worker and the interface can wait
// for each other.
#include "framework/core/FrameworkExport.h"
#include "framework/win32/Win32.h"

namespace fw {

// Makes the calling thread the user-interface thread and installs the wake-up.
ZLFW_API void InstallUiThreadPump();
// Serves what is left, then leaves no user-interface thread.
ZLFW_API void RemoveUiThreadPump();

// On the user-interface thread: waits at most ms for handle (a thread, an event; null waits only the time)
// while serving hand-overs and sent messages; input stays queued. true when handle was signalled. With a null
// handle it returns as soon as something was served.
ZLFW_API bool WaitServingUi(HANDLE handle, DWORD ms);

// The engine's pump (os::SetUiPump): serves hand-overs for at most ms, returning early once one was served.
ZLFW_API void ServeUiForWorkers(unsigned ms);

}
