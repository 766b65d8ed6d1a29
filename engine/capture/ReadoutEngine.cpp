/*
 * Start collects the capture, the counter, the settings copy and the monitor pause before the
 * thread exists, so Run finds them all in place. Run then repeats single measurements until the
 * stop event is set, and gives everything back through Finish on its own thread. Stop only signals
 * and cancels; waiting for the thread is left to the destructor.
 */
#include "engine/capture/ReadoutEngine.h"

#include <limits>
#include <utility>

#include "engine/capture/CaptureModeManager.h"
#include "engine/capture/FunctionUnit.h"
#include "engine/capture/ICapture.h"
#include "engine/capture/IReadoutHost.h"
#include "engine/capturesettings/CaptureSettings.h"
#include "engine/instruments/Instrument.h"
#include "engine/os/Clock.h"
#include "framework/core/NumberText.h"

namespace {
constexpr unsigned kPollMs = 100;
}

CReadoutEngine::CReadoutEngine() = default;

CReadoutEngine::~CReadoutEngine()
{
    Stop();
    m_thread.JoinServingUi();
}

bool CReadoutEngine::Start(IReadoutHost* host)
{
    if (!host || m_thread.IsStarted())
        return false;
    ICapture* capture = LendCurrentCapture([this] { Stop(); });
    if (!capture)
        return false;
    CInstrument* instrument = capture->GetInstrument();
    // The claim is tested last, so a failure at any of these checks has only the borrowed capture
    // to give back.
    if (!instrument || !capture->GetSettings() || !instrument->GetLock().Claim(this, [this] { Stop(); })) {
        ReturnCurrentCapture();
        return false;
    }
    m_settings = capture->GetSettings()->CopyForRun();
    m_instrument.store(instrument);
    m_host = host;
    m_pause.emplace();
    const CParameter* function = m_settings->GetParameter(CaptureFunction);
    m_unit = GetFunctionUnit(function ? function->ToString() : std::string());
    // No thread will call Finish in this case, so it is done here.
    if (!m_thread.Start([this] { Run(); })) {
        Finish();
        return false;
    }
    return true;
}

void CReadoutEngine::Stop()
{
    // The event is set before the cancel, so that a wait broken off by the cancel finds the stop
    // already requested.
    m_stop.Set();
    // Any thread may stop the readout (the mode manager, the disconnection); the counter is known while claimed.
    if (CInstrument* instrument = m_instrument.load())
        instrument->GetLock().Cancel(this);
}

bool CReadoutEngine::IsFinished() const
{
    return m_thread.IsFinished();
}

void CReadoutEngine::Finish()
{
    // Clearing the pointer keeps a later Stop from reaching for a counter that is no longer
    // claimed. The capture goes back last, since the counter was obtained through it.
    m_instrument.exchange(nullptr)->GetLock().Release(this);
    m_pause.reset();
    ReturnCurrentCapture();
}

void CReadoutEngine::Run()
{
    CInstrument* instrument = m_instrument.load();
    // Start made the claim on another thread; this one takes it over before its first command.
    instrument->GetLock().Adopt(this);
    m_settings->ApplyAllToInstrument();
    instrument->Send(":FORMAT ASC;:FORMAT:TINF OFF");
    instrument->Send("*ESE 1;*SRE 32;:ARM:COUN 1;:TRIG:COUN 1;");
    uint64_t lastShown = 0;
    bool shownAny = false;
    while (!m_stop.IsSet()) {
        double value = std::numeric_limits<double>::max();
        if (!MeasureOnce(&value) || m_stop.IsSet())
            continue;
        // A counter faster than the screen would only flood the host.
        const uint64_t now = os::MonotonicMs();
        // Values ready at 0, 8, 16 and 24 ms show the first and the last. The flag lets the first
        // value through whatever the clock reads.
        if (shownAny && now - lastShown < kScreenIntervalMs)
            continue;
        shownAny = true;
        lastShown = now;
        m_host->OnReadoutValue(value);
    }
    instrument->SendAfterStop(":ABORT; *PSC 0; *CLS; *ESE 1");
    Finish();
}

bool CReadoutEngine::MeasureOnce(double* value)
{
    CInstrument* instrument = m_instrument.load();
    instrument->Send(":INIT;*OPC");
    while (!instrument->CheckSRQ(0))
        if (m_stop.Wait(kPollMs))
            return false;
    char* reply = nullptr;
    // A reply without a number is no value: the host is not told of it.
    const bool answered = instrument->Query(":FETCh?", &reply, nullptr) && numtext::ParseDouble(reply, *value);
    // Reading the register clears the completion event, even after a failed fetch, so that the
    // next *OPC can signal anew.
    instrument->Query("*ESR?", nullptr, nullptr);
    return answered;
}
