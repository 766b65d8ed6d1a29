/*
 * Turns one series into pen moves, lines and dots. PlotSeries() narrows the samples to an index
 * span, draws the lines and then the dots over that same span, and stops at the first part that
 * reports a cancel. LinePlotter carries the extent of the current pixel column from step to step,
 * while PlotDots() goes sample by sample and asks a PixelSet which pixels are already covered.
 */
#include "ui/graphs/SeriesPlot.h"

#include <algorithm>
#include <cmath>

#include "engine/data/IData.h"

namespace graphs {

SampleSpan SamplesToVisit(const IData& series, unsigned count, double xMin, double xMax, unsigned incrementalFrom)
{
    if (count == 0)
        return {};
    // If FindX() gives 10 and 80 in a series of 100 and incrementalFrom is 50, the span is 49 to
    // 81. The clamp to count - 1 keeps out samples appended after the count was taken.
    unsigned first = std::max(series.FindX(xMin), incrementalFrom);
    unsigned last = std::min(series.FindX(xMax), count - 1);
    if (first > 0)
        --first;
    if (last < count - 1)
        ++last;
    // Happens when the new samples lie right of the shown range: incrementalFrom 90 with last at
    // 21 leaves 89 > 21.
    if (first > last)
        return {};
    return {first, last, false};
}

// The bits are rounded up to whole words: 10 by 10 pixels need 100 bits, so 2 words. m_bits is
// sized from m_width and m_height, which must stay declared before it.
PixelSet::PixelSet(const PlotFrame& frame)
    : m_left(frame.left), m_top(frame.top), m_width(std::max(0, frame.right - frame.left + 1)),
      m_height(std::max(0, frame.bottom - frame.top + 1)),
      m_bits((static_cast<size_t>(m_width) * static_cast<size_t>(m_height) + 63) / 64, 0)
{
}

bool PixelSet::Insert(int x, int y)
{
    const int cx = x - m_left;
    const int cy = y - m_top;
    if (cx < 0 || cy < 0 || cx >= m_width || cy >= m_height)
        return true;
    const size_t bit = static_cast<size_t>(cy) * static_cast<size_t>(m_width) + static_cast<size_t>(cx);
    uint64_t& word = m_bits[bit / 64];
    const uint64_t mask = uint64_t{1} << (bit % 64);
    if (word & mask)
        return false;
    word |= mask;
    return true;
}

namespace {

// Columns or dots between two looks at the cancel flag.
constexpr unsigned kCancelCheckInterval = 4096;

class LinePlotter {
public:
    LinePlotter(IPlotSink& sink, const IData& series, const PlotFrame& frame, const std::function<bool()>& cancelled)
        : m_sink(sink), m_series(series), m_frame(frame), m_cancelled(cancelled) {}

    bool Plot(unsigned first, unsigned last)
    {
        // ColumnEnd() compares against m_column, so it must be set before each TakeColumn() call.
        m_column = Column(first);
        m_low = m_high = m_prevY = m_frame.Y(m_series.GetY(first));
        m_sink.MoveTo(m_column, m_prevY);
        unsigned end = TakeColumn(first, last);
        for (unsigned columns = 0; end < last; ++columns) {
            if (columns % kCancelCheckInterval == 0 && m_cancelled && m_cancelled())
                return false;
            const unsigned next = end + 1;
            const int x = Column(next);
            const int y = m_frame.Y(m_series.GetY(next));
            // A column with a single y needs no stroke, and the pen is already there. Samples on
            // columns 10, 10, 11 with y 5, 9, 7 give a stroke from 5 to 9, a move back to 9 and a
            // line to (11, 7).
            if (m_low != m_high)
                StrokeColumn(true);
            m_sink.LineTo(x, y);
            m_column = x;
            m_low = m_high = m_prevY = y;
            end = TakeColumn(next, last);
        }
        if (m_low != m_high)
            StrokeColumn(false);
        return true;
    }

private:
    int Column(unsigned i) const { return m_frame.X(m_series.GetX(i)); }

    // The vertical stroke over the column's extent; the pen goes back to where the column's samples end.
    void StrokeColumn(bool thenBack)
    {
        m_sink.MoveTo(m_column, m_low);
        m_sink.LineTo(m_column, m_high);
        if (thenBack)
            m_sink.MoveTo(m_column, m_prevY);
    }

    // Takes the samples after a that share its column into the extent; gives the column's last index.
    unsigned TakeColumn(unsigned a, unsigned last)
    {
        const unsigned end = ColumnEnd(a, last);
        if (end > a) {
            double low = 0, high = 0;
            m_series.GetYRange(a + 1, end, &low, &high);
            // Skips a range reported with low above high or with NaN. Extend() takes either order,
            // so it does not matter whether pixel y grows up or down.
            if (low <= high) {
                Extend(m_frame.Y(low));
                Extend(m_frame.Y(high));
            }
            m_prevY = m_frame.Y(m_series.GetY(end));
        }
        return end;
    }

    void Extend(int y)
    {
        m_low = std::min(m_low, y);
        m_high = std::max(m_high, y);
    }

    // The last index in [a, last] whose sample falls on a's column (x ascending, so the columns are too).
    unsigned ColumnEnd(unsigned a, unsigned last) const
    {
        // inside stays on the column; outside stays off it or one past last. With a = 100 and a
        // column ending at 112, the probes 101, 103 and 107 hit and 115 misses, then halving tries
        // 111, 113 and 112. The 64-bit indices keep last + 1 from wrapping.
        uint64_t inside = a;
        uint64_t outside = uint64_t{last} + 1;
        for (uint64_t step = 1; inside + step <= last; step *= 2) {
            const uint64_t probe = inside + step;
            if (Column(static_cast<unsigned>(probe)) != m_column) {
                outside = probe;
                break;
            }
            inside = probe;
        }
        while (outside - inside > 1) {
            const uint64_t middle = inside + (outside - inside) / 2;
            if (Column(static_cast<unsigned>(middle)) == m_column)
                inside = middle;
            else
                outside = middle;
        }
        return static_cast<unsigned>(inside);
    }

    IPlotSink& m_sink;
    const IData& m_series;
    const PlotFrame& m_frame;
    const std::function<bool()>& m_cancelled;
    int m_column = 0;
    int m_low = 0;
    int m_high = 0;
    int m_prevY = 0;
};

bool PlotDots(IPlotSink& sink, const IData& series, const PlotFrame& frame, unsigned first, unsigned last,
              const std::function<bool()>& cancelled)
{
    PixelSet drawn(frame);
    int previousX = 0, previousY = 0;
    // A 64-bit counter ends the loop even if last is the largest unsigned value.
    for (uint64_t i = first; i <= last; ++i) {
        if ((i - first) % kCancelCheckInterval == 0 && cancelled && cancelled())
            return false;
        const int x = frame.X(series.GetX(static_cast<unsigned>(i)));
        const int y = frame.Y(series.GetY(static_cast<unsigned>(i)));
        // Insert() calls pixels outside the rectangle new each time, so this test is what drops
        // consecutive repeats there.
        const bool repeat = i > first && x == previousX && y == previousY;
        previousX = x;
        previousY = y;
        if (!repeat && drawn.Insert(x, y))
            sink.Dot(x, y);
    }
    return true;
}

}

bool PlotSeries(IPlotSink& sink, const IData& series, unsigned count, const PlotFrame& frame,
                const PlotOptions& options)
{
    const SampleSpan span = SamplesToVisit(series, count, options.xMin, options.xMax, options.incrementalFrom);
    if (span.empty)
        return true;
    if (options.lines && !LinePlotter(sink, series, frame, options.cancelled).Plot(span.first, span.last))
        return false;
    return !options.dots || PlotDots(sink, series, frame, span.first, span.last, options.cancelled);
}

}
