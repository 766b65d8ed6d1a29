#pragma once
// The VISA back end's child manager: one for USB and one for GPIB instruments, each scanning its bus with
// a resource expression and opening links as VISA sessions.
#include "engine/lib488/DriverVISA.h"
#include "engine/lib488/ManagerChildBase.h"

#include <string>

namespace lib488 {

// A VISA instrument: its description and the resource name it is opened by.
class CLinkInfoVISA final : public CLinkInfo {
public:
    explicit CLinkInfoVISA(std::string resourceName) : m_resourceName(std::move(resourceName)) {}
    const std::string& GetResourceName() const { return m_resourceName; }

private:
    std::string m_resourceName;
};

class CManagerVISA final : public CManagerChildBase {
public:
    // The USB manufacturer id of the counters' maker, as the find expression writes it.
    static constexpr const char* kCounterMakerUsbId = "0x2C4B";

    explicit CManagerVISA(int interfaceKind, const std::string& libraryName = kVisaLibrary);
    ~CManagerVISA() override;

    // Opens the default resource manager: error 2 without the library, 3 when the manager does not open.
    bool Initialize() override;
    // "GPIB?*INSTR", or "USB?*INSTR{VI_ATTR_MANF_ID==<id>}" so that only the maker's USB instruments show.
    std::string GetFindExpression() const;
    void SetManufacturerId(std::string id) { m_manufacturerId = std::move(id); }
    // Visits every resource the find reports, keeping a description of each that answers "*IDN?".
    unsigned FindDevices() override;

    DriverVISA& Driver() { return m_driver; }

protected:
    // Opens a session on the kept resource: error 1 and no link when the driver refuses it.
    std::unique_ptr<CLinkBase> CreateLink(const CLinkInfo& kept) override;

private:
    // The description of the instrument at the resource, or null when it does not open or answer.
    std::unique_ptr<CLinkInfoVISA> Identify(const char* resourceName);

    DriverVISA m_driver;
    visa::ViSession m_resourceManager = 0;
    std::string m_manufacturerId = kCounterMakerUsbId;
};

}
