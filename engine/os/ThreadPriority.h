#pragma once
// The one platform step of starting a worker thread, called by the new thread itself.

namespace os::detail {
// Lowers the calling thread's priority one step below normal; failure leaves it as it was.
void LowerCurrentThreadPriority();
}
