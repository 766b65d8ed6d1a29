#include "ui/graphs/ModePlots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "ui/graphs/tests/PlotTestSupport.h"

namespace {

using namespace graphs;
using namespace graphs::testing;

// Rasterises the axis-parallel lines (without their end point, as the screen draws them), bars and dots of
// the plots into a small picture, and counts the calls.
class RasterSink final : public IBarSink {
public:
    explicit RasterSink(const PlotFrame& frame)
        : m_width(frame.right + 20), m_height(frame.bottom + 20), pixels(static_cast<size_t>(m_width * m_height), 0) {}
    void MoveTo(int x, int y) override { m_x = x; m_y = y; ++calls; }
    void LineTo(int x, int y) override
    {
        ++calls;
        const int dx = x > m_x ? 1 : x < m_x ? -1 : 0;
        const int dy = y > m_y ? 1 : y < m_y ? -1 : 0;
        ASSERT_TRUE(dx == 0 || dy == 0);
        for (int px = m_x, py = m_y; px != x || py != y; px += dx, py += dy)
            Set(px, py);
        m_x = x;
        m_y = y;
    }
    void Dot(int x, int y) override { ++calls; Set(x, y); }
    void FillBar(int left, int top, int right, int bottom) override
    {
        ++calls;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                Set(x, y);
    }
    uint64_t calls = 0;

private:
    void Set(int x, int y)
    {
        if (x >= 0 && y >= 0 && x < m_width && y < m_height)
            pixels[static_cast<size_t>(y * m_width + x)] = 1;
    }
    int m_width, m_height;
    int m_x = 0, m_y = 0;

public:
    std::vector<char> pixels;
};

TEST(ModePlots, StemsOfOneColumnAreOneStemToTheTallest)
{
    CData_DoubleTS series;
    std::mt19937 random(3);
    Fill(series, 20000, [&](unsigned) { return std::uniform_real_distribution<double>(0, 1)(random); });
    const PlotFrame frame = Frame(200, 100, 0, 19999, 0, 1);
    RasterSink stems(frame);
    PlotStems(stems, series, frame, 0, 19999);
    RasterSink everyStem(frame);
    for (unsigned i = 0; i < 20000; ++i) {
        everyStem.MoveTo(frame.X(series.GetX(i)), frame.bottom);
        everyStem.LineTo(frame.X(series.GetX(i)), frame.Y(series.GetY(i)));
    }
    EXPECT_EQ(stems.pixels, everyStem.pixels);
    EXPECT_LE(stems.calls, 2u * 201);
}

TEST(ModePlots, BurstBarsEndWhereTheNextBegins)
{
    CData_DoubleTS series;
    for (unsigned i = 0; i < 5; ++i)
        series.Add(1.0, i * 1.0);  // bars 1 apart, measuring time 3
    const PlotFrame frame = Frame(100, 50, 0, 10, 0, 2);
    RecordingSink sink;
    PlotBursts(sink, series, frame, 0, 4, BurstBars{3.0}, true, false);
    ASSERT_EQ(sink.calls.size(), 10u);
    for (size_t i = 0; i + 1 < sink.calls.size(); i += 2) {
        const int start = sink.calls[i].x;
        EXPECT_EQ(sink.calls[i + 1].x - start, i / 2 < 4 ? 11 : 31) << i;  // 10 pixels per unit, plus the end
    }
    // Many bars on few pixels: one stroke per pixel they start on, the picture unchanged.
    CData_DoubleTS dense;
    Fill(dense, 100000, [](unsigned i) { return (i * 7919) % 50; });
    const PlotFrame small = Frame(100, 50, 0, 100000, 0, 50);
    RasterSink once(small);
    PlotBursts(once, dense, small, 0, 99999, BurstBars{300.0}, true, false);
    EXPECT_LE(once.calls, 2u * 101 * 51);
}

TEST(ModePlots, HistogramBinsAndTheirCounts)
{
    CData_DoubleTS bins;
    const double counts[] = {5, 7, 2};
    for (int b = 0; b < 3; ++b) {
        bins.Add(counts[b], b * 10.0);
        bins.Add(counts[b], b * 10.0 + 10);
    }
    EXPECT_EQ(TotalHistogramCount(bins), 14u);
    EXPECT_EQ(SumHistogramCounts(bins, 2, 3), 7u);
    EXPECT_EQ(SumHistogramCounts(bins, 1, 4), 7u);   // an odd first is rounded up, a bin only begun not counted
    EXPECT_EQ(SumHistogramCounts(bins, 3, 3), 0u);

    const PlotFrame frame = Frame(300, 100, 0, 30, 0, 10);
    RasterSink sink(frame);
    PlotHistogram(sink, bins, frame, 0, 5);
    EXPECT_EQ(sink.calls, 3u * 5);
    const int insideMiddle = (frame.Y(7) + frame.bottom) / 2 * (frame.right + 20) + frame.X(15);
    EXPECT_EQ(sink.pixels[static_cast<size_t>(insideMiddle)], 1);

    // A million bins on 300 columns: O(columns) calls, the picture of drawing every bin.
    CData_DoubleTS many;
    for (unsigned b = 0; b < 500000; ++b) {
        const double y = (b * 2654435761u) % 97;
        many.Add(y, b);
        many.Add(y, b + 1);
    }
    const PlotFrame wide = Frame(300, 100, 0, 500000, 0, 100);
    RasterSink fast(wide);
    PlotHistogram(fast, many, wide, 0, 999999);
    EXPECT_LE(fast.calls, 8u * 301);  // a line per column, and the bins that reach into the next column
    RasterSink slow(wide);
    for (unsigned i = 0; i + 1 <= 999999; i += 2) {
        const int x1 = wide.X(many.GetX(i));
        const int y = wide.Y(many.GetY(i));
        const int w = wide.X(many.GetX(i + 1)) - x1;
        slow.FillBar(x1, y, x1 + w, wide.bottom);
        slow.MoveTo(x1, wide.bottom);
        slow.LineTo(x1, y);
        slow.LineTo(x1 + w, y);
        slow.LineTo(x1 + w, wide.bottom);
    }
    EXPECT_EQ(fast.pixels, slow.pixels);
}

}
