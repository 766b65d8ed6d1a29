/*
 * Holds the installed monitor in one atomic pointer, so threads can read and replace it without a
 * lock.
 */
#include "engine/instruments/SignalMonitorControl.h"

#include <atomic>

namespace {
std::atomic<ISignalMonitorControl*> g_monitor{nullptr};
}

ISignalMonitorControl* GetInstalledSignalMonitor()
{
    return g_monitor.load();
}

void InstallSignalMonitor(ISignalMonitorControl* monitor)
{
    g_monitor.store(monitor);
}
