#pragma once
// The capture settings of modulation-domain capture. The time base keeps to the 1-2-5 series, and the
// vertical window is held twice, as upper and lower limit and as centre, span and span per division (ten
// divisions): an edit of either form rewrites the other.
#include "engine/capturesettings/CaptureSettings.h"

class CMDASettings final : public CCaptureSettings {
public:
    explicit CMDASettings(CInstrument* instrument) : CCaptureSettings(instrument) {}

    // Snaps the time base to the nearest 1-2-5 value, then the common handling.
    void OnParameterChanged(CParameter* parameter) override;
    // Keeps both forms of the window consistent, then the common rules.
    void OnMasterChanged(int id) override;

    // lower and upper := centre -/+ span / 2, and both written to the limits.
    virtual void SetLimitsFromCenter(double center, double span, double* lower, double* upper);
    // Centre, span and span per division from the limits, each but the one of the changed id.
    virtual void SetCenterFromLimits(double lower, double upper, int changedId);
};
