#pragma once
// The numeric parameters: signed and unsigned integers and real numbers, each with a range and a unit.
#include "engine/settings/ParameterTyped.h"

class CPInt : public CParamNumber<int> {
public:
    CPInt(unsigned id, const CString& name, int defaultValue, const std::string& unit, int min, int max,
          const std::string& scpi);
    std::unique_ptr<CParameter> Clone() const override;
};

class CPUint : public CParamNumber<unsigned> {
public:
    CPUint(unsigned id, const CString& name, unsigned defaultValue, const std::string& unit, unsigned min,
           unsigned max, const std::string& scpi);
    std::unique_ptr<CParameter> Clone() const override;
    // A real number at the start of the text ("12.7 samples" gives 12, "1e3" 1000); negative numbers give 0,
    // numbers beyond 32 bits the largest value; then clamped into the range.
    bool FromString(const std::string& text) override;
};

class CPDouble : public CParamNumber<double> {
public:
    CPDouble(unsigned id, const CString& name, double defaultValue, const std::string& unit, double min,
             double max, const std::string& scpi);
    std::unique_ptr<CParameter> Clone() const override;
    // A number with an optional SI prefix before the unit ("2.5 ms"), clamped into the range; true whenever
    // the text holds a number.
    bool FromString(const std::string& text) override;
    // 15 significant digits, so the files keep the value.
    std::string ToString() const override;
    // 6 significant digits with SI prefix and unit ("2.5 ms").
    std::string GetDisplayText() const override;
};
