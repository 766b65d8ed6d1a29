#pragma once
// Repetitive capture, mode 1: equivalent-time sampling of a repetitive signal. The counter is armed by an
// external start-arming signal, and for every sample the arming delay moves one step further; each step gives
// one measurement of the selected function, plotted against the arming delay. Of start delay, stop delay,
// delay step and sample count the user chooses which one is derived from the other three; the stop delay can
// also come from the measured period of the arming signal. The derived values are written back to the
// user's capture settings before every run.
#include "engine/capture/Capture.h"

// The nearest whole multiple of resolution, half a resolution rounding up; the value itself when the
// resolution is not above 0.
double RoundToResolution(double value, double resolution);

// The quantity DelayCalculation derives.
enum class DelayCalculationKey : unsigned { DelayStep = 0, SampleCount = 1, StopDelay = 2 };

struct RepetitiveSweep {
    double start = 0.0;       // seconds
    double stop = 0.0;        // seconds
    double step = 0.0;        // seconds
    double resolution = 0.0;  // seconds
    unsigned count = 0;
};

// Derives the quantity of the calculation key from the other three; false, with the sweep unchanged, when it
// cannot be derived (a count below 2 for the step, a step not above 0 or a stop before the start for the
// count, a result that is not finite) and for any other key.
bool DeriveRepetitiveSweep(unsigned calculation, RepetitiveSweep& sweep);

class CRepetitive final : public CCapture {
public:
    explicit CRepetitive(CInstrument* instrument);
    ~CRepetitive() override;

    bool Capture() override;
    // Refuses, with a message, unless start arming is on and stop arming off.
    bool CanRun() override;
    // Reads the sweep, measures the stop delay where asked, derives the chosen quantity, writes the results
    // back and asks the main window to show them.
    void PrepareMode() override;
    // The start delay plus two periods of the arming signal, rounded to the delay resolution; NaN when no
    // period was measured (a stop, or a reply that is no positive period).
    double ComputeStopTime();

    const RepetitiveSweep& GetSweep() const { return m_sweep; }

private:
    // One step: the value measured at the delay, added to the target.
    void MeasureAtDelay(double delay);

    RepetitiveSweep m_sweep;
};
