#pragma once
// A series that keeps raw 64-bit time stamps in ticks as x and gives them out in seconds through the time
// scale (1 second per tick until it is set).
#include "engine/data/CData.h"
#include "engine/data/TimeScale.h"

class CData_int64TS final : public CData<int64_t, double> {
public:
    void SetTimeScale(double secondsPerTick) override { m_scale.Set(secondsPerTick); }
    bool AddTimestamped(double value, int64_t ticks) override { return AddSample({ticks, value}); }
    // x in seconds becomes ticks truncated toward zero; a NaN x is not added.
    bool Add(double y, double x) override;
    double GetX(unsigned index) const override { return m_scale.Seconds(SampleAt(index).x); }
    int64_t GetTicks(unsigned index) const override { return SampleAt(index).x; }
    unsigned FindX(double x) const override;
    double GetXMin() const override { return m_scale.Seconds(StoredXMin()); }
    double GetXMax() const override { return m_scale.Seconds(StoredXMax()); }

private:
    TimeScale m_scale;
};
