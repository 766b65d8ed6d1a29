/*
 * Keeps an automatic x range ten divisions wide and moves the time base through the 1-2-5 series.
 * Step and StartAt set the time base and the range's start, then call the model's ApplyXRange; the
 * end comes from the rule that Attach installs, so Attach has to run first.
 */
#include "ui/graphs/MdaTimebase.h"

#include <algorithm>
#include <cmath>

#include "engine/data/IData.h"
#include "engine/numbers/NiceNumbers.h"

namespace graphs {

namespace {

constexpr int kDivisions = 10;
constexpr int kMaxSteps = 100;  // the series' neighbour is a few steps away; a guard for odd values

bool ValidTimebase(double timebase) { return std::isfinite(timebase) && timebase > 0; }

}

double StepTimebase(double timebase, bool out)
{
    if (!ValidTimebase(timebase))
        return timebase;
    double v = timebase;
    for (int i = 0; i < kMaxSteps; ++i) {
        // Rounds before scaling: from 2 outwards, v climbs through 2, 2.2, 2.42 and on until it
        // rounds to 5.
        const double r = RoundTo125(v);
        v *= out ? 1.1 : 0.9;
        if (out ? r > timebase : r < timebase)
            return r;
    }
    return timebase;
}

bool MdaTimebase::IsValid() const { return ValidTimebase(m_timebase); }

void MdaTimebase::Attach(GraphModel& model)
{
    // The rule captures this, so the object must stay at its address as long as the model can call
    // it.
    model.SetRangeRule([this](CGraphViewState& state, bool fromZoomBox) {
        if (fromZoomBox) {
            const double fitted = RoundTo125((state.xMax - state.xMin) / kDivisions);
            if (ValidTimebase(fitted))
                m_timebase = fitted;
        }
        if (IsValid())
            state.xMax = state.xMin + kDivisions * m_timebase;
    });
}

void MdaTimebase::SetXRange(GraphModel& model, bool autoX, double min, double max) const
{
    if (!autoX || !IsValid()) {
        model.SetXRange(autoX, min, max);
        return;
    }
    model.SetXRange(true, min, min + kDivisions * m_timebase);
}

void MdaTimebase::KeepWidth(GraphModel& model) const
{
    CGraphViewState& state = model.State();
    if (model.Count() > 0 && state.autoX && IsValid())
        state.xMax = state.xMin + kDivisions * m_timebase;
}

Effect MdaTimebase::Step(GraphModel& model, bool out)
{
    if (!model.ZoomAllowed(1) || !IsValid())
        return Effect::None;
    CGraphViewState& state = model.State();
    const IData& series = *model.Data();
    // Zooming out ends once the range runs over a tenth past the data: with samples up to 100, an
    // end of 108 still allows a step, 112 does not.
    if (out && state.xMax > 1.1 * series.GetXMax())
        return Effect::None;
    m_timebase = StepTimebase(m_timebase, out);
    const double centre = (state.xMin + state.xMax) / 2;
    // Keeps the centre: 10 to 20 at time base 1 becomes 5 to 25 at 2. Near the first sample the
    // start is clamped and the centre moves right.
    state.xMin = std::max(centre - kDivisions / 2 * m_timebase, series.GetXMin());
    return model.ApplyXRange();
}

Effect MdaTimebase::StartAt(GraphModel& model, double xMin, double width)
{
    // The range can end slightly before the requested width: 0.21 gives a time base of 0.02 and a
    // range of 0.2.
    const double fitted = RoundTo125(width / kDivisions);
    if (!ValidTimebase(fitted))
        return Effect::None;
    m_timebase = fitted;
    model.State().xMin = xMin;
    return model.ApplyXRange();
}

Effect MdaTimebase::ZoomToCursors(GraphModel& model)
{
    if (!model.ZoomAllowed() || model.RightCursor() >= model.Count())
        return Effect::None;
    const double xMin = model.X(model.LeftCursor());
    return StartAt(model, xMin, model.X(model.RightCursor()) - xMin);
}

Effect MdaTimebase::ZoomFull(GraphModel& model)
{
    if (!model.ZoomAllowed(1))
        return Effect::None;
    const IData& series = *model.Data();
    return StartAt(model, series.GetXMin(), series.GetXMax() - series.GetXMin());
}

}
