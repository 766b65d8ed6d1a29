#pragma once
// One typed setting: an id, a display name, a type code, an enabled flag and an optional SCPI header.
// Every change of its value goes through the parameter set that owns it (CSettingsBase).
#include <memory>
#include <string>

#include "framework/core/CString.h"

class CSettingsBase;
class TiXmlElement;

// The type codes stored in each parameter and in the field "type" of every XML element.
enum ParamType : unsigned {
    ParamTypeInt = 1,
    ParamTypeUint = 2,
    ParamTypeEnum = 3,    // enumerations and on/off switches
    ParamTypeDouble = 4,
    ParamTypeString = 5,
    ParamTypeColor = 6,
};

class CParameter {
public:
    CParameter(unsigned id, const CString& name, unsigned type, const std::string& scpi);
    virtual ~CParameter() = default;
    CParameter& operator=(const CParameter&) = delete;

    // A copy of the same class with every field but the owner, which is null in the copy.
    virtual std::unique_ptr<CParameter> Clone() const = 0;
    virtual bool ResetToDefault() = 0;
    // Parses and sets the value, with notification; false leaves the value unchanged.
    virtual bool FromString(const std::string& text) = 0;
    // The value as the XML files store it.
    virtual std::string ToString() const = 0;
    // The text shown in grids and edit fields and compared by the dependency rules.
    virtual std::string GetDisplayText() const = 0;
    virtual void SetEnabled(bool enabled);
    virtual bool IsEnabled() const;
    virtual std::string GetScpi() const;
    // The command that sets the counter to the value; empty for parameters that have none.
    virtual std::string GetScpiCommand() const;
    virtual void RequestLimits();
    virtual void SetLimits(const std::string& minText, const std::string& maxText);
    virtual bool WriteXml(TiXmlElement& element) const;
    virtual bool ReadXml(const TiXmlElement& element);

    unsigned GetId() const { return m_id; }
    CString GetName() const { return m_name; }
    unsigned GetType() const { return m_type; }
    std::string GetComment() const { return m_comment; }
    CSettingsBase* GetOwner() const { return m_owner; }
    // Called by the set that adopts the parameter.
    void SetOwner(CSettingsBase* owner) { m_owner = owner; }

protected:
    CParameter(const CParameter& other);

    // The owner's hooks around a change of the value and after a change of the enabled flag.
    void NotifyBeforeChange();
    void NotifyValueChanged(bool notify);
    void NotifyEnabledChanged();
    void RequestLimitsFromOwner();

private:
    unsigned m_id;
    CString m_name;
    unsigned m_type;
    std::string m_comment;
    bool m_enabled = true;
    CSettingsBase* m_owner = nullptr;
    std::string m_scpi;
};

// Ids are at most this large, so that they serve as the int keys of the sets as well.
constexpr unsigned kMaxParameterId = 0x7FFFFFFF;

// "id" followed by the id in decimal: the element name of the parameter in every settings file.
std::string ParameterElementName(const CParameter& parameter);
// The id of an element name "id" + decimal digits (nothing else, at most kMaxParameterId); false for
// every other name, whose element the readers skip.
bool ParameterIdFromName(const std::string& name, unsigned& id);
