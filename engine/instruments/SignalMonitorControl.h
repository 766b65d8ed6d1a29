#pragma once
// The input-signal monitor as the connection uses it: connecting sets its mode, registers the counter's
// inputs and starts its thread; disconnecting stops the thread and keeps the mode. The monitor installs
// itself here; while none is installed, connecting and disconnecting leave the monitor steps out.
class ISignalMonitorControl {
public:
    // 0 never check, 1 check at the start of a measurement, 2 check continuously.
    virtual int GetMode() = 0;
    virtual void SetMode(int mode) = 0;
    virtual void ClearInputs() = 0;
    // The digit the counter uses for the input in ":FUNC 'FREQ <input>'".
    virtual void AddInput(char input) = 0;
    virtual void StartThread() = 0;
    // Returns when the monitor thread has ended.
    virtual void StopThread() = 0;

protected:
    ~ISignalMonitorControl() = default;  // the monitor is never deleted through this interface
};

// The installed monitor, or null.
ISignalMonitorControl* GetInstalledSignalMonitor();
// Installs the monitor (null removes it). The caller keeps it alive while it is installed.
void InstallSignalMonitor(ISignalMonitorControl* monitor);
