/*
 * Gives the special graph windows their own pictures. A window's MakePainter builds a fresh
 * painter for the device context and style it is handed, and the painter overrides just the
 * drawing steps that differ from GraphPainter. Stems, bursts and histogram bins go through
 * PlotFirstSeries, which clamps the shown window and passes it with a GDI sink to the plot
 * functions; the other painters use the series drawing of the base class. The burst bars are state
 * shared between the window and its painters, so they are copied under a lock. The
 * modulation-domain window leaves its x range to a time base object that works on the window's
 * model.
 */
#include "ui/graphs/ModeGraphWnds.h"

#include <algorithm>
#include <cmath>

#include "engine/data/IData.h"
#include "engine/documents/IDoc.h"
#include "engine/numbers/NiceNumbers.h"
#include "engine/settings/SiPrefix.h"
#include "engine/settings/TextConversion.h"
#include "ui/graphs/GraphPainter.h"

namespace {

using graphs::GraphPainter;
using graphs::PlotFrame;
using Cancelled = std::function<bool()>;

// The painters that draw only the shown window of the first series, in its colour with a one-pixel pen.
class FirstSeriesPainter : public GraphPainter {
public:
    using GraphPainter::GraphPainter;

protected:
    // plot(sink, series, first, last), when the first series has more than one sample.
    template <class Plot>
    bool PlotFirstSeries(IDoc& doc, const CGraphViewState& state, Plot plot, CBrush* barBrush = nullptr)
    {
        // Series with fewer than two samples draw nothing and still return true, the same result
        // as a finished pass.
        IData* series = doc.GetData();
        const unsigned count = series ? series->GetCount() : 0;
        if (count <= 1)
            return true;
        // Both ends are clamped so that first <= last < count holds for the plot functions, which
        // index without checking: with 100 samples, a window of 120 to 4294967295 becomes 99 to
        // 99.
        const unsigned last = std::min(state.last, count - 1);
        CPen pen(PS_SOLID, 1, m_style.colours[0]);
        // Declared after the pen and so destroyed before it: a GDI pen must not be deleted while
        // it is selected into a device context.
        CGdiSelection selected(m_dc, pen);
        graphs::GdiPlotSink sink(m_dc, m_style.colours[0], DotHalf(), barBrush);
        plot(sink, *series, std::min(state.first, last), last);
        return true;
    }
};

// Overrides Render as a whole, so the base sequence of grid, labels and title never runs; the
// series itself still goes through DrawClipped.
class PanoramaPainter final : public GraphPainter {
public:
    using GraphPainter::GraphPainter;

    // The whole strip at every pass: background, series, outline; no grid, labels, title or count.
    bool Render(IDoc& doc, const CGraphViewState& snapshot, const CRect& area, PlotFrame& frame,
                const Cancelled& cancelled) override
    {
        IData* first = doc.GetData();
        if (!first || !first->HasSamples())
            return true;
        // CalculateAxes takes the state by non-const reference and the snapshot is const, so the
        // pass works on a copy. Setting incrementalFrom to 0 makes it draw from the first sample,
        // which it must because the background fill below wipes the earlier picture.
        CGraphViewState state = snapshot;
        state.incrementalFrom = 0;
        BeginPicture();
        m_dc.FillSolidRect(area, m_style.colours[2]);
        frame.left = area.left + Mm(1);
        frame.top = area.top + Mm(1);
        frame.right = area.right - Mm(1);
        frame.bottom = area.bottom - Mm(1);
        CalculateAxes(*first, state, frame);
        bool finished = true;
        if (!frame.IsEmpty()) {
            finished = DrawClipped(doc, state, frame, cancelled, false);
            CGdiSelection pen(m_dc, ::GetStockObject(BLACK_PEN));
            // GDI's Rectangle leaves out its right and bottom coordinates; the + 1 puts the
            // outline on the pixels frame.right and frame.bottom.
            m_dc.Rectangle(frame.left, frame.top, frame.right + 1, frame.bottom + 1);
        }
        EndPicture();
        return finished;
    }

protected:
    void CalculateAxes(const IData& first, CGraphViewState& state, PlotFrame& frame) override
    {
        // Needs at least one sample, or the count minus 1 would wrap around; Render has checked
        // that.
        const unsigned last = std::min(state.last, first.GetCount() - 1);
        frame.xAxis.Calculate(first.GetX(std::min(state.first, last)), first.GetX(last), frame.right - frame.left, true);
        const double low = first.GetYMin();
        const double high = first.GetYMax();
        // A margin of 5 % of the span above and below: values from 10 to 20 give an axis from 9.5
        // to 20.5. The extremes are those of the whole series, not of the samples between first
        // and last.
        const double pad = (high - low) * 0.05;
        frame.yAxis.Calculate(low - pad, high + pad, frame.bottom - frame.top, true);
    }

    // The y position is ignored, as the cursor marks an x position over the height of the strip;
    // the line starts one pixel inside the outline.
    void DrawCursor(COLORREF colour, int x, int, const PlotFrame& frame) override
    {
        CPen pen(PS_DOT, Mm(1.5), colour);
        CGdiSelection selected(m_dc, pen);
        m_dc.MoveTo(x, frame.top + 1);
        m_dc.LineTo(x, frame.bottom - 1);
    }
};

class BurstPainter final : public FirstSeriesPainter {
public:
    // Takes the bars by value, so a later SetBars on the window cannot change them in the middle
    // of a pass.
    BurstPainter(CDC& dc, const GraphStyle& style, const graphs::BurstBars& bars)
        : FirstSeriesPainter(dc, style), m_bars(bars) {}

protected:
    bool DrawSeries(IDoc& doc, const CGraphViewState& state, const PlotFrame& frame, const Cancelled&) override
    {
        // The cancel callback is not consulted here: once started, the plot runs to its end. The
        // stems and the histogram do the same.
        return PlotFirstSeries(doc, state, [&](auto& sink, const IData& series, unsigned first, unsigned last) {
            graphs::PlotBursts(sink, series, frame, first, last, m_bars, m_style.Lines(), m_style.Dots());
        });
    }

private:
    graphs::BurstBars m_bars;
};

class StemPainter final : public FirstSeriesPainter {
public:
    using FirstSeriesPainter::FirstSeriesPainter;

protected:
    bool DrawSeries(IDoc& doc, const CGraphViewState& state, const PlotFrame& frame, const Cancelled&) override
    {
        return PlotFirstSeries(doc, state, [&](auto& sink, const IData& series, unsigned first, unsigned last) {
            graphs::PlotStems(sink, series, frame, first, last);
        });
    }
};

class ListOrderPainter final : public GraphPainter {
public:
    using GraphPainter::GraphPainter;

protected:
    bool DrawSeries(IDoc& doc, const CGraphViewState& state, const PlotFrame& frame, const Cancelled& cancelled) override
    {
        return DrawSeriesList(doc, state, frame, cancelled, m_style, false);
    }
};

class DotsPainter final : public GraphPainter {
public:
    // With onlyWhileIncomplete the dots give way to the base drawing as soon as the document
    // reports HasData; without it they stay for good. Waveforms use the first form, FSK graphs the
    // second.
    DotsPainter(CDC& dc, const GraphStyle& style, bool onlyWhileIncomplete)
        : GraphPainter(dc, style), m_onlyWhileIncomplete(onlyWhileIncomplete) {}

protected:
    bool DrawSeries(IDoc& doc, const CGraphViewState& state, const PlotFrame& frame, const Cancelled& cancelled) override
    {
        if (m_onlyWhileIncomplete && doc.HasData())
            return GraphPainter::DrawSeries(doc, state, frame, cancelled);
        // Only the copy is switched to dots; m_style keeps the configured line style for the
        // painter's other steps.
        GraphStyle dots = m_style;
        dots.lineStyle = GraphDots;
        return DrawSeriesList(doc, state, frame, cancelled, dots, true);
    }

private:
    bool m_onlyWhileIncomplete;
};

class HistogramPainter final : public FirstSeriesPainter {
public:
    using FirstSeriesPainter::FirstSeriesPainter;

protected:
    // Leaves the range as it is and reports it as usable, so the axis gets the unpadded extremes.
    bool PadYRange(double&, double&, bool) override { return true; }

    void DrawSampleCount(const IData& first, const CGraphViewState& state, const PlotFrame& frame) override
    {
        // Counts events, not stored samples: 1000 events with 250 in the shown window read
        // "1000(250) samples", and with all of them shown "1000 samples". The window's end may lie
        // past the series, as the sum stops at the last stored sample.
        const unsigned total = graphs::TotalHistogramCount(first);
        const unsigned visible = graphs::SumHistogramCounts(first, state.first, state.last);
        CString text;
        if (total <= visible)
            text.Format(L"%u samples", total);
        else
            text.Format(L"%u(%u) samples", total, visible);
        TextOutAligned(frame.right, frame.top - Mm(1), text, TA_BOTTOM | TA_RIGHT);
    }

    bool DrawSeries(IDoc& doc, const CGraphViewState& state, const PlotFrame& frame, const Cancelled&) override
    {
        // The sink receives the brush by pointer, so it lives here until PlotFirstSeries has
        // returned.
        CBrush hatch;
        hatch.CreateHatchBrush(HS_FDIAGONAL, m_style.colours[0]);
        return PlotFirstSeries(
            doc, state,
            [&](auto& sink, const IData& series, unsigned first, unsigned last) {
                graphs::PlotHistogram(sink, series, frame, first, last);
            },
            &hatch);
    }
};

class MdaPainter final : public GraphPainter {
public:
    using GraphPainter::GraphPainter;

protected:
    bool PadYRange(double& min, double& max, bool logarithmic) override
    {
        // A range the base method rejects is rejected here too, before any centring. The result is
        // checked again because widening a range of very large values can leave the finite
        // numbers.
        if (!GraphPainter::PadYRange(min, max, logarithmic))
            return false;
        NiceRangeAroundCentre(min, max);
        return std::isfinite(min) && std::isfinite(max);
    }

    // A text line stays free under the x labels for the time base.
    void CalculateAxes(const IData& first, CGraphViewState& state, PlotFrame& frame) override
    {
        // The frame must shrink before the base method computes the axes; done afterwards, the y
        // axis would still be scaled to the taller plot.
        frame.bottom -= m_textHeight;
        GraphPainter::CalculateAxes(first, state, frame);
    }

    void DrawXLabels(const IData& first, const PlotFrame& frame) override
    {
        const auto& labels = frame.xAxis.Labels();
        // Label i is paired with alignment i and position i: the outer two are aligned inwards so
        // that they stay within the plot's width, the middle one is centred. Fewer labels than
        // three are fine, further ones are not drawn.
        const UINT alignments[] = {TA_TOP | TA_LEFT, TA_TOP | TA_CENTER, TA_TOP | TA_RIGHT};
        const int positions[] = {frame.left, (frame.left + frame.right) / 2, frame.right};
        for (size_t i = 0; i < labels.size() && i < 3; ++i)
            TextOutAligned(positions[i], frame.bottom, labels[i], alignments[i]);
        // The last label ends at the plot's edge: the caption keeps a gap from it.
        TextOutAligned(frame.right + Mm(1), frame.bottom, AxisUnitText(frame.xAxis, first.GetUnitX()), TA_TOP | TA_LEFT);
        // A tenth of the x range matches the ten divisions of DrawGrid: a window of 0.01 s has
        // 0.001 s per division.
        const double perDivision = (frame.xAxis.GetMax() - frame.xAxis.GetMin()) * 0.1;
        CString timebase;
        timebase.Format(L"Window timebase: %ls/div", AnsiToCString(FormatWithSiPrefix(perDivision, 4, "s")).GetString());
        TextOutAligned((frame.left + frame.right) / 2, frame.bottom + Mm(6), timebase, TA_TOP | TA_CENTER);
    }

    void DrawTitle(const IData& first, const CGraphViewState& state, const PlotFrame& frame, bool incremental) override
    {
        const int baseline = frame.top - Mm(1);
        // An incremental pass keeps the earlier picture, so the old title and count must be wiped
        // or the new text would land on top of them. The strip spans the whole plot width because
        // it holds both texts, and ends just above the plot.
        if (incremental)
            m_dc.FillSolidRect(CRect(frame.left, baseline - m_textHeight, frame.right + 1, frame.top), m_style.colours[2]);
        // The y span is divided by the same ten divisions: 50 Hz from bottom to top is 5 Hz per
        // division.
        const std::string perDivision = FormatWithSiPrefix(frame.yAxis.GetSpan() * 0.1, 4, "Hz/div");
        TextOutAligned(frame.left, baseline, AnsiToCString(first.GetName() + ", " + perDivision), TA_BOTTOM | TA_LEFT);
        DrawSampleCount(first, state, frame);
    }

    // Ten divisions each way, dotted; solid centre lines with a tick at every fifth of a division.
    void DrawGrid(const PlotFrame& frame) override
    {
        if (!m_style.showGrid)
            return;
        const int width = frame.right - frame.left;
        const int height = frame.bottom - frame.top;
        {
            // The inner block ends the dotted pen's selection before the solid pen is selected.
            CPen dotted(PS_DOT, Mm(0.2), m_style.colours[3]);
            CGdiSelection selected(m_dc, dotted);
            for (int i = 1; i <= 9; ++i) {
                // Multiplying before dividing keeps rounding errors from adding up: in a width of
                // 333 the ninth line lies at 299, while nine steps of 33 would reach 297.
                VerticalLine(frame.left + width * i / 10, frame.top, frame.bottom);
                HorizontalLine(frame.top + height * i / 10, frame.left, frame.right);
            }
        }
        CPen solid(PS_SOLID, Mm(0.2), m_style.colours[3]);
        CGdiSelection selected(m_dc, solid);
        const int centreX = (frame.left + frame.right) / 2;
        const int centreY = (frame.top + frame.bottom) / 2;
        VerticalLine(centreX, frame.top, frame.bottom);
        HorizontalLine(centreY, frame.left, frame.right);
        for (int i = 1; i <= 49; ++i) {
            // Step 25 of 50 is the centre itself, where the tick would fall on the other centre
            // line.
            if (i == 25)
                continue;
            // Every fifth step meets a dotted division line (5/50 is 1/10) and gets the longer
            // tick.
            const int tick = i % 5 == 0 ? 7 : 3;
            HorizontalLine(frame.top + height * i / 50, centreX - tick, centreX + tick);
            VerticalLine(frame.left + width * i / 50, centreY - tick, centreY + tick);
        }
    }

private:
    // LineTo leaves out its end point, so the line covers the pixels from top to bottom - 1;
    // HorizontalLine likewise stops before right.
    void VerticalLine(int x, int top, int bottom)
    {
        m_dc.MoveTo(x, top);
        m_dc.LineTo(x, bottom);
    }
    void HorizontalLine(int y, int left, int right)
    {
        m_dc.MoveTo(left, y);
        m_dc.LineTo(right, y);
    }
};

}

void CGraphPanorama::Update()
{
    IDoc* document = GetDocument();
    // The strip follows the full extent of the series, so the range is renewed before the base
    // update. Without a document or samples the previous range stays.
    if (IData* series = document ? document->GetData() : nullptr; series && series->HasSamples())
        SetXRange(true, series->GetXMin(), series->GetXMax());
    CGraphWnd::Update();
}

std::unique_ptr<GraphPainter> CGraphPanorama::MakePainter(CDC& dc, const GraphStyle& style) const
{
    return std::make_unique<PanoramaPainter>(dc, style);
}

void CGraphWndBurst::SetBars(const graphs::BurstBars& bars)
{
    // MakePainter reads the bars under the same mutex, so it can't see a half-written set.
    // Painters made earlier keep their copy; new bars appear with the next painter.
    std::lock_guard lock(m_barsMutex);
    m_bars = bars;
}

std::unique_ptr<GraphPainter> CGraphWndBurst::MakePainter(CDC& dc, const GraphStyle& style) const
{
    std::lock_guard lock(m_barsMutex);
    return std::make_unique<BurstPainter>(dc, style, m_bars);
}

std::unique_ptr<GraphPainter> CGraphWndFFT::MakePainter(CDC& dc, const GraphStyle& style) const
{
    return std::make_unique<StemPainter>(dc, style);
}

std::unique_ptr<GraphPainter> CGraphWndFM::MakePainter(CDC& dc, const GraphStyle& style) const
{
    return std::make_unique<ListOrderPainter>(dc, style);
}

std::unique_ptr<GraphPainter> CGraphWndFsk::MakePainter(CDC& dc, const GraphStyle& style) const
{
    return std::make_unique<DotsPainter>(dc, style, false);
}

std::unique_ptr<GraphPainter> CGraphWndHist::MakePainter(CDC& dc, const GraphStyle& style) const
{
    return std::make_unique<HistogramPainter>(dc, style);
}

std::unique_ptr<GraphPainter> CGraphWndWaveform::MakePainter(CDC& dc, const GraphStyle& style) const
{
    return std::make_unique<DotsPainter>(dc, style, true);
}

CGraphWndMDA::CGraphWndMDA()
{
    // Three ticks per axis match the three label positions in MdaPainter::DrawXLabels.
    SetAxisTypes(AxisThreeTicks, AxisThreeTicks);
    m_timebase.Attach(MutableModel());
}

void CGraphWndMDA::Update()
{
    // The time base adjusts the model first, so that the base update works with the adjusted
    // window.
    m_timebase.KeepWidth(MutableModel());
    CGraphWnd::Update();
}

void CGraphWndMDA::SetXRange(bool autoX, double min, double max)
{
    // The base method is not called: x ranges pass through the time base, which applies them to
    // the model.
    m_timebase.SetXRange(MutableModel(), autoX, min, max);
}

void CGraphWndMDA::GetViewState(CGraphViewState& out) const
{
    CGraphWnd::GetViewState(out);
    // A copy of the frame, which keeps the reference to its ticks valid below. With a fixed y
    // range, or a picture that has no ticks, the values of the base method stand.
    const graphs::PlotFrame frame = ShownFrame();
    const auto& ticks = frame.yAxis.MajorTicks();
    if (out.autoY && !ticks.empty()) {
        out.yMin = ticks.front();
        out.yMax = ticks.back();
    }
}

std::unique_ptr<GraphPainter> CGraphWndMDA::MakePainter(CDC& dc, const GraphStyle& style) const
{
    return std::make_unique<MdaPainter>(dc, style);
}
