/*
 * Pins down what a series promises its callers: growth, bounds, searching, erasing, buffer sizing,
 * sorting and shifting. Typed tests run the shared behaviour on both series types, and plain tests
 * cover what differs, namely NaN as x in the double series and truncation and saturation in the
 * tick series. The shared tests store small whole numbers as x, which pass through ticks unchanged
 * at the default scale, so one set of expectations fits both types.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/data/CData_DoubleTS.h"
#include "engine/data/CData_int64TS.h"

namespace {

// An empty series or range reports this as its minimum and kLowest as its maximum, so the minimum
// lies above the maximum.
constexpr double kLargest = std::numeric_limits<double>::max();
// lowest() is the most negative double; min() would be the smallest positive normal one.
constexpr double kLowest = std::numeric_limits<double>::lowest();

// Behaviour both series share, with x given in seconds at the default scale of 1 second per tick.
template <typename Series>
class BothSeries : public testing::Test {
protected:
    // The pairs are written x first while Add takes the value first, hence the swap. A failing
    // ASSERT_TRUE returns from this helper only, not from the test that called it.
    void AddAll(const std::vector<std::pair<double, double>>& xy)
    {
        for (const auto& [x, y] : xy)
            ASSERT_TRUE(series.Add(y, x));
    }
    // Reads x back in stored order and in seconds, so that order and content can be compared in
    // one expectation.
    std::vector<double> Xs() const
    {
        std::vector<double> xs;
        for (unsigned i = 0; i < series.GetCount(); ++i)
            xs.push_back(series.GetX(i));
        return xs;
    }

    Series series;
};

using SeriesTypes = testing::Types<CData_DoubleTS, CData_int64TS>;
// The fixture is a dependent base class in typed tests, so its members have to be reached through
// this->.
TYPED_TEST_SUITE(BothSeries, SeriesTypes);

TYPED_TEST(BothSeries, StartsEmpty)
{
    EXPECT_EQ(this->series.GetCount(), 0u);
    EXPECT_FALSE(this->series.HasSamples());
    EXPECT_EQ(this->series.GetYMin(), kLargest);
    EXPECT_EQ(this->series.GetYMax(), kLowest);
    // Index 0 is no sample here; a caller has to ask HasSamples or GetCount before using the
    // result.
    EXPECT_EQ(this->series.FindX(5.0), 0u);
    EXPECT_EQ(this->series.GetName(), "");
}

TYPED_TEST(BothSeries, GrowsFromTenThousandByOnePointThree)
{
    ASSERT_TRUE(this->series.Add(0.0, 0.0));
    EXPECT_EQ(this->series.GetCapacity(), 10000u);
    for (int i = 1; i < 10000; ++i)
        this->series.Add(i, i);
    EXPECT_EQ(this->series.GetCapacity(), 10000u);
    // Sample 10001 no longer fits, and 10000 * 1.3 gives 13000 places.
    this->series.Add(1.0, 10000.0);
    EXPECT_EQ(this->series.GetCapacity(), 13000u);
    EXPECT_EQ(this->series.GetCount(), 10001u);
    EXPECT_EQ(this->series.GetByteSize(), 16u * 10001u);
    // The last sample of the full block must survive the growth.
    EXPECT_EQ(this->series.GetY(9999), 9999.0);
}

TYPED_TEST(BothSeries, BoundsCoverEverySample)
{
    // The smallest x stands in the middle: a minimum taken from the first sample would be 3
    // instead of 1.
    this->AddAll({{3, -5.0}, {1, -2.5}, {7, -9.0}});
    EXPECT_EQ(this->series.GetYMax(), -2.5) << "a series of negative values has a negative maximum";
    EXPECT_EQ(this->series.GetYMin(), -9.0);
    EXPECT_EQ(this->series.GetXMin(), 1.0);
    EXPECT_EQ(this->series.GetXMax(), 7.0);
}

TYPED_TEST(BothSeries, OneSampleIsItsOwnMinimumAndMaximum)
{
    this->AddAll({{4, 2.0}});
    EXPECT_EQ(this->series.GetYMin(), 2.0);
    EXPECT_EQ(this->series.GetYMax(), 2.0);
    EXPECT_EQ(this->series.GetXMin(), 4.0);
    EXPECT_EQ(this->series.GetXMax(), 4.0);
}

TYPED_TEST(BothSeries, NotANumberIsKeptButBoundsIgnoreIt)
{
    // The NaN stands between two numbers, so it must neither spoil the bounds found before it nor
    // keep the 3.0 after it from raising the maximum.
    this->AddAll({{1, 1.0}, {2, std::nan("")}, {3, 3.0}});
    EXPECT_EQ(this->series.GetCount(), 3u);
    EXPECT_TRUE(std::isnan(this->series.GetY(1)));
    EXPECT_EQ(this->series.GetYMin(), 1.0);
    EXPECT_EQ(this->series.GetYMax(), 3.0);
}

struct FindCase {
    double x;
    unsigned index;
};

TYPED_TEST(BothSeries, FindXGivesTheFirstSampleNotBelow)
{
    // x = 2 is stored at indices 1 and 2 and the first one is found; 3 lies between samples and
    // leads to the 5 at index 3. 99 is above every sample and gives the last index, 3, not the
    // count, 4. NaN gives 0 in both types.
    this->AddAll({{1, 0}, {2, 0}, {2, 0}, {5, 0}});
    for (const FindCase& c : {FindCase{0, 0}, FindCase{1, 0}, FindCase{2, 1}, FindCase{3, 3}, FindCase{5, 3},
                              FindCase{99, 3}, FindCase{std::nan(""), 0}})
        EXPECT_EQ(this->series.FindX(c.x), c.index) << "x = " << c.x;
}

struct EraseCase {
    unsigned first;
    unsigned last;
    std::vector<double> xs;
};

TYPED_TEST(BothSeries, EraseRemovesTheInclusiveRangeAndKeepsTheOrder)
{
    // The last two cases leave the series as it is: 3..1 is reversed, and 2..5 ends past the last
    // index, 4. Such a range is ignored as a whole, not cut to fit.
    for (const EraseCase& c : {EraseCase{1, 2, {10, 40, 50}}, EraseCase{0, 0, {20, 30, 40, 50}},
                               EraseCase{4, 4, {10, 20, 30, 40}}, EraseCase{3, 1, {10, 20, 30, 40, 50}},
                               EraseCase{2, 5, {10, 20, 30, 40, 50}}}) {
        this->series.Clear();
        this->AddAll({{10, 1}, {20, 9}, {30, 2}, {40, 3}, {50, 4}});
        this->series.Erase(c.first, c.last);
        EXPECT_EQ(this->Xs(), c.xs) << c.first << ".." << c.last;
    }
    this->series.Clear();
    this->AddAll({{10, 1}, {20, 9}, {30, 2}});
    // Takes out the 9, which was the maximum, so the bound has to fall back to 2.
    this->series.Erase(1, 1);
    EXPECT_EQ(this->series.GetYMax(), 2.0) << "bounds are recomputed";
}

TYPED_TEST(BothSeries, EraseOfEverythingResetsTheBounds)
{
    this->AddAll({{1, 1}, {2, 2}});
    this->series.Erase(0, 1);
    EXPECT_FALSE(this->series.HasSamples());
    EXPECT_EQ(this->series.GetYMin(), kLargest);
    EXPECT_EQ(this->series.GetYMax(), kLowest);
}

TYPED_TEST(BothSeries, ClearFreesEverything)
{
    this->AddAll({{1, 1}, {2, 2}});
    this->series.Clear();
    EXPECT_EQ(this->series.GetCount(), 0u);
    EXPECT_EQ(this->series.GetCapacity(), 0u);
    EXPECT_EQ(this->series.GetBuffer(IData::kWholeBuffer), nullptr);
    EXPECT_EQ(this->series.GetYMax(), kLowest);
}

TYPED_TEST(BothSeries, GetBufferSizesTheBlockExactly)
{
    // On an empty series this makes a block of exactly 3 samples and counts them as present at
    // once.
    ASSERT_NE(this->series.GetBuffer(3), nullptr);
    EXPECT_EQ(this->series.GetCount(), 3u);
    EXPECT_EQ(this->series.GetCapacity(), 3u);
    // The block of 3 is full; 3 * 1.3 is only 3.9, yet there must be a whole fourth place for the
    // new sample.
    ASSERT_TRUE(this->series.Add(0, 0));
    EXPECT_EQ(this->series.GetCapacity(), 4u);

    void* block = this->series.GetBuffer(IData::kWholeBuffer);
    EXPECT_EQ(this->series.GetBuffer(IData::kWholeBuffer), block);
    EXPECT_EQ(this->series.GetCount(), 4u);

    // A count of 0 leaves the series as Clear does, with no samples and no block.
    EXPECT_EQ(this->series.GetBuffer(0), nullptr);
    EXPECT_EQ(this->series.GetCount(), 0u);
    EXPECT_EQ(this->series.GetCapacity(), 0u);
}

TYPED_TEST(BothSeries, GetBufferRefusesMoreThanTheByteSizeCanTell)
{
    this->AddAll({{1, 1}});
    // At 16 bytes each, this many samples need almost 64 GiB, far beyond what the unsigned result
    // of GetByteSize can hold. The value is not kWholeBuffer, so it counts as a real size.
    EXPECT_EQ(this->series.GetBuffer(0xFFFFFFF0u), nullptr);
    EXPECT_EQ(this->series.GetCount(), 1u) << "the series is unchanged";
}

TYPED_TEST(BothSeries, SortByXAndShiftToZero)
{
    this->AddAll({{30, 3}, {10, 1}, {20, 2}});
    this->series.SortByX();
    EXPECT_EQ(this->Xs(), (std::vector<double>{10, 20, 30}));
    // A value moves together with its x: the 1 was added second, beside x = 10.
    EXPECT_EQ(this->series.GetY(0), 1.0);
    // Takes 10, the smallest x and after the sort also the first, off every sample.
    this->series.ShiftToZero();
    EXPECT_EQ(this->Xs(), (std::vector<double>{0, 10, 20}));
    EXPECT_EQ(this->series.GetXMin(), 10.0) << "the bounds stay until UpdateBounds";
    this->series.UpdateBounds();
    EXPECT_EQ(this->series.GetXMin(), 0.0);
    EXPECT_EQ(this->series.GetXMax(), 20.0);
}

struct RangeCase {
    unsigned first;
    unsigned last;
    double min;
    double max;
};

TYPED_TEST(BothSeries, GetYRangeLooksAtTheInclusiveRangeOnly)
{
    this->AddAll({{0, 5}, {1, -1}, {2, 8}, {3, 2}});
    // 2..1 is empty and yields the bounds of an empty series. 2..100 is cut at the last sample,
    // whereas Erase ignores a range that runs past the end. 2..3 must not show the -1 at index 1.
    for (const RangeCase& c : {RangeCase{0, 3, -1, 8}, RangeCase{2, 3, 2, 8}, RangeCase{3, 3, 2, 2},
                               RangeCase{2, 1, kLargest, kLowest}, RangeCase{2, 100, 2, 8}}) {
        double min = 0, max = 0;
        this->series.GetYRange(c.first, c.last, &min, &max);
        EXPECT_EQ(min, c.min) << c.first << ".." << c.last;
        EXPECT_EQ(max, c.max) << c.first << ".." << c.last;
    }
}

TYPED_TEST(BothSeries, KeepsItsTexts)
{
    this->series.SetName("Frequency");
    this->series.SetUnitX("s");
    this->series.SetUnitY("Hz");
    EXPECT_EQ(this->series.GetName(), "Frequency");
    EXPECT_EQ(this->series.GetUnitX(), "s");
    EXPECT_EQ(this->series.GetUnitY(), "Hz");
}

TEST(DoubleSeries, SortByXPutsNotANumberLast)
{
    CData_DoubleTS series;
    const double nan = std::nan("");
    // Enough samples for the sort to leave its small-range path.
    for (int i = 0; i < 200; ++i)
        series.Add(i, i % 3 == 0 ? nan : 200.0 - i);
    // NaN compares false with everything, so a plain less-than on x is not the strict weak
    // ordering that the standard sorts require. The numbers were added in falling order and have
    // to be turned round as well.
    series.SortByX();
    unsigned numbers = 0;
    while (numbers < series.GetCount() && !std::isnan(series.GetX(numbers)))
        ++numbers;
    // Of the 200 samples, i = 0, 3, ... 198 have NaN as x; that is 67, which leaves 133 numbers.
    EXPECT_EQ(numbers, 133u);
    for (unsigned i = 1; i < numbers; ++i)
        EXPECT_LT(series.GetX(i - 1), series.GetX(i));
    for (unsigned i = numbers; i < series.GetCount(); ++i)
        EXPECT_TRUE(std::isnan(series.GetX(i)));
}

TEST(DoubleSeries, TimestampsBecomeSeconds)
{
    CData_DoubleTS series;
    series.SetTimeScale(1e-9);
    // 2500 ticks * 1e-9 are 2.5e-6 seconds. The conversion happens on entry, so setting another
    // scale later would not change this x.
    ASSERT_TRUE(series.AddTimestamped(4.5, 2500));
    EXPECT_DOUBLE_EQ(series.GetX(0), 2.5e-6);
    EXPECT_EQ(series.GetY(0), 4.5);
    EXPECT_EQ(series.GetTicks(0), 0) << "a double series keeps no ticks";
}

struct TickCase {
    double scale;
    double x;
    int64_t ticks;
};

class Int64SeriesTicks : public testing::TestWithParam<TickCase> {};

TEST_P(Int64SeriesTicks, AddTruncatesTowardZeroAndSaturates)
{
    CData_int64TS series;
    series.SetTimeScale(GetParam().scale);
    ASSERT_TRUE(series.Add(1.0, GetParam().x));
    EXPECT_EQ(series.GetTicks(0), GetParam().ticks);
}

// 2.5 ticks become 2 and -2.5 become -2, where rounding down would give -3. Values beyond the
// 64-bit range, infinity included, end at its limits.
INSTANTIATE_TEST_SUITE_P(
    Conversions, Int64SeriesTicks,
    testing::Values(TickCase{1e-12, 2.5e-12, 2}, TickCase{1e-12, -2.5e-12, -2}, TickCase{1.0, 3.7, 3},
                    TickCase{1.0, 1e300, std::numeric_limits<int64_t>::max()},
                    TickCase{1.0, -1e300, std::numeric_limits<int64_t>::min()},
                    TickCase{1.0, std::numeric_limits<double>::infinity(), std::numeric_limits<int64_t>::max()},
                    // a scale that is no scale is refused: 1 second per tick stays
                    TickCase{0.0, 7.9, 7}, TickCase{-1e-9, 7.9, 7}, TickCase{std::nan(""), 7.9, 7}));

TEST(Int64Series, GivesSecondsThroughTheScale)
{
    CData_int64TS series;
    series.SetTimeScale(1e-12);
    series.Add(1.0, 2.5e-12);
    // The 2.5 ticks were stored as 2, so the half tick is gone when x is read back.
    EXPECT_DOUBLE_EQ(series.GetX(0), 2e-12);
    ASSERT_TRUE(series.AddTimestamped(2.0, 5000));
    EXPECT_EQ(series.GetTicks(1), 5000);
    EXPECT_DOUBLE_EQ(series.GetXMax(), 5e-9);
    // 3e-9 seconds are about 3000 ticks, between the stored 2 and 5000, so the second sample is
    // the first not below.
    EXPECT_EQ(series.FindX(3e-9), 1u);
}

TEST(Int64Series, NotANumberAsXIsNotAdded)
{
    CData_int64TS series;
    // ToTicks returns false for NaN, and the && in Add then skips storing the sample.
    EXPECT_FALSE(series.Add(1.0, std::nan("")));
    EXPECT_EQ(series.GetCount(), 0u);
}

TEST(Int64Series, ShiftToZeroHoldsToTheRange)
{
    CData_int64TS series;
    series.AddTimestamped(0, -10);
    series.AddTimestamped(0, std::numeric_limits<int64_t>::max());
    // Taking off -10 means adding 10: the first x becomes 0, while the second would overflow and
    // is held at the largest value.
    series.ShiftToZero();
    EXPECT_EQ(series.GetTicks(0), 0);
    EXPECT_EQ(series.GetTicks(1), std::numeric_limits<int64_t>::max());
}

}
