#pragma once
// The amplitude spectrum of one sample range: the range resampled onto n equally spaced points (n a power of
// two), optionally windowed, and transformed. The samples are real, so they are packed in pairs into n / 2
// complex values, transformed at half length and split into the spectrum X_0 .. X_(n/2-1): O(n log n).
#include "engine/analysis/CalcControl.h"

#include <cstddef>
#include <span>
#include <vector>

namespace analysis {

// Window codes, as the global setting "FftWindow" stores them.
enum FftWindow : int {
    FftWindowRectangular = 0,  // "WinFuncRect"
    FftWindowHamming = 1,      // "WinFuncHamming"
    FftWindowHanning = 2,      // "WinFuncHanning"
};

class FftEngine {
public:
    // n = the largest power of two not above count (autoLength) or not above length; false when below 2.
    bool SetLength(std::size_t count, bool autoLength, std::size_t length);
    std::size_t Length() const { return m_length; }
    // (x_last - x_first) / n once the samples are loaded.
    double SampleInterval() const { return m_interval; }

    // Loads the range: its first n values as they are when it holds n + 1 samples, otherwise the linear
    // interpolation at x_first + k dt (k < n), dt = (x_last - x_first) / n. False when the range holds fewer
    // than three samples, its x does not advance, or the caller cancels.
    bool LoadSamples(std::span<const double> x, std::span<const double> y, CalcControl& control);
    // Hamming or Hann (periodic) window around the mean of the loaded values; other codes leave them as they are.
    void ApplyWindow(int window);
    // Forward transform, unscaled; false when the caller cancels.
    bool Transform(CalcControl& control);
    // |X_k| for k < n / 2, after the transform.
    double GetMagnitude(std::size_t index) const;

    // LoadSamples, ApplyWindow and Transform.
    bool Run(std::span<const double> x, std::span<const double> y, int window, CalcControl& control);

private:
    double CosineAt(std::size_t sampleIndex) const;
    void BuildTwiddles();
    bool BitReverse(CalcControl& control);
    void Stage(std::size_t begin, std::size_t end, std::size_t half, const double* twiddleRe, const double* twiddleIm,
               std::size_t stride);
    void StagePair(std::size_t half);
    bool Stages(CalcControl& control);
    void SplitRealSpectrum();

    std::size_t m_length = 0;  // n
    double m_interval = 0;
    // The n / 2 complex values: sample 2k in m_re[k] and sample 2k + 1 in m_im[k], after the transform X_k.
    std::vector<double> m_re, m_im;
    // e^(-2 pi i k / n) for k < n / 2.
    std::vector<double> m_twiddleRe, m_twiddleIm;
    // The twiddles of the stages that run block by block, each stage's side by side.
    std::vector<double> m_blockTwiddleRe, m_blockTwiddleIm;
};

}
