#pragma once
// The drawing of a graph on a device context: the whole picture (background, axes with their labels and
// captions, grid, title, sample count, the series, the frame) or, in an incremental pass, the title and the
// newly added samples on the existing picture; the cursor markers over it; the calculation progress bar and
// the centred messages. The same code draws on the render thread's off-screen bitmap, on paper and in the
// print preview; it reads the document, whose read lock the caller holds.
#include <functional>

#include "framework/win32/GdiDC.h"
#include "ui/graphs/GraphStyle.h"
#include "ui/graphs/ModePlots.h"
#include "ui/graphs/GraphViewState.h"
#include "ui/graphs/PlotFrame.h"

class IData;
class IDoc;

namespace graphs {

// Lines and dots of one series in one colour on a device context, and hatched bars; the dots are solid
// squares of side 2 x half.
class GdiPlotSink final : public IBarSink {
public:
    GdiPlotSink(CDC& dc, COLORREF colour, int half, CBrush* barBrush = nullptr)
        : m_dc(dc), m_brush(colour), m_half(half), m_barBrush(barBrush) {}
    void MoveTo(int x, int y) override { m_dc.MoveTo(x, y); }
    void LineTo(int x, int y) override { m_dc.LineTo(x, y); }
    void Dot(int x, int y) override;
    void FillBar(int left, int top, int right, int bottom) override;

private:
    CDC& m_dc;
    CBrush m_brush;
    int m_half;
    CBrush* m_barBrush;
};

// The base drawing; the graphs of some document types replace single steps of it.
class GraphPainter {
public:
    GraphPainter(CDC& dc, const GraphStyle& style);
    virtual ~GraphPainter() = default;

    int Mm(double mm) const { return MmToPixels(mm, m_pixelsPerMm); }

    // Draws the picture of state into area. A full pass lays out frame (its axes keep the types they have);
    // an incremental one (state.incrementalFrom > 0) draws with frame as the last full pass left it. false
    // when cancelled part-way.
    virtual bool Render(IDoc& doc, const CGraphViewState& state, const CRect& area, PlotFrame& frame,
                        const std::function<bool()>& cancelled = nullptr);
    // The two cursor markers on the samples of the series (indices past its end are not drawn).
    void DrawCursors(const IData& series, const PlotFrame& frame, unsigned left, unsigned right);
    // The bar under the "Calculating..." message, filled over progress (0 to 1) of its length.
    void DrawProgress(const CRect& client, double progress);
    // text centred on the client area over the background colour, drawn off-screen and copied (no flicker).
    void PaintMessage(const CRect& client, const wchar_t* text, HFONT font);

protected:
    virtual void CalculateAxes(const IData& first, CGraphViewState& state, PlotFrame& frame);
    // The padding of an autoscaled y range; false when the result is not finite.
    virtual bool PadYRange(double& min, double& max, bool logarithmic);
    virtual void DrawYLabels(const IData& first, PlotFrame& frame);
    virtual void DrawXLabels(const IData& first, const PlotFrame& frame);
    virtual void DrawGrid(const PlotFrame& frame);
    virtual void DrawTitle(const IData& first, const CGraphViewState& state, const PlotFrame& frame, bool incremental);
    virtual void DrawSampleCount(const IData& first, const CGraphViewState& state, const PlotFrame& frame);
    virtual bool DrawSeries(IDoc& doc, const CGraphViewState& state, const PlotFrame& frame,
                            const std::function<bool()>& cancelled);
    // The document's series with the given style, from the last to the first (the first on top) or the other
    // way round.
    bool DrawSeriesList(IDoc& doc, const CGraphViewState& state, const PlotFrame& frame,
                        const std::function<bool()>& cancelled, const GraphStyle& style, bool firstOnTop);
    virtual void DrawCursor(COLORREF colour, int x, int y, const PlotFrame& frame);
    void DrawFixedAxisLine(int x1, int y1, int x2, int y2);
    void TextOutAligned(int x, int y, const CString& text, UINT alignment);
    int DotHalf() const;
    // The grid (when asked for) and the series, clipped to the plot and its right and bottom edges.
    bool DrawClipped(IDoc& doc, const CGraphViewState& state, const PlotFrame& frame,
                     const std::function<bool()>& cancelled, bool grid);
    // Starts a picture: transparent text in the text colour, the hollow brush; undone by EndPicture.
    void BeginPicture();
    void EndPicture();

    CDC& m_dc;
    const GraphStyle& m_style;
    double m_pixelsPerMm;
    int m_textHeight = 0;

private:
    int m_previousBkMode = 0;
    COLORREF m_previousTextColour = 0;
    HGDIOBJ m_previousBrush = nullptr;
};

// Padding of a y range: 5 % of the span on each side (halving the minimum on a logarithmic
// axis); false when the result is not finite.
bool PadRange(double& min, double& max, bool logarithmic);

}
