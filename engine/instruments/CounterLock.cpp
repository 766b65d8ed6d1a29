/*
 * Decides which thread may talk to the counter, from one mutex-guarded state made of a nesting
 * depth, a claim and a closing flag. BeginExchange waits while another thread's exchange runs,
 * then grants or refuses; each true answer needs one EndExchange. A claim narrows the permission
 * to one thread until Release, and Close narrows it to the closing thread for good, since nothing
 * resets m_closing.
 */
#include "engine/instruments/CounterLock.h"

#include <utility>

#include "engine/os/Thread.h"

namespace instruments {

namespace {
constexpr unsigned kClosePollMs = 10;
}

bool CounterLock::MayExchange(std::thread::id caller, bool evenWhenCancelled) const
{
    if (m_closing && caller != m_closer)
        return false;
    if (m_claim && caller != m_claimThread)
        return false;
    return !(m_claim && m_claimCancelled && !evenWhenCancelled);
}

bool CounterLock::BeginExchange(bool evenWhenCancelled)
{
    const std::thread::id caller = std::this_thread::get_id();
    std::unique_lock lock(m_mutex);
    // Nesting skips MayExchange, so a cancel or close between the outer and inner call cannot
    // break off an exchange halfway. Two nested calls bring the depth to 2, and only the second
    // EndExchange frees the counter.
    if (m_exchangeDepth > 0 && m_exchangeThread == caller) {
        ++m_exchangeDepth;
        return true;
    }
    // Another thread's exchange ends within its bus time-out; a claim or a close refuses at once.
    m_changed.wait(lock, [&] { return m_exchangeDepth == 0 || !MayExchange(caller, evenWhenCancelled); });
    // The wait also ends on a refusal, so waking up alone grants nothing.
    if (!MayExchange(caller, evenWhenCancelled))
        return false;
    m_exchangeThread = caller;
    m_exchangeDepth = 1;
    return true;
}

void CounterLock::EndExchange()
{
    std::lock_guard lock(m_mutex);
    if (m_exchangeDepth > 0 && --m_exchangeDepth == 0) {
        m_exchangeThread = {};
        m_changed.notify_all();
    }
}

bool CounterLock::Claim(const void* token, std::function<void()> stop)
{
    // An exchange under way goes on to its end; the claim's own exchanges wait for it.
    const std::thread::id caller = std::this_thread::get_id();
    std::lock_guard lock(m_mutex);
    if (!token || m_claim || m_closing)
        return false;
    m_claim = token;
    m_claimThread = caller;
    m_claimCancelled = false;
    m_stopClaim = std::move(stop);
    return true;
}

void CounterLock::Adopt(const void* token)
{
    std::lock_guard lock(m_mutex);
    if (token && m_claim == token)
        m_claimThread = std::this_thread::get_id();
}

void CounterLock::Cancel(const void* token)
{
    std::lock_guard lock(m_mutex);
    if (token && m_claim == token)
        m_claimCancelled = true;
}

void CounterLock::Release(const void* token)
{
    std::lock_guard lock(m_mutex);
    // Comparing tokens keeps a late Release from a finished run from ending a newer claim.
    if (!token || m_claim != token)
        return;
    m_claim = nullptr;
    m_claimThread = {};
    m_claimCancelled = false;
    m_stopClaim = nullptr;
    m_changed.notify_all();
}

bool CounterLock::IsClaimed() const
{
    std::lock_guard lock(m_mutex);
    return m_claim != nullptr;
}

void CounterLock::Close()
{
    std::function<void()> stop;
    {
        std::lock_guard lock(m_mutex);
        m_closing = true;
        m_closer = std::this_thread::get_id();
        m_claimCancelled = true;
        // Copied under the mutex but called after it is unlocked: a stop that calls Cancel or
        // Release would otherwise deadlock on m_mutex.
        stop = m_stopClaim;
        m_changed.notify_all();
    }
    if (stop)
        stop();
    // The holder may be handing a call over to this thread meanwhile.
    for (;;) {
        {
            std::lock_guard lock(m_mutex);
            // The closer's own exchange does not count, or Close would wait for itself.
            if (!m_claim && (m_exchangeDepth == 0 || m_exchangeThread == m_closer))
                return;
        }
        os::PumpOrSleep(kClosePollMs);
    }
}

}
