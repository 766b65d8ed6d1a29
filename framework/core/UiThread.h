#pragma once
// The hand-over of calls to the user-interface thread. A worker that must touch windows calls InvokeOnUi: on
// the user-interface thread the call runs at once, on any other thread it is queued and the worker waits until
// the user-interface thread has run it. The user-interface thread serves the queue from its message loop
// (after the wake-up hook told it that a call is waiting) and from every wait of its own
// (ServeUiCallsFor), so it never waits for a worker that waits for it.
//
// The windows half of the framework installs the wake-up hook (posting a message to the user-interface
// thread); the application hands ServeUiCallsFor to the engine's waiting helpers (os::SetUiPump).
#include <functional>

#include "framework/core/FrameworkExport.h"

namespace fw {

// The calling thread becomes the user-interface thread. Before any thread is so named, InvokeOnUi runs every
// call on the calling thread (the engine alone, in tests).
ZLFW_API void SetUiThread();
// Back to no user-interface thread; calls still queued are run on the calling thread first.
ZLFW_API void ClearUiThread();
ZLFW_API bool IsUiThread();

// Called on the worker's thread each time a call has been queued.
using UiWakeUp = std::function<void()>;
ZLFW_API void SetUiWakeUp(UiWakeUp wakeUp);

// Runs call on the user-interface thread and waits for it. An exception thrown by call reaches the caller.
ZLFW_API void InvokeOnUi(const std::function<void()>& call);

// On the user-interface thread: runs every queued call (also those queued meanwhile); true when one ran.
// On other threads: does nothing and gives false.
ZLFW_API bool ServeUiCalls();
// On the user-interface thread: waits at most ms for a queued call and serves the queue, returning as soon as
// a call ran (true) or the time is up (false). On other threads it only waits ms.
ZLFW_API bool ServeUiCallsFor(unsigned ms);

// How the user-interface thread waits for a lock that a worker may hold while it hands a call over or sends a
// message to a window. The windows half installs a wait that also lets sent messages through; an empty one
// puts back the default, ServeUiCallsFor.
using UiWait = std::function<void(unsigned ms)>;
ZLFW_API void SetUiWait(UiWait wait);
// One such wait of at most ms (returns early once something was served).
ZLFW_API void ServeUiWhileWaiting(unsigned ms);

}
