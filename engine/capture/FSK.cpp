/*
 * Estimates carrier and clock first, because the separation and the folding both take the clock as
 * input. The results gather in a local copy, and the mutex is held only to take that copy and to
 * store it back, so a reader never waits for the computation. A run that stops or gets fewer than
 * two readings leaves the stored result untouched.
 */
#include "engine/capture/FSK.h"

#include <cmath>
#include <memory>

#include "engine/capture/CaptureStatus.h"
#include "engine/data/CData_DoubleTS.h"
#include "engine/documents/FskComputations.h"
#include "engine/instruments/Instrument.h"
#include "engine/capturesettings/CaptureSettings.h"

CFSK::CFSK(CInstrument* instrument) : CCapture("FSK", instrument, std::make_unique<CCaptureSettings>(instrument)) {}

CFSK::~CFSK()
{
    // The thread must end while the result and its mutex still exist; the base destructor would
    // run too late.
    EndCaptureThread();
}

bool CFSK::Capture()
{
    if (IsStopRequested())
        return false;
    GetSettings()->ApplyAllToInstrument();
    GetInstrument()->Send(":ACQ:APER MIN");
    CData_DoubleTS readings;
    if (!Acquire(kSamples, &readings, false) || readings.GetCount() < 2)
        return false;
    capture::ShowStatus("Calculating...");
    // value() cannot throw here, since GetFskResult always returns a filled optional.
    FskResult result = GetFskResult().value();
    FskEstimateCarrierAndClock(readings, result.carrierFrequency, result.clockFrequency);
    // Without a clock there are no periods to measure or to fold onto; the clock and separation of the last
    // run stay.
    const double clock = result.clockFrequency;
    if (std::isfinite(clock) && clock > 0) {
        const double separation = FskComputeSeparation(readings, result.carrierFrequency, clock);
        if (std::isfinite(separation))
            result.separation = separation;
        IData& folded = *GetTarget();
        if (folded.LockWrite(kNoTimeout)) {
            FskFoldSeries(readings, folded, clock);
            folded.UnlockWrite();
        }
    }
    std::lock_guard lock(m_resultMutex);
    m_result = result;
    return true;
}

std::optional<FskResult> CFSK::GetFskResult() const
{
    std::lock_guard lock(m_resultMutex);
    return m_result;
}
