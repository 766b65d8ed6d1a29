/*
 * Turns text, XML attributes and direct calls into stored values of type T. These paths meet in
 * the virtual SetValue, which checks with IsValid, tells the owner before and after, and stores in
 * between. CParamNumber adds limits to this path: its SetValue clamps and then hands over to the
 * base version, whose IsValid call tests the same range.
 */
#include "engine/settings/ParameterTyped.h"

#include <tinyxml.h>

#include "engine/settings/ValueText.h"
#include "engine/settings/XmlFile.h"
#include "framework/core/NumberText.h"

namespace {

// Reads one value from an attribute as a stream would; false when the attribute is missing or unreadable.
template <class T>
bool ReadAttribute(const TiXmlElement& element, const char* name, T& value)
{
    const std::string* text = XmlAttribute(element, name);
    return text && valuetext::ParseLeadingValue(*text, value);
}

}

template <class T>
CParameterTyped<T>::CParameterTyped(unsigned id, const CString& name, unsigned type, const T& defaultValue,
                                    const std::string& scpi)
    : CParameter(id, name, type, scpi), m_default(defaultValue), m_value(defaultValue)
{
}

template <class T>
bool CParameterTyped<T>::ResetToDefault()
{
    // Going through SetValue tells the owner, and clamps a numeric default that lies outside
    // limits set since.
    return SetValue(m_default, true);
}

template <class T>
bool CParameterTyped<T>::FromString(const std::string& text)
{
    T value{};
    // Text that does not parse never reaches SetValue, so the owner hears nothing. For numbers
    // SetValue clamps: "15" with a maximum of 10 stores 10 and returns true.
    return valuetext::ParseWholeValue(text, value) && SetValue(value, true);
}

template <class T>
std::string CParameterTyped<T>::ToString() const
{
    return valuetext::FormatValue(m_value);
}

template <class T>
std::string CParameterTyped<T>::GetDisplayText() const
{
    return ToString();
}

template <class T>
void CParameterTyped<T>::SetEnabled(bool enabled)
{
    CParameter::SetEnabled(enabled);
    // The flag is stored first, so rules run by the owner see the new state.
    NotifyEnabledChanged();
}

template <class T>
bool CParameterTyped<T>::WriteXml(TiXmlElement& element) const
{
    element.SetAttribute("type", numtext::FormatUint(GetType()));
    element.SetAttribute("val", ToString());
    return true;
}

template <class T>
bool CParameterTyped<T>::ReadXml(const TiXmlElement& element)
{
    T value{};
    if (!ReadAttribute(element, "val", value))
        return false;
    SetDefault(value);
    return SetValue(value, true);
}

template <class T>
bool CParameterTyped<T>::IsValid(const T&) const
{
    return true;
}

template <class T>
bool CParameterTyped<T>::SetDefault(const T& value)
{
    if (!IsValid(value))
        return false;
    m_default = value;
    return true;
}

template <class T>
bool CParameterTyped<T>::SetValue(const T& value, bool notify)
{
    if (!IsValid(value))
        return false;
    // The owner may clone the parameter here for its backup, so this must come before the
    // assignment; a later clone would hold the new value.
    NotifyBeforeChange();
    m_value = value;
    NotifyValueChanged(notify);
    return true;
}

template <class T>
CParamNumber<T>::CParamNumber(unsigned id, const CString& name, unsigned type, const T& defaultValue,
                              const std::string& unit, const T& min, const T& max, const std::string& scpi)
    : CParameterTyped<T>(id, name, type, defaultValue, scpi), m_min(min), m_max(max), m_unit(unit)
{
}

template <class T>
std::string CParamNumber<T>::GetScpiCommand() const
{
    return this->GetScpi() + " " + valuetext::FormatValue(this->GetValue());
}

template <class T>
void CParamNumber<T>::RequestLimits()
{
    this->RequestLimitsFromOwner();
}

template <class T>
void CParamNumber<T>::SetLimits(const std::string& minText, const std::string& maxText)
{
    double number = 0;
    // Only the limits change here; the stored value is not clamped to them until the next
    // SetValue.
    if (valuetext::ParseLeadingValue(minText, number))
        valuetext::NumberToValue(number, m_min);
    if (valuetext::ParseLeadingValue(maxText, number))
        valuetext::NumberToValue(number, m_max);
}

template <class T>
bool CParamNumber<T>::WriteXml(TiXmlElement& element) const
{
    CParameterTyped<T>::WriteXml(element);
    element.SetAttribute("min", valuetext::FormatValue(m_min));
    element.SetAttribute("max", valuetext::FormatValue(m_max));
    if (!m_unit.empty())
        element.SetAttribute("unit", m_unit);
    return true;
}

template <class T>
bool CParamNumber<T>::ReadXml(const TiXmlElement& element)
{
    T value{};
    // The limits are read before SetDefault and SetValue, which test against them. With min 0, max
    // 10 and val 15, SetDefault refuses and keeps the old default, while SetValue stores 10.
    if (!ReadAttribute(element, "val", value) || !ReadAttribute(element, "min", m_min)
        || !ReadAttribute(element, "max", m_max))
        return false;
    if (const std::string* unit = XmlAttribute(element, "unit"))
        m_unit = *unit;
    this->SetDefault(value);
    return SetValue(value, true);
}

template <class T>
bool CParamNumber<T>::IsValid(const T& value) const
{
    return m_min <= value && value <= m_max;
}

template <class T>
bool CParamNumber<T>::SetValue(const T& value, bool notify)
{
    // NaN fails both comparisons and comes through unclamped; IsValid then refuses it and the old
    // value stays.
    const T clamped = value > m_max ? m_max : value < m_min ? m_min : value;
    return CParameterTyped<T>::SetValue(clamped, notify);
}

template <class T>
void CParamNumber<T>::SetRange(const T& min, const T& max)
{
    m_min = min;
    m_max = max;
}

// The template bodies are in this file and the header declares these instances extern, so another
// T needs a line in both places.
template class CParameterTyped<int>;
template class CParameterTyped<unsigned>;
template class CParameterTyped<double>;
template class CParameterTyped<std::string>;
template class CParamNumber<int>;
template class CParamNumber<unsigned>;
template class CParamNumber<double>;
