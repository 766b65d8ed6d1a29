#include "engine/os/Thread.h"

#include <mutex>
#include <system_error>

#include "engine/os/Clock.h"
#include "engine/os/ThreadPriority.h"

namespace os {
namespace {

// The pump and the thread that installed it: only that thread may serve hand-overs.
struct UiPumpSlot {
    std::mutex mutex;
    UiPump pump;
    std::thread::id uiThread;
};

UiPumpSlot& PumpSlot()
{
    static UiPumpSlot slot;
    return slot;
}

// The installed pump when the caller is the user-interface thread, otherwise an empty one.
UiPump PumpForThisThread()
{
    UiPumpSlot& slot = PumpSlot();
    std::lock_guard lock(slot.mutex);
    if (slot.pump && slot.uiThread == std::this_thread::get_id())
        return slot.pump;
    return {};
}

// How long one round of serving lasts while a worker is joined; the pump returns early on work.
constexpr unsigned kJoinPumpMs = 5;

}

void SetUiPump(UiPump pump)
{
    UiPumpSlot& slot = PumpSlot();
    std::lock_guard lock(slot.mutex);
    slot.pump = std::move(pump);
    slot.uiThread = std::this_thread::get_id();
}

void PumpOrSleep(unsigned ms)
{
    if (UiPump pump = PumpForThisThread())
        pump(ms);
    else
        SleepMs(ms);
}

Thread::~Thread()
{
    Join();
}

bool Thread::Start(std::function<void()> body, bool belowNormalPriority)
{
    if (m_thread.joinable() || !body)
        return false;
    m_finished->store(false);
    try {
        m_thread = std::thread([body = std::move(body), finished = m_finished, belowNormalPriority] {
            if (belowNormalPriority)
                detail::LowerCurrentThreadPriority();
            body();
            finished->store(true);
        });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void Thread::Join()
{
    if (m_thread.joinable())
        m_thread.join();
}

void Thread::JoinServingUi()
{
    if (!m_thread.joinable())
        return;
    // The worker may be waiting for this thread to carry out a hand-over: serve them until it ends.
    if (UiPump pump = PumpForThisThread()) {
        while (!m_finished->load())
            pump(kJoinPumpMs);
    }
    m_thread.join();
}

}
