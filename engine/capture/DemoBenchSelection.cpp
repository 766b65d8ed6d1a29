/*
 * Chooses the simulated signal for a capture mode with one switch.
 */
#include "engine/capture/DemoBenchSelection.h"

#include "engine/capture/CaptureMode.h"
#include "engine/lib488/demo/DemoBench.h"

void SelectDemoBenchForMode(int mode)
{
    switch (mode) {
    case CaptureModeMDA: SetDemoBenchSignal(DemoBenchSignal::SlowModulation); break;
    case CaptureModeFM: SetDemoBenchSignal(DemoBenchSignal::FastModulation); break;
    case CaptureModeFSK: SetDemoBenchSignal(DemoBenchSignal::FrequencyKeying); break;
    case CaptureModeBurst: SetDemoBenchSignal(DemoBenchSignal::Bursts); break;
    // Single-shot, repetitive, waveform and TIE come here, and so does CaptureModeNone, so the
    // bench has a signal without a mode too.
    default: SetDemoBenchSignal(DemoBenchSignal::Carrier); break;
    }
}
