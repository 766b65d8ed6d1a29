#pragma once
// What the tests' bus links share: the counter's identity, no driver, handle or error state, and the short forms
// of Read and Query, which come down to the full ones (a link that overrides the full ones brings the short ones
// back into view with "using ScriptedLinkBase::Read;"); and the script by which a scripted link answers.
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/lib488/Lib488.h"

class ScriptedLinkInfo final : public lib488::ILinkInfo {
public:
    std::string manufacturer = "KORVALIS";
    std::string model = "ZK-941";
    std::string serialNumber = "4711";
    std::string firmwareVersion = "v1.2";
    std::string identification = "KORVALIS, ZK-941, 4711, v1.2";

    int GetDriverKind() const override { return lib488::DriverKind::VISA; }
    int GetInterfaceKind() const override { return lib488::InterfaceKind::GPIB; }
    const char* GetManufacturer() const override { return manufacturer.c_str(); }
    const char* GetModel() const override { return model.c_str(); }
    const char* GetSerialNumber() const override { return serialNumber.c_str(); }
    const char* GetFirmwareVersion() const override { return firmwareVersion.c_str(); }
    const char* GetIdentification() const override { return identification.c_str(); }
    bool ToText(char* buffer, unsigned size) const override { return false; }
    bool FromText(const char* text) override { return false; }
    bool IsSameAs(const lib488::ILinkInfo* other) const override { return other == this; }
};

class ScriptedLinkBase : public lib488::ILink {
public:
    ScriptedLinkInfo info;

    lib488::ILinkInfo* GetInfo() override { return &info; }
    lib488::IDriver* GetDriver() override { return nullptr; }
    void* GetHandle() override { return nullptr; }
    int GetErrorState() override { return 0; }
    using lib488::ILink::Read;
    bool Read(char* buffer, unsigned size) final { return Read(buffer, size, nullptr); }
    // WriteString, then Read when the write succeeded.
    bool Query(const char* command, char* buffer, unsigned size, unsigned* count) override;
    bool Query(const char* command, char* buffer, unsigned size) final { return Query(command, buffer, size, nullptr); }

protected:
    ~ScriptedLinkBase() = default;  // as the interface: never deleted through it
};

// The replies of a scripted counter: each read answers the last command line written by the rules. Exact rules
// win over prefix rules, and among them the first added; a rule may give no reply, and a line without a rule
// gets none. Any thread may write, read and add rules.
class ReplyScript {
public:
    using ReplyFunction = std::function<std::optional<std::string>(const std::string& command)>;

    void Add(const std::string& command, bool prefix, ReplyFunction reply);
    void Add(const std::string& command, bool prefix, const std::string& reply);
    void Written(const std::string& command);
    std::optional<std::string> ReplyToLast() const;

    // Copies the reply into the buffer (at most size - 1 bytes, terminated) and gives the bytes copied.
    static unsigned CopyReply(const std::string& reply, char* buffer, unsigned size);

private:
    struct Rule {
        std::string command;
        bool prefix;
        ReplyFunction reply;
    };

    mutable std::mutex m_mutex;
    std::vector<Rule> m_rules;
    std::string m_lastCommand;
};
