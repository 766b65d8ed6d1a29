/*
 * Gives the integer and real parameters their copying and their text forms on top of the ranged
 * number base. CPInt keeps the inherited text handling, while the other two parse into a double
 * first.
 */
#include "engine/settings/NumberParameters.h"

#include "engine/settings/SiPrefix.h"
#include "engine/settings/ValueText.h"
#include "framework/core/NumberText.h"

CPInt::CPInt(unsigned id, const CString& name, int defaultValue, const std::string& unit, int min, int max,
             const std::string& scpi)
    : CParamNumber<int>(id, name, ParamTypeInt, defaultValue, unit, min, max, scpi)
{
}

std::unique_ptr<CParameter> CPInt::Clone() const
{
    // Each class clones itself, so a copy made through a CParameter pointer keeps its type.
    return std::unique_ptr<CParameter>(new CPInt(*this));
}

CPUint::CPUint(unsigned id, const CString& name, unsigned defaultValue, const std::string& unit, unsigned min,
               unsigned max, const std::string& scpi)
    : CParamNumber<unsigned>(id, name, ParamTypeUint, defaultValue, unit, min, max, scpi)
{
}

std::unique_ptr<CParameter> CPUint::Clone() const
{
    return std::unique_ptr<CParameter>(new CPUint(*this));
}

bool CPUint::FromString(const std::string& text)
{
    double number = 0;
    unsigned value = 0;
    // Each step needs the one before, so text without a number never reaches SetValue. A double
    // holds every 32-bit value exactly.
    return ParseWithSiPrefix(text, "", number) && valuetext::NumberToValue(number, value) && SetValue(value, true);
}

CPDouble::CPDouble(unsigned id, const CString& name, double defaultValue, const std::string& unit, double min,
                   double max, const std::string& scpi)
    : CParamNumber<double>(id, name, ParamTypeDouble, defaultValue, unit, min, max, scpi)
{
}

std::unique_ptr<CParameter> CPDouble::Clone() const
{
    return std::unique_ptr<CParameter>(new CPDouble(*this));
}

bool CPDouble::FromString(const std::string& text)
{
    double value = GetValue();
    if (!ParseWithSiPrefix(text, GetUnit(), value))
        return false;
    // The result of SetValue is not passed on, unlike in CPUint; success depends on the parse
    // alone.
    SetValue(value, true);
    return true;
}

std::string CPDouble::ToString() const
{
    return numtext::FormatG(GetValue(), 15);
}

std::string CPDouble::GetDisplayText() const
{
    // Rounded for reading; ToString is the form that keeps the digits.
    return FormatWithSiPrefix(GetValue(), 6, GetUnit());
}
