/*
 * One mutex guards the owner, the write depth and the counters, while two condition variables let
 * readers and writers sleep apart. A thread that cannot enter counts itself as waiting, sleeps
 * until its predicate holds, and then records itself as inside. A thread that leaves wakes waiting
 * writers first, and readers only when no writer waits.
 */
#include "engine/data/CReadWrite.h"

#include <chrono>

namespace {

template <typename Predicate>
bool WaitFor(std::condition_variable& condition, std::unique_lock<std::mutex>& lock, unsigned timeoutMs,
             Predicate mayEnter)
{
    if (timeoutMs == kLockInfinite) {
        condition.wait(lock, mayEnter);
        return true;
    }
    return condition.wait_for(lock, std::chrono::milliseconds(timeoutMs), mayEnter);
}

}

CReadWrite::~CReadWrite()
{
    const std::thread::id self = std::this_thread::get_id();
    std::unique_lock lock(m_mutex);
    // The count is not taken back: it keeps other threads' new readers out and makes the last
    // reader's UnlockRead send the wake-up.
    ++m_writersWaiting;
    // A write lock held by the destroying thread itself is let pass, since waiting for it would
    // never end.
    m_writerMayEnter.wait(lock, [&] { return m_readers == 0 && (m_writer == std::thread::id() || m_writer == self); });
}

bool CReadWrite::LockWrite(unsigned timeoutMs)
{
    const std::thread::id self = std::this_thread::get_id();
    std::unique_lock lock(m_mutex);
    if (m_writer == self) {
        ++m_writeDepth;
        return true;
    }
    ++m_writersWaiting;
    const bool entered =
        WaitFor(m_writerMayEnter, lock, timeoutMs, [this] { return m_writer == std::thread::id() && m_readers == 0; });
    --m_writersWaiting;
    if (!entered) {
        // This writer no longer keeps readers out.
        if (m_writersWaiting == 0 && m_readersWaiting > 0)
            m_readerMayEnter.notify_all();
        return false;
    }
    m_writer = self;
    m_writeDepth = 1;
    return true;
}

void CReadWrite::UnlockWrite()
{
    std::lock_guard lock(m_mutex);
    // A thread that is not the owner returns before the depth is touched; the owner goes on only
    // when the depth reaches 0.
    if (m_writer != std::this_thread::get_id() || --m_writeDepth > 0)
        return;
    m_writer = std::thread::id();
    if (m_writersWaiting > 0)
        m_writerMayEnter.notify_all();
    else if (m_readersWaiting > 0)
        m_readerMayEnter.notify_all();
}

bool CReadWrite::LockRead(unsigned timeoutMs)
{
    std::unique_lock lock(m_mutex);
    // The writer reads what it holds; everybody else waits for writers, waiting ones included.
    if (m_writer != std::this_thread::get_id() && (m_writer != std::thread::id() || m_writersWaiting > 0)) {
        ++m_readersWaiting;
        const bool entered = WaitFor(m_readerMayEnter, lock, timeoutMs,
                                     [this] { return m_writer == std::thread::id() && m_writersWaiting == 0; });
        --m_readersWaiting;
        if (!entered)
            return false;
    }
    ++m_readers;
    return true;
}

void CReadWrite::UnlockRead()
{
    std::lock_guard lock(m_mutex);
    if (m_readers == 0)
        return;
    // With two readers inside, the first to leave brings the count to 1 and wakes nobody, as no
    // writer could enter yet.
    if (--m_readers == 0 && m_writersWaiting > 0)
        m_writerMayEnter.notify_all();
}
