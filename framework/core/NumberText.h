#pragma once
// Locale-independent numbers for files, SCPI commands and labels: the same bytes in every build.
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/core/FrameworkExport.h"

namespace numtext {

// "%.*g" of the C library in the "C" locale: "1e-05", "0.001", "1.5e+06", "inf", "nan".
ZLFW_API std::string FormatG(double value, int significant = 6);
// "%.*f" of the C library in the "C" locale: fixed notation with the given digits after the point ("2.50",
// "12", "-0.125"); a negative count means 6, as printf takes it.
ZLFW_API std::string FormatFixed(double value, int decimals);
ZLFW_API std::string FormatInt(int64_t value);
ZLFW_API std::string FormatUint(uint64_t value);

// Reads a real number at the start of text as a C stream does: leading blanks skipped, an optional sign,
// digits, fraction, exponent, "inf" and "nan". consumed gets the characters used (blanks included).
// false, and value untouched, when the text holds no number there.
ZLFW_API bool ParseDouble(std::string_view text, double& value, size_t* consumed = nullptr);
// Decimal integer with optional sign after leading blanks; false on no digits or overflow.
ZLFW_API bool ParseInt64(std::string_view text, int64_t& value, size_t* consumed = nullptr);
// The whole text (after leading blanks) must be the number.
ZLFW_API bool ParseWholeDouble(std::string_view text, double& value);
ZLFW_API bool ParseWholeInt64(std::string_view text, int64_t& value);

}
