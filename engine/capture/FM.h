#pragma once
// FM capture, mode 6: for a carrier with sine-wave frequency modulation. A long block of frequency readings
// gives carrier, deviation and modulation frequency; then five modulation periods are captured with an
// aperture matched to the modulation, and the phase and amplitude of a sine are fitted to them. The FM
// document copies the result when the measurement ends.
#include <mutex>

#include "engine/capture/Capture.h"
#include "engine/documents/CaptureResults.h"

class CFM final : public CCapture, public ICaptureResults {
public:
    static constexpr unsigned kEstimateSamples = 262145;
    static constexpr unsigned kMaxSamplesPerPeriod = 10000;
    static constexpr unsigned kFittedPeriods = 5;

    explicit CFM(CInstrument* instrument);
    ~CFM() override;

    bool Capture() override;

    // Carrier, deviation and modulation frequency from a long block; false when the block or its spectrum
    // tells no modulation (nothing of the result changes then).
    virtual bool EstimateModulation();
    // Five modulation periods into the target, and the fit of phase and amplitude to them.
    virtual bool CaptureAndFit();
    virtual double FitPhase();
    // The fitted amplitude becomes the deviation.
    virtual void FitAmplitude(double phase);
    // A fifth of the target's samples per modulation period, at least 1.
    virtual unsigned GetSmoothingWindow();
    // The sum over the target of (offset + amplitude x sin(angularFrequency x t + phase) - y)^2.
    double SineResidual(double offset, double amplitude, double angularFrequency, double phase);

    std::optional<FmResult> GetFmResult() const override;

private:
    mutable std::mutex m_resultMutex;  // the document reads the result while the next run may write it
    FmResult m_result;
    double m_sampleInterval = 0;  // of the estimate's block, seconds
};
