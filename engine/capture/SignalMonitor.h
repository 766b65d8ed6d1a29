#pragma once
// The input-signal monitor: it tells whether the counter's inputs carry a signal, so that a capture can warn
// about a missing one before it starts. In the background mode its thread measures the frequency of every
// registered input, one after the other, every 3 seconds. Every other thread that talks to the counter pauses
// it first and resumes it afterwards (MonitorPauseScope); pauses nest, and the thread runs again only when every
// pause is resumed. A pause belongs to whoever took it: starting the thread anew releases none.
//
// The thread parks while a pause is held or the mode is not the background one. The mode's park is no pause:
// switching the mode never releases a pause that another thread holds, and the count belongs to Pause and
// Resume alone. One lock guards the whole state, so a pause always waits for the park it caused.
#include <condition_variable>
#include <map>
#include <mutex>

#include "engine/capturesettings/MonitorPause.h"
#include "engine/instruments/SignalMonitorControl.h"
#include "engine/os/Thread.h"

class CInstrument;

class CSignalMonitor final : public ISignalMonitorControl, public IMonitorPause {
public:
    enum Mode : int { NeverCheck = 0, CheckOnDemand = 1, CheckContinuously = 2 };

    static constexpr double kNotMeasured = -2.0;  // registered, no round has measured it yet
    static constexpr double kNoAnswer = -1.0;     // the last measurement got no answer in time
    static constexpr unsigned kAnswerTimeoutMs = 2000;
    static constexpr unsigned kRoundIntervalMs = 3000;
    static constexpr unsigned kPollMs = 100;

    CSignalMonitor() = default;
    ~CSignalMonitor();  // stops a thread still running
    CSignalMonitor(const CSignalMonitor&) = delete;
    CSignalMonitor& operator=(const CSignalMonitor&) = delete;

    int GetMode() override;
    void SetMode(int mode) override;
    // Starts the thread when none runs; it parks at once while a pause is held.
    void StartThread() override;
    // Returns when the thread has ended; serves the user-interface hand-overs meanwhile.
    void StopThread() override;
    void ClearInputs() override;
    void AddInput(char input) override;

    // Returns once the monitor thread keeps away from the counter; at once while no monitor thread runs.
    void Pause() override;
    // Undoes one Pause; more resumes than pauses count for nothing.
    void Resume() override;
    int GetPauseCount();
    bool IsThreadRunning();

    // The last measured frequency; kNoAnswer for an input that is not registered.
    double GetLastFrequency(char input);
    // Never checking: true. Checking on demand: measures now on the calling thread. Checking continuously:
    // the last value of the background round. Present means a frequency above 0.
    bool IsSignalPresent(char input);
    // One frequency measurement of the input on the calling thread: the counter's answer, or kNoAnswer when
    // none came within 2 seconds (or there is no counter). A stop or pause that cuts the wait short, or a run
    // that claims the counter, leaves the value as it was.
    void MeasureFrequency(char input, double* value);
    // Polls for a service request of the connected counter every 100 ms: true when one came within timeout
    // ms; false at once for 0, and false when the monitor is stopped meanwhile.
    bool WaitSRQ(unsigned timeout);

private:
    enum class Wait { Request, TimedOut, Interrupted };

    bool MustPark() const;  // under m_mutex
    Wait WaitForRequest(CInstrument& instrument, unsigned timeout, bool endOnPark);
    bool Measure(char input, double* value, bool onMonitorThread);
    void MeasureAllInputs();
    void Run();

    std::mutex m_mutex;
    std::condition_variable m_changed;  // every change of the state below
    int m_mode = NeverCheck;
    int m_pauseCount = 0;
    bool m_stop = false;
    bool m_threadRunning = false;
    bool m_parked = false;
    std::map<char, double> m_inputs;
    os::Thread m_thread;
};

// The one monitor of the program; the start-up installs it for the connection and the capture settings.
CSignalMonitor& GetSignalMonitor();
