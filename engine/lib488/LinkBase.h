#pragma once
// The common part of every bus link. The public operations keep the library-wide rules (the reply buffer is
// always terminated within its size, no driver-reported count is trusted beyond it, no exception leaves);
// a back end supplies only the transfers through the protected operations.
#include "engine/lib488/LinkInfo.h"

namespace lib488 {

class CLinkBase : public ILink {
public:
    // Keeps its own copy of the description the link is opened from.
    explicit CLinkBase(const ILinkInfo& openedFrom);
    virtual ~CLinkBase() = default;
    CLinkBase(const CLinkBase&) = delete;
    CLinkBase& operator=(const CLinkBase&) = delete;

    ILinkInfo* GetInfo() override { return &m_info; }
    IDriver* GetDriver() override { return nullptr; }
    void* GetHandle() override { return nullptr; }
    int GetErrorState() override { return 0; }
    bool Write(const char* data, unsigned length) final;
    bool WriteString(const char* text) final;
    bool Read(char* buffer, unsigned size, unsigned* count) final;
    bool Read(char* buffer, unsigned size) final;
    bool Query(const char* command, char* buffer, unsigned size, unsigned* count) final;
    bool Query(const char* command, char* buffer, unsigned size) final;
    bool SetTimeout(unsigned& ms) final;
    bool CheckSRQ() final;
    bool WaitSRQ(const std::atomic<bool>& abort) final;
    bool WaitSRQ(int ms) final;

    // One log line "<prefix> sta[<status>]: <status text> err[<error>]: <error text>" from the driver.
    void LogError(const char* prefix);

protected:
    // Sends length bytes of data.
    virtual bool WriteBytes(const char* data, unsigned length);
    // Receives one reply of at most capacity bytes into buffer (capacity >= 1) and sets received. The caller
    // clamps received to capacity, terminates the buffer and removes a final line feed.
    virtual bool ReadBytes(char* buffer, unsigned capacity, unsigned& received);
    virtual bool ApplyTimeout(unsigned& ms);
    virtual bool PollSRQ();

private:
    CLinkInfo m_info;
};

}
