/*
 * Resets the counter, measures the inputs that carry a signal one after the other, and finally
 * restores the set-up of the current mode. Each input is measured into a local structure that is
 * stored under the mutex afterwards, so GetValues never waits for a measurement. An input without
 * a signal keeps the defaults written at the start of the run.
 */
#include "engine/capture/ReadoutSignal.h"

#include <cmath>
#include <memory>

#include "engine/capture/CaptureModeManager.h"
#include "engine/capture/CaptureStatus.h"
#include "engine/capture/SignalMonitor.h"
#include "engine/data/IData.h"
#include "engine/instruments/Connection.h"
#include "engine/instruments/Instrument.h"
#include "engine/capturesettings/CaptureSettings.h"
#include "engine/appservices/AppServices.h"

namespace {

constexpr int kProgressSteps = 10;  // five per input

void StepProgress()
{
    if (IGUI* gui = GetGUI())
        gui->StepProgress();
}

}

CReadoutSignal::CReadoutSignal()
    : CCapture("Signal readout", GetCurrentInstrument(), std::make_unique<CCaptureSettings>(GetCurrentInstrument()))
{
}

CReadoutSignal::~CReadoutSignal()
{
    // The thread writes the values under their mutex, so it must end before either is destroyed.
    EndCaptureThread();
}

SignalReadoutValues CReadoutSignal::GetValues(int index) const
{
    std::lock_guard lock(m_valuesMutex);
    // Any index other than 0 and 1 gets a set of default values instead of reaching outside the
    // array.
    return index == 0 || index == 1 ? m_values[static_cast<size_t>(index)] : SignalReadoutValues();
}

bool CReadoutSignal::Capture()
{
    {
        std::lock_guard lock(m_valuesMutex);
        m_values = {};
    }
    GetInstrument()->Send("*RST");
    // So that the run never counts as one without data.
    GetTarget()->Add(0.0, 0.0);
    if (IGUI* gui = GetGUI()) {
        gui->SetProgressRange(0, kProgressSteps);
        gui->SetProgressStep(1);
        gui->ShowProgress(true);
    }
    CSignalMonitor& monitor = GetSignalMonitor();
    const char* const inputs[] = {"1", "2"};
    for (size_t i = 0; i < 2; ++i) {
        if (!monitor.IsSignalPresent(inputs[i][0]))
            continue;
        SignalReadoutValues values;
        // The return value is not needed: after a stop the fields obtained so far are still
        // stored, and the set-up is restored below.
        MeasureInput(inputs[i], &values);
        std::lock_guard lock(m_valuesMutex);
        m_values[i] = values;
    }
    capture::HideProgress();
    // The reset above cleared the set-up of the current mode.
    if (ICapture* current = GetCurrentCapture())
        current->ApplySettings();
    return true;
}

// False means only that a stop was requested. A time-out or an unusable value returns true with
// the field unchanged, so the remaining functions are still tried.
bool CReadoutSignal::MeasureValue(const char* function, const std::string& input, double& field)
{
    double value = 0.0;
    bool timedOut = false;
    const bool measured = MeasureSingle(function, input, &value, kMeasureTimeoutMs, &timedOut);
    // Counted before the outcome is examined, so that a time-out moves the bar on as well.
    StepProgress();
    if (IsStopRequested())
        return false;
    if (timedOut) {
        // A value fetched after a time-out is none; the counter is still measuring.
        GetInstrument()->Send(":ABORT");
        return true;
    }
    if (measured && std::isfinite(value))
        field = value;
    return true;
}

bool CReadoutSignal::MeasureInput(const std::string& input, SignalReadoutValues* values)
{
    if (!MeasureValue("PER", input, values->period) || !MeasureValue("PWID", input, values->pulseWidth) ||
        !MeasureValue("VOLT:MAX", input, values->maximum) || !MeasureValue("VOLT:MIN", input, values->minimum))
        return false;
    constexpr double kNone = SignalReadoutValues::kNotMeasured;
    // Either voltage may have failed on its own, and a difference with the marker value would look
    // like a reading. A maximum of 1.5 V and a minimum of -1.5 V give 3 V.
    if (values->maximum != kNone && values->minimum != kNone)
        values->peakToPeak = values->maximum - values->minimum;
    // The fifth step of this input; the other four come from MeasureValue.
    StepProgress();
    return true;
}
