#include "engine/capture/ReadoutEngine.h"

#include <limits>

#include "engine/capture/CaptureModeManager.h"
#include "engine/capture/FunctionUnit.h"
#include "engine/capture/ICapture.h"
#include "engine/capture/IReadoutHost.h"
#include "engine/capture/SignalMonitor.h"
#include "engine/capturesettings/CaptureSettings.h"
#include "engine/instruments/Instrument.h"
#include "framework/core/NumberText.h"

namespace {
constexpr unsigned kPollMs = 100;
}

CReadoutEngine::~CReadoutEngine()
{
    Stop();
    m_thread.JoinServingUi();
}

bool CReadoutEngine::Start(IReadoutHost* host)
{
    ICapture* capture = GetCurrentCapture();
    if (!host || !capture || !capture->GetInstrument() || !capture->GetSettings() || m_thread.IsStarted())
        return false;
    CSignalMonitor& monitor = GetSignalMonitor();
    monitor.Pause();
    m_host = host;
    m_capture = capture;
    const CParameter* function = capture->GetSettings()->GetParameter(CaptureFunction);
    m_unit = GetFunctionUnit(function ? function->ToString() : std::string());
    if (!m_thread.Start([this] { Run(); })) {
        monitor.Resume();
        return false;
    }
    return true;
}

void CReadoutEngine::Stop()
{
    m_stop.Set();
}

bool CReadoutEngine::IsFinished() const
{
    return m_thread.IsFinished();
}

void CReadoutEngine::Run()
{
    CInstrument* instrument = m_capture->GetInstrument();
    m_capture->ApplySettings();
    instrument->Send(":FORMAT ASC;:FORMAT:TINF OFF");
    instrument->Send("*ESE 1;*SRE 32;:ARM:COUN 1;:TRIG:COUN 1;");
    while (!m_stop.IsSet()) {
        double value = std::numeric_limits<double>::max();
        if (MeasureOnce(&value) && !m_stop.IsSet())
            m_host->OnReadoutValue(value);
    }
    instrument->Send(":ABORT; *PSC 0; *CLS; *ESE 1");
    GetSignalMonitor().Resume();
}

bool CReadoutEngine::MeasureOnce(double* value)
{
    CInstrument* instrument = m_capture->GetInstrument();
    instrument->Send(":INIT;*OPC");
    while (!instrument->CheckSRQ(0))
        if (m_stop.Wait(kPollMs))
            return false;
    char* reply = nullptr;
    // A reply without a number is no value: the host is not told of it.
    const bool answered = instrument->Query(":FETCh?", &reply, nullptr) && numtext::ParseDouble(reply, *value);
    instrument->Query("*ESR?", nullptr, nullptr);
    return answered;
}
