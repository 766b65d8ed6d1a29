/*
 * Compares the column-wise plot of a series with a plain reference drawing, then checks how much
 * it draws, reads and visits. PlotSampleBySample produces the expected list of moves and lines,
 * and the LinePlot suite compares it with the recorded calls for each shape, over the full range
 * and a zoomed one. The other tests use recording or counting sinks and a series that counts its
 * reads to set limits on strokes, dots and samples, and to check cancelling.
 */
#include "ui/graphs/SeriesPlot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

#include "ui/graphs/tests/PlotTestSupport.h"

namespace {

using namespace graphs;
using namespace graphs::testing;

// The drawing written sample by sample, as the plot is defined: the reference for the column-wise plot.
std::vector<Call> PlotSampleBySample(const IData& s, const PlotFrame& f, unsigned first, unsigned last)
{
    // Samples that fall in one pixel column are reduced to their lowest and highest y. A line
    // joins each column to the next, and a column whose y varies also gets a vertical stroke.
    std::vector<Call> calls;
    int column = f.X(s.GetX(first));
    int low = f.Y(s.GetY(first)), high = low, prevY = low;
    calls.push_back({'M', column, low});
    for (unsigned i = first + 1; i <= last; ++i) {
        const int x = f.X(s.GetX(i));
        const int y = f.Y(s.GetY(i));
        if (x == column) {
            if (y < low)
                low = y;
            else if (y > high)
                high = y;
        } else {
            // The stroke ends at high, so the pen returns to the last sample before the connecting
            // line. With y values 5, 2, 8, 6 in column 3 and then 7 in column 4, the calls are M
            // 3,5; M 3,2; L 3,8; M 3,6; L 4,7.
            if (low != high) {
                calls.push_back({'M', column, low});
                calls.push_back({'L', column, high});
                calls.push_back({'M', column, prevY});
            }
            calls.push_back({'L', x, y});
            low = high = y;
        }
        column = x;
        prevY = y;
    }
    // No later sample closes the last column, so its stroke is added here, without a move back
    // because nothing follows.
    if (low != high) {
        calls.push_back({'M', column, low});
        calls.push_back({'L', column, high});
    }
    return calls;
}

// One series to plot: count samples with values y(index), drawn in a frame of the given width. The
// name becomes the end of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct Shape {
    const char* name;
    unsigned count;
    int width;
    std::function<double(unsigned)> y;
};

class LinePlot : public ::testing::TestWithParam<Shape> {};

TEST_P(LinePlot, DrawsWhatTheSampleBySampleLineDraws)
{
    const Shape& shape = GetParam();
    CData_DoubleTS series;
    Fill(series, shape.count, shape.y);
    double low, high;
    series.GetYRange(0, shape.count - 1, &low, &high);
    const PlotFrame frame = Frame(shape.width, 200, 0, shape.count - 1, low, high);
    // The frame stays that of the whole series, so the second range only narrows the samples
    // visited: for 50 samples, x from 15 to 30.
    for (auto [xMin, xMax] : {std::pair{0.0, shape.count - 1.0}, std::pair{shape.count * 0.3, shape.count * 0.6}}) {
        RecordingSink sink;
        PlotOptions options;
        options.xMin = xMin;
        options.xMax = xMax;
        PlotSeries(sink, series, shape.count, frame, options);
        // The reference gets the same span as the plot, so this compares the drawing alone; which
        // samples belong to the span is tested separately below.
        const SampleSpan span = SamplesToVisit(series, shape.count, xMin, xMax, 0);
        EXPECT_EQ(sink.calls, PlotSampleBySample(series, frame, span.first, span.last)) << xMin;
    }
}

// The shapes range from 50 samples over 500 pixels, nearly all connecting lines, to 100000 over
// 640, about 156 samples a column. The noise is repeatable: the product wraps at 32 bits, the
// shift keeps the top 24, and the division brings them into 0 to 1, 1 excluded.
INSTANTIATE_TEST_SUITE_P(
    Shapes, LinePlot,
    ::testing::Values(Shape{"ramp", 5000, 300, [](unsigned i) { return i * 0.5; }},
                      Shape{"sine", 20000, 400, [](unsigned i) { return std::sin(i * 0.003); }},
                      Shape{"step", 1000, 250, [](unsigned i) { return i < 500 ? -1.0 : 2.0; }},
                      Shape{"sparse", 50, 500, [](unsigned i) { return (i * 7919) % 13; }},
                      Shape{"noise", 100000, 640,
                            [](unsigned i) { return static_cast<double>((i * 2654435761u) >> 8) / (1 << 24); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SeriesPlot, DenseColumnsGetOneStrokeAndOneConnectingLineEach)
{
    CData_DoubleTS series;
    Fill(series, 10000, [](unsigned i) { return (i % 7) * 1.0; });
    const PlotFrame frame = Frame(99, 100, 0, 9999, 0, 6);  // 100 columns of 100 samples
    RecordingSink sink;
    PlotOptions options{.xMin = 0, .xMax = 9999};
    PlotSeries(sink, series, 10000, frame, options);
    int strokes = 0, connecting = 0;
    for (size_t i = 1; i < sink.calls.size(); ++i) {
        const Call& c = sink.calls[i];
        if (c.kind != 'L')
            continue;
        // A line straight after a move within its own column is a stroke. After the stroke the pen
        // moves back and draws to another x, which counts as connecting.
        if (sink.calls[i - 1].kind == 'M' && sink.calls[i - 1].x == c.x && sink.calls[i - 1].y != c.y)
            ++strokes;
        else
            ++connecting;
    }
    // 100 columns have 99 gaps between them. The values repeat every 7 samples, so a column of
    // about 100 samples varies and needs its stroke.
    EXPECT_LE(strokes, 100);
    EXPECT_LE(connecting, 99);
    EXPECT_GE(strokes, 99);
}

TEST(SeriesPlot, VisitsTheShownRangeAndOneSampleBeyondEachEdge)
{
    CData_DoubleTS series;
    Fill(series, 100, [](unsigned i) { return i; });
    // Here x equals the sample's index. The start is one before the first sample at or past xMin,
    // so 10 gives 9 and 10.5 gives 10. The end is one after the first sample at or past xMax, so
    // 20 gives 21 and 20.5 gives 22. A from of 60 starts at 59, which joins new samples to the
    // line already drawn. Ranges wholly outside the data still give the two samples at the nearer
    // end.
    struct Case { double xMin, xMax; unsigned from; unsigned first, last; bool empty; };
    for (const Case& c : {Case{0, 99, 0, 0, 99, false}, Case{10, 20, 0, 9, 21, false},
                          Case{10.5, 20.5, 0, 10, 22, false}, Case{0, 99, 60, 59, 99, false},
                          Case{-50, -10, 0, 0, 1, false}, Case{200, 300, 0, 98, 99, false}}) {
        const SampleSpan span = SamplesToVisit(series, 100, c.xMin, c.xMax, c.from);
        EXPECT_EQ(span.empty, c.empty);
        EXPECT_EQ(span.first, c.first) << c.xMin << " " << c.from;
        EXPECT_EQ(span.last, c.last) << c.xMin;
    }
    CData_DoubleTS empty;
    EXPECT_TRUE(SamplesToVisit(empty, 0, 0, 1, 0).empty);
    // Samples appended after the pass began are left for the next pass.
    EXPECT_EQ(SamplesToVisit(series, 50, 0, 99, 0).last, 49u);
}

TEST(SeriesPlot, AZoomedPassReadsOnlyTheSamplesItShows)
{
    CData_DoubleTS inner;
    Fill(inner, 100000, [](unsigned i) { return std::sin(i * 0.001); });
    CountingSeries series(inner);
    const PlotFrame frame = Frame(500, 200, 0, 99999, -1, 1);
    CountingSink sink;
    PlotSeries(sink, series, 100000, frame, PlotOptions{.xMin = 0, .xMax = 99999});
    const uint64_t full = series.reads;
    // The counter adds up over passes, so it restarts for the zoomed one.
    series.reads = 0;
    const PlotFrame zoomed = Frame(500, 200, 50000, 50999, -1, 1);
    PlotSeries(sink, series, 100000, zoomed, PlotOptions{.xMin = 50000, .xMax = 50999});
    // The zoom shows 1000 of 100000 samples, one percent. The limit of five percent leaves room
    // for finding the range, and the lower limit proves that the shown samples were read.
    EXPECT_LE(series.reads * 20, full);
    EXPECT_GE(series.reads, 1000u);
}

TEST(SeriesPlot, EachPixelGetsOneDotAtMost)
{
    CData_DoubleTS series;
    // A fixed seed gives the same samples on every run.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> noise(0, 1);
    Fill(series, 200000, [&](unsigned) { return noise(random); });
    const PlotFrame frame = Frame(100, 50, 0, 199999, 0, 1);
    RecordingSink sink;
    PlotOptions options{.xMin = 0, .xMax = 199999, .lines = false, .dots = true};
    PlotSeries(sink, series, 200000, frame, options);
    std::set<std::pair<int, int>> pixels;
    for (const Call& c : sink.calls) {
        ASSERT_EQ(c.kind, 'D');
        // The insertion reports false when the pixel already had a dot.
        EXPECT_TRUE(pixels.insert({c.x, c.y}).second) << c.x << "," << c.y;
    }
    // A frame of 100 by 50 has 101 by 51 pixel positions, since both edges count. With 200000
    // samples, about 39 per pixel, well over three quarters must be hit.
    EXPECT_LE(pixels.size(), 101u * 51u);
    EXPECT_GT(pixels.size(), 101u * 40u);
}

TEST(SeriesPlot, ACancelledPlotStopsEarly)
{
    CData_DoubleTS series;
    Fill(series, 100000, [](unsigned i) { return i % 2; });
    const PlotFrame frame = Frame(100000, 100, 0, 99999, 0, 1);
    CountingSink sink;
    PlotOptions options{.xMin = 0, .xMax = 99999};
    options.cancelled = [] { return true; };
    // The frame has a column for nearly every sample, so a plot that ran to its end would make
    // about 100000 calls.
    EXPECT_FALSE(PlotSeries(sink, series, 100000, frame, options));
    EXPECT_LT(sink.calls, 10u);
}

}
