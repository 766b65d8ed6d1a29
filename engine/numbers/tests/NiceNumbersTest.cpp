/*
 * Checks the decimal helpers against tables of inputs and expected results, plus a few direct
 * tests for properties that a table shows poorly. Each table has a case struct, a fixture that
 * hands out one case at a time, and a test body that calls one helper and compares the outcome
 * through ExpectSame. The helpers that write through pointers or references get local copies, so
 * the case itself stays intact for comparison. The two range helpers share one case struct but
 * have a fixture and table each.
 */
#include "engine/numbers/NiceNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The shortest decimal of this smallest positive double is 5e-324, which is why the split case
// expects mantissa 5 and exponent -324.
constexpr double kTiny = std::numeric_limits<double>::denorm_min();
// Rounding this value up at its leading digits passes the range of doubles, which makes it the
// probe for overflow handling.
constexpr double kHuge = std::numeric_limits<double>::max();

// Same value, NaN included.
void ExpectSame(double actual, double expected) {
    // NaN compares unequal even to itself, so an equality check could not confirm it.
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual));
    } else if (std::isinf(expected) || expected == 0) {
        // Exact comparison matters here: infinity and the largest double, like zero and the
        // smallest one, are neighbours within the tolerance used below. Zero matches either sign.
        EXPECT_EQ(actual, expected);
    } else {
        // Allows four units in the last place, since range ends come out of binary additions and
        // multiplications.
        EXPECT_DOUBLE_EQ(actual, expected);
    }
}

}

struct SplitCase {
    double v;
    double mantissa;
    int exponent;
};

class Split : public ::testing::TestWithParam<SplitCase> {};

TEST_P(Split, GivesAMantissaFromOneToTen) {
    // Start values that occur in no case, so an output left unwritten fails the test.
    double mantissa = -99;
    int exponent = -99;
    SplitMantissaExponent(GetParam().v, &mantissa, &exponent);
    ExpectSame(mantissa, GetParam().mantissa);
    EXPECT_EQ(exponent, GetParam().exponent);
}

// The sign stays on the mantissa and the exponent describes the magnitude: -250 is -2.5 x 10^2 and
// -0.5 is -5 x 10^-1.
INSTANTIATE_TEST_SUITE_P(Values, Split,
                         ::testing::Values(SplitCase{0, 0, 0}, SplitCase{1, 1, 0}, SplitCase{9.99, 9.99, 0},
                                           SplitCase{10, 1, 1}, SplitCase{1234.5, 1.2345, 3},
                                           SplitCase{0.1, 1, -1}, SplitCase{0.03, 3, -2},
                                           SplitCase{0.00999, 9.99, -3}, SplitCase{-250, -2.5, 2},
                                           SplitCase{-0.5, -5, -1}, SplitCase{1e300, 1, 300},
                                           SplitCase{kTiny, 5, -324},
                                           SplitCase{kHuge, 1.7976931348623157, 308},
                                           // not finite: itself, exponent 0, and no endless loop
                                           SplitCase{kInf, kInf, 0}, SplitCase{-kInf, -kInf, 0},
                                           SplitCase{kNaN, kNaN, 0}));

TEST(Split, EveryPowerOfTenHasMantissaOne) {
    // These are the powers of ten a double holds at full precision: 1e-308 is already subnormal
    // and 1e309 overflows.
    for (int e = -307; e <= 308; ++e) {
        // Parsing the text gives the double nearest to the power, whereas a computed power could
        // be off by a bit and upset the exact exponent check.
        const double v = std::stod("1e" + std::to_string(e));
        double mantissa = 0;
        int exponent = 0;
        SplitMantissaExponent(v, &mantissa, &exponent);
        EXPECT_EQ(exponent, e);
        EXPECT_DOUBLE_EQ(mantissa, 1.0) << e;
    }
}

struct SignificantCase {
    double v;
    int digits;
    double expected;
};

class Significant : public ::testing::TestWithParam<SignificantCase> {};

TEST_P(Significant, RoundsHalvesAwayFromZero) {
    double v = GetParam().v;
    RoundToSignificant(&v, GetParam().digits);
    ExpectSame(v, GetParam().expected);
}

// The rounding looks at decimal digits, not at the binary value: 2.675 is stored slightly below
// that number, yet its digits 2675 give 2.68. A carry can run through every digit: 9.96 to 2
// digits turns 99 into 100 and raises the exponent, giving 10. With 0 digits only the first digit
// decides, so 623.456 becomes 1000 and 123.456 becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Values, Significant,
    ::testing::Values(SignificantCase{0, 3, 0}, SignificantCase{-12345.6, 3, -12300},
                      SignificantCase{9.87654, 3, 9.88}, SignificantCase{10.12345, 4, 10.12},
                      SignificantCase{0.0123456, 2, 0.012}, SignificantCase{2.5, 1, 3},
                      SignificantCase{-2.5, 1, -3}, SignificantCase{9.96, 2, 10},
                      SignificantCase{123.456, 17, 123.456}, SignificantCase{123.456, 400, 123.456},
                      // fewer than one digit: a multiple of the next power of ten
                      SignificantCase{123.456, 0, 0}, SignificantCase{623.456, 0, 1000},
                      SignificantCase{623.456, -5, 0}, SignificantCase{623.456, -2147483647, 0},
                      // extremes and values that are not finite
                      SignificantCase{kTiny, 1, kTiny}, SignificantCase{kHuge, 1, kHuge},
                      SignificantCase{kHuge, 3, kHuge}, SignificantCase{0.125, 2, 0.13},
                      SignificantCase{2.675, 3, 2.68}, SignificantCase{999.96, 4, 1000}, SignificantCase{kInf, 3, kInf},
                      SignificantCase{kNaN, 3, kNaN}));

// With nearest false the expected value is the series entry at or above the magnitude; with true
// it is the closer neighbour.
struct SnapCase {
    int series;
    double v;
    bool nearest;
    double expected;
};

class Snap : public ::testing::TestWithParam<SnapCase> {};

TEST_P(Snap, PicksTheSeriesValue) {
    ExpectSame(SnapToNiceSeries(GetParam().series, GetParam().v, GetParam().nearest), GetParam().expected);
}

// The mantissa is compared, then the power of ten is put back: 0.34 has mantissa 3.4, the next
// entry of series 1 is 5, so the result is 0.5. For 3.5 in series 0 both neighbours are 1.5 away
// and the lower one, 2, wins. The largest double has a mantissa just under 1.8, which goes up to
// 2, and 2 x 10^308 is infinity.
INSTANTIATE_TEST_SUITE_P(
    Values, Snap,
    ::testing::Values(
        // 1-2-5, nearest, ties going down
        SnapCase{0, 3.4, true, 2}, SnapCase{0, 3.5, true, 2}, SnapCase{0, 3.6, true, 5}, SnapCase{0, 7.5, true, 5},
        SnapCase{0, 7.6, true, 10}, SnapCase{0, 0.03, true, 0.02}, SnapCase{0, 1, true, 1},
        SnapCase{0, 1.5, true, 1}, SnapCase{0, 150, true, 100},
        // next value at or above
        SnapCase{1, 0.34, false, 0.5}, SnapCase{1, 0.3, false, 0.3}, SnapCase{1, 7.6, false, 10},
        SnapCase{1, 1.01e-9, false, 1.5e-9}, SnapCase{2, 3.3, false, 4}, SnapCase{2, 1.2, true, 1.25},
        SnapCase{2, 9.1, true, 10}, SnapCase{0, 9.999999999999998, false, 10},
        // zero, negative and values that are not finite
        SnapCase{0, 0, true, 0}, SnapCase{0, -3.6, true, -5}, SnapCase{1, -0.34, false, -0.5},
        SnapCase{0, kInf, true, kInf}, SnapCase{0, -kInf, false, -kInf}, SnapCase{0, kNaN, true, kNaN},
        SnapCase{0, kTiny, false, 5e-324}, SnapCase{0, kHuge, false, kInf},
        // an index outside the table leaves the value
        SnapCase{3, 3.4, true, 3.4}, SnapCase{-1, 3.4, true, 3.4}));

TEST(Snap, RoundTo125IsTheNearestOfSeriesZero) {
    // Exact equality is right here because both calls take the same path.
    for (const double v : {0.003, 0.03, 3.4, 3.6, 77.0, 1e-200}) EXPECT_EQ(RoundTo125(v), SnapToNiceSeries(0, v, true));
}

TEST(Snap, AMantissaBeyondAShortSeriesGoesToTheNextPowerOfTen) {
    // Without a closing 10, the search stops at the marker and 10 stands in as the upper
    // neighbour: 6 is 1 from 5 and 4 from 10, while 8 is 3 from 5 and 2 from 10.
    const double upToFive[] = {1, 2, 5, -1};
    EXPECT_DOUBLE_EQ(SnapToNiceValue(7, false, upToFive), 10);
    EXPECT_DOUBLE_EQ(SnapToNiceValue(6, true, upToFive), 5);
    EXPECT_DOUBLE_EQ(SnapToNiceValue(8, true, upToFive), 10);
}

// Halving a time base by nice steps reaches any positive target in a bounded number of steps.
TEST(Snap, StepsDownReachAnyPositiveLimit) {
    double r = 1;
    int steps = 0;
    // The values run 1, 0.5, 0.2, 0.1 because 0.25 snaps down to 0.2, so three steps cover a
    // decade and 37 pass the limit. The cap of 200 ends the loop if a step ever stopped shrinking
    // the value.
    for (; r >= 1e-12 && steps < 200; ++steps) r = RoundTo125(r * 0.5);
    EXPECT_LT(r, 1e-12);
    EXPECT_LT(steps, 200);
}

struct RangeCase {
    // Becomes part of the test's name, so it must be unique within its table and hold only
    // letters, digits or underscores.
    const char* name;
    double min, max;
    double expectedMin, expectedMax;
};

class RangeEnds : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RangeEnds, RoundsToTheDigitsTheSpanLeaves) {
    double min = GetParam().min, max = GetParam().max;
    RoundRangeEnds(min, max);
    ExpectSame(min, GetParam().expectedMin);
    ExpectSame(max, GetParam().expectedMax);
}

// Each end gets its own digit count. Around ten the half span is about 0.123, exponent -1, so
// 9.87654 keeps 0 + 1 + 2 = 3 digits and 10.12345 keeps 4. In the wide span the half is about 617,
// exponent 2, which leaves 0.001234 with -3 digits and turns it into 0.
INSTANTIATE_TEST_SUITE_P(
    Values, RangeEnds,
    ::testing::Values(RangeCase{"AroundTen", 9.87654, 10.12345, 9.88, 10.12},
                      RangeCase{"Negative", -10.12345, -9.87654, -10.12, -9.88},
                      RangeCase{"FromZero", 0, 123.456, 0, 123},
                      RangeCase{"ZeroSpan", 5.4321, 5.4321, 5.4, 5.4},
                      RangeCase{"WideSpan", 0.001234, 1234.5, 0, 1230},
                      RangeCase{"Huge", -kHuge, kHuge, -kHuge, kHuge},
                      RangeCase{"InfiniteEnd", 1, kInf, 1, kInf}, RangeCase{"NaNEnd", kNaN, 2.345, kNaN, 2.345}),
    [](const auto& info) { return std::string(info.param.name); });

class AroundCentre : public ::testing::TestWithParam<RangeCase> {};

TEST_P(AroundCentre, MakesTenNiceStepsAroundTheRoundedCentre) {
    double min = GetParam().min, max = GetParam().max;
    NiceRangeAroundCentre(min, max);
    ExpectSame(min, GetParam().expectedMin);
    ExpectSame(max, GetParam().expectedMax);
}

// For -2 to 2 a fifth of the half span is 0.4, which goes up to a step of 0.5, and five steps each
// way give 2.5. For the largest doubles five steps pass the range of doubles, so the input range
// stays.
INSTANTIATE_TEST_SUITE_P(
    Values, AroundCentre,
    ::testing::Values(
        // centre 10.0000025 to 3 digits = 10; half 0.1234... -> step 0.03 (series 1 at or above 0.0247)
        RangeCase{"AroundTen", 9.87654, 10.12346, 9.85, 10.15},
        // centre 1e7 + 3, half 400 -> step 100; centre to 6 - 2 + 2 = 6 digits
        RangeCase{"Carrier", 1e7 - 397, 1e7 + 403, 1e7 - 500, 1e7 + 500},
        RangeCase{"Symmetric", -2, 2, -2.5, 2.5},
        // no span: the centre to two digits, no step
        RangeCase{"ZeroSpan", 3.21, 3.21, 3.2, 3.2},
        RangeCase{"Overflowing", -kHuge, kHuge, -kHuge, kHuge},
        RangeCase{"InfiniteEnd", -kInf, 1, -kInf, 1}, RangeCase{"NaNEnd", 0, kNaN, 0, kNaN}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IntLog2, IsTheHighestSetBit) {
    // The pairs around 1024 show the rounding down: 1023 needs 10 bits and gives 9, 1024 needs 11
    // and gives 10.
    const std::pair<unsigned, unsigned> cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {1023, 9}, {1024, 10},
                                                   {0x80000000u, 31}, {0xFFFFFFFFu, 31}};
    for (const auto& [n, expected] : cases) EXPECT_EQ(IntLog2(n), expected) << n;
}
