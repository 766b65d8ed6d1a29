/*
 * Looks the display text up in a constant table; the match is exact and case-sensitive, so
 * "frequency" yields an empty string.
 */
#include "engine/capture/FunctionUnit.h"

#include <map>

std::string GetFunctionUnit(const std::string& function)
{
    // Built once, on the first call, and only read afterwards, so later calls can share it between
    // threads without a lock.
    static const std::map<std::string, std::string> units = {
        {"Frequency", "Hz"},
        {"Frequency BtB", "Hz"},
        {"Burst", "Hz"},
        {"PRF", "Hz"},
        {"Period", "s"},
        {"Period Average", "s"},
        {"Period BtB", "s"},
        {"Pulse Width", "s"},
        {"Negative Pulse Width", "s"},
        {"Time Interval", "s"},
        {"Rise Time", "s"},
        {"Fall Time", "s"},
        {"TIE", "s"},
        {"Phase", "\xB0"},
        {"Voltage Min", "V"},
        {"Voltage Max", "V"},
        {"Voltage PTP", "V"},
        {"Voltage Ratio", "dB"},
        {"Positive Slew Rate", "V/s"},
        {"Negative Slew Rate", "V/s"},
    };
    const auto found = units.find(function);
    return found == units.end() ? std::string() : found->second;
}
