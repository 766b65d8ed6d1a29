#pragma once
// A series whose x is a double: seconds, or an analysis abscissa such as the averaging time.
// Time stamps given in ticks are turned into seconds with the time scale.
#include "engine/data/CData.h"
#include "engine/data/TimeScale.h"

class CData_DoubleTS final : public CData<double, double> {
public:
    void SetTimeScale(double secondsPerTick) override { m_scale.Set(secondsPerTick); }
    bool AddTimestamped(double value, int64_t ticks) override { return AddSample({m_scale.Seconds(ticks), value}); }
    bool Add(double y, double x) override { return AddSample({x, y}); }
    double GetX(unsigned index) const override { return SampleAt(index).x; }
    unsigned FindX(double x) const override { return FindStoredX(x); }
    double GetXMin() const override { return StoredXMin(); }
    double GetXMax() const override { return StoredXMax(); }

private:
    TimeScale m_scale;
};
