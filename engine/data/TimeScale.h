#pragma once
// Seconds per tick of a series and the conversions between seconds and ticks.
#include <cstdint>

class TimeScale {
public:
    // Scales that are not a positive finite number are refused and leave the scale as it was.
    void Set(double secondsPerTick);
    double Get() const { return m_secondsPerTick; }
    double Seconds(int64_t ticks) const { return static_cast<double>(ticks) * m_secondsPerTick; }
    // Seconds / scale truncated toward zero, held to the 64-bit range; false for NaN.
    bool ToTicks(double seconds, int64_t& ticks) const;

private:
    double m_secondsPerTick = 1.0;
};
