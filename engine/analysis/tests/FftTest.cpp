/*
 * Checks the amplitude spectrum through CalcParams, and in one test through FftEngine directly,
 * against tones with known amplitudes and a direct transform. A run picks a power-of-two length n,
 * brings the range to n evenly spaced points, may apply a window around the mean, and returns n /
 * 2 bins at multiples of 1 / (n dt). Bin 0 carries the size of the mean and the other bins carry
 * amplitudes, so their scaling differs by a factor of two. The remaining tests cover ranges that
 * must be refused, unsorted input and cancellation.
 */
#include "engine/analysis/CalcParams.h"
#include "engine/analysis/FftEngine.h"

#include "Reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace analysis {
namespace {

using reference::CancelAfter;
using reference::Noise;

// Multiplies instead of adding dt repeatedly, so rounding does not build up. The n values span n -
// 1 intervals, which is why tests that want n transform points at exactly dt pass n + 1 samples.
std::vector<double> EvenlySpaced(std::size_t n, double dt, double start = 0)
{
    std::vector<double> x(n);
    for (std::size_t k = 0; k < n; ++k)
        x[k] = start + static_cast<double>(k) * dt;
    return x;
}

// Uses EXPECT because the fatal ASSERT form cannot stand in a function that returns a value; after
// a failure the curve comes back as the call left it. The default length has no effect while
// autoLength is true.
Curve Spectrum(const std::vector<double>& x, const std::vector<double>& y, int window = FftWindowRectangular,
               bool autoLength = true, std::size_t length = 512)
{
    Curve result;
    EXPECT_TRUE(CalcParams(x, y, result).FftSpectrum(window, autoLength, length));
    return result;
}

TEST(FftSpectrum, PureTonePeaksAtItsFrequencyWithItsAmplitude)
{
    // 1025 samples at 1 ms: the first 1024 are used as they are; 37 whole periods of a 2.5 V sine.
    const double dt = 1e-3, span = 1024 * dt, frequency = 37 / span;
    // The tone falls exactly on bin 37, at 37 / 1.024 = 36.13 Hz. A frequency between bins would
    // spread into its neighbours and fail the zero checks.
    const std::vector<double> x = EvenlySpaced(1025, dt);
    std::vector<double> y(x.size());
    for (std::size_t k = 0; k < y.size(); ++k)
        y[k] = 2.5 * std::sin(2 * std::numbers::pi * frequency * x[k] + 0.3);
    const Curve spectrum = Spectrum(x, y);
    ASSERT_EQ(spectrum.size(), 512u);
    EXPECT_DOUBLE_EQ(spectrum[37].x, frequency);
    EXPECT_NEAR(spectrum[37].y, 2.5, 1e-12);
    for (std::size_t k = 0; k < spectrum.size(); ++k)
        if (k != 37) {
            EXPECT_NEAR(spectrum[k].y, 0.0, 1e-12) << k;
        }
}

// The parameter is the exponent of the length, so 15 stands for 32768 points.
class LongTransform : public testing::TestWithParam<unsigned> {};

TEST_P(LongTransform, TonesOnBinsGiveTheirAmplitudesAndNothingElse)
{
    // Long enough for the stages that pass over the whole array (singly and two at a time).
    const std::size_t n = std::size_t{1} << GetParam();
    const std::vector<double> x = EvenlySpaced(n + 1, 1.0 / static_cast<double>(n));
    struct Tone {
        std::size_t bin;
        double amplitude, phase;
    };
    // The bins lie at the lowest frequency, in between and just below the top of the spectrum, and
    // all differ, so a misplaced output shows as a wrong amplitude.
    const Tone tones[] = {{1, 0.5, 0.1}, {777, 2.0, 1.3}, {n / 2 - 3, 1.25, -0.7}};
    std::vector<double> y(n + 1, 0.75);
    // The product of bin and k is reduced modulo n in integers, which is exact and keeps the angle
    // within one turn. Unreduced, the top tone would reach about n / 2 turns and the cosine would
    // lose digits against the 1e-11 tolerance.
    for (std::size_t k = 0; k <= n; ++k)
        for (const Tone& tone : tones)
            y[k] += tone.amplitude * std::cos(2 * std::numbers::pi * static_cast<double>(tone.bin * k % n) /
                                                  static_cast<double>(n) + tone.phase);
    const Curve spectrum = Spectrum(x, y);
    ASSERT_EQ(spectrum.size(), n / 2);
    std::vector<double> expected(n / 2, 0.0);
    expected[0] = 0.75;
    for (const Tone& tone : tones)
        expected[tone.bin] = tone.amplitude;
    for (std::size_t k = 0; k < n / 2; ++k)
        ASSERT_NEAR(spectrum[k].y, expected[k], 1e-11) << k;
}

// Successive exponents give both odd and even numbers of stages, from 32768 to 262144 points.
INSTANTIATE_TEST_SUITE_P(Lengths, LongTransform, testing::Values(15u, 16u, 17u, 18u));

TEST(FftSpectrum, DcOfAConstantIsTheConstant)
{
    const std::vector<double> x = EvenlySpaced(257, 0.5), y(257, -3.75);
    // The spectrum holds magnitudes, so the sign is lost and -3.75 appears as 3.75.
    const Curve spectrum = Spectrum(x, y);
    ASSERT_EQ(spectrum.size(), 128u);
    EXPECT_EQ(spectrum[0].x, 0.0);
    EXPECT_NEAR(spectrum[0].y, 3.75, 1e-13);
    EXPECT_NEAR(spectrum[1].y, 0.0, 1e-13);
}

class WindowedSpectrum : public testing::TestWithParam<int> {};

TEST_P(WindowedSpectrum, MatchesADirectTransformOfTheWindowedSamples)
{
    const int window = GetParam();
    Noise noise(31);
    const std::size_t n = 256;
    const std::vector<double> x = EvenlySpaced(n + 1, 0.01);
    std::vector<double> y = noise.White(n + 1);
    for (double& v : y)
        v += 4;

    // The transform takes the first 256 of the 257 samples; the last one only closes the final
    // interval.
    std::vector<double> a(y.begin(), y.begin() + n);
    if (window != FftWindowRectangular) {
        const double a0 = window == FftWindowHamming ? 0.54 : 0.5, a1 = 1 - a0;
        double mean = 0;
        for (double v : a)
            mean += v / n;
        // The cosine has period n, not n - 1. The mean is taken off first and put back afterwards;
        // otherwise the offset of 4 would leak into bin 1, with an amplitude of 0.5 * 4 = 2 for
        // the Hanning window.
        for (std::size_t k = 0; k < n; ++k)
            a[k] = (a[k] - mean) * (a0 - a1 * std::cos(2 * std::numbers::pi * static_cast<double>(k) / n)) + mean;
    }
    const std::vector<double> magnitudes = reference::DftMagnitudes(a);
    const Curve spectrum = Spectrum(x, y, window);
    ASSERT_EQ(spectrum.size(), n / 2);
    for (std::size_t k = 0; k < n / 2; ++k) {
        // Bins above 0 are divided by n / 2 = 128 and bin 0 by 256. The loss of amplitude through
        // the window is not corrected.
        const double expected = magnitudes[k] / (n / 2) / (k == 0 ? 2 : 1);
        EXPECT_NEAR(spectrum[k].y, expected, 1e-12) << k;
        EXPECT_DOUBLE_EQ(spectrum[k].x, static_cast<double>(k) / 2.56);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowedSpectrum,
                         testing::Values(FftWindowRectangular, FftWindowHamming, FftWindowHanning));

// The same deviations on a large offset give the same spectrum apart from the mean: the window is applied
// around a mean that has kept its last digits.
TEST(FftSpectrum, WindowAroundALargeOffsetKeepsTheLowBins)
{
    const std::size_t n = std::size_t{1} << 18;
    const std::vector<double> x = EvenlySpaced(n + 1, 1e-3);
    Noise noise(5);
    const std::vector<double> deviations = noise.White(n + 1);
    std::vector<double> offset(deviations);
    // Doubles near 1e9 are about 1.2e-7 apart, so the shifted samples differ slightly from the
    // plain ones and the comparison needs a looser tolerance.
    for (double& v : offset)
        v += 1e9;
    for (const int window : {FftWindowHamming, FftWindowHanning}) {
        const Curve plain = Spectrum(x, deviations, window);
        const Curve shifted = Spectrum(x, offset, window);
        // Bin 0 holds the mean and is meant to differ. An error e in the mean would appear in bin
        // 1 as about 0.5 * e, which makes the lowest bins the sensitive ones.
        for (std::size_t k = 1; k < 4; ++k)
            EXPECT_NEAR(shifted[k].y, plain[k].y, 1e-4 * plain[k].y) << window << " bin " << k;
    }
}

TEST(FftSpectrum, UnevenRangeIsResampledByLinearInterpolation)
{
    // 1000 samples at uneven x: n = 512 points at dt = (x_last - x_first) / 512, interpolated between neighbours.
    Noise noise(37);
    const std::vector<double> jitter = noise.White(1000, 0.1);
    std::vector<double> x(1000), y = noise.White(1000);
    for (std::size_t k = 0; k < x.size(); ++k)
        x[k] = static_cast<double>(k) + jitter[k];
    const double dt = (x.back() - x.front()) / 512;
    std::vector<double> a(512);
    for (std::size_t k = 0; k < a.size(); ++k) {
        const double t = x.front() + static_cast<double>(k) * dt;
        std::size_t j = 0;
        // Finds the interval with x[j] <= t < x[j + 1]. It stops before the end of x because the
        // largest t is 511 / 512 of the way through the range.
        while (x[j + 1] <= t)
            ++j;
        a[k] = y[j] + (y[j + 1] - y[j]) * (t - x[j]) / (x[j + 1] - x[j]);
    }
    const std::vector<double> magnitudes = reference::DftMagnitudes(a);
    const Curve spectrum = Spectrum(x, y);
    ASSERT_EQ(spectrum.size(), 256u);
    // Bin 0 is left out because its divisor would be 512.
    for (std::size_t k = 1; k < 256; ++k)
        EXPECT_NEAR(spectrum[k].y, magnitudes[k] / 256, 1e-12) << k;
}

TEST(FftSpectrum, GivenLengthIsRoundedDownToAPowerOfTwo)
{
    const std::vector<double> x = EvenlySpaced(5000, 1), y(5000, 1.0);
    // 1000 is rounded down to 512, which gives 256 bins, while 128 is already a power of two and
    // stays.
    EXPECT_EQ(Spectrum(x, y, FftWindowRectangular, false, 1000).size(), 256u);
    EXPECT_EQ(Spectrum(x, y, FftWindowRectangular, false, 128).size(), 64u);
}

TEST(FftSpectrum, RefusesRangesWithoutASampleInterval)
{
    Curve result;
    const std::vector<double> two = {0, 1}, flatX(100, 2.0), reversedX = {3, 2, 1, 0}, y(100, 1.0);
    EXPECT_FALSE(CalcParams(two, two, result).FftSpectrum(0, true, 0));
    EXPECT_FALSE(CalcParams(flatX, y, result).FftSpectrum(0, true, 0));
    // y is cut to four values to match x, so the falling abscissa is the reason for the refusal
    // and not the lengths.
    EXPECT_FALSE(CalcParams(reversedX, std::span(y).first(4), result).FftSpectrum(0, true, 0));
    // The temporary x lives until the end of the full expression, so it is still valid while
    // FftSpectrum runs.
    EXPECT_FALSE(CalcParams(EvenlySpaced(100, 1), y, result).FftSpectrum(0, false, 1));
    EXPECT_FALSE(CalcParams(EvenlySpaced(50, 1), y, result).FftSpectrum(0, true, 0));  // x shorter than y
    EXPECT_TRUE(result.empty());
}

TEST(FftSpectrum, UnsortedAbscissaeStayWithinTheRange)
{
    // A waveform imported unsorted: the interpolation must neither read past the range nor extrapolate.
    Noise noise(41);
    std::vector<double> x = EvenlySpaced(700, 1), y = noise.White(700);
    std::swap(x[100], x[600]);
    // Leaves the last x at 699, so the range keeps a positive length and is accepted. The run of
    // equal values creates intervals of zero width, where a plain interpolation would divide by
    // zero.
    std::fill(x.begin() + 650, x.end() - 1, 5.0);
    const Curve spectrum = Spectrum(x, y);
    ASSERT_EQ(spectrum.size(), 256u);
    for (const CurvePoint& p : spectrum)
        EXPECT_TRUE(std::isfinite(p.y));
}

TEST(FftSpectrum, CancelGivesNoPoints)
{
    const std::vector<double> x = EvenlySpaced(1 << 18, 1), y(1 << 18, 2.0);
    CancelAfter control(2);
    Curve result;
    // Unlike a cancelled deviation curve, which may keep finished points, a cancelled spectrum
    // must leave the result empty.
    EXPECT_FALSE(CalcParams(x, y, result, &control).FftSpectrum(FftWindowHanning, true, 0));
    EXPECT_TRUE(result.empty());
    EXPECT_LE(control.Polled(), 3u);
}

TEST(FftEngine, TransformOfLengthTwo)
{
    FftEngine engine;
    // The length has to be set before Run. Three samples give the transform length 2, the smallest
    // tested here.
    ASSERT_TRUE(engine.SetLength(3, true, 0));
    const std::vector<double> x = {0, 1, 2}, y = {5, 1, 9};
    ASSERT_TRUE(engine.Run(x, y, FftWindowRectangular, NoControl()));
    EXPECT_EQ(engine.Length(), 2u);
    EXPECT_DOUBLE_EQ(engine.SampleInterval(), 1.0);
    // The engine returns the unscaled sum of the two points used, 5 + 1 = 6; the third sample, 9,
    // does not enter.
    EXPECT_DOUBLE_EQ(engine.GetMagnitude(0), 6.0);
}

}
}
