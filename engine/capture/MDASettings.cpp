/*
 * Reads both forms of the vertical window, recomputes the dependent one from the edited value and
 * writes it back before the base class applies its own rules. The limits are the common ground: an
 * edit of span or span per division first becomes limits, from which the remaining values are
 * derived. The time base is handled apart, when the parameter itself changes.
 */
#include "engine/capture/MDASettings.h"

#include "engine/numbers/NiceNumbers.h"

namespace {
constexpr int kDivisions = 10;
}

void CMDASettings::OnParameterChanged(CParameter* parameter)
{
    if (parameter && parameter->GetId() == MdaTimeBase) {
        double timeBase = 0;
        ExchangeDouble(MdaTimeBase, &timeBase, false, false);
        // Rounded and written back before the base handling, which thus already finds the snapped
        // value.
        timeBase = RoundTo125(timeBase);
        ExchangeDouble(MdaTimeBase, &timeBase, true, false);
    }
    CCaptureSettings::OnParameterChanged(parameter);
}

void CMDASettings::OnMasterChanged(int id)
{
    double upper = 0, lower = 0, center = 0, span = 0, spanPerDivision = 0;
    ExchangeDouble(MdaUpperLimit, &upper, false, false);
    ExchangeDouble(MdaLowerLimit, &lower, false, false);
    ExchangeDouble(MdaCenter, &center, false, false);
    ExchangeDouble(MdaSpan, &span, false, false);
    ExchangeDouble(MdaSpanPerDivision, &spanPerDivision, false, false);
    switch (id) {
    case MdaUpperLimit:
    case MdaLowerLimit:
        // The id passed matches none of the three exclusions, so centre, span and span per
        // division are all rewritten, whichever limit was edited.
        SetCenterFromLimits(lower, upper, MdaLowerLimit);
        break;
    case MdaCenter:
        // Moving the centre leaves the span as it is, so only the limits need rewriting.
        SetLimitsFromCenter(center, span, &lower, &upper);
        break;
    case MdaSpan:
        SetLimitsFromCenter(center, span, &lower, &upper);
        SetCenterFromLimits(lower, upper, MdaSpan);
        break;
    case MdaSpanPerDivision:
        // With centre 100 and 2 per division the span is 20 and the limits become 90 and 110.
        SetLimitsFromCenter(center, spanPerDivision * kDivisions, &lower, &upper);
        SetCenterFromLimits(lower, upper, MdaSpanPerDivision);
        break;
    default:
        break;
    }
    CCaptureSettings::OnMasterChanged(id);
}

void CMDASettings::SetLimitsFromCenter(double center, double span, double* lower, double* upper)
{
    *lower = center - span / 2;
    *upper = center + span / 2;
    ExchangeDouble(MdaLowerLimit, lower, true, false);
    ExchangeDouble(MdaUpperLimit, upper, true, false);
}

void CMDASettings::SetCenterFromLimits(double lower, double upper, int changedId)
{
    if (changedId != MdaCenter) {
        double center = (lower + upper) / 2;
        ExchangeDouble(MdaCenter, &center, true, false);
    }
    if (changedId != MdaSpan) {
        double span = upper - lower;
        ExchangeDouble(MdaSpan, &span, true, false);
    }
    if (changedId != MdaSpanPerDivision) {
        // The factor is the reciprocal of kDivisions, and the two have to change together.
        double spanPerDivision = (upper - lower) * 0.1;
        ExchangeDouble(MdaSpanPerDivision, &spanPerDivision, true, false);
    }
}
