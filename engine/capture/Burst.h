#pragma once
// Burst capture, mode 7: for a carrier switched on and off in bursts. Before a run the burst length can be
// found by widening the counter's gate until the average period changes; bursts longer than 10 us are
// measured back to back. A block is captured, the readings taken outside the bursts are removed, and the
// average frequency inside the bursts, the pulse repetition frequency and the largest gap are derived. The
// burst document copies the result when the measurement ends.
#include <mutex>

#include "engine/capture/Capture.h"
#include "engine/documents/CaptureResults.h"

class CBurst final : public CCapture, public ICaptureResults {
public:
    static constexpr double kBackToBackLength = 1e-5;  // seconds; longer bursts are measured back to back
    static constexpr double kTolerance = 0.05;

    explicit CBurst(CInstrument* instrument);
    ~CBurst() override;

    bool Capture() override;
    // Measures or takes the burst length, the measuring time and the function for the run.
    void PrepareMode() override;

    // Removes, in one pass under the series' write lock, every reading more than a tenth below the largest.
    virtual void RemoveOffBurstSamples(IData& series);
    // The average frequency, the repetition frequency and the largest gap of the series.
    virtual void AnalyseBursts(IData& series);
    // The gate at which the average period stops being the period inside a burst; false when stopped (also
    // when the signal holds no bursts, which stops the run after telling the user).
    virtual bool MeasureBurstTiming(double* burstLength);
    // |a - b| / a < tolerance; false for an a that is not positive.
    virtual bool IsWithinTolerance(double a, double b, double tolerance);

    std::optional<BurstResult> GetBurstResult() const override;

private:
    // One "PER:AVER" reading with the gate; false when stopped or the counter gave no usable period.
    bool MeasurePeriod(double gate, double* period);
    void SetResult(const BurstResult& result);

    mutable std::mutex m_resultMutex;
    BurstResult m_result;
};

// Keeps, in order, the samples whose value lies no more than a tenth of the largest value below it; returns
// how many were kept. One pass over the samples; the caller holds the series' write lock.
unsigned CompactBurstSamples(IData& series);
