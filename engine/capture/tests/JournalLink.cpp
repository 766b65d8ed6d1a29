/*
 * Notes each write, read and service request poll with its thread, then hands the call to the
 * inner link. Noting comes first, so a call that blocks or fails behind it is already in the
 * journal. One mutex guards the journal, and each new entry wakes the waiting tests, which search
 * it again from the start.
 */
#include "engine/capture/tests/JournalLink.h"

#include <algorithm>
#include <chrono>

std::vector<JournalLink::Entry> JournalLink::Journal() const
{
    std::lock_guard lock(m_mutex);
    return m_journal;
}

std::vector<std::string> JournalLink::Commands() const
{
    std::vector<std::string> commands;
    // Journal() returns a copy taken under the lock, so the filtering runs without holding up the
    // capture thread.
    for (const Entry& entry : Journal())
        if (entry.call != "<read>" && entry.call != "<srq>")
            commands.push_back(entry.call);
    return commands;
}

void JournalLink::Forget()
{
    std::lock_guard lock(m_mutex);
    m_journal.clear();
}

// The predicate runs with the mutex held. It must read m_journal directly, because Journal() would
// lock the same mutex again.
template <class Predicate>
bool JournalLink::WaitUntil(unsigned ms, Predicate predicate) const
{
    std::unique_lock lock(m_mutex);
    return m_recorded.wait_for(lock, std::chrono::milliseconds(ms), predicate);
}

bool JournalLink::WaitForPollAfter(const std::string& text, unsigned ms) const
{
    return WaitUntil(ms, [&] {
        const auto command = std::find_if(m_journal.begin(), m_journal.end(),
                                          [&](const Entry& entry) { return entry.call == text; });
        // The search starts at the first match, so polls made before the command do not count.
        return command != m_journal.end() &&
               std::any_of(command, m_journal.end(), [](const Entry& entry) { return entry.call == "<srq>"; });
    });
}

bool JournalLink::WaitForCommandOfAnotherThread(unsigned ms) const
{
    const std::thread::id self = std::this_thread::get_id();
    return WaitUntil(ms, [&] {
        return std::any_of(m_journal.begin(), m_journal.end(), [&](const Entry& entry) {
            return entry.thread != self && entry.call != "<read>" && entry.call != "<srq>";
        });
    });
}

void JournalLink::Record(const std::string& call)
{
    std::lock_guard lock(m_mutex);
    m_journal.push_back({std::this_thread::get_id(), call});
    m_recorded.notify_all();
}

bool JournalLink::Write(const char* data, unsigned length)
{
    Record("<write " + std::to_string(length) + " bytes>");
    return m_inner.Write(data, length);
}

bool JournalLink::WriteString(const char* text)
{
    // A null text is noted as an empty string, since a std::string cannot be built from null.
    Record(text ? text : "");
    return m_inner.WriteString(text);
}

bool JournalLink::Read(char* buffer, unsigned size, unsigned* count)
{
    Record("<read>");
    return m_inner.Read(buffer, size, count);
}

bool JournalLink::CheckSRQ()
{
    Record("<srq>");
    return !holdServiceRequests.load() && m_inner.CheckSRQ();
}
