/*
 * Passes calls from worker threads to the user-interface thread through a queue of pointers.
 * InvokeOnUi queues a record from its own stack, signals both kinds of wait and blocks until
 * ServeQueue marks the record done. g_mutex guards the queue, the done flags, the thread id and
 * the hooks, but it is never held while a call or hook runs.
 */
#include "framework/core/UiThread.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

namespace fw {
namespace {

// One queued call; it lives on the stack of the waiting worker.
struct PendingCall {
    const std::function<void()>* call;
    std::exception_ptr error;
    bool done = false;
};

std::mutex g_mutex;
std::condition_variable g_queued;  // the user-interface thread waits here for work
std::condition_variable g_done;    // workers wait here for their call
std::deque<PendingCall*> g_queue;
std::optional<std::thread::id> g_uiThread;
UiWakeUp g_wakeUp;
UiWait g_wait;

void Run(PendingCall& pending) {
    try {
        (*pending.call)();
    } catch (...) {
        // Kept for the worker: InvokeOnUi throws it again there, so the serving thread goes on
        // with the queue.
        pending.error = std::current_exception();
    }
}

// Runs queued calls one by one without holding the lock, so that a call may itself queue, serve or wait.
bool ServeQueue() {
    bool served = false;
    for (;;) {
        PendingCall* pending = nullptr;
        {
            std::lock_guard lock(g_mutex);
            if (g_queue.empty()) return served;
            pending = g_queue.front();
            // Taken off before it runs, so a call that serves the queue itself goes on with the
            // next entry and not with itself.
            g_queue.pop_front();
        }
        Run(*pending);
        {
            std::lock_guard lock(g_mutex);
            // Once done is set and the lock released, the worker may return and its record vanish,
            // so pending must not be touched after this block.
            pending->done = true;
        }
        g_done.notify_all();
        served = true;
    }
}

}

void SetUiThread() {
    std::lock_guard lock(g_mutex);
    g_uiThread = std::this_thread::get_id();
}

void ClearUiThread() {
    {
        std::lock_guard lock(g_mutex);
        g_uiThread.reset();
    }
    // Workers already queued would otherwise wait forever; later calls find no user-interface
    // thread and run where they are.
    ServeQueue();
}

bool IsUiThread() {
    std::lock_guard lock(g_mutex);
    return g_uiThread == std::this_thread::get_id();
}

void SetUiWakeUp(UiWakeUp wakeUp) {
    std::lock_guard lock(g_mutex);
    g_wakeUp = std::move(wakeUp);
}

void InvokeOnUi(const std::function<void()>& call) {
    PendingCall pending{&call, nullptr, false};
    bool runHere = false;
    UiWakeUp wakeUp;
    {
        std::lock_guard lock(g_mutex);
        // Decided under the same lock as the queueing, so ClearUiThread either finds this call in
        // the queue or is seen here as done.
        runHere = !g_uiThread || *g_uiThread == std::this_thread::get_id();
        if (!runHere) {
            g_queue.push_back(&pending);
            wakeUp = g_wakeUp;
        }
    }
    if (runHere) {
        call();
        return;
    }
    g_queued.notify_all();
    if (wakeUp) wakeUp();
    {
        std::unique_lock lock(g_mutex);
        // All workers share g_done, so each wakes for the others' calls too and checks its own
        // flag.
        g_done.wait(lock, [&] { return pending.done; });
    }
    if (pending.error) std::rethrow_exception(pending.error);
}

bool ServeUiCalls() { return IsUiThread() && ServeQueue(); }

bool ServeUiCallsFor(unsigned ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    if (!IsUiThread()) {
        std::this_thread::sleep_until(deadline);
        return false;
    }
    {
        std::unique_lock lock(g_mutex);
        // The fixed deadline keeps early wake-ups from lengthening the wait. The lock must be gone
        // before ServeQueue, which takes it again.
        if (!g_queued.wait_until(lock, deadline, [] { return !g_queue.empty(); })) return false;
    }
    return ServeQueue();
}

void SetUiWait(UiWait wait) {
    std::lock_guard lock(g_mutex);
    g_wait = std::move(wait);
}

void ServeUiWhileWaiting(unsigned ms) {
    UiWait wait;
    {
        std::lock_guard lock(g_mutex);
        wait = g_wait;
    }
    if (wait) {
        wait(ms);
    } else {
        ServeUiCallsFor(ms);
    }
}

}
