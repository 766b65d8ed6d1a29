#pragma once
// Text forms of the value types of the parameters, independent of the locale. They follow the rules a
// standard text stream applies, made explicit: numbers out of the type's range saturate instead of wrapping,
// and "nan" is never a number.
#include <string>
#include <string_view>

namespace valuetext {

// Integers in decimal, real numbers with 6 significant digits ("%g" style), text as it is.
std::string FormatValue(int value);
std::string FormatValue(unsigned value);
std::string FormatValue(double value);
std::string FormatValue(const std::string& value);

// The whole text must be one value: leading blanks are skipped, nothing may follow. Integers out of their
// type's range, and an unsigned text with a minus sign, are refused. A text value is one word, possibly
// empty, so it never holds a blank.
bool ParseWholeValue(std::string_view text, int& value);
bool ParseWholeValue(std::string_view text, unsigned& value);
bool ParseWholeValue(std::string_view text, double& value);
bool ParseWholeValue(std::string_view text, std::string& value);

// One value at the start of the text, whatever follows (how attribute texts are read). Integers beyond the
// type's range saturate at its limits; a text value is its first word, possibly empty.
bool ParseLeadingValue(std::string_view text, int& value);
bool ParseLeadingValue(std::string_view text, unsigned& value);
bool ParseLeadingValue(std::string_view text, double& value);
bool ParseLeadingValue(std::string_view text, std::string& value);

// A real number truncated toward zero into the type, saturating at its limits; false for NaN.
bool NumberToValue(double number, int& value);
bool NumberToValue(double number, unsigned& value);
bool NumberToValue(double number, double& value);

}
