#pragma once
// How a running calculation learns that the user wants it stopped and tells how far it has got.
#include <cstddef>

namespace analysis {

class CalcControl {
public:
    virtual ~CalcControl() = default;
    // Polled between steps; a calculation that sees true stops soon and keeps what it has.
    virtual bool Cancelled() = 0;
    // Fraction of the work done, 0 to 1.
    virtual void Progress(double fraction) = 0;
};

// The control of calculations that nobody watches: never cancelled, progress ignored.
CalcControl& NoControl();

// Turns a count of work units into progress reports and cancel polls. Reports only when the percentage
// changes, so that a caller whose report notifies windows is not flooded by a loop of many small steps.
class WorkMeter {
public:
    WorkMeter(CalcControl& control, double totalUnits);
    // Counts units as done; false when the calculation is to stop.
    bool Advance(double units);
    bool Cancelled() { return m_control.Cancelled(); }

private:
    CalcControl& m_control;
    double m_total;
    double m_done = 0;
    int m_reportedPercent = -1;
};

}
