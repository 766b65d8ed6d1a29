/*
 * Checks the time base of a graph whose x range is ten divisions wide, first the stepping function
 * alone and then the time base working on a GraphModel. The fixture attaches the two, sets a time
 * base and applies the range. From then on zooming, whether by step or by a box drawn with the
 * mouse, changes the time base, and the model's width follows from it.
 */
#include "ui/graphs/MdaTimebase.h"

#include <gtest/gtest.h>

#include "ui/graphs/tests/PlotTestSupport.h"

namespace {

using namespace graphs;
using namespace graphs::testing;

TEST(MdaTimebase, StepsThroughTheOneTwoFiveSeries)
{
    struct Case { double timebase; double in; double out; };
    // The last case starts between two steps: 0.3 goes to its neighbours 0.2 and 0.5.
    for (const Case& c : {Case{0.2, 0.1, 0.5}, Case{1, 0.5, 2}, Case{5e-6, 2e-6, 1e-5}, Case{0.3, 0.2, 0.5}}) {
        EXPECT_DOUBLE_EQ(StepTimebase(c.timebase, false), c.in) << c.timebase;
        EXPECT_DOUBLE_EQ(StepTimebase(c.timebase, true), c.out) << c.timebase;
    }
    // A time base that was never set, or is not a number, stays: no endless search.
    for (double odd : {-1.0, 0.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
        EXPECT_TRUE(StepTimebase(odd, false) == odd || std::isnan(odd));
}

class Mda : public ::testing::Test {
protected:
    void SetUp() override
    {
        Fill(series, 1001, [](unsigned i) { return i % 7; });  // x = 0, 1, ..., 1000
        model.SetData(&series);
        timebase.Attach(model);
        timebase.Set(0.2);
        // The requested end of 123 gives way to the time base: 0.2 times ten divisions makes a
        // range 2 wide.
        timebase.SetXRange(model, true, 0, 123);
        model.ApplyXRange();
    }
    double Width() const { return model.State().xMax - model.State().xMin; }

    CData_DoubleTS series;
    GraphModel model;
    MdaTimebase timebase;
};

TEST_F(Mda, TheRangeIsAlwaysTenDivisionsWide)
{
    EXPECT_DOUBLE_EQ(Width(), 2.0);
    timebase.Set(20);
    // Set alone isn't relied on to change the model's range; KeepWidth brings it to ten divisions
    // of the new value.
    timebase.KeepWidth(model);
    EXPECT_DOUBLE_EQ(Width(), 200);
    EXPECT_EQ(timebase.ZoomIn(model), Effect::RangeChanged);
    EXPECT_DOUBLE_EQ(timebase.Get(), 10);
    EXPECT_DOUBLE_EQ(Width(), 100);
    EXPECT_EQ(timebase.ZoomOut(model), Effect::RangeChanged);
    EXPECT_DOUBLE_EQ(timebase.Get(), 20);
    EXPECT_DOUBLE_EQ(Width(), 200);
}

TEST_F(Mda, AZoomBoxPicksTheNearestTimebase)
{
    timebase.Set(20);
    timebase.KeepWidth(model);
    model.ApplyXRange();
    PlotFrame frame = Frame(200, 100, model.State().xMin, model.State().xMax, 0, 7);  // one pixel per sample
    model.ButtonDown(frame, 5, {frame.X(50), 40});
    model.MouseMove(frame, 5, {frame.X(83), 40}, true);
    EXPECT_EQ(model.ButtonUp(frame), Effect::RangeChanged);  // 33 wide: a time base of 2 (3.3 rounds to 2)
    EXPECT_DOUBLE_EQ(timebase.Get(), 2);
    EXPECT_DOUBLE_EQ(model.State().xMin, 50);
    EXPECT_DOUBLE_EQ(Width(), 20);
}

TEST_F(Mda, ZoomingOutStopsBeyondTheLastSample)
{
    timebase.Set(50);
    timebase.SetXRange(model, true, 0, 0);
    model.ApplyXRange();
    EXPECT_EQ(timebase.ZoomOut(model), Effect::RangeChanged);  // 0 to 1000
    EXPECT_EQ(timebase.ZoomOut(model), Effect::RangeChanged);  // 0 to 2000, beyond 110 % of the last x
    EXPECT_EQ(timebase.ZoomOut(model), Effect::None);
    EXPECT_DOUBLE_EQ(timebase.Get(), 200);
    // A time base of 100 gives a range of 1000, just enough to reach the last sample.
    EXPECT_EQ(timebase.ZoomFull(model), Effect::RangeChanged);
    EXPECT_DOUBLE_EQ(timebase.Get(), 100);
    timebase.Set(-1);
    EXPECT_EQ(timebase.ZoomIn(model), Effect::None);
}

}
