/*
 * Keeps one atomic creator slot per capture class, filled by RegisterCaptureCreator and read by
 * CreateRegisteredCapture. A class outside the range is ignored when registering and gives null
 * when creating.
 */
#include "engine/instruments/CaptureFactory.h"

#include <array>
#include <atomic>

namespace {

// Built on first use, so registering from another file's static initializer works in any order.
std::array<std::atomic<CaptureCreator>, kCaptureClassCount>& Creators()
{
    static std::array<std::atomic<CaptureCreator>, kCaptureClassCount> creators{};
    return creators;
}

bool IsKnown(CaptureClass captureClass)
{
    const int index = static_cast<int>(captureClass);
    return index >= 0 && index < kCaptureClassCount;
}

}

void RegisterCaptureCreator(CaptureClass captureClass, CaptureCreator creator)
{
    if (IsKnown(captureClass))
        Creators()[static_cast<size_t>(captureClass)].store(creator);
}

ICapture* CreateRegisteredCapture(CaptureClass captureClass, CInstrument& instrument)
{
    if (!IsKnown(captureClass))
        return nullptr;
    // Loaded once, so the null check and the call see the same pointer.
    const CaptureCreator creator = Creators()[static_cast<size_t>(captureClass)].load();
    return creator ? creator(instrument) : nullptr;
}
