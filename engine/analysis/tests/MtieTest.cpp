/*
 * Checks the MTIE curve, the largest peak-to-peak value for windows of 2, 4, 8 and so on samples,
 * with one more point for the whole range when its length is not a power of two. Small series are
 * worked by hand; generated ones are compared with reference::Mtie, which searches each window
 * directly. CancelAfter drives the cancel and progress tests by counting polls. The Rtie tests
 * then cover the variant that takes the least-squares slope out of the data first.
 */
#include "engine/analysis/Mtie.h"
#include "engine/analysis/TimeIntervalError.h"

#include "Reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace analysis {
namespace {

using reference::CancelAfter;
using reference::Noise;

// A range of n samples has n - 1 spacings, so its last x is (n - 1) * tau0: 10 samples at 0.5 end
// at 4.5. The series must not be empty, because size() - 1 is unsigned.
CurveResult MtieOf(const std::vector<double>& tie, double tau0 = 1.0)
{
    return ComputeMtie(tie, 0.0, static_cast<double>(tie.size() - 1) * tau0, NoControl());
}

TEST(Mtie, KnownTimeErrorSequence)
{
    // Worked by hand: windows of 2, 4 and 8 samples peak at 15 - 7, 15 - 6 and 15 - 1; the whole range spans 15.
    const std::vector<double> tie = {0, 2, 1, 4, 3, 9, 8, 6, 7, 15};
    const CurveResult result = MtieOf(tie, 0.5);
    EXPECT_EQ(result.status, CalcStatus::Done);
    // A window of w samples spans w - 1 spacings, so 2, 4, 8 and 10 samples at 0.5 stand at 0.5,
    // 1.5, 3.5 and 4.5.
    EXPECT_EQ(result.points, (Curve{{0.5, 8}, {1.5, 9}, {3.5, 14}, {4.5, 15}}));
}

TEST(Mtie, PowerOfTwoRangeHasNoSeparateWholeRangePoint)
{
    const std::vector<double> tie = {3, 1, 4, 1, 5, 9, 2, 6};
    const CurveResult result = MtieOf(tie);
    ASSERT_EQ(result.points.size(), 3u);
    // The window of 8 samples is already the whole range: x is 7 spacings and y is 9 - 1 = 8. A
    // tenth-style extra point would repeat it, hence three points for 2, 4 and 8.
    EXPECT_EQ(result.points.back(), (CurvePoint{7, 8}));
}

TEST(Mtie, WholeRangeOfANegativeSeriesIsItsPeakToPeak)
{
    const std::vector<double> tie = {-5, -7, -6, -9, -8, -5.5, -6, -7, -8.5, -6.5};
    const CurveResult result = MtieOf(tie);
    ASSERT_EQ(result.points.size(), 4u);
    // The extremes are -5 and -9, so the answer is 4. A maximum that started from 0 instead of
    // from a sample would give 9.
    EXPECT_EQ(result.points.back(), (CurvePoint{9, 4}));
}

TEST(Mtie, ConstantSeriesIsZeroEverywhere)
{
    const CurveResult result = MtieOf(std::vector<double>(3000, -2.5e-9));
    ASSERT_EQ(result.points.size(), 12u);  // windows of 2 .. 2048 samples and the whole range
    for (const CurvePoint& p : result.points)
        EXPECT_EQ(p.y, 0.0);
}

TEST(Mtie, RefusesRangesWithoutSpacing)
{
    // These two ranges also have equal ends, yet the expected answer is NotEnoughData: too few
    // samples is reported ahead of missing spacing.
    EXPECT_EQ(ComputeMtie(std::vector<double>{}, 0, 0, NoControl()).status, CalcStatus::NotEnoughData);
    EXPECT_EQ(ComputeMtie(std::vector<double>{1.0}, 0, 0, NoControl()).status, CalcStatus::NotEnoughData);
    EXPECT_EQ(ComputeMtie(std::vector<double>{1.0, 2.0, 3.0}, 4, 4, NoControl()).status, CalcStatus::NoSpacing);
    EXPECT_TRUE(ComputeMtie(std::vector<double>{1.0, 2.0, 3.0}, 4, 4, NoControl()).points.empty());
}

// Each kind has its own fixed seed, so a failing case can be repeated exactly. The noise is drawn
// first and then reshaped in place, which is why k must run upwards for the random walk.
std::vector<double> Series(int kind, std::size_t n)
{
    Noise noise(100 + kind);
    std::vector<double> values = noise.White(n);
    for (std::size_t k = 0; k < n; ++k) {
        const double t = static_cast<double>(k);
        switch (kind) {
        case 0:  // white
            break;
        case 1:  // random walk
            // values[k - 1] already holds a sum at this point: steps 1, 2, 3 become 1, 3, 6.
            values[k] = k ? values[k - 1] + values[k] : values[k];
            break;
        case 2:  // frequency offset dominating: nearly every sample is a new extreme
            values[k] = 1e-3 * t + 1e-6 * values[k];
            break;
        case 3:  // falling trend with rare spikes
            // Spikes stand at 13, 1010, 2007, 3004 and so on, so a maximum stays in force for a
            // long run of windows and then has to be dropped, while the trend keeps bringing new
            // minima.
            values[k] = -0.01 * t + (k % 997 == 13 ? 50.0 : 0.0) + values[k];
            break;
        case 4:  // slow sine
            values[k] = std::sin(t / 700) + 0.01 * values[k];
            break;
        }
    }
    return values;
}

class MtieAgainstDefinition : public testing::TestWithParam<std::tuple<int, std::size_t>> {};

TEST_P(MtieAgainstDefinition, EveryWindowLength)
{
    const auto [kind, n] = GetParam();
    const std::vector<double> tie = Series(kind, n);
    const CurveResult result = MtieOf(tie, 1e-3);
    ASSERT_EQ(result.status, CalcStatus::Done);
    const unsigned levels = IntLog2(n);
    // With n = 1025 there are 10 levels, and 1025 > 1024 adds an eleventh point; with n = 1024 the
    // tenth level is the whole range and nothing is added.
    const bool wholeRangePoint = n > (std::size_t{1} << levels);
    ASSERT_EQ(result.points.size(), levels + (wholeRangePoint ? 1 : 0));
    for (unsigned level = 1; level <= levels; ++level) {
        const std::size_t window = std::size_t{1} << level;
        const CurvePoint& p = result.points[level - 1];
        EXPECT_DOUBLE_EQ(p.x, static_cast<double>(window - 1) * 1e-3);
        // Exact equality is meant: the reference value is the difference of two samples, so there
        // is no accumulated rounding to allow for.
        EXPECT_EQ(p.y, reference::Mtie(tie, window)) << "window " << window;
    }
    if (wholeRangePoint) {
        EXPECT_DOUBLE_EQ(result.points.back().x, static_cast<double>(n - 1) * 1e-3);
        EXPECT_EQ(result.points.back().y, reference::Mtie(tie, n));
    }
}

// Lengths around the block of 1024 samples and the tile of 16384 window starts, where the sweeps change hands.
INSTANTIATE_TEST_SUITE_P(Lengths, MtieAgainstDefinition,
                         testing::Combine(testing::Values(0, 1, 2, 3, 4),
                                          testing::Values(2, 3, 1023, 1024, 1025, 2047, 2048, 3100, 5000)));

TEST(Mtie, LongSeriesAgainstDefinitionAtTheLongWindows)
{
    const std::vector<double> tie = Series(1, 17000);
    const CurveResult result = MtieOf(tie);
    ASSERT_EQ(result.points.size(), 15u);
    // Levels 10, 13 and 14 are windows of 1024, 8192 and 16384 samples. The direct search costs
    // about window length times number of starts, so just a few levels are compared. The 15 points
    // are 14 levels and the whole range.
    for (unsigned level : {10u, 13u, 14u})
        EXPECT_EQ(result.points[level - 1].y, reference::Mtie(tie, std::size_t{1} << level)) << level;
}

TEST(Mtie, CancelEndsPromptlyWithTheWholeRangePoint)
{
    const std::vector<double> tie = Series(1, 1000000);
    CancelAfter control(1);
    const CurveResult result = ComputeMtie(tie, 0, 999999, control);
    EXPECT_EQ(result.status, CalcStatus::Cancelled);
    // The second poll is the first to report the cancel; the bound lets the calculation ask once
    // more at most before it returns.
    EXPECT_LE(control.Polled(), 3u);
    ASSERT_EQ(result.points.size(), 1u);
    EXPECT_EQ(result.points[0].x, 999999.0);
}

// Whenever the cancel comes, the points kept are exactly those of the whole calculation at their window
// lengths, more of them the later it comes, and all of them once every length was done.
TEST(Mtie, CancelKeepsEveryWindowLengthCompletedBeforeIt)
{
    // 1000 samples stay below one block of 1024, while 17000 exceed one tile of 16384, so the
    // cancel is tried on both sides of these sizes.
    for (const std::size_t n : {std::size_t{1000}, std::size_t{17000}}) {
        const std::vector<double> tie = Series(1, n);
        const CurveResult whole = MtieOf(tie);
        ASSERT_EQ(whole.status, CalcStatus::Done);
        std::size_t kept = 0;
        for (std::size_t polls = 0; polls < 60; ++polls) {
            CancelAfter control(polls);
            const CurveResult result = ComputeMtie(tie, 0, static_cast<double>(n - 1), control);
            EXPECT_GE(result.points.size(), kept) << n << " " << polls;
            kept = result.points.size();
            for (const CurvePoint& p : result.points) {
                // Points are matched by x and not by position, because a cancelled result can hold
                // the whole-range point without the shorter windows that precede it in the full
                // curve.
                const auto same = std::find_if(whole.points.begin(), whole.points.end(),
                                               [&p](const CurvePoint& q) { return q.x == p.x; });
                ASSERT_NE(same, whole.points.end()) << n << " " << polls;
                EXPECT_EQ(same->y, p.y) << n << " " << polls << " x " << p.x;
            }
            // This holds both ways: Done with a point missing fails, and so does another status
            // with every point present.
            EXPECT_EQ(result.status == CalcStatus::Done, kept == whole.points.size()) << n << " " << polls;
        }
        // The 60 poll counts must be enough for the last run to finish; a calculation that polls
        // more often needs a higher limit in the loop above.
        EXPECT_EQ(kept, whole.points.size()) << n;

        // A cancel seen at the very last poll comes when every length is done.
        CancelAfter counting(1000000);
        ComputeMtie(tie, 0, static_cast<double>(n - 1), counting);
        // The counting run gives the total number of polls P without cancelling. A limit of P - 1
        // then makes poll P, the last one, the first to report a cancel.
        CancelAfter late(counting.Polled() - 1);
        const CurveResult result = ComputeMtie(tie, 0, static_cast<double>(n - 1), late);
        EXPECT_EQ(result.status, CalcStatus::Done) << n;
        EXPECT_EQ(result.points.size(), whole.points.size()) << n;
    }
}

TEST(Mtie, ProgressIsReportedForEveryWindowLength)
{
    const std::vector<double> tie = Series(0, 100);
    // The limit is set far beyond the polls expected here, so the control merely records progress.
    // For 100 samples IntLog2 gives 6 window lengths, the least number of reports accepted.
    CancelAfter control(1000);
    ASSERT_EQ(ComputeMtie(tie, 0, 99, control).status, CalcStatus::Done);
    EXPECT_GE(control.progress.size(), IntLog2(tie.size()));
    EXPECT_TRUE(std::is_sorted(control.progress.begin(), control.progress.end()));
    EXPECT_LT(control.progress.front(), 0.5);
    EXPECT_EQ(control.progress.back(), 1.0);
}

// A value that is no number would win or lose the comparisons by where it sits: no answer is given.
TEST(Mtie, DataWithANonFiniteValueGiveNoPoints)
{
    // The bad value is tried at both ends of the series, next to the start and inside it, so that
    // a check which skips the edges is noticed.
    for (const std::size_t at : {std::size_t{0}, std::size_t{1}, std::size_t{700}, std::size_t{2999}}) {
        for (const double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
            std::vector<double> tie = Series(0, 3000);
            tie[at] = bad;
            const CurveResult result = MtieOf(tie);
            EXPECT_EQ(result.status, CalcStatus::NotFinite) << at;
            EXPECT_TRUE(result.points.empty()) << at;
        }
    }
}

TEST(Rtie, StraightLineLeavesItsValueAtZero)
{
    std::vector<double> x(50), y(50);
    for (std::size_t k = 0; k < x.size(); ++k) {
        x[k] = 2.0 + 0.5 * static_cast<double>(k);
        // The first sample is 7e-9 + 3e-9 * 2 = 13e-9, and 7e-9 must remain. The slope is
        // therefore removed as slope times x, measured from x = 0 and not from the first x.
        y[k] = 7e-9 + 3e-9 * x[k];
    }
    const Curve rtie = ComputeRtie(x, y);
    ASSERT_EQ(rtie.size(), 50u);
    for (std::size_t k = 0; k < rtie.size(); ++k) {
        EXPECT_EQ(rtie[k].x, x[k]);
        EXPECT_NEAR(rtie[k].y, 7e-9, 1e-22);
    }
    const CurveResult mrtie = ComputeMrtie(x, y, NoControl());
    ASSERT_EQ(mrtie.points.size(), 6u);
    for (const CurvePoint& p : mrtie.points)
        EXPECT_NEAR(p.y, 0.0, 1e-22);
}

TEST(Rtie, RemovesTheLeastSquaresSlopeOnly)
{
    // Slope of (0,0), (1,1), (2,0), (3,1) is 0.2; the values keep their intercept.
    const std::vector<double> x = {0, 1, 2, 3}, y = {0, 1, 0, 1};
    const std::vector<double> detrended = RemoveLinearTrend(x, y);
    // Taking 0.2 * x from 0, 1, 0, 1 leaves 0 - 0, 1 - 0.2, 0 - 0.4 and 1 - 0.6.
    const std::vector<double> expected = {0, 0.8, -0.4, 0.4};
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_NEAR(detrended[k], expected[k], 1e-15);
}

TEST(Rtie, EqualAbscissaeKeepTheValues)
{
    const std::vector<double> x(5, 3.0), y = {1, 5, 2, 4, 3};
    // With all x equal the spread in x is zero and no slope can be formed, so the values must come
    // back unchanged instead of as a division by zero.
    EXPECT_EQ(RemoveLinearTrend(x, y), y);
    EXPECT_EQ(ComputeMrtie(x, y, NoControl()).status, CalcStatus::NoSpacing);
    EXPECT_TRUE(ComputeRtie({}, {}).empty());
    EXPECT_EQ(ComputeMrtie({}, {}, NoControl()).status, CalcStatus::NotEnoughData);
}

TEST(Rtie, MrtieIsTheMtieOfTheDetrendedSeries)
{
    Noise noise(3);
    const std::vector<double> wander = noise.RandomWalk(3000, 1e-10);
    std::vector<double> x(3000), y(3000);
    for (std::size_t k = 0; k < x.size(); ++k) {
        x[k] = 0.01 * static_cast<double>(k);
        // The drift reaches about 1.2e-5 at the end, far above the steps of 1e-10, so a slope left
        // in the data would swamp the wander being compared.
        y[k] = 4e-7 * x[k] + wander[k];
    }
    const std::vector<double> detrended = RemoveLinearTrend(x, y);
    const CurveResult mrtie = ComputeMrtie(x, y, NoControl());
    ASSERT_EQ(mrtie.points.size(), 12u);
    // Levels 1 to 11 are the windows of 2 to 2048 samples; the twelfth point, the whole range, is
    // counted above but not compared.
    for (unsigned level = 1; level <= 11; ++level)
        EXPECT_EQ(mrtie.points[level - 1].y, reference::Mtie(detrended, std::size_t{1} << level));
}

}
}
