// The views of the document types under Wine: each type's document, filled and finished on a worker thread
// as a capture or calculation finishes it, shown in its view on a host window of the test's own, with the
// data-details table of a stand-in main window; the keys, the context menu, the analysis commands, the
// picture file and the printed page, driven through real messages. A screenshot of each lands in the build
// tree.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <thread>
#include <typeinfo>

#include "engine/appservices/AppServices.h"
#include "engine/capturesettings/CaptureSettings.h"
#include "engine/data/IData.h"
#include "engine/documents/CaptureResults.h"
#include "engine/documents/CDocBase.h"
#include "engine/documents/CaptureSettingsSource.h"
#include "engine/documents/DocumentFactory.h"
#include "engine/os/CodePage.h"
#include "engine/os/Files.h"
#include "engine/settings/XmlFile.h"
#include <tinyxml.h>
#include "engine/settings/ZelvaneIIISettings.h"
#include "framework/win32/Menu.h"
#include "framework/win32/Print.h"
#include "framework/win32/tests/Screenshot.h"
#include "framework/win32/tests/WindowTestSupport.h"
#include "ui/graphs/tests/PumpUntil.h"
#include "ui/graphs/tests/ViewTestSupport.h"
#include "testing/RecordingGUI.h"
#include "testing/TempFolder.h"
#include "ui/graphs/DibFile.h"
#include "ui/graphs/GraphBitmap.h"
#include "ui/graphs/ModeGraphViews.h"
#include "ui/graphs/ModePlots.h"

using namespace testing_support;
using graphs::testing::CaptureSettings;
using graphs::testing::PumpUntil;
using graphs::testing::ShowInView;

namespace {

// The views' cell values as narrow text.
std::string Value(const RecordingGUI& gui, int row, int cell)
{
    return os::FromWide(os::kCodePage1252, gui.CellAt(row, cell).value.GetString());
}

// What the burst, FM, FSK and modulation-domain captures leave for their documents.
class FakeResults final : public ICaptureResults {
public:
    std::optional<FmResult> GetFmResult() const override { return FmResult{7.9577, 10e6, 3, 0}; }
    std::optional<BurstResult> GetBurstResult() const override
    {
        BurstResult burst;
        burst.averageFrequency = 10.00002e6;
        burst.pulseRepetitionFrequency = 0;
        burst.burstLength = 0.8;
        return burst;
    }
    std::optional<FskResult> GetFskResult() const override { return FskResult{1.5e3, 1200.3, 400}; }
    std::optional<double> GetMdaRate() const override { return 50.0; }
};
const FakeResults g_results;

// A series that suits the type: deviations fall over decades of tau, a spectrum has its peak away from the
// constant part, a histogram is bins of two edges, a waveform a sine of volts, the rest a noisy sine of
// frequency.
void FillSeries(int docType, IData& series)
{
    switch (docType) {
    case DocTypeAdev: case DocTypeMadev: case DocTypeTdev: case DocTypeMtie: case DocTypeMrtie:
    case DocTypeOverlappingAdev:
        for (int i = 0; i < 30; ++i) {
            const double tau = std::pow(10.0, i / 6.0 - 2);
            series.Add(1e-9 / std::sqrt(tau), tau);
        }
        return;
    case DocTypeFft:
        for (int i = 0; i < 512; ++i)
            series.Add(i == 0 ? 50 : (i == 100 ? 9 : 0.01 + 0.005 * (i % 7)), i * 10.0);
        return;
    case DocTypeHistogram:
        for (int bin = 0; bin < 20; ++bin) {
            const double count = std::round(40 * std::exp(-0.05 * (bin - 10) * (bin - 10)));
            series.Add(count, bin * 0.5);
            series.Add(count, bin * 0.5 + 0.5);
        }
        return;
    case DocTypeWaveform:
        for (int i = 0; i < 400; ++i)
            series.Add(2.5 * std::sin(i * 0.05), i * 1e-6);
        return;
    default:
        for (int i = 0; i < 400; ++i)
            series.Add(10e6 + 3 * std::sin(i * 0.05) + 0.3 * std::sin(i * 1.7), i * 1e-3);
        return;
    }
}

// One host window for every test: closing a top-level window costs Wine a moment, the views do not.
CWnd* g_host = nullptr;

class Environment : public ::testing::Environment {
    void SetUp() override
    {
        g_host = new CWnd;
        g_host->CreateEx(0, CWnd::RegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), nullptr), L"Graph view",
                         WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 20, 20, 200, 200, nullptr, nullptr);
        SetClientSize(*g_host, 720, 520);
        g_settings.DefineSettings();
        SetCaptureResultsSource([]() -> const ICaptureResults* { return &g_results; });
        SetCaptureSettingsSource([]() -> const CCaptureSettings* { return &CaptureSettings(); });
    }
    void TearDown() override
    {
        g_host->DestroyWindow();
        delete g_host;
    }
};
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new Environment);

// One document of the type shown in its view, in a host window of 720 x 520.
class GraphViewTest : public ::testing::Test {
protected:
    void Open(int docType, bool finish = true)
    {
        SetGUI(&gui);
        doc = CreateDocumentOfType(docType);
        ASSERT_TRUE(doc);
        doc->m_bAutoDelete = false;
        doc->SetTitle(L"Test document");
        doc->OnMeasurementStart();  // takes a copy of the capture's settings
        FillSeries(docType, *doc->GetData());
        const bool deviation = docType >= DocTypeAdev && docType != DocTypeRtie;
        doc->GetData()->SetName(deviation ? "Deviation" : docType == DocTypeWaveform ? "Voltage" : "Frequency");
        doc->GetData()->SetUnitX(docType == DocTypeFft || docType == DocTypeHistogram ? "Hz" : "s");
        doc->GetData()->SetUnitY(deviation || docType == DocTypeHistogram ? "" : docType == DocTypeWaveform ? "V" : "Hz");
        view = ShowInView(*doc, docType, *g_host, CRect(0, 0, 720, 520));
        ASSERT_TRUE(view);
        if (finish)
            Finish();
    }
    // The capture or calculation ends on a thread of its own, as it does in the program.
    void Finish()
    {
        std::thread worker([this] { doc->OnMeasurementEnd(); });
        worker.join();
        WaitForPicture();
    }
    void WaitForPicture() { ASSERT_TRUE(graphs::testing::WaitForPicture(*view)); }
    void TearDown() override
    {
        if (view && view->m_hWnd)
            view->DestroyWindow();  // the view deletes itself; its graph windows go with it
        view = nullptr;
        doc.reset();
        SetGUI(nullptr);
    }

    RecordingGUI gui;
    std::unique_ptr<CDocBase> doc;
    CGraphView* view = nullptr;  // deletes itself with its window
};

struct TypeCase {
    int docType;
    const char* name;
    const char* viewClass;
};

class EveryDocumentType : public GraphViewTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(EveryDocumentType, OpensInItsViewWithCursorsReadoutsAndAPicture)
{
    Open(GetParam().docType);
    EXPECT_TRUE(std::string(typeid(*view).name()).ends_with(GetParam().viewClass)) << typeid(*view).name();
    const unsigned count = doc->GetData()->GetCount();
    EXPECT_EQ(gui.CellAt(0, 0).name, CString(L"Left cursor"));
    EXPECT_EQ(gui.CellAt(0, 0).colour, graphs::kReadoutRed);
    EXPECT_EQ(gui.CellAt(4, 0).colour, graphs::kReadoutGreen);
    EXPECT_EQ(view->GetGraph()->GetLeftCursor(), 0u);
    if (GetParam().docType == DocTypeMda)
        EXPECT_EQ(view->GetGraph()->GetRightCursor(), view->GetGraph()->GetLastVisibleIndex());  // ten divisions
    else if (GetParam().docType == DocTypeFft)
        EXPECT_EQ(view->GetGraph()->GetRightCursor(), 100u);  // the peak, not the constant part
    else
        EXPECT_EQ(view->GetGraph()->GetRightCursor(), count - 1);
    if (GetParam().docType == DocTypeHistogram)
        EXPECT_EQ(Value(gui, 0, 1), std::to_string(graphs::TotalHistogramCount(*doc->GetData())));  // events
    else
        EXPECT_EQ(Value(gui, 0, 1), std::to_string(view->GetGraph()->GetRightCursor()));
    // The statistics column belongs to measured series; calculated ones leave it to their own readouts.
    const bool measured = !doc->IsCalculated();
    EXPECT_EQ(gui.CellAt(0, 2).name == CString(L"Minimum"), measured);
    EXPECT_FALSE(SaveScreenshot(g_host->m_hWnd, (L"views-" + std::wstring(os::ToWide(os::kCodePage1252, GetParam().name))).c_str()).IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Views, EveryDocumentType,
    ::testing::Values(TypeCase{DocTypeSingleShot, "singleshot", "CSimpleGraphView"}, TypeCase{DocTypeRepetitive, "repetitive", "CSimpleGraphView"},
                      TypeCase{DocTypeWaveform, "waveform", "CWaveformGraphView"}, TypeCase{DocTypeMda, "mda", "CMDAGraphView"}, TypeCase{DocTypeFm, "fm", "CFmGraphView"},
                      TypeCase{DocTypeBurst, "burst", "CBurstGraphView"}, TypeCase{DocTypeTie, "tie", "CSimpleGraphView"}, TypeCase{DocTypeFsk, "fsk", "CFskGraphView"},
                      TypeCase{DocTypeSmooth, "smooth", "CSimpleGraphView"}, TypeCase{DocTypeFft, "fft", "CFFTGraphView"},
                      TypeCase{DocTypeHistogram, "histogram", "CHistGraphView"}, TypeCase{DocTypeAdev, "adev", "CSimpleGraphViewLogXY"},
                      TypeCase{DocTypeMadev, "mdev", "CSimpleGraphViewLogXY"}, TypeCase{DocTypeTdev, "tdev", "CSimpleGraphViewLogXY"}, TypeCase{DocTypeRtie, "rtie", "CSimpleGraphView"},
                      TypeCase{DocTypeMtie, "mtie", "CSimpleGraphViewLogXY"}, TypeCase{DocTypeMrtie, "mrtie", "CSimpleGraphViewLogXY"},
                      TypeCase{DocTypeOverlappingAdev, "oadev", "CSimpleGraphViewLogXY"}),
    [](const ::testing::TestParamInfo<TypeCase>& info) { return std::string(info.param.name); });

TEST_F(GraphViewTest, ModeReadoutsOfTheBurstFskAndModulationDomainViews)
{
    Open(DocTypeBurst);
    EXPECT_EQ(gui.GetColumnCount(), 4);
    EXPECT_EQ(Value(gui, 2, 3), "0 s");  // PRI without a PRF
    EXPECT_EQ(Value(gui, 3, 3), "800 ms");
    TearDown();
    Open(DocTypeFsk);
    EXPECT_EQ(gui.CellAt(0, 2).name, CString(L"Bitrate"));
    EXPECT_EQ(Value(gui, 0, 2), "2.401 kbps");
    TearDown();
    Open(DocTypeMda);
    EXPECT_EQ(Value(gui, 0, 3), "50 Hz");
    // The capture's fixed range and time base: 10 divisions of 40 ms.
    CGraphViewState state;
    view->GetGraph()->GetViewState(state);
    EXPECT_FALSE(state.autoY);
    EXPECT_DOUBLE_EQ(state.yMin, 9.999996e6);
    EXPECT_DOUBLE_EQ(state.yMax, 10.000004e6);
    EXPECT_NEAR(view->GetGraph()->GetXMax() - view->GetGraph()->GetXMin(), 0.4, 1e-9);
}

TEST_F(GraphViewTest, ArrowKeysSpeedUpWhileHeldAndShiftMovesTheRightCursor)
{
    Open(DocTypeSingleShot);
    for (int i = 0; i < 10; ++i)
        view->SendMessage(WM_KEYDOWN, VK_RIGHT, 1 | (i ? 0x40000000 : 0));
    EXPECT_EQ(view->GetGraph()->GetLeftCursor(), 55u);
    EXPECT_EQ(Value(gui, 1, 0), "55 ms");
    view->SendMessage(WM_KEYUP, VK_RIGHT, 0xC0000001);
    view->SendMessage(WM_KEYDOWN, VK_RIGHT, 1);
    EXPECT_EQ(view->GetGraph()->GetLeftCursor(), 56u);
    EXPECT_EQ(Value(gui, 0, 1), std::to_string(399 - 56));
}

TEST_F(GraphViewTest, ZoomingMarksTheShownPartOnThePanoramaAndRefreshesTheReadouts)
{
    bool shown = true;
    g_settings.ExchangeBool(ShowPanorama, &shown, true, false);
    Open(DocTypeSingleShot);
    CGraphWnd& graph = *view->GetGraph();
    view->SendMessage(WM_COMMAND, ID_GRAPH_ZOOM_IN);
    ASSERT_GT(graph.GetFirstVisibleIndex(), 0u);
    EXPECT_EQ(view->GetPanorama()->GetLeftCursor(), graph.GetFirstVisibleIndex());
    EXPECT_EQ(view->GetPanorama()->GetRightCursor(), graph.GetLastVisibleIndex());
    // The cursors stay inside the shown part, and the table says so.
    EXPECT_EQ(Value(gui, 0, 1), std::to_string(graph.GetRightCursor() - graph.GetLeftCursor()));
    EXPECT_LT(graph.GetRightCursor() - graph.GetLeftCursor(), 399u);
    shown = false;
    g_settings.ExchangeBool(ShowPanorama, &shown, true, false);
}

TEST_F(GraphViewTest, ALiveCaptureGrowsTheAxisInStepsAndEndsWithTheWholeSeries)
{
    Open(DocTypeSingleShot, false);
    IData& series = *doc->GetData();
    series.Clear();
    doc->SetDataComplete(false);
    std::thread capture([&] {
        doc->NotifyViews(DocHintStarted);
        for (int block = 0; block < 4; ++block) {
            for (int i = 0; i < 100; ++i)
                series.Add(std::sin((block * 100 + i) * 0.05), (block * 100 + i) * 1e-3);
            doc->NotifyViews(DocHintDataChanged);
        }
    });
    capture.join();
    PumpUntil([&] { return view->GetGraph()->GetXMax() >= 0.399; });
    // The axis jumped to twice the latest time of a block; the readouts wait for the end.
    EXPECT_TRUE(view->GetGraph()->Model().IsLive());
    EXPECT_NEAR(view->GetGraph()->GetXMax(), 2 * 0.399, 1e-9);
    EXPECT_TRUE(gui.CellAt(0, 0).name.IsEmpty());
    Finish();
    EXPECT_NEAR(view->GetGraph()->GetXMax(), 0.399, 1e-9);
    EXPECT_EQ(Value(gui, 0, 1), "399");
    EXPECT_EQ(gui.CellAt(3, 2).name, CString(L"Mean"));
}

// The context menu opens where the graph was clicked, with "Panorama" checked while it is shown; it is
// closed from a timer that the menu's own message loop serves.
HWND g_menuWindow = nullptr;
RECT g_menuRect{};
void CALLBACK CloseMenu(HWND, UINT, UINT_PTR id, DWORD)
{
    if (HWND menu = ::FindWindowW(L"#32768", nullptr)) {
        g_menuWindow = menu;
        ::GetWindowRect(menu, &g_menuRect);
        SaveScreenshot(menu, L"views-context-menu");
        ::EndMenu();
    }
}

TEST_F(GraphViewTest, TheContextMenuOpensAtTheClickOnTheGraph)
{
    bool shown = true;
    g_settings.ExchangeBool(ShowPanorama, &shown, true, false);
    Open(DocTypeSingleShot);
    ASSERT_TRUE(view->IsPanoramaVisible());
    EXPECT_FALSE(SaveScreenshot(g_host->m_hWnd, L"views-singleshot-panorama").IsEmpty());
    CMenu menu;
    ASSERT_TRUE(view->BuildContextMenu(menu));
    EXPECT_EQ(menu.GetMenuItemCount(), 12);
    EXPECT_TRUE(menu.GetMenuState(ID_VIEW_PANORAMA, MF_BYCOMMAND) & MF_CHECKED);

    const UINT_PTR timer = ::SetTimer(nullptr, 0, 100, CloseMenu);
    CGraphWnd& graph = *view->GetGraph();
    graph.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(200, 150));
    ::KillTimer(nullptr, timer);
    ASSERT_TRUE(g_menuWindow);
    POINT click{200, 150};
    graph.ClientToScreen(&click);
    // The menu's top left is the click on the graph, below the panorama (the menu may keep a border).
    EXPECT_NEAR(g_menuRect.left, click.x, 4);
    EXPECT_NEAR(g_menuRect.top, click.y, 4);

    // Its "Panorama" command stores the choice and hides the strip; the graph takes the whole view.
    view->SendMessage(WM_COMMAND, ID_VIEW_PANORAMA);
    g_settings.ExchangeBool(ShowPanorama, &shown, false, false);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(::IsWindowVisible(view->GetPanorama()->m_hWnd));
    CRect graphRect, viewRect;
    graph.GetClientRect(&graphRect);
    view->GetClientRect(&viewRect);
    EXPECT_EQ(graphRect.Height(), viewRect.Height());
}

TEST_F(GraphViewTest, AnalysisCommandsTakeTheCursorsWhenAskedAndFollowTheDocumentsList)
{
    Open(DocTypeSingleShot);
    std::vector<unsigned> opened;
    GraphViewServices services;
    services.openAnalysisDoc = [&](UINT command, unsigned first, unsigned last) {
        opened = {command, first, last};
        return true;
    };
    SetGraphViewServices(services);
    view->GetGraph()->SetCursors(12, 240);
    view->SendMessage(WM_COMMAND, ID_CALC_RANGE_CURSORS);
    view->SendMessage(WM_COMMAND, ID_CALC_SMOOTH);
    EXPECT_EQ(opened, (std::vector<unsigned>{ID_CALC_SMOOTH, 12, 240}));
    view->SendMessage(WM_COMMAND, ID_CALC_RANGE_ALL);
    view->SendMessage(WM_COMMAND, ID_CALC_FFT);
    EXPECT_EQ(opened, (std::vector<unsigned>{ID_CALC_FFT, 0, 399}));

    CCmdUI state;
    state.m_nID = ID_CALC_SMOOTH;
    state.DoUpdate(view, true);
    EXPECT_TRUE(state.m_bEnabled);
    state.m_nID = ID_CALC_FSK;  // not offered for frequency samples
    state.DoUpdate(view, true);
    EXPECT_FALSE(state.m_bEnabled);
    SetGraphViewServices({});
}

TEST_F(GraphViewTest, TheSpectrumOfAWaveformWaitsForTheEndOfItsCapture)
{
    Open(DocTypeWaveform, false);
    doc->SetDataComplete(false);
    CCmdUI state;
    state.m_nID = ID_CALC_FFT;
    state.DoUpdate(view, true);
    EXPECT_FALSE(state.m_bEnabled);
    Finish();
    state.DoUpdate(view, true);
    EXPECT_TRUE(state.m_bEnabled);
}

TEST_F(GraphViewTest, TheSavedPictureIsWhatTheGraphShows)
{
    Open(DocTypeSingleShot);
    const TempFolder folder;
    const std::string path = folder.PathOf("saved.bmp");
    CString offered;
    fw::SetSavePathHandler([&](const fw::SaveDialogRequest& request, CString& chosen) {
        offered = request.fileName;
        chosen = CString(os::ToWide(os::kCodePageUtf8, path).c_str());
        return true;
    });
    EXPECT_TRUE(view->SaveAsPicture());
    fw::SetSavePathHandler({});
    EXPECT_EQ(offered, CString(L"Test document.bmp"));
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    CRect window;
    ::GetWindowRect(view->GetGraph()->m_hWnd, &window);
    ASSERT_GT(bytes.size(), 54u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(*reinterpret_cast<const int32_t*>(bytes.data() + 18), window.Width());
    EXPECT_EQ(*reinterpret_cast<const uint16_t*>(bytes.data() + 28), 16);
}

TEST_F(GraphViewTest, ThePrintedPageHoldsTheGraphAndTheTableUnderIt)
{
    Open(DocTypeSingleShot);
    DibSurface page(1200, 900);
    page.dc.SetPrinting(true);
    page.dc.SetPageMetrics({1200, 900, 150, 150});
    view->OnDraw(&page.dc);
    // The outline sits 5 mm (30 pixels at 150 per inch) inside the golden-ratio area of 1200 x 741.
    EXPECT_EQ(page.Pixel(30, 300), RGB(0, 0, 0));
    EXPECT_EQ(page.Pixel(1169, 300), RGB(0, 0, 0));
    EXPECT_EQ(page.Pixel(600, 741 - 31), RGB(0, 0, 0));
    EXPECT_EQ(page.Count(CRect(0, 745, 1200, 900), [](COLORREF c) { return c != RGB(255, 255, 255); }), 0);
    // The table's text under the graph, and nothing of the graph's curve there.
    const auto ink = [](COLORREF c) { return c != RGB(255, 255, 255); };
    EXPECT_GT(page.Count(CRect(40, 505, 400, 700), ink), 200);
    EXPECT_EQ(page.Count(CRect(40, 490, 1160, 500), ink), 0);
    const graphs::PackedDib picture = graphs::DdbToDib(static_cast<HBITMAP>(::GetCurrentObject(page.dc, OBJ_BITMAP)), BI_RGB, 0, nullptr);
    EXPECT_TRUE(graphs::SaveDibFile(os::FromWide(os::kCodePageUtf8, std::wstring(ZL_SCREENSHOT_DIR)) + "/views-printed.bmp", picture));

    // The print preview draws the same page, scaled to its window: an A4 page at 300 pixels per inch.
    DibSurface preview(620, 877);
    CPrintInfo info;
    RenderPreviewPage(*view, info, {2480, 3508, 300, 300}, preview.dc, CRect(0, 0, 620, 877));
    const auto dark = [](COLORREF c) { return GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128; };
    EXPECT_GT(preview.Count(CRect(20, 20, 600, 200), dark), 500);  // curve, frame and labels
    EXPECT_EQ(preview.Count(CRect(0, 400, 620, 877), dark), 0);    // below the golden-ratio area
    const graphs::PackedDib previewPicture =
        graphs::DdbToDib(static_cast<HBITMAP>(::GetCurrentObject(preview.dc, OBJ_BITMAP)), BI_RGB, 0, nullptr);
    EXPECT_TRUE(graphs::SaveDibFile(
        os::FromWide(os::kCodePageUtf8, std::wstring(ZL_SCREENSHOT_DIR)) + "/views-print-preview.bmp", previewPicture));

    // A cleared table prints the graph alone.
    gui.ClearTable();
    DibSurface bare(1200, 900);
    bare.dc.SetPrinting(true);
    bare.dc.SetPageMetrics({1200, 900, 150, 150});
    view->OnDraw(&bare.dc);
    EXPECT_EQ(bare.Pixel(30, 300), RGB(0, 0, 0));
}

}
