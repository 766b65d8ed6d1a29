/*
 * Keeps one registered function and asks it anew on every query.
 */
#include "engine/documents/CaptureResults.h"

#include <atomic>

namespace {
std::atomic<CaptureResultsSource> g_resultsSource{nullptr};
}

void SetCaptureResultsSource(CaptureResultsSource source)
{
    g_resultsSource.store(source);
}

const ICaptureResults* GetCurrentCaptureResults()
{
    // Loaded once, so the pointer tested is the pointer called, even if another thread removes the
    // function meanwhile.
    const CaptureResultsSource source = g_resultsSource.load();
    return source ? source() : nullptr;
}
