/*
 * Converts parameter values to text and back, with one overload per value type on top of the
 * locale-independent number routines. Integers are first read as 64-bit numbers and then narrowed:
 * the whole-text parsers refuse what does not fit, the leading-value parsers clamp it. Real
 * numbers pass through one helper that rejects NaN.
 */
#include "engine/settings/ValueText.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "framework/core/NumberText.h"

namespace valuetext {
namespace {

bool IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Gives text.size() when only blanks remain, so callers compare the index with the size before
// reading a character.
size_t SkipBlanks(std::string_view text, size_t from = 0)
{
    while (from < text.size() && IsBlank(text[from]))
        ++from;
    return from;
}

template <class Integer>
bool Int64ToValue(int64_t number, Integer& value)
{
    // Both limits are widened to 64 bits, so -1 meant for an unsigned is compared as -1 and
    // refused instead of wrapping to 4294967295.
    if (number < static_cast<int64_t>(std::numeric_limits<Integer>::min())
        || number > static_cast<int64_t>(std::numeric_limits<Integer>::max()))
        return false;
    value = static_cast<Integer>(number);
    return true;
}

template <class Integer>
bool SaturatingNumberToValue(double number, Integer& value)
{
    if (std::isnan(number))
        return false;
    // The limits are tested before the cast because casting a double outside the integer's range
    // is undefined; infinities end at a limit too. For an int, 3e9 gives 2147483647 and -2.7 gives
    // -2.
    constexpr double low = static_cast<double>(std::numeric_limits<Integer>::min());
    constexpr double high = static_cast<double>(std::numeric_limits<Integer>::max());
    if (number <= low)
        value = std::numeric_limits<Integer>::min();
    else if (number >= high)
        value = std::numeric_limits<Integer>::max();
    else
        value = static_cast<Integer>(number);  // in range: truncates toward zero
    return true;
}

// An integer at the start of the text; one with more digits than 64 bits hold saturates as well.
template <class Integer>
bool ParseLeadingInteger(std::string_view text, Integer& value)
{
    int64_t number = 0;
    if (numtext::ParseInt64(text, number)) {
        if (!Int64ToValue(number, value))
            value = number < 0 ? std::numeric_limits<Integer>::min() : std::numeric_limits<Integer>::max();
        return true;
    }
    // The 64-bit parse failed, so either there is no number or it has too many digits; a digit
    // after the optional sign tells which. "99999999999999999999" becomes 2147483647 for an int,
    // and with a minus sign it becomes 0 for an unsigned.
    size_t digit = SkipBlanks(text);
    const bool negative = digit < text.size() && text[digit] == '-';
    if (digit < text.size() && (text[digit] == '+' || negative))
        ++digit;
    if (digit >= text.size() || text[digit] < '0' || text[digit] > '9')
        return false;
    value = negative ? std::numeric_limits<Integer>::min() : std::numeric_limits<Integer>::max();
    return true;
}

bool ParseNumber(std::string_view text, double& value, size_t* consumed)
{
    double number = 0;
    if (!numtext::ParseDouble(text, number, consumed) || std::isnan(number))
        return false;
    value = number;
    return true;
}

}

std::string FormatValue(int value)
{
    return numtext::FormatInt(value);
}

std::string FormatValue(unsigned value)
{
    return numtext::FormatUint(value);
}

std::string FormatValue(double value)
{
    return numtext::FormatG(value, 6);
}

std::string FormatValue(const std::string& value)
{
    return value;
}

bool ParseWholeValue(std::string_view text, int& value)
{
    int64_t number = 0;
    return numtext::ParseWholeInt64(text, number) && Int64ToValue(number, value);
}

bool ParseWholeValue(std::string_view text, unsigned& value)
{
    int64_t number = 0;
    const size_t first = SkipBlanks(text);
    // The range check alone would let "-0" through as 0, so the sign itself is looked for.
    if (first < text.size() && text[first] == '-')
        return false;
    return numtext::ParseWholeInt64(text, number) && Int64ToValue(number, value);
}

bool ParseWholeValue(std::string_view text, double& value)
{
    size_t consumed = 0;
    double number = 0;
    if (!ParseNumber(text, number, &consumed) || consumed != text.size())
        return false;
    value = number;
    return true;
}

bool ParseWholeValue(std::string_view text, std::string& value)
{
    std::string word;
    // Blanks plus word must cover the text: " abc" gives 1 + 3 = 4 and passes, "abc " gives 3 of 4
    // and fails, and blanks alone pass as an empty word.
    if (!ParseLeadingValue(text, word) || SkipBlanks(text) + word.size() != text.size())
        return false;
    value = std::move(word);
    return true;
}

bool ParseLeadingValue(std::string_view text, int& value)
{
    return ParseLeadingInteger(text, value);
}

bool ParseLeadingValue(std::string_view text, unsigned& value)
{
    return ParseLeadingInteger(text, value);
}

bool ParseLeadingValue(std::string_view text, double& value)
{
    return ParseNumber(text, value, nullptr);
}

bool ParseLeadingValue(std::string_view text, std::string& value)
{
    const size_t first = SkipBlanks(text);
    size_t end = first;
    while (end < text.size() && !IsBlank(text[end]))
        ++end;
    value.assign(text.substr(first, end - first));
    return true;
}

bool NumberToValue(double number, int& value)
{
    return SaturatingNumberToValue(number, value);
}

bool NumberToValue(double number, unsigned& value)
{
    return SaturatingNumberToValue(number, value);
}

bool NumberToValue(double number, double& value)
{
    // Infinities pass unchanged here, as a double has room for them.
    if (std::isnan(number))
        return false;
    value = number;
    return true;
}

}
