/*
 * Turns numbers into text and back with std::to_chars and std::from_chars, which ignore the C
 * locale. The formatters spell infinity and NaN themselves and leave finite values to the library.
 * The parsers skip blanks and take a leading plus first, since from_chars accepts neither. The
 * whole-text variants run the prefix parsers and compare the characters used with the length of
 * the text.
 */
#include "framework/core/NumberText.h"

#include <charconv>
#include <cmath>

namespace numtext {
namespace {

size_t SkipBlanks(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    return i;
}

}

std::string FormatG(double value, int significant) {
    // The sign bit is asked because every comparison with a NaN is false; the text to_chars gives
    // for a NaN can differ between standard libraries.
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    if (significant < 1) significant = 1;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, significant);
    return std::string(buffer, result.ptr);
}

std::string FormatFixed(double value, int decimals) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    if (decimals < 0) decimals = 6;
    // The largest double has 309 digits before the point, so with sign and point 400 plus the
    // decimals is enough. For 2.5 with 2 decimals the buffer has 402 characters and is cut to the
    // 4 of "2.50".
    std::string buffer(400 + static_cast<size_t>(decimals), '\0');
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed,
                                      decimals);
    buffer.resize(static_cast<size_t>(result.ptr - buffer.data()));
    return buffer;
}

std::string FormatInt(int64_t value) {
    char buffer[24];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string FormatUint(uint64_t value) {
    char buffer[24];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

bool ParseDouble(std::string_view text, double& value, size_t* consumed) {
    size_t i = SkipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // from_chars would take a minus itself, so without this check "+-5" would pass as a number.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) return false;
    double magnitude = 0;
    const auto result = std::from_chars(text.data() + i, text.data() + text.size(), magnitude, std::chars_format::general);
    if (result.ec == std::errc::invalid_argument) return false;
    if (result.ec == std::errc::result_out_of_range) {
        // Overflow reads as infinity, underflow as zero, as strtod gives them.
        const std::string_view digits(text.data() + i, static_cast<size_t>(result.ptr - (text.data() + i)));
        // from_chars leaves magnitude unset here, so the exponent's sign decides: "1e-400" gives
        // 0, "1e400" infinity.
        const size_t e = digits.find_first_of("eE");
        const bool tiny = e != std::string_view::npos && e + 1 < digits.size() && digits[e + 1] == '-';
        magnitude = tiny ? 0.0 : HUGE_VAL;
    }
    value = negative ? -magnitude : magnitude;
    // Counted from the start of text: "  -2.5x" gives 6.
    if (consumed) *consumed = static_cast<size_t>(result.ptr - text.data());
    return true;
}

bool ParseInt64(std::string_view text, int64_t& value, size_t* consumed) {
    size_t i = SkipBlanks(text);
    if (i < text.size() && text[i] == '+') ++i;
    int64_t parsed = 0;
    const auto result = std::from_chars(text.data() + i, text.data() + text.size(), parsed);
    if (result.ec != std::errc()) return false;
    value = parsed;
    if (consumed) *consumed = static_cast<size_t>(result.ptr - text.data());
    return true;
}

bool ParseWholeDouble(std::string_view text, double& value) {
    size_t used = 0;
    double parsed = 0;
    // Blanks after the number fail too: "12 " uses 2 of 3 characters.
    if (!ParseDouble(text, parsed, &used) || used != text.size()) return false;
    value = parsed;
    return true;
}

bool ParseWholeInt64(std::string_view text, int64_t& value) {
    size_t used = 0;
    int64_t parsed = 0;
    if (!ParseInt64(text, parsed, &used) || used != text.size()) return false;
    value = parsed;
    return true;
}

}
