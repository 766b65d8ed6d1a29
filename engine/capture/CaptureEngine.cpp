/*
 * Ties the capture modes to the instruments and documents through registered function pointers.
 * Start-up hands over one creator per capture class, two source functions and the signal monitor.
 * The source functions look up the current capture at each call, so they need no new registration
 * when the mode changes. Shutdown stores null in the same places.
 */
#include "engine/capture/CaptureEngine.h"

#include "engine/capture/Burst.h"
#include "engine/capture/CaptureModeManager.h"
#include "engine/capture/FM.h"
#include "engine/capture/FSK.h"
#include "engine/capture/ICapture.h"
#include "engine/capture/MDA.h"
#include "engine/capture/Repetitive.h"
#include "engine/capture/SignalMonitor.h"
#include "engine/capture/Singleshot.h"
#include "engine/capture/Tie.h"
#include "engine/capture/Waveform.h"
#include "engine/capturesettings/MonitorPause.h"
#include "engine/documents/CaptureResults.h"
#include "engine/documents/CaptureSettingsSource.h"
#include "engine/instruments/CaptureFactory.h"
#include "engine/instruments/SignalMonitorControl.h"

namespace {

template <class Mode>
ICapture* Make(CInstrument& instrument)
{
    // The new object leaves as a raw pointer, so whoever asked for it has to delete it.
    return new Mode(&instrument);
}

// What a document copies when its measurement starts.
const CCaptureSettings* CurrentCaptureSettings()
{
    // GetSettings answers by thread: the run's thread gets the run's copy, other threads the
    // user's settings. What a document copies therefore depends on where it asks.
    ICapture* capture = GetCurrentCapture();
    return capture ? capture->GetSettings() : nullptr;
}

// What a document of the burst, FM, FSK or modulation-domain mode copies when its measurement ends.
const ICaptureResults* CurrentCaptureResults()
{
    // The cast gives null both without a current capture and for a mode whose class does not
    // implement ICaptureResults.
    return dynamic_cast<const ICaptureResults*>(GetCurrentCapture());
}

}

void InitCaptureEngine()
{
    RegisterCaptureCreator(CaptureClass::Singleshot940, &Make<CSingleshot940>);
    RegisterCaptureCreator(CaptureClass::Singleshot941, &Make<CSingleshot941>);
    RegisterCaptureCreator(CaptureClass::Repetitive, &Make<CRepetitive>);
    RegisterCaptureCreator(CaptureClass::Waveform, &Make<CWaveform>);
    RegisterCaptureCreator(CaptureClass::TIE, &Make<CTIE>);
    RegisterCaptureCreator(CaptureClass::MDA, &Make<CMDA>);
    RegisterCaptureCreator(CaptureClass::FM, &Make<CFM>);
    RegisterCaptureCreator(CaptureClass::FSK, &Make<CFSK>);
    RegisterCaptureCreator(CaptureClass::Burst, &Make<CBurst>);
    SetCaptureSettingsSource(&CurrentCaptureSettings);
    SetCaptureResultsSource(&CurrentCaptureResults);
    CSignalMonitor& monitor = GetSignalMonitor();
    InstallSignalMonitor(&monitor);
    InstallMonitorPause(&monitor);
}

void ExitCaptureEngine()
{
    InstallMonitorPause(nullptr);
    InstallSignalMonitor(nullptr);
    SetCaptureSettingsSource(nullptr);
    SetCaptureResultsSource(nullptr);
    // Covers the ids 0 to kCaptureClassCount - 1, so the class values must stay contiguous from 0.
    for (int captureClass = 0; captureClass < kCaptureClassCount; ++captureClass)
        RegisterCaptureCreator(static_cast<CaptureClass>(captureClass), nullptr);
}
