#pragma once
// Links and drivers with a script instead of a bus, for the tests of the library's common behaviour.
#include "engine/lib488/LinkBase.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <vector>

// A driver whose codes and texts are set by the test.
class CTestDriver final : public lib488::IDriver {
public:
    int status = 0;
    int error = 0;
    int GetStatus() override { return status; }
    int GetError() override { return error; }
    const char* GetStatusText(void*, int code) override { return Keep("status " + std::to_string(code)); }
    const char* GetErrorText(void*, int code) override { return Keep("error " + std::to_string(code)); }
    const char* GetCompanyName() override { return ""; }
    const char* GetProductName() override { return ""; }
    const char* GetFileVersion() override { return ""; }

private:
    // One text field for both operations, as the drivers have it.
    const char* Keep(std::string text)
    {
        m_text = std::move(text);
        return m_text.c_str();
    }
    std::string m_text;
};

class CScriptedLink final : public lib488::CLinkBase {
public:
    explicit CScriptedLink(const lib488::ILinkInfo& info = lib488::CLinkInfo()) : CLinkBase(info) {}

    // Read: the bytes received (cut to the capacity), the count the back end reports (the true one
    // when unset), the result; Write: the result. Either may throw instead.
    std::string reply;
    std::optional<unsigned> reportedCount;
    bool readResult = true;
    bool writeResult = true;
    bool throws = false;
    // Service request: granted at this poll (1-based; 0 never); abort is set at abortAtPoll.
    int srqAtPoll = 0;
    int abortAtPoll = 0;
    std::atomic<bool>* abort = nullptr;
    CTestDriver* driver = nullptr;

    std::vector<std::string> written;
    std::vector<unsigned> capacities;
    int polls = 0;

    lib488::IDriver* GetDriver() override { return driver; }

protected:
    bool WriteBytes(const char* data, unsigned length) override
    {
        if (throws) throw std::bad_alloc();
        written.emplace_back(data, length);
        return writeResult;
    }
    bool ReadBytes(char* buffer, unsigned capacity, unsigned& received) override
    {
        if (throws) throw std::bad_alloc();
        capacities.push_back(capacity);
        const size_t copied = std::min<size_t>(reply.size(), capacity);
        std::memcpy(buffer, reply.data(), copied);
        received = reportedCount.value_or(static_cast<unsigned>(copied));
        return readResult;
    }
    bool PollSRQ() override
    {
        ++polls;
        if (abort && polls == abortAtPoll) abort->store(true);
        return polls == srqAtPoll;
    }
};
