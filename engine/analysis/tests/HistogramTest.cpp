#include "engine/analysis/CalcParams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace analysis {
namespace {

Curve HistogramOf(const std::vector<double>& values, std::size_t bins, bool percent = false)
{
    Curve result;
    EXPECT_TRUE(CalcParams({}, values, result).Histogram(bins, percent));
    return result;
}

// The count of each bin, checking that both points of a bin carry it and that the bins join up (a right edge is
// its left edge plus the width, which may differ from the next left edge by rounding).
std::vector<double> Counts(const Curve& histogram)
{
    std::vector<double> counts;
    for (std::size_t i = 0; i + 1 < histogram.size(); i += 2) {
        EXPECT_EQ(histogram[i].y, histogram[i + 1].y);
        if (i > 0) {
            EXPECT_DOUBLE_EQ(histogram[i].x, histogram[i - 1].x);
        }
        counts.push_back(histogram[i].y);
    }
    return counts;
}

TEST(Histogram, ValuesOnEdgesFallIntoTheBinTheyEnd)
{
    // Edges 0, 1, 2, 3, 4; the values are placed with the index width 4 / (4 - 1e-8), marginally wider than a
    // bin, so each inner edge value lands just below its edge and the maximum in the last bin.
    const Curve histogram = HistogramOf({0, 1, 2, 3, 4}, 4);
    EXPECT_EQ(Counts(histogram), (std::vector<double>{2, 1, 1, 1}));
    EXPECT_EQ(histogram.front().x, 0.0);
    EXPECT_EQ(histogram[2].x, 1.0);
    EXPECT_EQ(histogram.back().x, 4.0);
}

TEST(Histogram, EdgesAtHalvesOverANegativeRange)
{
    const Curve histogram = HistogramOf({-2, -1.5, -1.5, -0.25, 0, 0.5, 1.999, 2}, 8);
    EXPECT_EQ(Counts(histogram), (std::vector<double>{3, 0, 0, 2, 1, 0, 0, 2}));
}

TEST(Histogram, FiftyFiveBinsOverZeroToTen)
{
    std::vector<double> values;
    for (int v = 0; v <= 10; ++v)
        values.push_back(v);
    const Curve histogram = HistogramOf(values, 55);
    ASSERT_EQ(histogram.size(), 110u);
    const std::vector<double> counts = Counts(histogram);
    EXPECT_EQ(counts.back(), 1.0);  // 10
    EXPECT_EQ(counts.front(), 1.0);  // 0
    double total = 0;
    for (double c : counts)
        total += c;
    EXPECT_EQ(total, 11.0);
    EXPECT_DOUBLE_EQ(histogram[1].x - histogram[0].x, 10.0 / 55);
}

TEST(Histogram, ConstantSeriesCountsEverySampleInTheFirstBin)
{
    const Curve histogram = HistogramOf(std::vector<double>(7, 4.25), 5);
    EXPECT_EQ(Counts(histogram), (std::vector<double>{7, 0, 0, 0, 0}));
    for (const CurvePoint& p : histogram)
        EXPECT_EQ(p.x, 4.25);
}

TEST(Histogram, PercentOfTheRangeAndValuesThatAreNotFinite)
{
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const Curve histogram = HistogramOf({1, 2, nan, 3, inf, 2}, 2, true);
    // Two bins over the finite values 1 .. 3, 2 falling below the middle edge; percentages of all six samples.
    const std::vector<double> counts = Counts(histogram);
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_DOUBLE_EQ(counts[0], 300.0 / 6);
    EXPECT_DOUBLE_EQ(counts[1], 100.0 / 6);
}

TEST(Histogram, SpanBeyondTheLargestDoubleStaysDefined)
{
    // (max - min) overflows to infinity: every value is still counted once, with no undefined conversion.
    const double big = std::numeric_limits<double>::max();
    const std::vector<double> counts = Counts(HistogramOf({-big, 0, big}, 3));
    EXPECT_EQ(counts[0] + counts[1] + counts[2], 3.0);
}

TEST(Histogram, RefusesWhatItCannotCount)
{
    Curve result;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<double> two = {1, 2}, three = {1, 2, 3}, noFinite = {nan, nan, nan};
    EXPECT_FALSE(CalcParams({}, two, result).Histogram(10, false));
    EXPECT_FALSE(CalcParams({}, three, result).Histogram(0, false));
    EXPECT_FALSE(CalcParams({}, noFinite, result).Histogram(10, false));
    EXPECT_TRUE(result.empty());
}

}
}
