#include "engine/capture/CaptureEngine.h"

#include "engine/capture/CaptureModeManager.h"
#include "engine/capture/ICapture.h"
#include "engine/capture/SignalMonitor.h"
#include "engine/capture/Repetitive.h"
#include "engine/capture/Singleshot.h"
#include "engine/capture/Tie.h"
#include "engine/capture/Waveform.h"
#include "engine/capturesettings/MonitorPause.h"
#include "engine/documents/CaptureSettingsSource.h"
#include "engine/instruments/CaptureFactory.h"
#include "engine/instruments/SignalMonitorControl.h"

namespace {

template <class Mode>
ICapture* Make(CInstrument& instrument)
{
    return new Mode(&instrument);
}

// What a document copies when its measurement starts.
const CCaptureSettings* CurrentCaptureSettings()
{
    ICapture* capture = GetCurrentCapture();
    return capture ? capture->GetSettings() : nullptr;
}

}

void InitCaptureEngine()
{
    RegisterCaptureCreator(CaptureClass::Singleshot940, &Make<CSingleshot940>);
    RegisterCaptureCreator(CaptureClass::Singleshot941, &Make<CSingleshot941>);
    RegisterCaptureCreator(CaptureClass::Repetitive, &Make<CRepetitive>);
    RegisterCaptureCreator(CaptureClass::Waveform, &Make<CWaveform>);
    RegisterCaptureCreator(CaptureClass::TIE, &Make<CTIE>);
    SetCaptureSettingsSource(&CurrentCaptureSettings);
    CSignalMonitor& monitor = GetSignalMonitor();
    InstallSignalMonitor(&monitor);
    InstallMonitorPause(&monitor);
}

void ExitCaptureEngine()
{
    InstallMonitorPause(nullptr);
    InstallSignalMonitor(nullptr);
    SetCaptureSettingsSource(nullptr);
    for (int captureClass = 0; captureClass < kCaptureClassCount; ++captureClass)
        RegisterCaptureCreator(static_cast<CaptureClass>(captureClass), nullptr);
}
