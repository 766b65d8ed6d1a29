#pragma once
// The value-carrying layers of the parameters: a default and a value of type T, and for numbers a range
// and a unit. Defined for int, unsigned int, double and narrow text (ParameterTyped.cpp instantiates them).
#include <string>

#include "engine/settings/Parameter.h"

template <class T>
class CParameterTyped : public CParameter {
public:
    CParameterTyped(unsigned id, const CString& name, unsigned type, const T& defaultValue, const std::string& scpi);

    bool ResetToDefault() override;
    // The whole text must be one value (see valuetext::ParseWholeValue).
    bool FromString(const std::string& text) override;
    std::string ToString() const override;
    std::string GetDisplayText() const override;
    // Stores the flag, then lets the owner evaluate the rules whose master this parameter is.
    void SetEnabled(bool enabled) override;
    // "type" and "val".
    bool WriteXml(TiXmlElement& element) const override;
    // "val", which becomes the default as well as the value.
    bool ReadXml(const TiXmlElement& element) override;

    virtual bool IsValid(const T& value) const;
    const T& GetValue() const { return m_value; }
    const T& GetDefault() const { return m_default; }
    // Stores the default when IsValid accepts it.
    bool SetDefault(const T& value);
    // Stores a value IsValid accepts, even an equal one, between the owner's OnBeforeChange and
    // OnValueChanged; false leaves everything unchanged.
    virtual bool SetValue(const T& value, bool notify);

protected:
    CParameterTyped(const CParameterTyped& other) = default;

private:
    T m_default;
    T m_value;
};

template <class T>
class CParamNumber : public CParameterTyped<T> {
public:
    CParamNumber(unsigned id, const CString& name, unsigned type, const T& defaultValue, const std::string& unit,
                 const T& min, const T& max, const std::string& scpi);

    // Header, a blank and the value (integers in decimal, real numbers with 6 significant digits).
    std::string GetScpiCommand() const override;
    void RequestLimits() override;
    // Each text read as a real number and truncated into T; a text that holds no number keeps that limit.
    void SetLimits(const std::string& minText, const std::string& maxText) override;
    // Also "min", "max" and, when there is a unit, "unit".
    bool WriteXml(TiXmlElement& element) const override;
    // "min", "max" and "val" are required, "unit" is taken when present.
    bool ReadXml(const TiXmlElement& element) override;

    bool IsValid(const T& value) const override;
    // Clamps into the range first, so every number is accepted.
    bool SetValue(const T& value, bool notify) override;

    void SetRange(const T& min, const T& max);
    const T& GetMin() const { return m_min; }
    const T& GetMax() const { return m_max; }
    const std::string& GetUnit() const { return m_unit; }

protected:
    CParamNumber(const CParamNumber& other) = default;

private:
    T m_min;
    T m_max;
    std::string m_unit;
};

extern template class CParameterTyped<int>;
extern template class CParameterTyped<unsigned>;
extern template class CParameterTyped<double>;
extern template class CParameterTyped<std::string>;
extern template class CParamNumber<int>;
extern template class CParamNumber<unsigned>;
extern template class CParamNumber<double>;
