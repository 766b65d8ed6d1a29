#pragma once
// The live readout: single values measured with the current capture's settings on a thread of its own, as
// fast as the counter delivers them, handed to the host at most once per screen interval (the values that
// come sooner after the last one shown are left out). From Start to the end of the thread the readout borrows
// the current capture from the mode manager (so that the mode does not change under it), claims the counter
// (so that nothing else talks to it) and holds a pause of the signal monitor. It measures with a copy of the
// capture's settings taken at Start.
#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "engine/os/Event.h"
#include "engine/os/Thread.h"
#include "engine/capturesettings/MonitorPause.h"

class CCaptureSettings;
class CInstrument;
class IReadoutHost;

class CReadoutEngine {
public:
    static constexpr unsigned kScreenIntervalMs = 20;  // the host hears of at most one value this often

    CReadoutEngine();
    // Stops a readout still running and waits for its thread (serving the user-interface hand-overs).
    ~CReadoutEngine();
    CReadoutEngine(const CReadoutEngine&) = delete;
    CReadoutEngine& operator=(const CReadoutEngine&) = delete;

    // Starts the readout with the current capture; once per engine. False, with nothing started and the
    // monitor not paused, without a current capture or counter, while the counter or the capture is in use
    // by another run, or when the thread cannot start.
    bool Start(IReadoutHost* host);
    void Stop();
    // True when the readout thread has ended (or never started).
    bool IsFinished() const;
    // The unit of the measured function, for the host's labels.
    const std::string& GetUnit() const { return m_unit; }

private:
    void Run();
    // One value; false when a stop came first.
    bool MeasureOnce(double* value);
    // Gives back what Start took.
    void Finish();

    os::Event m_stop;
    os::Thread m_thread;
    std::unique_ptr<CCaptureSettings> m_settings;  // the capture's, copied at Start
    std::atomic<CInstrument*> m_instrument{nullptr};  // claimed until Finish
    std::optional<MonitorPauseScope> m_pause;  // taken by Start, ended by the thread
    IReadoutHost* m_host = nullptr;
    std::string m_unit;
};
