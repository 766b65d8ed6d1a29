#pragma once
// The time base of the modulation-domain graph, an oscilloscope-like screen: in automatic x mode the shown
// range is always ten divisions of the time base wide, zooming steps the time base through the 1-2-5
// series, and a zoom box or the cursors choose the time base nearest to a tenth of their width.
//
// A time base that is not finite and above 0 (the -1 before the view sets one) stops every step.
#include "ui/graphs/GraphModel.h"

namespace graphs {

// The neighbouring value of the 1-2-5 series above (out) or below the time base; a time base that is not
// finite and above 0 comes back unchanged.
double StepTimebase(double timebase, bool out);

class MdaTimebase {
public:
    // Installs the rule that keeps the model's range ten divisions wide. The model must outlive nothing of
    // this object: both belong to one window.
    void Attach(GraphModel& model);
    void Set(double secondsPerDivision) { m_timebase = secondsPerDivision; }
    double Get() const { return m_timebase; }
    bool IsValid() const;

    // With autoX the range starts at min and is ten divisions wide (max is not used).
    void SetXRange(GraphModel& model, bool autoX, double min, double max) const;
    // Before an update: the range's end follows the time base.
    void KeepWidth(GraphModel& model) const;
    Effect ZoomIn(GraphModel& model) { return Step(model, false); }
    Effect ZoomOut(GraphModel& model) { return Step(model, true); }
    Effect ZoomToCursors(GraphModel& model);
    Effect ZoomFull(GraphModel& model);

private:
    Effect Step(GraphModel& model, bool out);
    Effect StartAt(GraphModel& model, double xMin, double width);

    double m_timebase = -1.0;
};

}
