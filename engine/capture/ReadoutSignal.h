#pragma once
// The signal readout: the basic parameters of the signals on inputs 1 and 2 (period, pulse width, minimum,
// maximum and peak-to-peak voltage) for the signal readout dialog. It is no capture mode: it has no mode id,
// is never the current capture, and its settings set stays empty, so it neither loads nor saves settings. It
// borrows the capture engine's thread, stop handling and single measurements, and afterwards puts the
// counter back into the set-up of the current capture mode.
#include <array>
#include <mutex>

#include "engine/capture/Capture.h"

// The five values of one input; kNotMeasured where no value was taken.
struct SignalReadoutValues {
    static constexpr double kNotMeasured = -999.0;

    double period = kNotMeasured;       // seconds
    double pulseWidth = kNotMeasured;   // seconds
    double minimum = kNotMeasured;      // volts
    double maximum = kNotMeasured;      // volts
    double peakToPeak = kNotMeasured;   // volts
};

class CReadoutSignal final : public CCapture {
public:
    static constexpr unsigned kMeasureTimeoutMs = 5000;

    // Bound to the connected counter.
    CReadoutSignal();
    ~CReadoutSignal() override;

    // Starts the run; the caller's end of measurement tells that the values are complete.
    bool StartReadout(IDoc* caller) { return Start(caller); }
    bool Capture() override;
    // The five values of the input; false when a stop ended it early. A measurement that times out leaves
    // its value not measured.
    bool MeasureInput(const std::string& input, SignalReadoutValues* values);
    // The values of input 1 (index 0) or 2 (index 1) as the last run left them.
    SignalReadoutValues GetValues(int index) const;

private:
    // One value of the function on the input into the field; false when a stop was requested.
    bool MeasureValue(const char* function, const std::string& input, double& field);

    mutable std::mutex m_valuesMutex;
    std::array<SignalReadoutValues, 2> m_values;
};
