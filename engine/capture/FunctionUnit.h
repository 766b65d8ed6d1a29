#pragma once
// The unit of the values a measurement function gives, by the function's display text ("Frequency" -> "Hz").
#include <string>

// Empty for functions without a unit (ratios, duty factors) and for every text it does not know. The degree
// sign of "Phase" is the one byte 0xB0 of the narrow code page.
std::string GetFunctionUnit(const std::string& function);
