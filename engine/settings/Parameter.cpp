/*
 * Holds the part of a setting that does not depend on its value type, and maps ids to XML element
 * names and back. Derived classes call the Notify methods around their changes, and these pass the
 * event to the owning set. The command, limit and XML methods are neutral defaults for classes
 * that have nothing to add.
 */
#include "engine/settings/Parameter.h"

#include "engine/settings/SettingsBase.h"
#include "framework/core/NumberText.h"

CParameter::CParameter(unsigned id, const CString& name, unsigned type, const std::string& scpi)
    : m_id(id), m_name(name), m_type(type), m_scpi(scpi)
{
}

// With a null owner, a change to the copy reaches no set; AddParameter or RestoreBackup has to set
// the owner before its hooks run again.
CParameter::CParameter(const CParameter& other)
    : m_id(other.m_id),
      m_name(other.m_name),
      m_type(other.m_type),
      m_comment(other.m_comment),
      m_enabled(other.m_enabled),
      m_owner(nullptr),
      m_scpi(other.m_scpi)
{
}

void CParameter::SetEnabled(bool enabled)
{
    m_enabled = enabled;
}

bool CParameter::IsEnabled() const
{
    return m_enabled;
}

std::string CParameter::GetScpi() const
{
    return m_scpi;
}

std::string CParameter::GetScpiCommand() const
{
    return {};
}

void CParameter::RequestLimits()
{
}

void CParameter::SetLimits(const std::string&, const std::string&)
{
}

bool CParameter::WriteXml(TiXmlElement&) const
{
    return true;
}

bool CParameter::ReadXml(const TiXmlElement&)
{
    return true;
}

void CParameter::NotifyBeforeChange()
{
    if (m_owner)
        m_owner->OnBeforeChange(this);
}

void CParameter::NotifyValueChanged(bool notify)
{
    if (m_owner)
        m_owner->OnValueChanged(this, notify);
}

void CParameter::NotifyEnabledChanged()
{
    if (m_owner)
        m_owner->OnMasterChanged(static_cast<int>(m_id));
}

void CParameter::RequestLimitsFromOwner()
{
    if (m_owner)
        m_owner->QueryAndSetLimits(this);
}

std::string ParameterElementName(const CParameter& parameter)
{
    return "id" + numtext::FormatUint(parameter.GetId());
}

bool ParameterIdFromName(const std::string& name, unsigned& id)
{
    constexpr size_t kMaxDigits = 10;
    // Ten digits give at most 9999999999, which fits into number without overflow, so the range
    // check can wait until after the loop.
    if (name.size() <= 2 || name.size() > 2 + kMaxDigits || name.compare(0, 2, "id") != 0)
        return false;
    unsigned long long number = 0;
    for (size_t i = 2; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9')
            return false;
        number = number * 10 + static_cast<unsigned>(name[i] - '0');
    }
    if (number > kMaxParameterId)
        return false;
    id = static_cast<unsigned>(number);
    return true;
}
