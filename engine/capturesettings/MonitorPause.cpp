/*
 * Keeps one process-wide pointer to the installed pause; a scope reads it once, so its Resume
 * reaches the object it paused even after another was installed.
 */
#include "engine/capturesettings/MonitorPause.h"

#include <atomic>

namespace {

std::atomic<IMonitorPause*> g_installedPause{nullptr};

}

IMonitorPause* GetInstalledMonitorPause()
{
    return g_installedPause.load();
}

void InstallMonitorPause(IMonitorPause* pause)
{
    g_installedPause.store(pause);
}

MonitorPauseScope::MonitorPauseScope() : m_paused(GetInstalledMonitorPause())
{
    if (m_paused)
        m_paused->Pause();
}

MonitorPauseScope::~MonitorPauseScope()
{
    if (m_paused)
        m_paused->Resume();
}
