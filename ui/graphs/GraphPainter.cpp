/*
 * Turns a document's series and a view state into GDI calls on the device context it is given.
 * Render works on a copy of the state, lays out the plot frame while it draws the axes, then adds
 * title, grid and series and finally the frame's outline; an incremental pass takes over the frame
 * it is handed and adds the title and the new samples. BeginPicture measures the text height and
 * sets the drawing modes that the steps up to EndPicture rely on. Cursor markers, progress bar and
 * messages are separate calls that need no such bracket.
 */
#include "ui/graphs/GraphPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/data/IData.h"
#include "engine/documents/IDoc.h"
#include "engine/settings/SiPrefix.h"
#include "engine/settings/TextConversion.h"
#include "ui/graphs/SeriesPlot.h"

namespace graphs {

// Changes both bounds in place, even when it returns false, so the caller has to replace them
// then. On a linear axis 2 to 12 becomes 1.5 to 12.5. On a logarithmic one the minimum is halved,
// because subtracting a share of a wide span would take it below zero: 1 to 1000 becomes 0.5 to
// 1049.95. A flat linear range gets no padding, its span being 0.
bool PadRange(double& min, double& max, bool logarithmic)
{
    const double pad = (max - min) * 0.05;
    min = logarithmic ? min * 0.5 : min - pad;
    max += pad;
    return std::isfinite(min) && std::isfinite(max);
}

void GdiPlotSink::Dot(int x, int y)
{
    // FillRect leaves out the right and bottom edges, so a half of 1 gives a square of 2 x 2
    // pixels, not 3 x 3.
    const RECT square{x - m_half, y - m_half, x + m_half, y + m_half};
    m_dc.FillRect(square, &m_brush);
}

void GdiPlotSink::FillBar(int left, int top, int right, int bottom)
{
    if (m_barBrush)
        m_dc.FillRect(CRect(left, top, right, bottom), m_barBrush);
}

namespace {

bool AnySeriesHasSamples(IDoc& doc)
{
    const DataList& list = doc.GetDataList();
    return std::any_of(list.begin(), list.end(), [](IData* s) { return s && s->HasSamples(); });
}

// The visible count is added when part of the series lies outside the window: 100 samples with 20
// in view read "100(20) samples", with all in view "100 samples".
CString SampleCountText(unsigned count, unsigned visible)
{
    CString text;
    if (count <= visible)
        text.Format(L"%u samples", count);
    else
        text.Format(L"%u(%u) samples", count, visible);
    return text;
}

}

GraphPainter::GraphPainter(CDC& dc, const GraphStyle& style)
    : m_dc(dc), m_style(style), m_pixelsPerMm(PixelsPerMm(dc.GetDeviceCaps(LOGPIXELSX)))
{
}

void GraphPainter::TextOutAligned(int x, int y, const CString& text, UINT alignment)
{
    const UINT previous = m_dc.SetTextAlign(alignment);
    m_dc.TextOut(x, y, text);
    m_dc.SetTextAlign(previous);
}

// Returns true without touching the area or the frame when there is nothing to draw; false is kept
// for a cancelled pass.
bool GraphPainter::Render(IDoc& doc, const CGraphViewState& snapshot, const CRect& area, PlotFrame& frame,
                          const std::function<bool()>& cancelled)
{
    IData* first = doc.GetData();
    if (!first || !AnySeriesHasSamples(doc))
        return true;
    // CalculateAxes pads the y range in this copy. Padding the caller's state instead would widen
    // the range again at every render.
    CGraphViewState state = snapshot;
    const bool incremental = state.incrementalFrom != 0;
    BeginPicture();

    if (!incremental) {
        m_dc.FillSolidRect(area, m_style.colours[2]);
        // Provisional margins: CalculateAxes moves the left edge past the y labels and may pull
        // the right edge in for the x caption.
        frame.left = area.left + Mm(1);
        frame.top = area.top + Mm(6);
        frame.right = area.right - Mm(6);
        frame.bottom = area.bottom - Mm(6);
        CalculateAxes(*first, state, frame);
    }
    bool finished = true;
    if (!frame.IsEmpty()) {
        DrawTitle(*first, state, frame, incremental);
        finished = DrawClipped(doc, state, frame, cancelled, !incremental);
        if (!incremental) {
            // The outline comes after the series so that lines running along the edge do not cover
            // it. The hollow brush selected by BeginPicture keeps Rectangle from filling the plot.
            CPen pen(PS_SOLID, Mm(0.2), m_style.colours[4]);
            CGdiSelection selected(m_dc, pen);
            m_dc.Rectangle(frame.left, frame.top, frame.right + 1, frame.bottom + 1);
        }
    }
    // Reached after a cancelled pass too, so the device context gets its text and brush settings
    // back either way.
    EndPicture();
    return finished;
}

bool GraphPainter::DrawClipped(IDoc& doc, const CGraphViewState& state, const PlotFrame& frame,
                               const std::function<bool()>& cancelled, bool grid)
{
    const int saved = m_dc.SaveDC();
    // A clip rectangle excludes its right and bottom edges; the added pixel lets samples at the
    // very end of the range show. RestoreDC removes the clipping again, which the frame's outline
    // and later drawing depend on.
    m_dc.IntersectClipRect(CRect(frame.left, frame.top, frame.right + 1, frame.bottom + 1));
    if (grid)
        DrawGrid(frame);
    const bool finished = DrawSeries(doc, state, frame, cancelled);
    m_dc.RestoreDC(saved);
    return finished;
}

void GraphPainter::BeginPicture()
{
    m_textHeight = m_dc.GetTextExtent(L"T", 1).cy;
    m_previousBkMode = m_dc.SetBkMode(TRANSPARENT);
    m_previousBrush = m_dc.SelectObject(::GetStockObject(HOLLOW_BRUSH));
    m_previousTextColour = m_dc.SetTextColor(m_style.colours[8]);
}

void GraphPainter::EndPicture()
{
    m_dc.SetTextColor(m_previousTextColour);
    m_dc.SelectObject(m_previousBrush);
    m_dc.SetBkMode(m_previousBkMode);
}

bool GraphPainter::PadYRange(double& min, double& max, bool logarithmic) { return PadRange(min, max, logarithmic); }

// A quarter of a millimetre, rounded, but at least one pixel: 4 pixels per mm give 1, 24 pixels
// per mm give 6.
int GraphPainter::DotHalf() const { return std::max(1, static_cast<int>(std::floor(m_pixelsPerMm * 0.25 + 0.5))); }

// The y axis comes first because its labels move the left edge of the plot, and the x axis needs
// the final width. The x axis may then be calculated twice, since its caption is known only after
// the first calculation and can take width from the plot.
void GraphPainter::CalculateAxes(const IData& first, CGraphViewState& state, PlotFrame& frame)
{
    const bool logY = frame.yAxis.GetType() == AxisLog10;
    // A window that holds no sample, or a range that padding makes infinite, still gets axes and a frame.
    if (!state.HasYRange() || (state.autoY && !PadYRange(state.yMin, state.yMax, logY))) {
        state.yMin = 0;
        state.yMax = 1;
    }
    const std::string unitY = first.GetUnitY();
    const bool engineering = !unitY.empty() && UnitTakesSiPrefix(unitY);
    frame.yAxis.Calculate(state.yMin, state.yMax, frame.bottom - frame.top, engineering);
    DrawYLabels(first, frame);
    frame.xAxis.Calculate(state.xMin, state.xMax, frame.right - frame.left, true);
    // The x caption stands right of the plot: a caption wider than the margin narrows the plot.
    const int captionWidth = m_dc.GetTextExtent(AxisUnitText(frame.xAxis, first.GetUnitX())).cx;
    // The margin right of the plot is Mm(6) wide. At 4 pixels per mm a caption of 30 pixels wants
    // 30 + 4 - 23 = 11 pixels more, so the right edge moves 11 to the left.
    const int wanted = captionWidth + Mm(1) - (Mm(6) - 1);
    if (wanted > 0) {
        frame.right -= wanted;
        frame.xAxis.Calculate(state.xMin, state.xMax, frame.right - frame.left, true);
    }
    DrawXLabels(first, frame);
    // A range that does not follow the data is marked by a line one pixel outside the frame, where
    // the outline drawn later does not cover it.
    if (!state.autoX)
        DrawFixedAxisLine(frame.left, frame.bottom + 1, frame.right, frame.bottom + 1);
    if (!state.autoY)
        DrawFixedAxisLine(frame.left - 1, frame.top, frame.left - 1, frame.bottom);
}

// Labels centred on their ticks, from the lowest value up; one that would overlap the label below it is
// skipped. The plot's left edge then moves right of the widest label.
void GraphPainter::DrawYLabels(const IData& first, PlotFrame& frame)
{
    const auto& ticks = frame.yAxis.MajorTicks();
    const auto& labels = frame.yAxis.Labels();
    int widest = 0;
    // Starting one text height below the plot lets the label at the bottom edge through: with a
    // bottom of 400 and a height of 16 it spans 392 to 408, above the limit of 416. The next label
    // must then end above 392.
    int previousTop = frame.bottom + m_textHeight;
    for (size_t i = 0; i < ticks.size() && i < labels.size(); ++i) {
        const CSize size = m_dc.GetTextExtent(labels[i]);
        const int y = frame.top + frame.yAxis.ValueToPixelReversed(ticks[i]) - size.cy / 2;
        // Skipped labels count towards the width as well, so the left edge does not depend on
        // which labels found room.
        widest = std::max(widest, static_cast<int>(size.cx));
        if (y + size.cy < previousTop) {
            TextOutAligned(frame.left, y, labels[i], TA_TOP | TA_LEFT);
            previousTop = y;
        }
    }
    const CString caption = AxisUnitText(frame.yAxis, first.GetUnitY());
    TextOutAligned(frame.left, frame.top - Mm(1), caption, TA_BOTTOM | TA_LEFT);
    widest = std::max(widest, static_cast<int>(m_dc.GetTextExtent(caption).cx));
    frame.left += widest + Mm(1);
}

// Labels centred under their ticks; one that would come closer than a blank to the label before it, or reach
// the right edge, is skipped, so that neighbouring labels never read as one. The caption stands right of the
// plot.
void GraphPainter::DrawXLabels(const IData& first, const PlotFrame& frame)
{
    const auto& ticks = frame.xAxis.MajorTicks();
    const auto& labels = frame.xAxis.Labels();
    const int gap = m_dc.GetTextExtent(CString(L" ")).cx;
    // Cancels the gap for the first label, which needs no neighbour distance and just has to start
    // right of pixel 0. Later, with a gap of 4 and a label ending at 100, the next one must start
    // at 105 or beyond.
    int previousRight = -gap;
    for (size_t i = 0; i < ticks.size() && i < labels.size(); ++i) {
        const int width = m_dc.GetTextExtent(labels[i]).cx;
        const int x = frame.X(ticks[i]) - width / 2;
        if (x > previousRight + gap && x + width < frame.right) {
            TextOutAligned(x, frame.bottom, labels[i], TA_TOP | TA_LEFT);
            previousRight = x + width;
        }
    }
    TextOutAligned(frame.right, frame.bottom, AxisUnitText(frame.xAxis, first.GetUnitX()), TA_TOP | TA_LEFT);
}

void GraphPainter::DrawGrid(const PlotFrame& frame)
{
    if (!m_style.showGrid)
        return;
    CPen pen(PS_DOT, Mm(0.2), m_style.colours[3]);
    CGdiSelection selected(m_dc, pen);
    for (double v : frame.xAxis.MinorTicks()) {
        const int x = frame.X(v);
        m_dc.MoveTo(x, frame.bottom);
        m_dc.LineTo(x, frame.top);
    }
    for (double v : frame.yAxis.MinorTicks()) {
        const int y = frame.Y(v);
        m_dc.MoveTo(frame.left, y);
        m_dc.LineTo(frame.right, y);
    }
}

void GraphPainter::DrawFixedAxisLine(int x1, int y1, int x2, int y2)
{
    CPen pen(PS_SOLID, Mm(0.2), m_style.colours[5]);
    CGdiSelection selected(m_dc, pen);
    m_dc.MoveTo(x1, y1);
    m_dc.LineTo(x2, y2);
}

void GraphPainter::DrawTitle(const IData& first, const CGraphViewState& state, const PlotFrame& frame,
                             bool incremental)
{
    const int baseline = frame.top - Mm(1);
    // The sample count changes with each added block, and transparent text over the old count
    // would be unreadable. The strip starts at the plot's left edge and ends above the frame's top
    // line, so the y caption and the outline stay.
    if (incremental)
        m_dc.FillSolidRect(CRect(frame.left, baseline - m_textHeight, frame.right + 1, frame.top), m_style.colours[2]);
    TextOutAligned(frame.left, baseline, AnsiToCString(first.GetName()), TA_BOTTOM | TA_LEFT);
    DrawSampleCount(first, state, frame);
}

void GraphPainter::DrawSampleCount(const IData& first, const CGraphViewState& state, const PlotFrame& frame)
{
    // The model reports an empty window as first greater than last; without the test the unsigned
    // subtraction would wrap to a huge count. First 10 and last 19 give 10.
    const unsigned visible = state.last >= state.first ? state.last - state.first + 1 : 0;
    TextOutAligned(frame.right, frame.top - Mm(1), SampleCountText(first.GetCount(), visible), TA_BOTTOM | TA_RIGHT);
}

bool GraphPainter::DrawSeries(IDoc& doc, const CGraphViewState& state, const PlotFrame& frame,
                              const std::function<bool()>& cancelled)
{
    return DrawSeriesList(doc, state, frame, cancelled, m_style, true);
}

bool GraphPainter::DrawSeriesList(IDoc& doc, const CGraphViewState& state, const PlotFrame& frame,
                                  const std::function<bool()>& cancelled, const GraphStyle& style, bool firstOnTop)
{
    const DataList& list = doc.GetDataList();
    const int half = DotHalf();
    PlotOptions options{.xMin = state.xMin,
                        .xMax = state.xMax,
                        .incrementalFrom = state.incrementalFrom,
                        .lines = style.Lines(),
                        .dots = style.Dots(),
                        .cancelled = cancelled};
    for (size_t n = 0; n < list.size(); ++n) {
        // Later drawing covers earlier: with three series and firstOnTop the order is 2, 1, 0,
        // which leaves series 0 uppermost.
        const size_t i = firstOnTop ? list.size() - 1 - n : n;
        IData* series = list[i];
        if (!series || !series->HasSamples())
            continue;
        const COLORREF colour = m_style.colours[i == 0 ? 0 : 1];
        CPen pen(PS_SOLID, Mm(0.2), colour);
        CGdiSelection selected(m_dc, pen);
        GdiPlotSink sink(m_dc, colour, half);
        // A cancelled plot ends the whole list, leaving the picture incomplete; the false travels
        // up through Render to tell the caller so.
        if (!PlotSeries(sink, *series, series->GetCount(), frame, options))
            return false;
    }
    return true;
}

// Draws without clipping, so a marker on a sample near the edge may reach over the frame. The
// right marker is drawn second and covers the left one when both stand on the same sample.
void GraphPainter::DrawCursors(const IData& series, const PlotFrame& frame, unsigned left, unsigned right)
{
    const unsigned count = series.GetCount();
    if (count <= 1 || frame.IsEmpty())
        return;
    if (left < count)
        DrawCursor(m_style.colours[6], frame.X(series.GetX(left)), frame.Y(series.GetY(left)), frame);
    if (right < count)
        DrawCursor(m_style.colours[7], frame.X(series.GetX(right)), frame.Y(series.GetY(right)), frame);
}

void GraphPainter::DrawCursor(COLORREF colour, int x, int y, const PlotFrame&)
{
    // The mouse hit test in GraphModel is given the same 3 mm as the marker size, so the two have
    // to change together.
    const int size = Mm(3);
    const int half = size / 2;
    switch (m_style.markerStyle) {
    case MarkerCircle: {
        CBrush brush(colour);
        CGdiSelection selected(m_dc, brush);
        m_dc.Ellipse(CRect(x - half, y - half, x + half, y + half));
        break;
    }
    case MarkerSquare: {
        CBrush brush(colour);
        // The square has half the marker size as its side: a size of 12 fills from x - 3 to x + 3.
        m_dc.FillRect(CRect(x - size / 4, y - size / 4, x - size / 4 + half, y - size / 4 + half), &brush);
        break;
    }
    default: {
        CPen pen(PS_SOLID, Mm(1.5), colour);
        CGdiSelection selected(m_dc, pen);
        m_dc.MoveTo(x - half, y - half);
        m_dc.LineTo(x + half, y + half);
        m_dc.MoveTo(x - half, y + half);
        m_dc.LineTo(x + half, y - half);
        break;
    }
    }
}

void GraphPainter::DrawProgress(const CRect& client, double progress)
{
    const int width = client.Width();
    const int barWidth = 3 * width / 4;
    const int left = client.left + (width - barWidth) / 2;
    const int top = client.top + 2 * client.Height() / 3;
    constexpr int kBarHeight = 15;
    // The clamp keeps the fill inside the outline for a progress outside 0 to 1. In a client 400
    // wide the bar is 300 wide, starts at 50, and is filled for 150 pixels at 0.5.
    const int filled = static_cast<int>(std::clamp(progress, 0.0, 1.0) * barWidth);
    for (int row = 0; row < kBarHeight; ++row) {
        // From pure green of 223 at the top to 170 at the bottom.
        const unsigned green = static_cast<unsigned>(223 - (223 - 170) * row / (kBarHeight - 1));
        m_dc.FillSolidRect(left, top + row, filled, 1, GraphStyle::Rgb(0, green, 0));
    }
    CGdiSelection hollow(m_dc, ::GetStockObject(HOLLOW_BRUSH));
    m_dc.Rectangle(left, top, left + barWidth, top + kBarHeight);
}

void GraphPainter::PaintMessage(const CRect& client, const wchar_t* text, HFONT font)
{
    CDC memory;
    CBitmap bitmap;
    // The bitmap is made compatible with the target and not with the memory context, which holds a
    // monochrome bitmap until another is selected and would lose the colours.
    if (client.IsRectEmpty() || !memory.CreateCompatibleDC(&m_dc) ||
        !bitmap.CreateCompatibleBitmap(&m_dc, client.Width(), client.Height()))
        return;
    // Declared after the context and the bitmap, the selections are destroyed before them, while
    // both still exist.
    CGdiSelection selectedBitmap(memory, bitmap);
    CGdiSelection selectedFont(memory, font);
    memory.FillSolidRect(0, 0, client.Width(), client.Height(), m_style.colours[2]);
    memory.SetBkMode(TRANSPARENT);
    memory.SetTextColor(m_style.colours[8]);
    memory.SetTextAlign(TA_TOP | TA_CENTER);
    memory.TextOut(client.Width() / 2, client.Height() / 2, CString(text));
    m_dc.BitBlt(client.left, client.top, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
}

}
