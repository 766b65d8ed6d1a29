/*
 * Implements a manual-reset event as a flag guarded by a mutex, with a condition variable for
 * threads waiting on that event alone. A thread waiting on two events registers a waiter of its
 * own with both, and Set signals the registered waiters as well. Locks are taken in one order,
 * event first and then waiter.
 */
#include "engine/os/Event.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace os {
namespace {

using SteadyClock = std::chrono::steady_clock;

// One thread waiting for either of two events; each event it waits on wakes it when set.
struct AnyWaiter {
    std::mutex mutex;
    std::condition_variable wake;
    bool signalled = false;

    void Signal()
    {
        std::lock_guard lock(mutex);
        signalled = true;
        wake.notify_one();
    }
};

// Waits on the condition until the predicate holds or ms have passed; kInfinite never gives up.
template <typename Lock, typename Predicate>
bool WaitFor(std::condition_variable& condition, Lock& lock, unsigned ms, SteadyClock::time_point deadline,
             Predicate predicate)
{
    if (ms == kInfinite) {
        condition.wait(lock, predicate);
        return true;
    }
    // An absolute deadline keeps early wake-ups from lengthening the total wait.
    return condition.wait_until(lock, deadline, predicate);
}

SteadyClock::time_point DeadlineAfter(unsigned ms)
{
    return SteadyClock::now() + std::chrono::milliseconds(ms);
}

}

// Copies of an Event share this state through the shared pointer.
struct Event::Shared {
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    bool set = false;
    mutable std::vector<AnyWaiter*> anyWaiters;

    void AddWaiter(AnyWaiter* waiter) const
    {
        std::lock_guard lock(mutex);
        anyWaiters.push_back(waiter);
    }

    void RemoveWaiter(AnyWaiter* waiter) const
    {
        std::lock_guard lock(mutex);
        // The waiter must be registered. One entry goes per call, which also balances passing the
        // same event twice to WaitAny.
        anyWaiters.erase(std::find(anyWaiters.begin(), anyWaiters.end(), waiter));
    }
};

Event::Event(bool initiallySet) : m_shared(std::make_shared<Shared>())
{
    m_shared->set = initiallySet;
}

void Event::Set()
{
    std::lock_guard lock(m_shared->mutex);
    m_shared->set = true;
    m_shared->changed.notify_all();
    for (AnyWaiter* waiter : m_shared->anyWaiters)
        waiter->Signal();
}

void Event::Reset()
{
    std::lock_guard lock(m_shared->mutex);
    m_shared->set = false;
}

bool Event::IsSet() const
{
    std::lock_guard lock(m_shared->mutex);
    return m_shared->set;
}

bool Event::Wait(unsigned ms) const
{
    std::unique_lock lock(m_shared->mutex);
    return WaitFor(m_shared->changed, lock, ms, DeadlineAfter(ms), [this] { return m_shared->set; });
}

int Event::WaitAny(const Event& first, const Event& second, unsigned ms)
{
    const auto deadline = DeadlineAfter(ms);
    // Registered before the first look, so a Set between a look and the wait still wakes this thread.
    AnyWaiter waiter;
    first.m_shared->AddWaiter(&waiter);
    second.m_shared->AddWaiter(&waiter);
    int found = -1;
    for (;;) {
        // The first event wins when both are set.
        if (first.IsSet()) {
            found = 0;
            break;
        }
        if (second.IsSet()) {
            found = 1;
            break;
        }
        // Taken only after the looks: holding it during IsSet would reverse the lock order of Set
        // and could deadlock.
        std::unique_lock lock(waiter.mutex);
        if (!WaitFor(waiter.wake, lock, ms, deadline, [&waiter] { return waiter.signalled; }))
            break;
        // Cleared before looking again, because the event may have been reset meanwhile and a
        // later Set must wake this thread anew.
        waiter.signalled = false;
    }
    // The waiter lives on this stack. Removal needs the mutex that Set holds while signalling, so
    // no event can still be using it on return.
    first.m_shared->RemoveWaiter(&waiter);
    second.m_shared->RemoveWaiter(&waiter);
    return found;
}

}
