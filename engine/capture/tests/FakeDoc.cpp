/*
 * Plays the document for a capture and keeps a log of what the capture did to it. Events are
 * recorded under their own mutex, which wakes the waiting tests, while the document lock is
 * separate, so a test can read the log while that lock is held.
 */
#include "engine/capture/tests/FakeDoc.h"

#include <algorithm>
#include <chrono>

std::vector<std::string> FakeDoc::Events() const
{
    std::lock_guard lock(m_eventsMutex);
    return m_events;
}

int FakeDoc::CountOf(const std::string& event) const
{
    std::lock_guard lock(m_eventsMutex);
    return static_cast<int>(std::count(m_events.begin(), m_events.end(), event));
}

bool FakeDoc::WaitForCount(const std::string& event, int count, unsigned ms) const
{
    std::unique_lock lock(m_eventsMutex);
    return m_recorded.wait_for(lock, std::chrono::milliseconds(ms), [&] {
        return std::count(m_events.begin(), m_events.end(), event) >= count;
    });
}

void FakeDoc::SetBusy(bool busy)
{
    m_busy += busy ? 1 : -1;
    Record(busy ? "SetBusy(1)" : "SetBusy(0)");
}

bool FakeDoc::LockWrite(unsigned timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The largest value waits without limit; any other polls, trying at least once. A time-out
    // records nothing, so "LockWrite" counts only locks obtained.
    if (timeoutMs == 0xFFFFFFFFu)
        m_lock.lock();
    else
        while (!m_lock.try_lock())
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
    Record("LockWrite");
    return true;
}

bool FakeDoc::LockRead()
{
    // Locks just as a writer does, so a held read lock keeps a capture from writing.
    m_lock.lock();
    return true;
}

void FakeDoc::Record(const std::string& event)
{
    int count = 0;
    {
        std::lock_guard lock(m_eventsMutex);
        m_events.push_back(event);
        count = static_cast<int>(std::count(m_events.begin(), m_events.end(), event));
        m_recorded.notify_all();
    }
    // Called after the mutex is released, so the hook may itself query the events.
    if (onEvent)
        onEvent(event, count);
}
