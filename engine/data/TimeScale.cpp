/*
 * Keeps the scale a positive finite number and turns seconds into whole ticks without an
 * overflowing cast.
 */
#include "engine/data/TimeScale.h"

#include <cmath>
#include <limits>

void TimeScale::Set(double secondsPerTick)
{
    if (std::isfinite(secondsPerTick) && secondsPerTick > 0.0)
        m_secondsPerTick = secondsPerTick;
}

bool TimeScale::ToTicks(double seconds, int64_t& ticks) const
{
    if (std::isnan(seconds))
        return false;
    const double exact = std::trunc(seconds / m_secondsPerTick);
    // A double holds 2^63 exactly but not the largest int64_t, hence >= above; -2^63 itself still
    // fits.
    constexpr double kTwoTo63 = 9223372036854775808.0;
    if (exact >= kTwoTo63)
        ticks = std::numeric_limits<int64_t>::max();
    else if (exact < -kTwoTo63)
        ticks = std::numeric_limits<int64_t>::min();
    else
        ticks = static_cast<int64_t>(exact);
    return true;
}
