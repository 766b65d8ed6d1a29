#pragma once
// A bus link that keeps a journal of every call made to it, with the calling thread, and passes the call on
// to the link behind it (the simulated counter, or a scripted one). It can hold back the counter's service
// requests, so that a test can stop a capture while it waits for one.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "testing/ScriptedLinkBase.h"

class JournalLink final : public ScriptedLinkBase {
public:
    struct Entry {
        std::thread::id thread;
        std::string call;  // the command text, "<read>" or "<srq>"
    };

    explicit JournalLink(lib488::ILink& inner) : m_inner(inner) {}

    // While set, CheckSRQ answers false without asking the link behind.
    std::atomic<bool> holdServiceRequests{false};

    std::vector<Entry> Journal() const;
    // The command texts written since the last Forget, in order.
    std::vector<std::string> Commands() const;
    void Forget();
    // Waits until a command equal to text has been written (since the last Forget) and CheckSRQ was called
    // after it; false when that did not happen within ms.
    bool WaitForPollAfter(const std::string& text, unsigned ms) const;
    // Waits until some command has been written by a thread other than the caller.
    bool WaitForCommandOfAnotherThread(unsigned ms) const;

    lib488::ILinkInfo* GetInfo() override { return m_inner.GetInfo(); }
    using ScriptedLinkBase::Read;
    bool Write(const char* data, unsigned length) override;
    bool WriteString(const char* text) override;
    bool Read(char* buffer, unsigned size, unsigned* count) override;
    bool SetTimeout(unsigned& ms) override { return m_inner.SetTimeout(ms); }
    bool CheckSRQ() override;
    bool WaitSRQ(const std::atomic<bool>& abort) override { return false; }
    bool WaitSRQ(int ms) override { return false; }

private:
    void Record(const std::string& call);
    template <class Predicate>
    bool WaitUntil(unsigned ms, Predicate predicate) const;

    lib488::ILink& m_inner;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_recorded;
    std::vector<Entry> m_journal;
};
