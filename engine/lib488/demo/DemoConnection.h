#pragma once
// The simulated counter as a bus link, so that the whole program runs without hardware: it answers the
// commands the program reads replies from as a "KORVALIS" "ZK-941" with option "OptionC" would.
#include "engine/lib488/Lib488.h"
#include "engine/lib488/demo/DemoCounter.h"

#include <mutex>
#include <string>

// The description of the simulated counter; one for the whole process.
class CDemoLinkInfo final : public lib488::ILinkInfo {
public:
    int GetDriverKind() const override { return lib488::DriverKind::NotIdentified; }
    int GetInterfaceKind() const override { return lib488::InterfaceKind::None; }
    const char* GetManufacturer() const override;
    const char* GetModel() const override;
    const char* GetSerialNumber() const override;
    const char* GetFirmwareVersion() const override;
    const char* GetIdentification() const override;
    // The text form as every description writes it; fails when it does not fit.
    bool ToText(char* buffer, unsigned size) const override;
    // The identity is fixed: true, changing nothing.
    bool FromText(const char* text) override { return true; }
    // The simulated counter stands for any instrument.
    bool IsSameAs(const lib488::ILinkInfo* other) const override { return other != nullptr; }
};

class CDemoConnectionZK941 final : public lib488::ILink {
public:
    explicit CDemoConnectionZK941(uint64_t seed = CDemoSignalModel::kDefaultSeed, CDemoCounter::Clock clock = {});
    CDemoConnectionZK941(const CDemoConnectionZK941&) = delete;
    CDemoConnectionZK941& operator=(const CDemoConnectionZK941&) = delete;

    lib488::ILinkInfo* GetInfo() override;
    lib488::IDriver* GetDriver() override { return nullptr; }
    void* GetHandle() override { return nullptr; }
    int GetErrorState() override { return 0; }
    // Binary data changes nothing on the simulated counter.
    bool Write(const char* data, unsigned length) override { return true; }
    bool WriteString(const char* text) override;
    // Writes the reply to the last command line, cut to size - 1 bytes and terminated; count receives its
    // true length. Fails (buffer terminated, count 0) when nothing answers or the buffer holds no reply.
    bool Read(char* buffer, unsigned size, unsigned* count) override;
    bool Read(char* buffer, unsigned size) override;
    bool Query(const char* command, char* buffer, unsigned size, unsigned* count) override;
    bool Query(const char* command, char* buffer, unsigned size) override;
    bool SetTimeout(unsigned& ms) override { return true; }
    // A request once the measurement the last ":INIT" started has taken its time.
    bool CheckSRQ() override;
    bool WaitSRQ(const std::atomic<bool>& abort) override { return true; }
    bool WaitSRQ(int ms) override { return true; }
    // What the counter holds for a header (short form, as CDemoCounter::Setting): a read-only look for those
    // who watch it from outside the bus.
    std::string Setting(const std::string& header);

private:
    bool WriteLocked(const char* text);
    bool ReadLocked(char* buffer, unsigned size, unsigned* count);

    // The capture, monitor, readout and user-interface threads all talk to it; a query is answered as one.
    std::mutex m_mutex;
    CDemoCounter m_counter;
};

// A new simulated link. It lives until process exit: no bus manager accepts it in CloseLink.
lib488::ILink* CreateDemoConnection();
// The setting of a header held by the simulated counter made last (empty when none was made): what the
// program has sent it, for those who watch the program drive it.
std::string LastDemoCounterSetting(const std::string& header);
