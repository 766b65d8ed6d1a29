#pragma once
// The plain description of an instrument: its kinds and the fields of its identification reply.
#include "engine/lib488/Lib488.h"

#include <string>

namespace lib488 {

class CLinkInfo : public ILinkInfo {
public:
    CLinkInfo() = default;
    CLinkInfo(const CLinkInfo&) = default;
    CLinkInfo& operator=(const CLinkInfo&) = default;
    // Copies the seven values of any description through its getters.
    explicit CLinkInfo(const ILinkInfo& other);
    virtual ~CLinkInfo() = default;

    int GetDriverKind() const override { return m_driverKind; }
    int GetInterfaceKind() const override { return m_interfaceKind; }
    const char* GetManufacturer() const override { return m_manufacturer.c_str(); }
    const char* GetModel() const override { return m_model.c_str(); }
    const char* GetSerialNumber() const override { return m_serialNumber.c_str(); }
    const char* GetFirmwareVersion() const override { return m_firmwareVersion.c_str(); }
    const char* GetIdentification() const override { return m_identification.c_str(); }
    bool ToText(char* buffer, unsigned size) const override;
    bool FromText(const char* text) override;
    bool IsSameAs(const ILinkInfo* other) const override;

    // Fills the description from an identification reply (its final line feed already removed): four
    // comma-separated fields give manufacturer, model, serial number and firmware version, each without
    // surrounding blanks, with the given kinds; any other reply gives kinds 0 and five empty strings.
    void SetFromIdentification(const char* reply, int driverKind, int interfaceKind);
    std::string Text() const;

private:
    int m_driverKind = DriverKind::NotIdentified;
    int m_interfaceKind = InterfaceKind::None;
    std::string m_identification;
    std::string m_manufacturer;
    std::string m_model;
    std::string m_serialNumber;
    std::string m_firmwareVersion;
};

}
