/*
 * Formats numbers with a unit and an SI prefix letter, and parses such text back. Formatting picks
 * an exponent in steps of 3 from the magnitude, scales with the table of powers and writes number,
 * blank, letter and unit; parsing applies the letter's power to the number it read. Without a unit
 * no prefix is written or looked for.
 */
#include "engine/settings/SiPrefix.h"

#include <cmath>

#include "framework/core/NumberText.h"

namespace {

struct Prefix {
    char letter;
    int exponent;
};

constexpr Prefix kPrefixes[] = {
    {'y', -24}, {'z', -21}, {'a', -18}, {'f', -15}, {'p', -12}, {'n', -9}, {'u', -6}, {'m', -3},
    {'k', 3}, {'M', 6}, {'G', 9}, {'T', 12}, {'P', 15}, {'E', 18}, {'Z', 21}, {'Y', 24},
};

// Exact decimal literals for 10^-27 .. 10^27 in steps of 3: no pow(), whose last bit differs between
// runtime libraries, at the boundaries where a prefix is chosen.
constexpr double kPowersOfThousand[] = {
    1e-27, 1e-24, 1e-21, 1e-18, 1e-15, 1e-12, 1e-9, 1e-6, 1e-3, 1.0,
    1e3, 1e6, 1e9, 1e12, 1e15, 1e18, 1e21, 1e24, 1e27,
};
constexpr int kLowestExponent = -27;
constexpr int kHighestExponent = 27;

double PowerOfTen(int exponent)  // exponent: a multiple of 3 within the table
{
    // Exponent 3 gives (3 + 27) / 3 = 10, the entry 1e3.
    return kPowersOfThousand[(exponent - kLowestExponent) / 3];
}

// The exponent of the prefix that suits a magnitude; beyond the table it stays at the table's end,
// where no letter exists, so the number is shown unscaled.
int ExponentForMagnitude(double magnitude)
{
    int exponent = 0;
    if (magnitude >= 1000) {
        // The comparison is strict: 1000 stays at exponent 0, while 1500 gets 3 and becomes 1.5 k.
        // Infinity climbs to 27 and ends up without a letter.
        while (exponent < kHighestExponent && magnitude > PowerOfTen(exponent + 3))
            exponent += 3;
    } else if (magnitude > 0 && magnitude < 1) {
        exponent = -3;
        // 0.0005 is below 1e-3, so it moves on to -6 and becomes 500 u; 0.001 stays at -3 as 1 m.
        while (exponent > kLowestExponent && PowerOfTen(exponent) > magnitude)
            exponent -= 3;
    }
    return exponent;
}

}

bool SiPrefixForExponent(int exponent, char& letter)
{
    // Exponent 0 has no entry, so magnitudes from 1 to 1000 get no letter.
    for (const Prefix& prefix : kPrefixes) {
        if (prefix.exponent == exponent) {
            letter = prefix.letter;
            return true;
        }
    }
    letter = ' ';
    return false;
}

bool ExponentForSiPrefix(char letter, int& exponent)
{
    for (const Prefix& prefix : kPrefixes) {
        if (prefix.letter == letter) {
            exponent = prefix.exponent;
            return true;
        }
    }
    exponent = 0;
    return false;
}

bool UnitTakesSiPrefix(const std::string& unit)
{
    return unit != "dB" && unit != "\xB0";
}

std::string FormatWithSiPrefix(double value, int precision, const std::string& unit)
{
    char letter = ' ';
    bool hasLetter = false;
    if (!unit.empty() && UnitTakesSiPrefix(unit)) {
        const double magnitude = std::fabs(value);
        const int exponent = ExponentForMagnitude(magnitude);
        hasLetter = SiPrefixForExponent(exponent, letter);
        if (hasLetter) {
            // Negative powers of ten have no exact double, so small magnitudes are multiplied by
            // the positive power instead: 0.002 becomes 0.002 * 1000 = 2 with the letter m.
            const double scaled = exponent > 0 ? magnitude / PowerOfTen(exponent) : magnitude * PowerOfTen(-exponent);
            value = std::signbit(value) ? -scaled : scaled;
        }
    }
    std::string text = numtext::FormatG(value, precision);
    if (!unit.empty()) {
        text += ' ';
        if (hasLetter)
            text += letter;
        text += unit;
    }
    return text;
}

bool ParseWithSiPrefix(const std::string& text, const std::string& unit, double& value)
{
    double number = 0;
    size_t consumed = 0;
    // On failure the caller's value stays untouched, since it is assigned only at the end.
    if (!numtext::ParseDouble(text, number, &consumed) || std::isnan(number))
        return false;
    if (!unit.empty()) {
        while (consumed < text.size() && (text[consumed] == ' ' || (text[consumed] >= '\t' && text[consumed] <= '\r')))
            ++consumed;
        int exponent = 0;
        // In "1.5 kV" the number ends at index 3, the blank is skipped, and k turns 1.5 into 1500.
        // Case counts: M multiplies by 10^6, m divides by 10^3.
        if (consumed < text.size() && ExponentForSiPrefix(text[consumed], exponent))
            number = exponent > 0 ? number * PowerOfTen(exponent) : number / PowerOfTen(-exponent);
    }
    value = number;
    return true;
}
