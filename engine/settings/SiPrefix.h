#pragma once
// Numbers with an SI prefix before their unit ("1.5 kHz", "2.5 ms"), as real-number parameters and the
// graph readouts show and read them. The micro prefix is the ASCII letter 'u'.
#include <string>

// The letter of a multiple of 3 from -24 to 24 other than 0; false and a blank otherwise.
bool SiPrefixForExponent(int exponent, char& letter);
// The decimal exponent of a prefix letter; false and 0 for any other character.
bool ExponentForSiPrefix(char letter, int& exponent);
// False for the units that are never scaled: "dB" and the degree sign (byte 0xB0 in the ANSI code page).
bool UnitTakesSiPrefix(const std::string& unit);

// The value with the given number of significant digits ("%g" style), scaled to a prefix when the unit is
// not empty and takes one, then a blank, the prefix and the unit; an empty unit gives the bare number.
std::string FormatWithSiPrefix(double value, int precision, const std::string& unit);
// A real number at the start of the text; with a unit, a prefix letter as the next non-blank character
// scales it and anything after is ignored. False, and value untouched, when the text holds no number.
bool ParseWithSiPrefix(const std::string& text, const std::string& unit, double& value);
