/*
 * Takes one block of results into the target series. PrepareMode must come before Capture, as it
 * reads the sample count that Capture passes to Acquire.
 */
#include "engine/capture/Singleshot.h"

#include <memory>

#include "engine/capture/SingleShotSettings.h"

CSingleshot::CSingleshot(CInstrument* instrument)
    : CCapture("SingleShot", instrument, std::make_unique<CSingleShotSettings>(instrument))
{
}

bool CSingleshot::Capture()
{
    GetSettings()->ApplyAllToInstrument();
    return Acquire(m_sampleCount, GetTarget(), false);
}

void CSingleshot::PrepareMode()
{
    // Reset so that a read which delivers nothing does not reuse the previous run's count.
    m_sampleCount = 0;
    GetSettings()->ExchangeUint(SampleCount, &m_sampleCount, false, false);
}

CSingleshot940::~CSingleshot940()
{
    EndCaptureThread();
}

CSingleshot941::~CSingleshot941()
{
    // Ends the thread while this class's Capture override still exists; the base destructor then
    // calls it again.
    EndCaptureThread();
}

bool CSingleshot941::Capture()
{
    GetSettings()->ApplyAllToInstrument();
    return Acquire(GetSampleCount(), GetTarget(), true);
}
