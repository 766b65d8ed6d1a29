/*
 * Measures the frequency of the registered inputs in rounds on its own thread and keeps that
 * thread off the counter while others need it. Run alternates between a round and a wait, and
 * parks whenever MustPark holds. Callers change mode, pause count or stop flag under m_mutex and
 * notify m_changed, on which every wait here sleeps. The mutex is not held while the counter is
 * being addressed, so a pause or stop can be requested in the middle of a measurement.
 */
#include "engine/capture/SignalMonitor.h"

#include <chrono>
#include <string>
#include <vector>

#include "engine/instruments/Connection.h"
#include "engine/instruments/Instrument.h"
#include "engine/os/Clock.h"
#include "framework/core/NumberText.h"

namespace {

// The number at the start of a reply; a reply that holds none is no answer.
bool ReadNumber(const char* reply, double* value)
{
    return reply && numtext::ParseDouble(reply, *value);
}

}

CSignalMonitor::~CSignalMonitor()
{
    StopThread();
}

int CSignalMonitor::GetMode()
{
    std::lock_guard lock(m_mutex);
    return m_mode;
}

void CSignalMonitor::SetMode(int mode)
{
    std::lock_guard lock(m_mutex);
    m_mode = mode;
    // Wakes the thread in either direction: leaving the continuous mode makes it park, returning
    // to it ends the park.
    m_changed.notify_all();
}

void CSignalMonitor::StartThread()
{
    {
        std::lock_guard lock(m_mutex);
        if (m_threadRunning)
            return;
        // Pauses taken meanwhile, offline too, stay with whoever took them.
        m_stop = false;
        m_parked = false;
        // Set before the thread exists, so that a second StartThread returns at once and a Pause
        // in between waits for the new thread to park.
        m_threadRunning = true;
    }
    m_thread.JoinServingUi();  // a thread that ended by itself is still to be joined
    // Join and start happen without m_mutex, because Run needs it. If the start fails, the flag is
    // taken back and announced; otherwise a waiting Pause would never return.
    if (!m_thread.Start([this] { Run(); })) {
        std::lock_guard lock(m_mutex);
        m_threadRunning = false;
        m_changed.notify_all();
    }
}

void CSignalMonitor::StopThread()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_changed.notify_all();
    }
    // Joined after the lock is released, since Run must take it to see m_stop.
    m_thread.JoinServingUi();
}

void CSignalMonitor::ClearInputs()
{
    std::lock_guard lock(m_mutex);
    m_inputs.clear();
}

void CSignalMonitor::AddInput(char input)
{
    std::lock_guard lock(m_mutex);
    // Adding an input again discards its last frequency; until the next round it counts as
    // carrying no signal.
    m_inputs[input] = kNotMeasured;
}

void CSignalMonitor::Pause()
{
    std::unique_lock lock(m_mutex);
    // Raised before waiting, since it is what makes the thread park. The monitor thread itself
    // must not call this: it would wait for its own park.
    ++m_pauseCount;
    m_changed.notify_all();
    // The thread parks at the latest when the input it is measuring is done; its waits end early on a park.
    m_changed.wait(lock, [this] { return m_parked || !m_threadRunning; });
}

void CSignalMonitor::Resume()
{
    std::lock_guard lock(m_mutex);
    if (m_pauseCount > 0)
        --m_pauseCount;
    m_changed.notify_all();
}

int CSignalMonitor::GetPauseCount()
{
    std::lock_guard lock(m_mutex);
    return m_pauseCount;
}

bool CSignalMonitor::IsThreadRunning()
{
    std::lock_guard lock(m_mutex);
    return m_threadRunning;
}

double CSignalMonitor::GetLastFrequency(char input)
{
    std::lock_guard lock(m_mutex);
    const auto found = m_inputs.find(input);
    return found == m_inputs.end() ? kNoAnswer : found->second;
}

bool CSignalMonitor::IsSignalPresent(char input)
{
    const int mode = GetMode();
    // Both markers, -1 and -2, are below 0, so an unmeasured or unanswered input counts as absent.
    if (mode == CheckContinuously)
        return GetLastFrequency(input) > 0.0;
    if (mode != CheckOnDemand)
        return true;
    // Measured here, with the monitor thread kept off the counter meanwhile.
    double frequency = kNoAnswer;
    Pause();
    // A measurement that is cut short leaves kNoAnswer in place, so the input is reported as
    // absent.
    MeasureFrequency(input, &frequency);
    Resume();
    return frequency > 0.0;
}

void CSignalMonitor::MeasureFrequency(char input, double* value)
{
    // With false, a held pause does not end the wait. IsSignalPresent holds one itself while
    // measuring, and would otherwise interrupt its own measurement.
    Measure(input, value, false);
}

bool CSignalMonitor::WaitSRQ(unsigned timeout)
{
    CInstrument* instrument = GetCurrentInstrument();
    return instrument && WaitForRequest(*instrument, timeout, false) == Wait::Request;
}

bool CSignalMonitor::MustPark() const
{
    return m_pauseCount > 0 || m_mode != CheckContinuously;
}

CSignalMonitor::Wait CSignalMonitor::WaitForRequest(CInstrument& instrument, unsigned timeout, bool endOnPark)
{
    if (timeout == 0)
        return Wait::TimedOut;
    const uint64_t start = os::MonotonicMs();
    for (;;) {
        if (instrument.CheckSRQ(0))
            return Wait::Request;
        {
            std::unique_lock lock(m_mutex);
            // Waiting on m_changed instead of sleeping lets a stop or pause end the poll interval
            // at once.
            const bool interrupted = m_changed.wait_for(lock, std::chrono::milliseconds(kPollMs), [&] {
                return m_stop || (endOnPark && MustPark());
            });
            if (interrupted)
                return Wait::Interrupted;
        }
        // The time is checked only after a full poll interval, so a timeout of 250 ms ends after
        // about 300 ms.
        if (os::MonotonicMs() - start >= timeout)
            return Wait::TimedOut;
    }
}

// Returns false when the measurement was cut short, leaving the value as it was.
bool CSignalMonitor::Measure(char input, double* value, bool onMonitorThread)
{
    CInstrument* instrument = GetCurrentInstrument();
    if (!instrument) {
        *value = kNoAnswer;
        // Having no counter is a completed measurement without answer, so the stored value is
        // replaced.
        return true;
    }
    // One exchange from the first command to the last reply; refused while a run claims the counter.
    const instruments::Exchange exchange(instrument->GetLock());
    if (!exchange.IsLocked())
        return false;
    // Text format is needed because ReadNumber parses the reply as text; the counts of 1 give one
    // result per :INIT.
    instrument->Send(":FORM ASC;:FORM:TINF OFF;:ARM:COUN 1;:TRIG:COUN 1");
    instrument->Send((std::string(":FUNC 'FREQ ") + input + "'").c_str());
    instrument->Send("*ESE 1;*SRE 32;:INIT;*OPC");
    const Wait wait = WaitForRequest(*instrument, kAnswerTimeoutMs, onMonitorThread);
    // A timeout still counts as measured and stores kNoAnswer; only an interruption keeps the old
    // value.
    bool measured = wait != Wait::Interrupted;
    if (wait == Wait::Request) {
        char* reply = nullptr;
        double frequency = kNoAnswer;
        if (!instrument->Query(":FETCh?", &reply, nullptr) || !ReadNumber(reply, &frequency))
            frequency = kNoAnswer;
        *value = frequency;
    } else {
        // Ends the unfinished measurement so that it cannot complete during the next exchange.
        instrument->Send(":ABORT");
        if (measured)
            *value = kNoAnswer;
    }
    // Service requests are switched off and the event register is cleared by reading it, so no old
    // completion is taken for a new one.
    instrument->Send("*SRE 0");
    instrument->Query("*ESR?", nullptr, nullptr);
    instrument->AfterMeasurement();
    return measured;
}

void CSignalMonitor::MeasureAllInputs()
{
    // The inputs are copied because one measurement can last 2 seconds, too long to hold the lock,
    // and they may change meanwhile.
    std::vector<char> inputs;
    {
        std::lock_guard lock(m_mutex);
        for (const auto& entry : m_inputs)
            inputs.push_back(entry.first);
    }
    for (const char input : inputs) {
        {
            std::lock_guard lock(m_mutex);
            // Tested before each input, so a pause waits for one measurement at most and not for
            // the whole round.
            if (m_stop || MustPark())
                return;
        }
        double frequency = GetLastFrequency(input);
        if (!Measure(input, &frequency, true))
            continue;
        std::lock_guard lock(m_mutex);
        // Looked up again because ClearInputs may have removed the input; plain indexing would
        // register it anew.
        if (const auto found = m_inputs.find(input); found != m_inputs.end())
            found->second = frequency;
    }
}

void CSignalMonitor::Run()
{
    std::unique_lock lock(m_mutex);
    while (!m_stop) {
        // MeasureAllInputs locks m_mutex itself, and the mutex is not recursive.
        lock.unlock();
        MeasureAllInputs();
        lock.lock();
        // The interval counts from the end of a round, so rounds start more than 3 seconds apart.
        m_changed.wait_for(lock, std::chrono::milliseconds(kRoundIntervalMs), [this] { return m_stop || MustPark(); });
        if (!m_stop && MustPark()) {
            m_parked = true;
            m_changed.notify_all();
            // A Pause right after a Resume may still find m_parked true. That holds, because the
            // thread rechecks MustPark under the lock before it leaves the park.
            m_changed.wait(lock, [this] { return m_stop || !MustPark(); });
            m_parked = false;
        }
    }
    // Announced so that a Pause waiting for a park also returns when the thread ends instead.
    m_threadRunning = false;
    m_changed.notify_all();
}

CSignalMonitor& GetSignalMonitor()
{
    static CSignalMonitor monitor;
    return monitor;
}
