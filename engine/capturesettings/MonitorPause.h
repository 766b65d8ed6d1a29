#pragma once
// The counted pause of the input-signal monitor: while capture settings talk to the counter, the monitor
// keeps off the bus. The monitor installs itself here; while none is installed, pausing does nothing.
class IMonitorPause {
public:
    virtual void Pause() = 0;
    virtual void Resume() = 0;

protected:
    ~IMonitorPause() = default;  // never deleted through this interface
};

// The installed pause, or null. The caller of InstallMonitorPause keeps it alive while it is installed.
IMonitorPause* GetInstalledMonitorPause();
void InstallMonitorPause(IMonitorPause* pause);

// Pauses the installed monitor for its lifetime, and resumes the one it paused.
class MonitorPauseScope {
public:
    MonitorPauseScope();
    ~MonitorPauseScope();
    MonitorPauseScope(const MonitorPauseScope&) = delete;
    MonitorPauseScope& operator=(const MonitorPauseScope&) = delete;

private:
    IMonitorPause* m_paused;
};
