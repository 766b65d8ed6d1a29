/*
 * Turns a window of samples into sink calls whose number is bounded mainly by the pixels of the
 * plot, not by the samples. The plot functions map samples through the frame and first gather
 * extremes per column or per start pixel, then draw what they gathered; shapes that have no slot
 * in that raster are drawn at once. Callers must pass first <= last, with last below the sample
 * count. The histogram functions rely on bins being stored as pairs that start at even indices,
 * and the two counting functions read the same pairs without drawing.
 */
#include "ui/graphs/ModePlots.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/data/IData.h"

namespace graphs {

namespace {

// Per pixel of the plot (its right and bottom edges included), the largest value given for it.
class PixelMaximum {
public:
    // The + 1 counts the right and bottom edges: left 10 and right 19 make 10 columns. The lower
    // limit of 0 keeps an inverted frame from turning into a huge allocation.
    explicit PixelMaximum(const PlotFrame& frame)
        : m_left(frame.left), m_top(frame.top), m_width(std::max(0, frame.right - frame.left + 1)),
          m_height(std::max(0, frame.bottom - frame.top + 1)),
          m_values(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), kNone) {}

    bool Inside(int x, int y) const { return x >= m_left && y >= m_top && x - m_left < m_width && y - m_top < m_height; }
    // The pixel must have passed Inside, since Index does no range check.
    void Offer(int x, int y, int value)
    {
        int& held = m_values[Index(x, y)];
        held = std::max(held, value);
    }
    template <class Visit> void ForEach(Visit visit) const
    {
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                if (const int value = m_values[Index(x + m_left, y + m_top)]; value != kNone)
                    visit(x + m_left, y + m_top, value);
    }

private:
    // Marks a pixel without a value; as the smallest int it loses against whatever is offered.
    static constexpr int kNone = INT32_MIN;
    size_t Index(int x, int y) const
    {
        // Row by row: with left 10, top 5 and width 10, pixel (12, 6) has index 1 x 10 + 2 = 12.
        return static_cast<size_t>(y - m_top) * static_cast<size_t>(m_width) + static_cast<size_t>(x - m_left);
    }
    int m_left, m_top, m_width, m_height;
    std::vector<int> m_values;
};

}

void PlotStems(IPlotSink& sink, const IData& series, const PlotFrame& frame, unsigned first, unsigned last)
{
    // Per column the highest point (the smallest y pixel) of any stem in it.
    std::vector<int> top(static_cast<size_t>(std::max(0, frame.right - frame.left + 1)), INT32_MAX);
    // The 64-bit counter lets the loop end even when last is the largest unsigned value, which an
    // unsigned counter could never exceed.
    for (uint64_t i = first; i <= last; ++i) {
        const int x = frame.X(series.GetX(static_cast<unsigned>(i)));
        const int y = frame.Y(series.GetY(static_cast<unsigned>(i)));
        const int column = x - frame.left;
        if (column >= 0 && column < static_cast<int>(top.size())) {
            // Pixel rows grow downwards, so the minimum is the tallest stem: samples at rows 80
            // and 40 in one column leave one stem up to 40.
            top[static_cast<size_t>(column)] = std::min(top[static_cast<size_t>(column)], y);
        } else {
            // Stems beside the plot have no column to be merged in.
            sink.MoveTo(x, frame.bottom);
            sink.LineTo(x, y);
        }
    }
    for (size_t column = 0; column < top.size(); ++column) {
        if (top[column] == INT32_MAX)
            continue;
        const int x = frame.left + static_cast<int>(column);
        sink.MoveTo(x, frame.bottom);
        sink.LineTo(x, top[column]);
    }
}

void PlotBursts(IPlotSink& sink, const IData& series, const PlotFrame& frame, unsigned first, unsigned last,
                const BurstBars& bars, bool lines, bool dots)
{
    PixelMaximum ends(frame);
    PixelSet dotted(frame);
    for (uint64_t i = first; i <= last; ++i) {
        const double x = series.GetX(static_cast<unsigned>(i));
        // The last sample of the window keeps the full measuring time, as no following x is read
        // for it.
        double width = bars.measuringTime;
        if (i < last) {
            const double distance = series.GetX(static_cast<unsigned>(i + 1)) - x;
            // With a measuring time of 1 and a maximum gap of 4, a next sample 2.5 away is within
            // 0.75 x 4 = 3 and the bar reaches it; at 3.5 the bar keeps length 1. The cap that
            // follows applies with or without joining: at distance 0.6 the bar is 0.6 long.
            if (bars.joinBars)
                width = distance <= 0.75 * bars.maximumGap ? distance : bars.measuringTime;
            if (distance < bars.measuringTime)
                width = distance;  // a bar never reaches into the next one
        }
        const int x1 = frame.X(x);
        const int x2 = frame.X(x + width);
        const int y = frame.Y(series.GetY(static_cast<unsigned>(i)));
        if (dots && dotted.Insert(x1, y))
            sink.Dot(x1, y);
        if (!lines)
            continue;
        if (ends.Inside(x1, y)) {
            // Bars that start on one pixel differ only in their ends, so the furthest is enough:
            // ends at 120 and 135 leave one bar to 135.
            ends.Offer(x1, y, x2);
        } else {
            // A bar starting outside the plot may still reach into it, so it is drawn directly.
            // The + 1 makes up for the end point LineTo leaves out, so even a bar of no width
            // shows one pixel.
            sink.MoveTo(x1, y);
            sink.LineTo(x2 + 1, y);
        }
    }
    ends.ForEach([&](int x1, int y, int x2) {
        sink.MoveTo(x1, y);
        sink.LineTo(x2 + 1, y);
    });
}

void PlotHistogram(IBarSink& sink, const IData& series, const PlotFrame& frame, unsigned first, unsigned last)
{
    if (last < 2)
        return;
    // Rounds down to a left edge: from 7 to 6, so a bin cut by the window's start is still drawn.
    // SumHistogramCounts rounds up instead and leaves such a bin out.
    first &= ~1u;
    // Bins narrower than a pixel leave only their left edge: one line per column, up to the highest.
    std::vector<int> edgeTop(static_cast<size_t>(std::max(0, frame.right - frame.left + 1)), INT32_MAX);
    int width = 0;
    for (uint64_t i = first; i + 1 <= last; i += 2) {
        const int x1 = frame.X(series.GetX(static_cast<unsigned>(i)));
        const int y = frame.Y(series.GetY(static_cast<unsigned>(i)));
        // When the right edge is the window's last sample, the width of the bin before is kept:
        // with last = 9, the bin at 8 takes the width of the bin at 6.
        if (i < last - 1)
            width = frame.X(series.GetX(static_cast<unsigned>(i + 1))) - x1;
        const int column = x1 - frame.left;
        if (width == 0 && column >= 0 && column < static_cast<int>(edgeTop.size())) {
            edgeTop[static_cast<size_t>(column)] = std::min(edgeTop[static_cast<size_t>(column)], y);
            continue;
        }
        // The fill comes first so that it can't cover the outline, which runs up the left side,
        // across the top and down the right.
        sink.FillBar(x1, y, x1 + width, frame.bottom);
        sink.MoveTo(x1, frame.bottom);
        sink.LineTo(x1, y);
        sink.LineTo(x1 + width, y);
        sink.LineTo(x1 + width, frame.bottom);
    }
    for (size_t column = 0; column < edgeTop.size(); ++column) {
        if (edgeTop[column] == INT32_MAX)
            continue;
        const int x = frame.left + static_cast<int>(column);
        sink.MoveTo(x, frame.bottom);
        sink.LineTo(x, edgeTop[column]);
        sink.LineTo(x, frame.bottom);  // up and down again, as the bin's outline goes: both ends are drawn
    }
}

unsigned SumHistogramCounts(const IData& series, unsigned first, unsigned last)
{
    const unsigned count = series.GetCount();
    double sum = 0;
    // Rounds first up to a left edge and asks for the right edge too: a window from 3 to 9 adds
    // the bins at 4, 6 and 8. The check against count allows a last beyond the series.
    for (uint64_t i = (first + 1u) & ~1u; i + 1 <= last && i + 1 < count; i += 2)
        sum += series.GetY(static_cast<unsigned>(i));
    // The cap keeps the conversion to unsigned defined for huge sums; a negative or NaN sum fails
    // the comparison and gives 0.
    return sum > 0 ? static_cast<unsigned>(std::fmin(sum, 4294967295.0)) : 0;
}

unsigned TotalHistogramCount(const IData& series)
{
    const unsigned count = series.GetCount();
    // The guard keeps count - 1 from wrapping for an empty series. Of 7 samples the unpaired
    // seventh is not counted.
    return count >= 2 ? SumHistogramCounts(series, 0, count - 1) : 0;
}

}
