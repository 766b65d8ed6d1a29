#include "engine/capture/CaptureEngine.h"

#include "engine/capture/SignalMonitor.h"
#include "engine/capture/Singleshot.h"
#include "engine/instruments/CaptureFactory.h"

namespace {

template <class Mode>
ICapture* Make(CInstrument& instrument)
{
    return new Mode(&instrument);
}

}

void InitCaptureEngine()
{
    RegisterCaptureCreator(CaptureClass::Singleshot940, &Make<CSingleshot940>);
    RegisterCaptureCreator(CaptureClass::Singleshot941, &Make<CSingleshot941>);
    GetSignalMonitor();
}
