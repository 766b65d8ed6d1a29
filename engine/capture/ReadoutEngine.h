#pragma once
// The live readout: single values measured with the current capture's settings on a thread of its own, as
// fast as the counter delivers them, each handed to the host. The signal monitor stays paused from Start to the
// end of the thread.
#include <string>

#include "engine/os/Event.h"
#include "engine/os/Thread.h"

class ICapture;
class IReadoutHost;

class CReadoutEngine {
public:
    CReadoutEngine() = default;
    // Stops a readout still running and waits for its thread (serving the user-interface hand-overs).
    ~CReadoutEngine();
    CReadoutEngine(const CReadoutEngine&) = delete;
    CReadoutEngine& operator=(const CReadoutEngine&) = delete;

    // Starts the readout with the current capture; once per engine. False, with nothing started and the
    // monitor not paused, without a current capture or when the thread cannot start.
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

    os::Event m_stop;
    os::Thread m_thread;
    ICapture* m_capture = nullptr;
    IReadoutHost* m_host = nullptr;
    std::string m_unit;
};
