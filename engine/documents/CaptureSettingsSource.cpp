/*
 * Keeps one registered function and asks it for the settings on every query.
 */
#include "engine/documents/CaptureSettingsSource.h"

#include <atomic>

namespace {
std::atomic<CaptureSettingsSource> g_source{nullptr};
}

void SetCaptureSettingsSource(CaptureSettingsSource source)
{
    g_source.store(source);
}

const CCaptureSettings* GetCurrentCaptureSettings()
{
    // A single load: a second one could return null after the test had passed.
    const CaptureSettingsSource source = g_source.load();
    return source ? source() : nullptr;
}
