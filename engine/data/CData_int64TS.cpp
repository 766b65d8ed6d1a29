#include "engine/data/CData_int64TS.h"

bool CData_int64TS::Add(double y, double x)
{
    int64_t ticks = 0;
    return m_scale.ToTicks(x, ticks) && AddSample({ticks, y});
}

unsigned CData_int64TS::FindX(double x) const
{
    // NaN is less than nothing: the search ends at the first sample, as for a double series.
    int64_t ticks = std::numeric_limits<int64_t>::min();
    m_scale.ToTicks(x, ticks);
    return FindStoredX(ticks);
}
