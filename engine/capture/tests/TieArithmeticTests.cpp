// The exact arithmetic of the time-interval error: the nominal as a rational, the scaled period, the ideal
// event times and the conversion of raw records.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/capture/TieArithmetic.h"
#include "engine/data/CData_DoubleTS.h"
#include "engine/data/CData_int64TS.h"

namespace {

TEST(TieArithmetic, NominalsBecomeFiveDigitRationalsOfPowersOfTen)
{
    struct Case {
        double value;
        uint32_t m;
        uint64_t num;
        uint64_t den;
        uint64_t period;
    };
    const Case cases[] = {
        {10000000.0, 10000, 1000, 1, 1000000000},    // 10 MHz: 1e9 / 1e4 ps = 100 ns
        {0.5, 50000, 1, 100000, 100000000000000000},  // 1e17 / 5e4 ps = 2 s
        {12346.0, 12346, 1, 1, 1000000000000},
        {1.0, 10000, 1, 10000, 10000000000000000},
        {2.048e9, 20480, 100000, 1, 10000000},
        {1e-3, 10000, 1, 10000000, 10000000000000000000ull},  // the lowest nominal still fits
    };
    for (const Case& c : cases) {
        TieRational rational;
        ASSERT_TRUE(TieRationalFromDouble(c.value, 10000, rational)) << c.value;
        EXPECT_EQ(rational.m, c.m) << c.value;
        EXPECT_EQ(rational.num, c.num) << c.value;
        EXPECT_EQ(rational.den, c.den) << c.value;
        EXPECT_EQ(TieSetScaledPeriod(rational.num, rational.den), c.period) << c.value;
    }
}

TEST(TieArithmetic, NominalsWithoutAnExactFormAreRefusedAtOnce)
{
    // Each of these used to loop for ever or divide by zero.
    for (const double value : {0.0, -1.0, -1e7, 9e-4, 1e13, std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()}) {
        TieRational rational{7, 8, 9};
        EXPECT_FALSE(TieRationalFromDouble(value, 10000, rational)) << value;
        EXPECT_EQ(rational.m, 7u);
        CTieConverter converter;
        EXPECT_FALSE(converter.SetNominal(value));
        EXPECT_FALSE(converter.HasNominal());
        EXPECT_TRUE(std::isnan(converter.Compute(0, 1.0)));
    }
}

TEST(TieArithmetic, IdealMinusMeasuredIsExactInPicoseconds)
{
    const uint64_t period = 1000000000;  // 10 MHz
    struct Case {
        int64_t elapsed;
        int64_t events;
        double expected;
    };
    const Case cases[] = {
        {1000000, 10, 0.0},
        {1000001, 10, -1e-12},
        {999999, 10, 1e-12},
        {0, 0, 0.0},
        {-1000000, -10, 0.0},  // an event before the first one
        {0, -10, -1e-6},
        // A trillion events: 1e20 ps in the product, beyond 64 bits; the measured time one picosecond late.
        {100000000000000001, 1000000000000, -1e-12},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(TieIdealMinusMeasured(c.elapsed, c.events, 10000, period), c.expected)
            << c.elapsed << " " << c.events;
}

TEST(TieArithmetic, TheLongDivisionIsExactInAllBits)
{
    using u128 = unsigned __int128;
    const struct {
        uint64_t high, low;
        uint32_t divisor;
    } cases[] = {{0, 12345678901234567ull, 10000},
                 {0xFFFFFFFFull, 0xFFFFFFFFFFFFFFFFull, 99999},
                 {0x123456789ABCDEFull, 0xFEDCBA9876543210ull, 12345},
                 {0xFFFFFFFFFFFFFFFFull, 0xFFFFFFFFFFFFFFFFull, 10000}};
    for (const auto& c : cases) {
        uint64_t high = 0;
        uint64_t low = 0;
        TieDivide96By32(c.high, c.low, c.divisor, high, low);
        const u128 expected = ((static_cast<u128>(c.high) << 64) | c.low) / c.divisor;
        EXPECT_EQ(high, static_cast<uint64_t>(expected >> 64));
        EXPECT_EQ(low, static_cast<uint64_t>(expected));
    }
}

TEST(TieArithmetic, ConversionCountsEventsFromTheReferenceAndSkipsUnusableValues)
{
    CTieConverter converter;
    ASSERT_TRUE(converter.SetNominal(10e6));
    converter.SetReference(5000.0);
    CData_int64TS raw;
    raw.SetTimeScale(1e-12);
    raw.AddTimestamped(5000.0, 0);
    raw.AddTimestamped(5010.0, 1000001);
    raw.AddTimestamped(1e300, 2000000);  // no 64-bit event index
    raw.AddTimestamped(5020.0, 1999998);
    CData_DoubleTS target;
    target.SetTimeScale(1e-12);
    EXPECT_EQ(converter.ConvertAll(raw, target), 3u);
    ASSERT_EQ(target.GetCount(), 3u);
    EXPECT_DOUBLE_EQ(target.GetY(0), 0.0);
    EXPECT_DOUBLE_EQ(target.GetY(1), -1e-12);
    EXPECT_DOUBLE_EQ(target.GetY(2), 2e-12);
    EXPECT_DOUBLE_EQ(target.GetX(2), 1999998e-12);
}

}
