#pragma once
// A counter with a script instead of a model: the reply to each command line comes from the first rule whose
// prefix the line starts with; a line without a rule, or whose rule gives nothing, gets no reply (the read
// fails). It always requests
// service at once; JournalLink in front of it holds requests back where a test needs that.
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/lib488/Lib488.h"

class ScriptedCounterInfo final : public lib488::ILinkInfo {
public:
    int GetDriverKind() const override { return lib488::DriverKind::VISA; }
    int GetInterfaceKind() const override { return lib488::InterfaceKind::GPIB; }
    const char* GetManufacturer() const override { return "KORVALIS"; }
    const char* GetModel() const override { return "ZK-941"; }
    const char* GetSerialNumber() const override { return "1"; }
    const char* GetFirmwareVersion() const override { return "1.0"; }
    const char* GetIdentification() const override { return "KORVALIS,ZK-941,1,1.0"; }
    bool ToText(char* buffer, unsigned size) const override { return false; }
    bool FromText(const char* text) override { return false; }
    bool IsSameAs(const lib488::ILinkInfo* other) const override { return other == this; }
};

class ScriptedCounter final : public lib488::ILink {
public:
    using ReplyFunction = std::function<std::optional<std::string>(const std::string& command)>;

    void Reply(const std::string& prefix, const std::string& reply);
    void Reply(const std::string& prefix, ReplyFunction reply);

    lib488::ILinkInfo* GetInfo() override { return &m_info; }
    lib488::IDriver* GetDriver() override { return nullptr; }
    void* GetHandle() override { return nullptr; }
    int GetErrorState() override { return 0; }
    bool Write(const char* data, unsigned length) override { return true; }
    bool WriteString(const char* text) override;
    bool Read(char* buffer, unsigned size, unsigned* count) override;
    bool Read(char* buffer, unsigned size) override { return Read(buffer, size, nullptr); }
    bool Query(const char* command, char* buffer, unsigned size, unsigned* count) override;
    bool Query(const char* command, char* buffer, unsigned size) override;
    bool SetTimeout(unsigned& ms) override { return true; }
    bool CheckSRQ() override { return true; }
    bool WaitSRQ(const std::atomic<bool>& abort) override { return true; }
    bool WaitSRQ(int ms) override { return true; }

private:
    struct Rule {
        std::string prefix;
        ReplyFunction reply;
    };

    std::mutex m_mutex;
    std::vector<Rule> m_rules;
    std::string m_lastCommand;
    ScriptedCounterInfo m_info;
};

// A packed block of count records with values 1e7 + i and time stamps that go on from nextStamp in steps of
// 1000 ticks.
std::string PackedSampleBlock(size_t count, int64_t& nextStamp);
