// The graph window under Wine: known series drawn into a memory bitmap and checked pixel by pixel, the
// window driven by real mouse and scroll messages on a host window of the test's own, printing at a
// printer's resolution, and pictures saved as bitmap files. Screenshots of each kind of graph land in the
// build tree.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>
#include <vector>

#include "engine/os/Files.h"
#include "framework/win32/tests/Screenshot.h"
#include "framework/win32/tests/WindowTestSupport.h"
#include "ui/graphs/tests/PumpUntil.h"
#include "ui/graphs/GraphBitmap.h"
#include "ui/graphs/GraphPainter.h"
#include "ui/graphs/GraphWnd.h"
#include "ui/graphs/ModeGraphWnds.h"
#include "ui/graphs/tests/SyntheticDoc.h"

using namespace testing_support;
using graphs::testing::PumpUntil;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
bool IsBlack(COLORREF c) { return c == RGB(0, 0, 0); }
bool IsWhite(COLORREF c) { return c == kWhite; }

// Draws the document into a fresh surface with the given state and gives the frame it was laid out in.
graphs::PlotFrame RenderInto(DibSurface& surface, SyntheticDoc& doc, const CGraphViewState& state,
                             const GraphStyle& style = GraphStyle(), int yType = AxisLinear)
{
    // The y axis type goes in before Render, which lays out the rest of the frame. The caller gets
    // this frame back and uses it to turn values into the pixels they were drawn at.
    graphs::PlotFrame frame;
    frame.yAxis.SetType(yType);
    CFont font;
    LOGFONTW description{};
    description.lfHeight = 16;
    lstrcpynW(description.lfFaceName, L"Tahoma", LF_FACESIZE);
    font.CreateFontIndirect(description);
    CGdiSelection selected(surface.dc, font);
    graphs::GraphPainter painter(surface.dc, style);
    // The read lock is held for the whole Render call, so the samples are read under it from
    // layout to last stroke.
    doc.LockRead();
    painter.Render(doc, state, CRect(0, 0, surface.Width(), surface.Height()), frame);
    doc.UnlockRead();
    return frame;
}

// count must be at least 1: last is the index of the final sample, and a count of 0 would wrap to
// the largest unsigned number. Only autoY is cleared here, so a test that wants a fixed x range
// too clears autoX itself.
CGraphViewState FixedState(double xMin, double xMax, double yMin, double yMax, unsigned count)
{
    CGraphViewState state;
    state.xMin = xMin;
    state.xMax = xMax;
    state.yMin = yMin;
    state.yMax = yMax;
    state.first = 0;
    state.last = count - 1;
    state.autoY = false;
    return state;
}

// The rows of the plot's column x that carry the series' black ink (grid and frame are other colours or
// outside).
std::vector<int> InkRows(const DibSurface& surface, const graphs::PlotFrame& frame, int x)
{
    // Rows are gathered from top to bottom, so front() is the highest ink in the column and back()
    // the lowest. The scan leaves out the top and bottom frame lines, which are black as well.
    std::vector<int> rows;
    for (int y = frame.top + 1; y < frame.bottom; ++y)
        if (IsBlack(surface.Pixel(x, y)))
            rows.push_back(y);
    return rows;
}

// One curve to draw: the name serves as series name and as suffix of the test's name, and y gives
// the value of sample i, with samples 1.0 apart in x.
struct Curve {
    const char* name;
    unsigned count;
    std::function<double(unsigned)> y;
};

class KnownSeries : public ::testing::TestWithParam<Curve> {};

// Compares the ink in every seventh column with the smallest and largest sample that fall into
// that column. This works for a smooth curve as for noise, where one column stands for more than
// 1,500 samples.
TEST_P(KnownSeries, InkWhereTheCurveIsAndNowhereElse)
{
    const Curve& curve = GetParam();
    SyntheticDoc doc;
    const CData_DoubleTS& series = doc.AddSeries(curve.name, curve.count, 1.0, curve.y);
    DibSurface surface(640, 400);
    const graphs::PlotFrame frame = RenderInto(surface, doc, FixedState(0, curve.count - 1, -1.5, 1.5, curve.count));
    EXPECT_TRUE(IsWhite(surface.Pixel(0, 0)));
    EXPECT_TRUE(IsWhite(surface.Pixel(surface.Width() - 1, surface.Height() - 1)));
    EXPECT_TRUE(IsBlack(surface.Pixel((frame.left + frame.right) / 2, frame.top)));  // the frame
    EXPECT_TRUE(IsBlack(surface.Pixel(frame.left, (frame.top + frame.bottom) / 2)));
    // The walk starts and ends inside the frame's vertical lines, whose black would otherwise
    // count as ink of the curve.
    for (int x = frame.left + 2; x < frame.right - 1; x += 7) {
        const double xValue = frame.xAxis.PixelToValue(x - frame.left);
        // A column covers half a pixel's worth of x on either side of its centre, so the expected
        // range comes from all samples in that stretch and not from a single one.
        const double half = frame.xAxis.GetScale() * 0.5;
        double low = 0, high = 0;
        series.GetYRange(series.FindX(xValue - half), series.FindX(xValue + half), &low, &high);
        const std::vector<int> rows = InkRows(surface, frame, x);
        // This has to stop the test when the column is empty, because front() and back() below
        // need at least one row.
        ASSERT_FALSE(rows.empty()) << "column " << x;
        // Pixel rows grow downwards, so the highest value bounds the first row and the lowest
        // value the last. Three pixels are allowed for rounding and the width of the stroke.
        EXPECT_GE(rows.front(), frame.Y(high) - 3) << "column " << x;
        EXPECT_LE(rows.back(), frame.Y(low) + 3) << "column " << x;
    }
}

// Scatters the index in a repeatable way: the unsigned product wraps round, and the shift drops
// its low 8 bits. Hash(1) is 10368889, which the noise curve turns into 1708 / 1000 - 1 = 0.708.
unsigned Hash(unsigned i) { return (i * 2654435761u) >> 8; }

INSTANTIATE_TEST_SUITE_P(
    Curves, KnownSeries,
    ::testing::Values(Curve{"ramp", 2000, [](unsigned i) { return -1 + i / 1000.0; }},
                      Curve{"sine", 5000, [](unsigned i) { return std::sin(i * 0.004); }},
                      Curve{"step", 1000, [](unsigned i) { return i < 500 ? -1.0 : 1.0; }},
                      Curve{"noise", 1000000, [](unsigned i) { return (Hash(i) % 2001) / 1000.0 - 1; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GraphPicture, FixedRangesAreMarkedAndDotsAreSquares)
{
    SyntheticDoc doc;
    doc.AddSeries("dots", 10, 1.0, [](unsigned i) { return 0.5; });
    DibSurface surface(400, 300);
    // Samples lie at x = 0 to 9, so the range leaves half a step free at both ends and no dot
    // touches the frame.
    CGraphViewState state = FixedState(-0.5, 9.5, 0, 1, 10);
    // With autoY already cleared by FixedState, both axes are now fixed, and each should show red
    // just outside the frame: below it for x, left of it for y.
    state.autoX = false;
    GraphStyle style;
    style.lineStyle = GraphDots;
    style.showGrid = false;
    const graphs::PlotFrame frame = RenderInto(surface, doc, state, style);
    const COLORREF red = RGB(255, 0, 0);
    EXPECT_EQ(surface.Pixel((frame.left + frame.right) / 2, frame.bottom + 1), red);
    EXPECT_EQ(surface.Pixel(frame.left - 1, (frame.top + frame.bottom) / 2), red);
    // At 96 pixels per inch a dot is a 2 x 2 square on the sample, nothing joins two dots.
    const int x = frame.X(4);
    const int y = frame.Y(0.5);
    // The first count shows that the 2 x 2 square is full, the second that the 6 x 6 area around
    // it holds no further black, so the dot is neither larger nor joined to anything.
    EXPECT_EQ(surface.Count(CRect(x - 1, y - 1, x + 1, y + 1), IsBlack), 4);
    EXPECT_EQ(surface.Count(CRect(x - 3, y - 3, x + 3, y + 3), IsBlack), 4);
    // Checks a strip three pixels wide over the plot's full height, halfway between samples 4 and
    // 5. A line joining the two dots would have to cross it.
    EXPECT_EQ(surface.Count(CRect(frame.X(4.5) - 1, frame.top + 1, frame.X(4.5) + 2, frame.bottom), IsBlack), 0);
}

TEST(GraphPicture, ProgressBarAndMessages)
{
    SyntheticDoc doc;
    doc.SetProgress(0.25);
    DibSurface surface(400, 300);
    graphs::GraphPainter painter(surface.dc, GraphStyle());
    const CRect client(0, 0, 400, 300);
    painter.PaintMessage(client, L"Calculating...", static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
    painter.DrawProgress(client, doc.GetProgress());
    const int top = 200;
    // The green darkens by row with integer division: row 1 gives 223 - 3 = 220, and row 13 gives
    // 223 - 689 / 14 = 223 - 49 = 174.
    EXPECT_EQ(surface.Pixel(60, top + 1), RGB(0, 223 - 53 / 14, 0));
    EXPECT_EQ(surface.Pixel(60, top + 13), RGB(0, 223 - 53 * 13 / 14, 0));  // row 14 is the outline
    // The bar starts at x = 50, so progress 0.25 fills it up to x = 125. The probes at 127 and 123
    // sit just on either side of that edge.
    EXPECT_TRUE(IsWhite(surface.Pixel(50 + 75 + 2, top + 7)));   // a quarter of the 300-pixel bar
    EXPECT_FALSE(IsWhite(surface.Pixel(50 + 75 - 2, top + 7)));
    EXPECT_TRUE(IsWhite(surface.Pixel(5, 5)));
    // The text sits near the centre only.
    EXPECT_EQ(surface.Count(CRect(0, 0, 400, 140), [](COLORREF c) { return !IsWhite(c); }), 0);
}

TEST(GraphPicture, PrintingLaysTheGraphOutAtThePrintersResolution)
{
    SyntheticDoc doc;
    doc.AddSeries("printed", 100, 1.0, [](unsigned i) { return std::sin(i * 0.1); });
    DibSurface surface(1200, 800);
    // The metrics make this bitmap pass for a page of 1200 x 800 pixels at 600 pixels per inch, so
    // lengths given in millimetres grow to match.
    surface.dc.SetPageMetrics({1200, 800, 600, 600});
    graphs::PlotFrame frame = RenderInto(surface, doc, FixedState(0, 99, -1, 1, 100));
    // 600 pixels per inch are 23.62 per millimetre, so 6 mm come to 141.7 and round to 142.
    const int margin = graphs::MmToPixels(6, graphs::PixelsPerMm(600));
    EXPECT_EQ(margin, 142);
    EXPECT_EQ(frame.right, 1200 - margin);
    EXPECT_EQ(frame.top, margin);
    // The frame is 0.2 mm (5 pixels) wide on paper.
    EXPECT_EQ(surface.Count(CRect(frame.right - 2, 400, frame.right + 4, 401), IsBlack), 5);
}

// ---- the window ----------------------------------------------------------------------------------------

// A top-level host that records the notifications its graph sends.
class HostWindow : public CWnd {
public:
    // Codes in order of arrival, so back() is the latest thing the graph reported.
    std::vector<UINT> notifications;
    int rightClicks = 0;
    bool OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override
    {
        // Only the code is kept, since the header that lParam points to belongs to the sender.
        // Returning true with a result of 0 reports the notification as handled.
        notifications.push_back(reinterpret_cast<NMHDR*>(lParam)->code);
        *result = 0;
        return true;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Counts the right clicks that the graph hands on to its parent, then lets the base class
        // process the message as usual.
        if (message == WM_RBUTTONDOWN)
            ++rightClicks;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Puts a graph as a child into a visible host window and feeds it a synthetic document. A test
// calls Open, or fills doc and calls OpenDocument, and then sends messages to the graph. The
// helpers compare the count of finished render passes before and after an action, so that a check
// doesn't look at an older picture.
class GraphWindow : public ::testing::Test {
protected:
    GraphWindow() : graph(*owned) {}
    explicit GraphWindow(std::unique_ptr<CGraphWnd> kind) : owned(std::move(kind)), graph(*owned) {}

    void Open(unsigned count, const std::function<double(unsigned)>& y, int yType = AxisLinear, bool wait = true)
    {
        doc.AddSeries("Frequency", count, 1e-3, y, "s", "Hz");
        OpenDocument(yType, wait);
    }
    // The document needs a series before this call, as the x range is read from its data. Pass
    // wait as false when no picture can be expected.
    void OpenDocument(int yType = AxisLinear, bool wait = true)
    {
        // Read before the window exists, so that a pass finishing early during creation still
        // counts as new.
        const uint64_t before = graph.CompletedPasses();
        host.CreateEx(0, CWnd::RegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), nullptr), L"Graph",
                      WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40, 200, 200, nullptr, nullptr);
        // Gives the host a client area of exactly the graph's 640 x 400, whatever the size of its
        // borders and caption.
        SetClientSize(host, 640, 400);
        graph.SetDocument(&doc);
        if (yType != AxisLinear)
            graph.SetAxisTypes(AxisLinear, yType);
        graph.SetXRange(true, doc.GetData()->GetXMin(), doc.GetData()->GetXMax());
        ASSERT_TRUE(graph.CreateGraph(L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 640, 400), &host, 7));
        graph.Update();
        if (wait)
            WaitForPictureAfter(before);
    }
    // Waits for a pass that started after the count of finished passes was before, and for its picture.
    void WaitForPictureAfter(uint64_t before)
    {
        // The pass count alone doesn't show that the picture has reached the window, and a ready
        // picture alone may be the previous one, so both are required. A failed ASSERT leaves only
        // this helper, not the test that called it.
        ASSERT_TRUE(PumpUntil([&] { return graph.CompletedPasses() > before && graph.IsPictureReady(); }));
    }
    template <class Action> void RenderAfter(Action action)
    {
        // The count is taken before the action, because a pass could already be over by the time
        // the action returns.
        const uint64_t before = graph.CompletedPasses();
        action();
        WaitForPictureAfter(before);
    }
    // Gives the sample's place in the frame shown at this moment. After a zoom or a scroll the
    // same sample lies elsewhere, so ask again.
    POINT CursorPoint(unsigned sample)
    {
        const graphs::PlotFrame frame = graph.ShownFrame();
        const IData& series = *doc.GetData();
        return {frame.X(series.GetX(sample)), frame.Y(series.GetY(sample))};
    }
    // SendMessage returns after the graph has handled the message, so a test can check the effect
    // at once.
    void Mouse(UINT message, POINT p, WPARAM keys = 0) { graph.SendMessage(message, keys, MAKELPARAM(p.x, p.y)); }
    void TearDown() override
    {
        // Destroying the host destroys its child too, while the graph object and the document
        // still exist. The handle is null if the host was never created.
        if (host.m_hWnd)
            host.DestroyWindow();
    }

    SyntheticDoc doc;
    HostWindow host;
    // Must stay ahead of graph, which is bound to *owned, because members are initialised in the
    // order of declaration. Standing after doc and host, it is also destroyed before them.
    std::unique_ptr<CGraphWnd> owned = std::make_unique<CGraphWnd>();
    CGraphWnd& graph;
};

TEST_F(GraphWindow, DraggingTheLeftCursorMovesItAndTellsTheParent)
{
    Open(1000, [](unsigned i) { return 1e4 + std::sin(i * 0.01) * 50; });
    graph.SetCursors(100, 600);
    PumpMessages();
    Mouse(WM_LBUTTONDOWN, CursorPoint(100), MK_LBUTTON);
    // Worked out before the drag begins, from the frame in which the cursor was grabbed.
    POINT to = CursorPoint(300);
    Mouse(WM_MOUSEMOVE, to, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, to);
    // A thousand samples share fewer than 640 pixels, so one pixel spans more than one sample and
    // the drop can't hit sample 300 exactly.
    EXPECT_NEAR(graph.GetLeftCursor(), 300u, 3u);
    EXPECT_EQ(graph.GetRightCursor(), 600u);
    ASSERT_FALSE(host.notifications.empty());
    EXPECT_EQ(host.notifications.back(), GraphCursorMoved);
    SaveScreenshot(host, L"graphs-lines");
}

TEST_F(GraphWindow, AZoomBoxNarrowsTheRangeAndTheScrollBarMovesIt)
{
    Open(1000, [](unsigned i) { return i % 100; });
    const graphs::PlotFrame frame = graph.ShownFrame();
    const int y = (frame.top + frame.bottom) / 2;
    // The corners are pixels, so the range read back differs a little from 0.2 and 0.4. One pixel
    // is worth more than 0.0015 here, hence the tolerance of 0.002.
    const POINT from{frame.X(0.2), y};
    const POINT to{frame.X(0.4), y + 30};
    Mouse(WM_LBUTTONDOWN, from, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, {frame.X(0.3), y + 10}, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, to, MK_LBUTTON);
    // Releasing the button is what applies the box, so only this step is wrapped in the wait for a
    // new picture.
    RenderAfter([&] { Mouse(WM_LBUTTONUP, to); });
    EXPECT_NEAR(graph.GetXMin(), 0.2, 0.002);
    EXPECT_NEAR(graph.GetXMax(), 0.4, 0.002);
    ASSERT_FALSE(host.notifications.empty());
    EXPECT_EQ(host.notifications.back(), GraphRangeChanged);
    EXPECT_TRUE(graph.GetStyle() & WS_HSCROLL);
    SaveScreenshot(host, L"graphs-zoomed");

    // Scrolling to the far right brings the end of the range to the last sample at 0.999 and keeps
    // the zoomed width of 0.2.
    graph.SendMessage(WM_HSCROLL, SB_RIGHT, 0);
    EXPECT_NEAR(graph.GetXMax(), 0.999, 1e-9);
    EXPECT_NEAR(graph.GetXMax() - graph.GetXMin(), 0.2, 0.002);
    graph.ZoomFull();
    PumpMessages();
    EXPECT_FALSE(graph.GetStyle() & WS_HSCROLL);

    graph.SetLive(true);  // a capture runs: no zoom, no context menu
    // The host's counter shows whether the click got through: it stays at 0 while the graph is
    // live and rises once live is off again.
    Mouse(WM_RBUTTONDOWN, from);
    EXPECT_EQ(host.rightClicks, 0);
    graph.SetLive(false);
    Mouse(WM_RBUTTONDOWN, from);
    EXPECT_EQ(host.rightClicks, 1);
}

TEST_F(GraphWindow, ThePictureOnScreenShowsTheSeries)
{
    Open(5000, [](unsigned i) { return std::sin(i * 0.004); });
    // Both cursors stand well away from sample 2500, whose column is searched for the curve's ink
    // below.
    graph.SetCursors(1000, 4000);
    DibSurface shown(640, 400);
    CaptureClient(graph, shown);
    const graphs::PlotFrame frame = graph.ShownFrame();
    const int x = frame.X(2.5);
    const std::vector<int> rows = InkRows(shown, frame, x);
    ASSERT_FALSE(rows.empty());
    // Samples are 0.001 apart, so x = 2.5 is sample 2500, with the value sin(10), about -0.544.
    EXPECT_NEAR(rows.front(), frame.Y(std::sin(2500 * 0.004)), 3);
    // The cursors are drawn over the picture: the left one (red) on the first sample.
    const POINT left = CursorPoint(graph.GetLeftCursor());
    EXPECT_GT(shown.Count(CRect(left.x - 4, left.y - 4, left.x + 5, left.y + 5), IsReddish), 10);
}

TEST_F(GraphWindow, NewSamplesFromAnotherThreadOnlyAddToThePicture)
{
    Open(2000, [](unsigned i) { return std::cos(i * 0.003); });
    // The window is already showing this document, so the second series is added under the write
    // lock.
    doc.LockWrite(0xFFFFFFFF);
    doc.AddSeries("Reference", 2000, 1e-3, [](unsigned i) { return 0.8 * std::sin(i * 0.002); });
    doc.UnlockWrite();
    RenderAfter([&] { graph.Update(); });
    SaveScreenshot(host, L"graphs-two-series");

    IData& data = *doc.GetData();
    // Plays the part of a capture: it appends 100 samples under the write lock, releases it, and
    // only then tells the window, passing the index of the first new sample.
    std::thread capture([&] {
        doc.LockWrite(0xFFFFFFFF);
        for (unsigned i = 2000; i < 2100; ++i)
            data.Add(std::cos(i * 0.003), i * 1e-3);
        doc.UnlockWrite();
        graph.PostDataChanged(2000);
    });
    const uint64_t before = graph.CompletedPasses();
    // Joined before the next ASSERT, which may leave the test: destroying a thread that is still
    // joinable would end the whole program.
    capture.join();
    ASSERT_TRUE(PumpUntil([&] { return graph.CompletedPasses() > before; }));
    // The new samples begin at x = 2.0, just past the range's end at 1.999, so the last visible
    // one is still number 1999.
    EXPECT_EQ(graph.GetLastVisibleIndex(), 1999u);  // the x range stays until the view widens it
}

TEST_F(GraphWindow, LogarithmicAxisAndItsPictureFile)
{
    // The values climb from 0.001 to 10 to the power 0.99, about 9.8, which is nearly four decades
    // and positive throughout, as a logarithm needs.
    Open(400, [](unsigned i) { return std::pow(10.0, -3 + i / 100.0); }, AxisLog10);
    SaveScreenshot(host, L"graphs-logarithmic");
    const std::string path = os::TempFolder() + "zl-graph-picture.bmp";
    ASSERT_TRUE(graphs::SaveWindowPicture(graph, path));
    std::ifstream in(path, std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    // The stream is closed first, as Windows won't delete a file that is held open this way.
    // Removing it before the checks leaves nothing behind when one of them fails.
    os::RemoveFile(path);
    // A bitmap file starts with a 14-byte file header and a 40-byte info header. The reads below
    // rely on at least these 54 bytes being there.
    ASSERT_GE(file.size(), 54u);
    auto u32 = [&](size_t at) { return *reinterpret_cast<const uint32_t*>(file.data() + at); };
    auto u16 = [&](size_t at) { return *reinterpret_cast<const uint16_t*>(file.data() + at); };
    EXPECT_EQ(file.substr(0, 2), "BM");
    // Offsets in the headers: 10 holds the start of the pixels, 18 the width, 22 the height, 28
    // the bits per pixel and 2 the size of the file.
    EXPECT_EQ(u32(10), 54u);
    EXPECT_EQ(u32(18), 640u);
    EXPECT_EQ(u32(22), 400u);
    EXPECT_EQ(u16(28), 16);
    EXPECT_EQ(u32(2), file.size());
    // A row takes 640 x 2 = 1280 bytes, already a multiple of four, so no padding is added and the
    // file has 512054 bytes.
    EXPECT_EQ(file.size(), 54u + 640 * 2 * 400);
    // Bottom-up rows of 5-5-5 pixels: the last row's first pixel is the white background.
    EXPECT_EQ(u16(54 + 640 * 2 * 399) & 0x7FFF, 0x7FFF);
    // A folder that doesn't exist must lead to a result of false.
    EXPECT_FALSE(graphs::SaveWindowPicture(graph, os::TempFolder() + "missing-folder\\x.bmp"));
}

TEST_F(GraphWindow, PrintingDrawsAtThePrintersResolutionAndLeavesTheScreenAlone)
{
    Open(500, [](unsigned i) { return std::sin(i * 0.02); });
    graph.SetCursors(100, 400);
    // Kept for comparison at the end: printing lays the graph out for the page, and that layout
    // must not replace the one on screen.
    const graphs::PlotFrame onScreen = graph.ShownFrame();
    DibSurface page(2400, 1600);
    page.dc.SetPageMetrics({2400, 1600, 600, 600});
    graph.Print(&page.dc, CRect(0, 0, 2400, 1600));
    // The frame's right edge, within the right margin and the x caption's room, is 0.2 mm (5 pixels) wide.
    const int margin = graphs::MmToPixels(6, graphs::PixelsPerMm(600));
    // Searches leftwards from just outside the margin, x = 2261, for the first black pixel in row
    // 800. The limit of 1800 ends the search if the edge is missing.
    int edge = 2400 - margin + 3;
    while (edge > 1800 && !IsBlack(page.Pixel(edge, 800)))
        --edge;
    ASSERT_GT(edge, 1800);
    // Looks at nine pixels ending at the edge found, so a stroke of more than five would show.
    EXPECT_EQ(page.Count(CRect(edge - 8, 800, edge + 1, 801), IsBlack), 5);
    EXPECT_GT(page.Count(CRect(0, 0, 2400, 1600), IsReddish), 500);  // the left cursor, 1.5 mm wide strokes
    const graphs::PlotFrame after = graph.ShownFrame();
    EXPECT_EQ(after.right, onScreen.right);
    EXPECT_EQ(after.left, onScreen.left);
}

TEST_F(GraphWindow, MessagesWithoutAPicture)
{
    // Waiting is switched off because no pass will ever finish for a single sample, as the count
    // of 0 below confirms.
    Open(1, [](unsigned) { return 1.0; }, AxisLinear, false);  // one sample: nothing to render
    PumpMessages();
    EXPECT_FALSE(graph.IsPictureReady());
    EXPECT_EQ(graph.CompletedPasses(), 0u);
    SaveScreenshot(host, L"graphs-rendering-message");
}

// ---- the graphs of the other document types ---------------------------------------------------------

struct Kind {
    const char* name;
    // A factory rather than a finished window, because each test needs a graph of its own.
    std::function<std::unique_ptr<CGraphWnd>()> make;
    std::function<void(SyntheticDoc&)> fill;
};

class GraphKind : public GraphWindow, public ::testing::WithParamInterface<Kind> {
protected:
    // GetParam is static in GoogleTest and the parameter is set before the fixture is built, so it
    // can be used here although the WithParamInterface base is constructed after GraphWindow.
    GraphKind() : GraphWindow(GetParam().make()) {}
};

// Ink in the plot that is not black (the grid is grey, the cursors coloured): how much of the series shows.
int BlackInPlot(const DibSurface& shown, const graphs::PlotFrame& frame)
{
    return shown.Count(CRect(frame.left + 1, frame.top + 1, frame.right, frame.bottom), IsBlack);
}

TEST_P(GraphKind, ShowsItsDocumentWithAxesAndTitle)
{
    // The document is filled first, since OpenDocument takes the x range from its data.
    GetParam().fill(doc);
    OpenDocument();
    // Every kind supplies at least 40 samples, so both cursor indexes exist.
    graph.SetCursors(2, 10);
    DibSurface shown(640, 400);
    CaptureClient(graph, shown);
    const graphs::PlotFrame frame = graph.ShownFrame();
    EXPECT_GT(BlackInPlot(shown, frame), 50);
    EXPECT_TRUE(IsWhite(shown.Pixel(1, 1)));
    const std::string name = std::string("graphs-") + GetParam().name;
    SaveScreenshot(host, std::wstring(name.begin(), name.end()).c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, GraphKind,
    ::testing::Values(
        Kind{"panorama", [] { return std::make_unique<CGraphPanorama>(); },
             [](SyntheticDoc& d) { d.AddSeries("Frequency", 3000, 1e-3, [](unsigned i) { return std::sin(i * 0.01) + i * 1e-4; }); }},
        Kind{"spectrum", [] { return std::make_unique<CGraphWndFFT>(); },
             [](SyntheticDoc& d) {
                 // A peak at sample 400, which is 4000 Hz, over a background that falls off but
                 // stays above zero.
                 d.AddSeries("Spectrum", 2048, 10.0, [](unsigned i) { return 1e-6 + std::exp(-std::pow((i - 400.0) / 20, 2)) + 1e-3 / (1 + i); }, "Hz", "V");
             }},
        Kind{"histogram", [] { return std::make_unique<CGraphWndHist>(); },
             [](SyntheticDoc& d) {
                 // A count of 0 creates an empty series and leaves the function uncalled. The bins
                 // are then added by hand, as their x values don't follow a fixed step.
                 auto& bins = d.AddSeries("Histogram", 0, 1.0, [](unsigned) { return 0.0; }, "Hz", "");
                 for (int b = 0; b < 40; ++b) {
                     const double count = std::floor(500 * std::exp(-std::pow((b - 20) / 7.0, 2)));
                     // Each bin is two samples with the same count, one at its left edge and one
                     // at its right. Bin 20 runs from 10000010 to 10000010.5 with a count of 500.
                     bins.Add(count, 1e7 + b * 0.5);
                     bins.Add(count, 1e7 + b * 0.5 + 0.5);
                 }
             }},
        Kind{"burst", [] {
                 auto graph = std::make_unique<CGraphWndBurst>();
                 graph->SetBars(graphs::BurstBars{0.02, 0.05, false});
                 return graph;
             },
             [](SyntheticDoc& d) {
                 auto& bursts = d.AddSeries("Burst", 0, 1.0, [](unsigned) { return 0.0; }, "s", "Hz");
                 // Bursts come 0.05 apart in groups of ten, and the integer division i / 10 adds a
                 // pause of 0.2 between groups: burst 9 starts at 0.45, burst 10 at 0.7.
                 for (int i = 0; i < 40; ++i)
                     bursts.Add(1e6 + (i % 5) * 10, i * 0.05 + (i / 10) * 0.2);
             }},
        Kind{"fsk", [] { return std::make_unique<CGraphWndFsk>(); },
             [](SyntheticDoc& d) { d.AddSeries("FSK", 400, 1e-3, [](unsigned i) { return (i / 25) % 2 ? 10.001e6 : 9.999e6; }, "s", "Hz"); }},
        Kind{"fm", [] { return std::make_unique<CGraphWndFM>(); },
             [](SyntheticDoc& d) {
                 // The noise lies between -10 and 10 around the sine, and the second series is the
                 // same sine without it.
                 d.AddSeries("FM", 1000, 1e-3, [](unsigned i) { return 1e7 + 100 * std::sin(i * 0.02) + (Hash(i) % 21) - 10; }, "s", "Hz");
                 d.AddSeries("Model", 1000, 1e-3, [](unsigned i) { return 1e7 + 100 * std::sin(i * 0.02); }, "s", "Hz");
             }},
        Kind{"mda", [] {
                 auto graph = std::make_unique<CGraphWndMDA>();
                 graph->SetTimebase(0.05);
                 return graph;
             },
             [](SyntheticDoc& d) { d.AddSeries("Modulation", 1000, 1e-3, [](unsigned i) { return 1e7 + 400 * std::sin(i * 0.03); }, "s", "Hz"); }},
        Kind{"waveform", [] { return std::make_unique<CGraphWndWaveform>(); },
             [](SyntheticDoc& d) { d.AddSeries("Waveform", 500, 2e-6, [](unsigned i) { return std::sin(i * 0.05) * std::exp(-0.004 * i); }, "s", "V"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GraphKinds, FskDrawsDotsAndNoLinesBetweenThem)
{
    SyntheticDoc doc;
    // Neighbours alternate between 0 and 1, so a line between any two would run through the whole
    // height that is checked below.
    doc.AddSeries("FSK", 20, 1.0, [](unsigned i) { return i % 2 ? 1.0 : 0.0; });
    DibSurface surface(400, 300);
    // Through the window class's own drawing: a line-style setting of lines still gives dots.
    class Probe : public CGraphWndFsk {
    public:
        using CGraphWndFsk::MakePainter;
    } probe;
    GraphStyle style;
    graphs::PlotFrame frame;
    doc.LockRead();
    probe.MakePainter(surface.dc, style)->Render(doc, FixedState(-0.5, 19.5, -0.5, 1.5, 20), CRect(0, 0, 400, 300), frame);
    doc.UnlockRead();
    const int between = frame.X(4.5);
    EXPECT_EQ(surface.Count(CRect(between - 2, frame.top + 1, between + 3, frame.bottom), IsBlack), 0);
    // Sample 4 has the value 0, and its dot must be there: without this check an empty picture
    // would pass too.
    EXPECT_EQ(surface.Count(CRect(frame.X(4) - 1, frame.Y(0) - 1, frame.X(4) + 1, frame.Y(0) + 1), IsBlack), 4);
}

}
