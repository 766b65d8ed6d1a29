/*
 * Supplies a do-nothing control for unwatched runs and the bookkeeping that turns finished work
 * units into progress reports and a stop signal.
 */
#include "engine/analysis/CalcControl.h"

#include <algorithm>

namespace analysis {

namespace {
class Unwatched final : public CalcControl {
public:
    bool Cancelled() override { return false; }
    void Progress(double) override {}
};
}

CalcControl& NoControl()
{
    static Unwatched control;
    return control;
}

WorkMeter::WorkMeter(CalcControl& control, double totalUnits) : m_control(control), m_total(totalUnits) {}

bool WorkMeter::Advance(double units)
{
    m_done += units;
    // A total of 0 counts as finished, avoiding the division; the clamp holds at 1 when units
    // overshoot.
    const double fraction = m_total > 0 ? std::clamp(m_done / m_total, 0.0, 1.0) : 1.0;
    const int percent = static_cast<int>(fraction * 100);
    if (percent != m_reportedPercent) {
        m_reportedPercent = percent;
        m_control.Progress(fraction);
    }
    return !m_control.Cancelled();
}

}
