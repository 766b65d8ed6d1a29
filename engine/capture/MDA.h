#pragma once
// Modulation-domain capture, mode 5: the counter streams a block of back-to-back frequency readings, the
// block is aligned on a trigger crossing like an oscilloscope trace, and the dominant modulation rate is
// found from its spectrum. The trace lasts 40 time-base units. With the repeat setting on, the capture runs
// again and again until stopped, and with the history display it keeps the traces of up to fifteen runs in
// the document, newest first.
#include <atomic>

#include "engine/capture/Capture.h"
#include "engine/documents/CaptureResults.h"

class CMDA final : public CCapture, public ICaptureResults {
public:
    static constexpr unsigned kTraceDivisions = 40;
    static constexpr size_t kMaxTraces = 15;
    static constexpr unsigned kAutoSetSamples = 100;

    explicit CMDA(CInstrument* instrument);
    ~CMDA() override;

    // The common auto-set, then a short block of readings sets the vertical window around them. Every wait
    // for the counter ends after "GPIBtimeout" at the latest; a block that fails or holds no reading leaves
    // the window as it was.
    void AutoSet() override;
    // With history on, the trace of the last run moves down the list under the document's write lock (the
    // oldest beyond fifteen is dropped); then the common preparation clears the first series for the new one.
    void PrepareCapture() override;
    bool Capture() override;
    // While the repeat setting is on, or the global continuous capture.
    bool RepeatsRun() override;

    virtual double GetBlockTime();
    virtual double GetCaptureSpan();
    virtual void StartStreaming(unsigned count);
    // Reads blocks until count readings arrived, the trace outlasts span, a stop, or the counter gives nothing
    // more; true unless stopped.
    virtual bool FetchStreamBlock(unsigned count, double span);
    // Writes the measurement time for the time base and gives the readings of one trace.
    virtual unsigned SetupPacing();
    // The index of the trigger crossing in the trace; false when there is none.
    virtual bool AnalyseSeries(unsigned* index);
    // Drops the readings before the trigger crossing and starts the trace at 0 s (under the series' write
    // lock), then finds the rate.
    void AlignToTrigger();
    // The frequency of the largest spectral component of the trace other than the DC term.
    void ComputeRate();

    std::optional<double> GetMdaRate() const override { return m_rate.load(); }

private:
    std::atomic<double> m_rate{0.0};
};
