/*
 * Checks three small helpers: the clamping of an index range to the samples that exist, the
 * statistics over a range, and the names and units given to result series. Expected values are
 * worked by hand, with emphasis on the edges: empty sources, reversed ranges, NaN, a zero mean and
 * large offsets. RangeStatistics takes its limits as fields, which have to be set before Compute
 * is called.
 */
#include "engine/analysis/RangeStatistics.h"
#include "engine/analysis/ResultNames.h"
#include "engine/analysis/SampleRange.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace analysis {
namespace {

// first and last are both inclusive, while expected holds a begin and a count: 3 to 5 gives {3,
// 3}. Every empty outcome is expected as {0, 0}, whatever first was.
struct ClampCase {
    std::size_t count;
    std::uint32_t first, last;
    SampleRange expected;
};

TEST(ClampRange, GivesAnExplicitBeginAndCount)
{
    const ClampCase cases[] = {
        {0, 0, 0xFFFFFFFF, {0, 0}},   // empty source: nothing, not 4 billion samples
        {0, 0, 1, {0, 0}},            // cursor range on an empty source
        {10, 0, 0xFFFFFFFF, {0, 10}}, // default range: every sample
        {10, 3, 5, {3, 3}},
        {10, 5, 3, {0, 0}},           // first after last
        {10, 12, 20, {0, 0}},         // wholly beyond the source
        {10, 8, 30, {8, 2}},          // last beyond the source
        {10, 9, 9, {9, 1}},
        {1, 0, 1, {0, 1}},
    };
    for (const ClampCase& c : cases)
        EXPECT_EQ(ClampRange(c.count, c.first, c.last), c.expected) << c.count << " " << c.first << " " << c.last;
}

TEST(MeanSpacing, NeedsTwoSamplesAndAdvancingX)
{
    // The spacing is (10 - 0) / (11 - 1) = 1, since 11 samples have 10 gaps.
    EXPECT_EQ(MeanSpacing(0, 10, 11), 1.0);
    EXPECT_FALSE(MeanSpacing(0, 10, 1));
    EXPECT_FALSE(MeanSpacing(5, 5, 100));
    EXPECT_FALSE(MeanSpacing(5, 4, 100));
    // Every ordered comparison with NaN is false, so a test that merely rejects last <= first
    // would let this range through.
    EXPECT_FALSE(MeanSpacing(0, std::numeric_limits<double>::quiet_NaN(), 10));
}

TEST(RangeStatistics, OneTwoThree)
{
    RangeStatistics statistics;
    statistics.Compute(std::vector<double>{1, 2, 3});
    EXPECT_EQ(statistics.min, 1);
    EXPECT_EQ(statistics.max, 3);
    EXPECT_DOUBLE_EQ(statistics.mean, 2);
    // The squared deviations 1, 0 and 1 are divided by the 3 samples, not by 2: this is the
    // population form.
    EXPECT_DOUBLE_EQ(statistics.stdDev, std::sqrt(2.0 / 3));
    // Two differences of 1: sqrt(0.5 x 2 / 2) / 2.
    EXPECT_DOUBLE_EQ(statistics.allanDev, std::sqrt(0.5) / 2);
}

TEST(RangeStatistics, TwoSamplesHaveAnAllanDeviation)
{
    RangeStatistics statistics;
    statistics.Compute(std::vector<double>{4, 6});
    // The single difference is 2, its square 4; the root of half of that is divided by the mean of
    // 5, as the result is relative.
    EXPECT_DOUBLE_EQ(statistics.allanDev, std::sqrt(0.5 * 4) / 5);
}

TEST(RangeStatistics, EmptyRangeAndZeroMean)
{
    RangeStatistics empty;
    empty.Compute({});
    // With no sample counted, min and max keep their starting values, so min is greater than max.
    // Code that shows them must expect this.
    EXPECT_EQ(empty.min, std::numeric_limits<double>::max());
    EXPECT_EQ(empty.max, std::numeric_limits<double>::lowest());
    EXPECT_EQ(empty.mean, 0);
    EXPECT_EQ(empty.allanDev, 0);

    RangeStatistics zeroMean;
    zeroMean.Compute(std::vector<double>{-1, 1, -1, 1});
    EXPECT_EQ(zeroMean.mean, 0);
    EXPECT_EQ(zeroMean.stdDev, 1);
    EXPECT_EQ(zeroMean.allanDev, 0);  // nothing to be relative to
}

TEST(RangeStatistics, LimitsSelectTheCountedSamples)
{
    RangeStatistics statistics;
    statistics.lowLimit = 0;
    statistics.highLimit = 10;
    statistics.Compute(std::vector<double>{-5, 2, 4, 50, std::numeric_limits<double>::quiet_NaN(), 6});
    EXPECT_EQ(statistics.min, 2);
    EXPECT_EQ(statistics.max, 6);
    EXPECT_DOUBLE_EQ(statistics.mean, 4);
    // Only 2, 4 and 6 lie within the limits; their mean is 4 and their squared deviations 4, 0 and
    // 4 add up to 8.
    EXPECT_DOUBLE_EQ(statistics.stdDev, std::sqrt(8.0 / 3));
    // Differences to the previous sample, whatever it is: 2 - (-5), 4 - 2, and 6 - NaN.
    EXPECT_TRUE(std::isnan(statistics.allanDev));
}

TEST(RangeStatistics, KeepsPrecisionNearTenMegahertz)
{
    RangeStatistics statistics;
    // The samples themselves hold 10^7 only to about 1e-9; sums of squares of the raw values would lose all.
    statistics.Compute(std::vector<double>{10e6 + 1e-3, 10e6 + 2e-3, 10e6 + 3e-3});
    // Squares near 1e14 are spaced about 0.016 apart in a double, while the variance sought is
    // about 7e-7. The deviations must therefore be taken before squaring.
    EXPECT_NEAR(statistics.stdDev, std::sqrt(2.0 / 3) * 1e-3, 5e-9);
    EXPECT_NEAR(statistics.mean, 10e6 + 2e-3, 1e-9);
}

TEST(ResultNames, EachAnalysisNamesItsSeries)
{
    const SeriesNames phase{"TIE", "s", "s"}, frequency{"Frequency", "s", "Hz"}, voltage{"Voltage", "s", "V"};
    EXPECT_EQ(ResultNames(Analysis::Smooth, voltage), voltage);
    EXPECT_EQ(ResultNames(Analysis::Fft, voltage), (SeriesNames{"FFT", "Hz", "V"}));
    // The values of the data become the x axis of a histogram, so their unit moves from y to x and
    // the counts have none.
    EXPECT_EQ(ResultNames(Analysis::Histogram, voltage), (SeriesNames{"Histogram", "V", ""}));
    EXPECT_EQ(ResultNames(Analysis::Histogram, frequency, true), (SeriesNames{"Histogram", "Hz", "%"}));
    EXPECT_EQ(ResultNames(Analysis::Adev, frequency), (SeriesNames{"ADEV", "s", ""}));
    EXPECT_EQ(ResultNames(Analysis::OverlappingAdev, phase), (SeriesNames{"ADEV", "s", ""}));
    EXPECT_EQ(ResultNames(Analysis::Madev, phase), (SeriesNames{"MADEV", "s", ""}));
    EXPECT_EQ(ResultNames(Analysis::Tdev, phase), (SeriesNames{"TDEV", "s", "s"}));
    // TDEV is a time, so its unit is s even when the data are in Hz.
    EXPECT_EQ(ResultNames(Analysis::Tdev, frequency), (SeriesNames{"TDEV", "s", "s"}));
    EXPECT_EQ(ResultNames(Analysis::Mrtie, phase), (SeriesNames{"MRTIE", "s", "s"}));
    EXPECT_TRUE(IsFrequencyData("Hz"));
    EXPECT_FALSE(IsFrequencyData("hz"));
    EXPECT_FALSE(IsFrequencyData("s"));
}

}
}
