#include "ui/graphs/ModeGraphWnds.h"

#include <algorithm>

#include "engine/data/IData.h"
#include "engine/documents/IDoc.h"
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
        IData* series = doc.GetData();
        const unsigned count = series ? series->GetCount() : 0;
        if (count <= 1)
            return true;
        const unsigned last = std::min(state.last, count - 1);
        CPen pen(PS_SOLID, 1, m_style.colours[0]);
        CGdiSelection selected(m_dc, pen);
        graphs::GdiPlotSink sink(m_dc, m_style.colours[0], DotHalf(), barBrush);
        plot(sink, *series, std::min(state.first, last), last);
        return true;
    }
};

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
            m_dc.Rectangle(frame.left, frame.top, frame.right + 1, frame.bottom + 1);
        }
        EndPicture();
        return finished;
    }

protected:
    void CalculateAxes(const IData& first, CGraphViewState& state, PlotFrame& frame) override
    {
        const unsigned last = std::min(state.last, first.GetCount() - 1);
        frame.xAxis.Calculate(first.GetX(std::min(state.first, last)), first.GetX(last), frame.right - frame.left, true);
        const double low = first.GetYMin();
        const double high = first.GetYMax();
        const double pad = (high - low) * 0.05;
        frame.yAxis.Calculate(low - pad, high + pad, frame.bottom - frame.top, true);
    }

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
    BurstPainter(CDC& dc, const GraphStyle& style, const graphs::BurstBars& bars)
        : FirstSeriesPainter(dc, style), m_bars(bars) {}

protected:
    bool DrawSeries(IDoc& doc, const CGraphViewState& state, const PlotFrame& frame, const Cancelled&) override
    {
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
    DotsPainter(CDC& dc, const GraphStyle& style, bool onlyWhileIncomplete)
        : GraphPainter(dc, style), m_onlyWhileIncomplete(onlyWhileIncomplete) {}

protected:
    bool DrawSeries(IDoc& doc, const CGraphViewState& state, const PlotFrame& frame, const Cancelled& cancelled) override
    {
        if (m_onlyWhileIncomplete && doc.HasData())
            return GraphPainter::DrawSeries(doc, state, frame, cancelled);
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
    bool PadYRange(double&, double&, bool) override { return true; }

    void DrawSampleCount(const IData& first, const CGraphViewState& state, const PlotFrame& frame) override
    {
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

}

void CGraphPanorama::Update()
{
    IDoc* document = GetDocument();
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
