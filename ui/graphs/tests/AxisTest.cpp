/*
 * Pins down how an axis turns a value range and a pixel length into ticks, labels, an exponent and
 * a mapping between values and pixels. Results are read after Calculate() and belong to the range
 * it was last given; several tests reuse one axis, so a leftover from the earlier range would
 * show. The parameterised cases cover tick positions and label texts, the single tests mostly the
 * edges, such as zero spans, non-finite ranges and saturation.
 */
#include "ui/graphs/Axis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

std::vector<std::wstring> Texts(const CAxis& axis)
{
    std::vector<std::wstring> out;
    for (const CString& label : axis.Labels())
        out.push_back(label.str());
    return out;
}

// The tolerance is relative, so an expected tick of 0 must be met exactly. When the sizes differ,
// ASSERT_EQ leaves this helper, which keeps actual[i] in range, but the calling test goes on.
void ExpectTicks(const std::vector<double>& actual, const std::vector<double>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], std::fabs(expected[i]) * 1e-12) << "tick " << i;
}

// The labels are the major ticks divided by ten to the exponent: in the kilo case, tick 750 with
// exponent 3 reads 0.75.
struct LabelCase {
    const char* name;
    int type;
    double min, max;
    bool engineering;
    std::vector<double> major;
    std::vector<std::wstring> labels;
    int exponent;
};

class AxisLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(AxisLabels, TicksLabelsAndExponent)
{
    const LabelCase& c = GetParam();
    CAxis axis;
    axis.SetType(c.type);
    axis.Calculate(c.min, c.max, 500, c.engineering);
    ExpectTicks(axis.MajorTicks(), c.major);
    EXPECT_EQ(Texts(axis), c.labels);
    EXPECT_EQ(axis.GetExponent(), c.exponent);
}

// GoogleTest builds the test names from the name field, so each must be unique and free of spaces.
// The ends of the range carry no tick except with AxisCentreDivisions, where 0 and 10 do. In the
// huge case the exponent stays at 24 although the ticks reach 2.5e30, so the labels grow to seven
// digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, AxisLabels,
    ::testing::Values(
        LabelCase{"unit", AxisLinear, 0, 1, false, {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9},
                  {L"0.1", L"0.2", L"0.3", L"0.4", L"0.5", L"0.6", L"0.7", L"0.8", L"0.9"}, 0},
        LabelCase{"halves", AxisLinear, 0, 3, false, {0.5, 1, 1.5, 2, 2.5},
                  {L"0.5", L"1.0", L"1.5", L"2.0", L"2.5"}, 0},
        LabelCase{"eighths", AxisLinear, 0, 11, false, {1.25, 2.5, 3.75, 5, 6.25, 7.5, 8.75, 10},
                  {L"1.25", L"2.50", L"3.75", L"5.00", L"6.25", L"7.50", L"8.75", L"10.0"}, 0},
        LabelCase{"negative", AxisLinear, -1.5, 1.5, false, {-1, -0.5, 0, 0.5, 1},
                  {L"-1.0", L"-0.5", L"0", L"0.5", L"1.0"}, 0},
        LabelCase{"kilo", AxisLinear, 500, 2500, true, {750, 1000, 1250, 1500, 1750, 2000, 2250},
                  {L"0.75", L"1.00", L"1.25", L"1.50", L"1.75", L"2.00", L"2.25"}, 3},
        LabelCase{"milli", AxisLinear, 0, 0.004, true, {0.0005, 0.001, 0.0015, 0.002, 0.0025, 0.003, 0.0035},
                  {L"0.5", L"1.0", L"1.5", L"2.0", L"2.5", L"3.0", L"3.5"}, -3},
        LabelCase{"huge", AxisLinear, 0, 3e30, true, {0.5e30, 1e30, 1.5e30, 2e30, 2.5e30},
                  {L"500000.0", L"1000000", L"1500000", L"2000000", L"2500000"}, 24},
        LabelCase{"threeTicks", AxisThreeTicks, 9.87654, 10.12345, false, {9.88, 10, 10.12},
                  {L"9.880", L"10.00", L"10.12"}, 0},
        LabelCase{"decades", AxisLog10, 1e-3, 1, false, {0.01, 0.1}, {L"0.01", L"0.10"}, 0},
        LabelCase{"centre", AxisCentreDivisions, 0, 10, false, {0, 5, 10}, {L"0", L"5.0", L"10"}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Axis, LinearTicksLieStrictlyInsideTheRange)
{
    CAxis axis;
    axis.Calculate(0, 1, 500, false);
    // The scale is the value per pixel: 1 over 500 pixels.
    EXPECT_DOUBLE_EQ(axis.GetScale(), 0.002);
    ExpectTicks(axis.MinorTicks(), axis.MajorTicks());
    axis.Calculate(-5e-9, 5e-9, 300, true);
    EXPECT_EQ(axis.GetExponent(), -9);
    for (double t : axis.MajorTicks())
        EXPECT_TRUE(t > -5e-9 && t < 5e-9);
    EXPECT_GE(axis.MajorTicks().size(), 4u);
}

TEST(Axis, ZeroSpansAreOpened)
{
    CAxis axis;
    axis.Calculate(5, 5, 100, false);
    // A zero span opens by 1 % of the value, half to each side. At 0 that would still be nothing,
    // so there the maximum becomes the double epsilon.
    EXPECT_DOUBLE_EQ(axis.GetMin(), 4.95);
    EXPECT_DOUBLE_EQ(axis.GetMax(), 5.05);
    axis.Calculate(0, 0, 100, false);
    EXPECT_EQ(axis.GetMin(), 0);
    EXPECT_EQ(axis.GetMax(), 2.220446049250313e-16);
    EXPECT_GT(axis.GetScale(), 0);
    // A far offset whose span is below the resolution of its doubles still ends.
    axis.Calculate(1e20, 1e20 + 16384, 100, false);
    // Doubles near 1e20 lie 16384 apart, so adding a tick step of, say, 1000 changes nothing, and
    // a loop that only adds steps would never reach the end.
    EXPECT_LE(axis.MajorTicks().size(), 64u);
}

TEST(Axis, LogarithmicRanges)
{
    CAxis axis;
    axis.SetType(AxisLog10);
    axis.Calculate(1, 500, 300, false);
    const std::vector<double> expected{2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 200, 300, 400};
    ExpectTicks(axis.MajorTicks(), expected);
    axis.Calculate(1e-3, 1, 300, false);
    // The decades 0.01 and 0.1 lie inside the range, and each of the three decades adds its
    // multiples 2 to 9: 2 + 24 = 26.
    EXPECT_EQ(axis.MinorTicks().size(), 2u + 3 * 8);
    EXPECT_NEAR(axis.MinorTicks().front(), 0.002, 1e-15);
    // Values of 0 or below cannot be shown: the range is moved to positive values.
    axis.Calculate(-3, -1, 300, false);
    EXPECT_DOUBLE_EQ(axis.GetMax(), 1);
    EXPECT_DOUBLE_EQ(axis.GetMin(), 1e-10);
    EXPECT_EQ(axis.ValueToPixel(0), -1);
    EXPECT_EQ(axis.ValueToPixel(-5), -1);
    EXPECT_EQ(axis.ValueToPixel(1), 300);
    // Ten decades on 300 pixels make 30 pixels a decade, so 1e-5, five decades above the minimum,
    // lies at 150.
    EXPECT_EQ(axis.ValueToPixel(1e-5), 150);
    EXPECT_NEAR(axis.PixelToValue(150), 1e-5, 1e-18);
}

TEST(Axis, RangesThatAreNotFiniteGiveAnEmptyAxis)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (int type : {AxisLinear, AxisLog10, AxisThreeTicks, AxisCentreDivisions}) {
        // The last pair has finite ends, but its span of 2e308 overflows a double to infinity.
        for (auto [min, max] : {std::pair{0.0, inf}, std::pair{nan, 1.0}, std::pair{-1e308, 1e308}}) {
            if (type == AxisLog10 && max == 1e308)
                continue;  // a logarithmic axis shows the positive end of that range: 1e298 to 1e308
            CAxis axis;
            axis.SetType(type);
            axis.Calculate(min, max, 100, true);
            EXPECT_TRUE(axis.MajorTicks().empty()) << type;
            EXPECT_EQ(axis.GetExponent(), 0);
            axis.ValueToPixel(1.0);  // no undefined conversion
        }
    }
}

TEST(Axis, PixelMappingRoundsAndSaturates)
{
    CAxis axis;
    axis.Calculate(0, 100, 200, false);
    // The scale makes two pixels per unit; seen from the other end, 25 lies at 200 - 50 = 150.
    EXPECT_EQ(axis.ValueToPixel(50), 100);
    EXPECT_EQ(axis.ValueToPixel(0.25), 1);    // 0.5 rounds away from zero
    EXPECT_EQ(axis.ValueToPixel(-0.25), -1);
    EXPECT_EQ(axis.ValueToPixelReversed(25), 150);
    EXPECT_DOUBLE_EQ(axis.PixelToValue(100), 50);
    // Converting a NaN or a double beyond the range of int to int is undefined in C++, so such
    // values have to be caught before the conversion.
    EXPECT_EQ(axis.ValueToPixel(1e300), CAxis::kPixelLimit);
    EXPECT_EQ(axis.ValueToPixel(-1e300), -CAxis::kPixelLimit);
    EXPECT_EQ(axis.ValueToPixel(std::numeric_limits<double>::quiet_NaN()), -CAxis::kPixelLimit);
    // An axis of no length (a window not yet laid out) maps without dividing by zero.
    axis.Calculate(0, 100, 0, false);
    EXPECT_EQ(axis.PixelToValue(10), 0);
}

TEST(Axis, UnitCaptionCarriesThePrefixOfTheExponent)
{
    CAxis axis;
    axis.Calculate(500, 2500, 100, true);
    EXPECT_EQ(AxisUnitText(axis, "Hz").str(), L"kHz");
    axis.Calculate(0, 0.5, 100, true);
    EXPECT_EQ(AxisUnitText(axis, "s").str(), L"ms");
    axis.Calculate(0, 5, 100, true);
    // Where no prefix applies, a space takes its place.
    EXPECT_EQ(AxisUnitText(axis, "V").str(), L" V");
}

}
