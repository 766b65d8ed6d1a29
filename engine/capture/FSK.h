#pragma once
// FSK capture, mode 9 (second model only): for frequency-shift keying. A long block of frequency readings
// gives the carrier level, the clock and the separation of the two frequencies, and is folded onto two clock
// periods into the document's series. The FSK document copies the result when the measurement ends.
#include <mutex>

#include "engine/capture/Capture.h"
#include "engine/documents/CaptureResults.h"

class CFSK final : public CCapture, public ICaptureResults {
public:
    static constexpr unsigned kSamples = 262145;

    explicit CFSK(CInstrument* instrument);
    ~CFSK() override;

    bool Capture() override;

    std::optional<FskResult> GetFskResult() const override;

private:
    mutable std::mutex m_resultMutex;
    FskResult m_result;
};
