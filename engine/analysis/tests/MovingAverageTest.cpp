/*
 * Checks the moving average of CalcParams against a hand-worked value, against refused input and
 * against window means summed afresh in long double. A series of n samples gives n - window + 1
 * points, each placed midway between the first and last x of its window. A call that refuses or is
 * cancelled returns false, and its curve is expected to stay empty.
 */
#include "engine/analysis/CalcParams.h"

#include "Reference.h"

#include <gtest/gtest.h>

namespace analysis {
namespace {

using reference::CancelAfter;
using reference::Noise;

TEST(MovingAverage, WindowOfTheWholeRangeGivesItsMeanAtTheMidpoint)
{
    const std::vector<double> x = {1, 2, 4, 8}, y = {3, 5, 7, 13};
    Curve result;
    ASSERT_TRUE(CalcParams(x, y, result).MovingAverage(4));
    // The x is (1 + 8) / 2 = 4.5, the midpoint of the ends and not the mean of the four x values,
    // 3.75; the y is 28 / 4 = 7.
    EXPECT_EQ(result, (Curve{{4.5, 7}}));
}

TEST(MovingAverage, RefusesAWindowLongerThanTheRangeOrEmpty)
{
    const std::vector<double> x = {1, 2, 3}, y = {1, 2, 3};
    Curve result;
    EXPECT_FALSE(CalcParams(x, y, result).MovingAverage(4));
    EXPECT_FALSE(CalcParams(x, y, result).MovingAverage(0));
    EXPECT_FALSE(CalcParams({}, {}, result).MovingAverage(1));
    EXPECT_FALSE(CalcParams(std::span(x).first(2), y, result).MovingAverage(1));  // x and y of different lengths
    // All four refused calls share this curve, so a point left by any one of them shows here.
    EXPECT_TRUE(result.empty());
}

TEST(MovingAverage, MatchesDirectWindowSumsOverALongOffsetSeries)
{
    // 10 MHz with millihertz noise, long enough for the running sum to be renewed several times.
    Noise noise(43);
    const std::vector<double> white = noise.White(300000, 1e-3);
    std::vector<double> x(white.size()), y(white.size());
    for (std::size_t k = 0; k < y.size(); ++k) {
        x[k] = 0.001 * static_cast<double>(k);
        y[k] = 10e6 + white[k];
    }
    auto directMean = [&](std::size_t k, std::size_t window) {
        long double sum = 0;
        for (std::size_t i = k; i < k + window; ++i)
            sum += y[i];
        return static_cast<double>(sum / window);
    };
    for (std::size_t window : {1, 2, 7, 100}) {
        Curve result;
        ASSERT_TRUE(CalcParams(x, y, result).MovingAverage(window));
        ASSERT_EQ(result.size(), y.size() - window + 1);
        for (std::size_t k = 0; k < result.size(); k += 997) {
            ASSERT_NEAR(result[k].y, directMean(k, window), 1e-8) << window << " " << k;
            ASSERT_EQ(result[k].x, (x[k] + x[k + window - 1]) / 2);
        }
        // Steps of 997 would normally miss the last window, where a running sum has been carried
        // furthest.
        EXPECT_NEAR(result.back().y, directMean(result.size() - 1, window), 1e-8);
    }
}

TEST(MovingAverage, CancelAddsNothing)
{
    const std::vector<double> y(1000000, 1.0);
    // The first poll passes and the second cancels, so the series must be long enough to be polled
    // twice.
    CancelAfter control(1);
    Curve result;
    EXPECT_FALSE(CalcParams(y, y, result, &control).MovingAverage(10));
    EXPECT_TRUE(result.empty());
}

}
}
