/*
 * Drives a GraphModel directly, with no window, and checks both the Effect each operation returns
 * and the state it leaves behind. The fixture fills a series, hands its address to the model and
 * opens the window on all of it; the tests then zoom, scroll, move cursors or replay mouse input.
 * Tests that write xMin and xMax by hand call ApplyXRange or AutoScale afterwards, since the
 * sample indices and the Y range follow from those limits.
 */
#include "ui/graphs/GraphModel.h"

#include <gtest/gtest.h>

#include "ui/graphs/tests/PlotTestSupport.h"

namespace {

using namespace graphs;
using namespace graphs::testing;

// A model showing all of a series of count samples at x = 0, 1, 2, ...
class Model : public ::testing::Test {
protected:
    // The values repeat 0 to 9, so a plot frame with a Y range of 0 to 9 fits every series of ten
    // samples or more. AutoScale comes last because it has to work on the new X range.
    void Show(unsigned count)
    {
        series.Clear();
        Fill(series, count, [](unsigned i) { return i % 10; });
        model.SetData(&series);
        model.State().xMin = 0;
        // An empty series needs its own case: 0 - 1.0 would put xMax at -1, below xMin.
        model.State().xMax = count > 0 ? count - 1.0 : 0;
        model.AutoScale();
    }
    void ExpectWindow(unsigned first, unsigned last)
    {
        EXPECT_EQ(model.State().first, first);
        EXPECT_EQ(model.State().last, last);
    }
    // Declared before the model, which is handed its address, so that the series is destroyed
    // after it.
    CData_DoubleTS series;
    GraphModel model;
};

TEST_F(Model, ZoomOutAfterZoomInGivesBackTheWholeSeries)
{
    Show(1000);
    EXPECT_EQ(model.ZoomIn(0.75), Effect::RangeChanged);
    // The width 999 shrinks to 999 * 0.75 = 749.25 around the centre 499.5, which leaves 374.625
    // on either side. The whole samples inside are 125 to 874.
    EXPECT_DOUBLE_EQ(model.State().xMin, 124.875);
    EXPECT_DOUBLE_EQ(model.State().xMax, 874.125);
    ExpectWindow(125, 874);
    // Zooming out divides by the same factor: 749.25 / 0.75 = 999, the full width again.
    EXPECT_EQ(model.ZoomOut(0.75), Effect::RangeChanged);
    EXPECT_EQ(model.State().xMin, 0);
    EXPECT_EQ(model.State().xMax, 999);
    ExpectWindow(0, 999);
    model.ZoomOut(0.75);  // never beyond the series
    EXPECT_EQ(model.State().xMin, 0);
    EXPECT_EQ(model.State().xMax, 999);
}

TEST_F(Model, ZoomsThatWouldShowFewerThanTwoSamplesAreRefused)
{
    Show(1000);
    model.State().xMin = 500;
    model.State().xMax = 501;
    model.ApplyXRange();
    // The range 500 to 501 would become 500.125 to 500.875, with no sample inside, so the limits
    // must stay as they are.
    EXPECT_EQ(model.ZoomIn(0.75), Effect::None);
    EXPECT_EQ(model.State().xMin, 500);
    model.State().autoX = false;  // a range fixed by the user is not zoomed
    EXPECT_EQ(model.ZoomFull(), Effect::None);
    model.State().autoX = true;
    EXPECT_EQ(model.ZoomFull(), Effect::RangeChanged);
    ExpectWindow(0, 999);
    EXPECT_EQ(model.SetCursors(100, 200), Effect::Repaint);
    EXPECT_EQ(model.ZoomToCursors(), Effect::RangeChanged);
    ExpectWindow(100, 200);
}

TEST_F(Model, SeriesTooShortOrMissingLeaveEveryOperationInert)
{
    for (unsigned count : {0u, 1u}) {
        Show(count);
        EXPECT_EQ(model.ZoomIn(0.75), Effect::None);
        EXPECT_EQ(model.ZoomOut(0.75), Effect::None);
        EXPECT_EQ(model.ZoomToCursors(), Effect::None);
        EXPECT_EQ(model.MoveLeftCursor(1, true), Effect::None);
        EXPECT_EQ(model.MoveRightCursor(1, false), Effect::None);
        EXPECT_FALSE(model.ScrollBar().visible);
    }
    // The loop ended with count 1, so the model still holds a single sample here.
    EXPECT_EQ(model.Scroll(ScrollCode::LineRight, 0, 0), Effect::RangeChanged);  // one sample: nothing to move
    GraphModel none;
    EXPECT_EQ(none.ZoomFull(), Effect::None);
    EXPECT_EQ(none.ApplyXRange(), Effect::None);
    // With no data a press must not start a drag or a zoom box, so the mode stays idle.
    none.ButtonDown(PlotFrame{}, 10, {1, 1});
    EXPECT_EQ(none.Mode(), MouseIdle);
}

TEST_F(Model, ARangeOutsideTheSamplesKeepsTheCursorsOnSamples)
{
    Show(100);
    model.SetCursors(10, 20);
    // One range past the last sample, one before the first, and one between samples 10 and 11.
    // None contains a sample, so there is nothing to take a Y range from, yet both cursors must
    // remain distinct, valid indices.
    for (auto [min, max] : {std::pair{200.0, 300.0}, std::pair{-30.0, -10.0}, std::pair{10.2, 10.8}}) {
        model.State().xMin = min;
        model.State().xMax = max;
        model.AutoScale();
        EXPECT_FALSE(model.State().HasYRange()) << min;
        EXPECT_LT(model.LeftCursor(), model.RightCursor());
        EXPECT_LT(model.RightCursor(), 100u);
    }
}

TEST_F(Model, KeyboardCursorMoves)
{
    Show(100);
    model.SetCursors(3, 50);
    // The cursor is at 3, and 3 - 5 in unsigned arithmetic would wrap to a huge index.
    EXPECT_EQ(model.MoveLeftCursor(5, false), Effect::Repaint);
    EXPECT_EQ(model.LeftCursor(), 0u);  // a step past the start gives 0
    EXPECT_EQ(model.MoveLeftCursor(80, true), Effect::Repaint);
    EXPECT_EQ(model.LeftCursor(), 49u);  // stops before the right cursor

    model.State().xMin = 10;
    model.State().xMax = 40;
    model.ApplyXRange();
    model.SetCursors(10, 20);
    // The left cursor already stands on the window's first sample, so the window moves along with
    // it and keeps its width: 10 to 40 becomes 9 to 39.
    EXPECT_EQ(model.MoveLeftCursor(1, false), Effect::RangeChanged);  // scrolls one sample to the left
    ExpectWindow(9, 39);
    EXPECT_EQ(model.LeftCursor(), 9u);
    // 20 + 25 = 45 lies beyond the last visible sample 39, so the window of 30 shifts to 15 to 45.
    EXPECT_EQ(model.MoveRightCursor(25, true), Effect::RangeChanged);  // the window ends at the cursor
    ExpectWindow(15, 45);
    EXPECT_EQ(model.RightCursor(), 45u);

    model.State().autoX = false;  // without autoX the cursors stop at the window's edges
    EXPECT_EQ(model.MoveRightCursor(30, true), Effect::Repaint);
    EXPECT_EQ(model.RightCursor(), 45u);
    model.SetLive(true);  // and nothing moves while a capture runs
    EXPECT_EQ(model.MoveRightCursor(1, false), Effect::None);
}

TEST_F(Model, DraggingACursorPastTheOtherSwapsTheirRoles)
{
    Show(100);
    const PlotFrame frame = Frame(99, 100, 0, 99, 0, 9);  // one pixel per sample, x pixel = 10 + index
    model.SetCursors(20, 40);
    // The press lands on the left cursor's own sample, which makes it a cursor drag and not a zoom
    // box.
    model.ButtonDown(frame, 11, {frame.X(20), frame.Y(series.GetY(20))});
    ASSERT_EQ(model.Mode(), MouseDragLeft);
    EXPECT_EQ(model.MouseMove(frame, 11, {frame.X(30), 50}, true).effect, Effect::CursorMoved);
    EXPECT_EQ(model.LeftCursor(), 30u);
    // The dragged left cursor passes the right one at 40. From there the drag carries on as the
    // right cursor at 60, and the left one stays at 39, just before the crossing point, so left
    // remains below right.
    model.MouseMove(frame, 11, {frame.X(60), 50}, true);
    EXPECT_EQ(model.Mode(), MouseDragRight);
    EXPECT_EQ(model.LeftCursor(), 39u);
    EXPECT_EQ(model.RightCursor(), 60u);
    model.MouseMove(frame, 11, {frame.right + 500, 50}, true);  // held to the visible window
    EXPECT_EQ(model.RightCursor(), 99u);
    EXPECT_EQ(model.ButtonUp(frame), Effect::None);
    EXPECT_EQ(model.Mode(), MouseIdle);
}

TEST_F(Model, ZoomBox)
{
    Show(100);
    const PlotFrame frame = Frame(99, 100, 0, 99, 0, 9);
    // Keeps both cursors away from the press at sample 50, which would otherwise pick one up.
    model.SetCursors(0, 1);
    model.ButtonDown(frame, 11, {frame.X(50), 40});
    ASSERT_EQ(model.Mode(), MouseZoomBox);
    EXPECT_EQ(model.ButtonUp(frame), Effect::Repaint);  // a click sets no range
    ExpectWindow(0, 99);

    model.ButtonDown(frame, 11, {frame.X(50), 40});
    // The box is drawn from right to left, 50 to 20, and must still give a range in ascending
    // order.
    const auto moved = model.MouseMove(frame, 11, {frame.X(20), 500}, true);
    EXPECT_TRUE(moved.zoomBoxMoved);
    EXPECT_EQ(model.ZoomBoxEnd().y, frame.bottom);  // held inside the plot
    EXPECT_EQ(model.ButtonUp(frame), Effect::RangeChanged);
    ExpectWindow(20, 50);
}

TEST_F(Model, ScrollBarAndScrolling)
{
    Show(1000);
    EXPECT_FALSE(model.ScrollBar().visible);  // everything is shown
    model.State().xMin = 100;
    model.State().xMax = 199;
    model.ApplyXRange();
    const ScrollBarState bar = model.ScrollBar();
    EXPECT_TRUE(bar.visible);
    EXPECT_EQ(bar.max, 999u);
    // The page is the distance between the limits, 199 - 100 = 99, not the number of visible
    // samples, which is 100.
    EXPECT_EQ(bar.page, 99u);
    EXPECT_EQ(bar.position, 100u);

    // The width of 99 is kept at the end: 999 - 99 = 900.
    model.Scroll(ScrollCode::RightEdge, 0, bar.page);
    EXPECT_EQ(model.State().xMax, 999);
    EXPECT_EQ(model.State().xMin, 900);
    model.Scroll(ScrollCode::PageLeft, 0, 99);
    ExpectWindow(801, 900);
    model.Scroll(ScrollCode::Thumb, 5, 99);
    ExpectWindow(5, 104);
    // Three steps of one sample would only get from 5 to 2; reaching 0 shows that the steps grow
    // during a run.
    model.Scroll(ScrollCode::LineLeft, 0, 99);
    model.Scroll(ScrollCode::LineLeft, 0, 99);
    model.Scroll(ScrollCode::LineLeft, 0, 99);  // never past the first sample
    EXPECT_EQ(model.State().xMin, 0);
    EXPECT_DOUBLE_EQ(model.State().xMax, 99);
    model.Scroll(ScrollCode::EndScroll, 0, 99);
    model.Scroll(ScrollCode::LineRight, 0, 99);
    EXPECT_DOUBLE_EQ(model.State().xMin, 1);  // a new run starts with the sample spacing

    model.SetLive(true);
    EXPECT_FALSE(model.ScrollBar().visible);
    EXPECT_EQ(model.Scroll(ScrollCode::LeftEdge, 0, 99), Effect::None);
}

}
