/*
 * Shows a document's series in a main graph window and an optional panorama, and writes cursor
 * positions and statistics into the table of the surrounding window. Document hints may come from
 * another thread, so they are posted as messages; the handler then reads the series and brings
 * graphs and table up to date, mostly through RefreshDataDetails. Range and cursor notifications
 * of the main graph flow back into the table and the panorama's cursors. Changed options reach the
 * open views through the settings and BroadcastUpdate. A printed page has the table at its bottom
 * and the graph above.
 */
#include "ui/graphs/GraphView.h"

#include <algorithm>

#include "engine/appservices/AppServices.h"
#include "engine/data/IData.h"
#include "engine/documents/CDocBase.h"
#include "engine/documents/CDocCalc.h"
#include "engine/os/CodePage.h"
#include "engine/settings/ZelvaneIIISettings.h"
#include "framework/core/CDocTemplate.h"
#include "framework/win32/GdiObjects.h"
#include "framework/win32/Menu.h"
#include "framework/win32/Print.h"
#include "framework/win32/WinApp.h"
#include "ui/graphs/GraphBitmap.h"

namespace {

// A document's hint, posted to the view by the thread that notified (WPARAM the hint).
constexpr UINT kMsgDocumentHint = kWmApp + 0x1110;

// Created at the first call, so the functions can be installed at any point of the start-up. Until
// then they are empty, which is why the handlers test each one before calling it.
GraphViewServices& Services()
{
    static GraphViewServices services;
    return services;
}

CString Wide(const std::string& text)
{
    return CString(os::ToWide(os::kCodePage1252, text).c_str());
}

// A setting that is not defined leaves the starting value, so the panorama is then hidden.
bool PanoramaSetting()
{
    bool shown = false;
    g_settings.ExchangeBool(ShowPanorama, &shown, false, false);
    return shown;
}

unsigned CalculationRangeSetting()
{
    unsigned range = 0;
    g_settings.ExchangeEnum(CalculationRange, &range, false, false);
    return range;
}

// The two values in use are 0 for all data and 1 for the samples between the cursors.
void SetCalculationRange(unsigned range)
{
    g_settings.ExchangeEnum(CalculationRange, &range, true, true);
}

}

void SetGraphViewServices(GraphViewServices services)
{
    Services() = std::move(services);
}

const GraphViewServices& GetGraphViewServices()
{
    return Services();
}

// Index of the last sample drawn during a capture, shared by all graph views because it is static.
// It goes back to 0 when a capture starts and when a view finds its series empty.
std::atomic<unsigned> CGraphView::s_drawnSoFar{0};

// The two graph notifications are mapped for child 0, the main graph; the panorama is created as
// child 1, so its notifications do not reach these handlers.
BEGIN_MESSAGE_MAP(CGraphView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_RBUTTONDOWN()
    ON_NOTIFY(GraphRangeChanged, 0, &CGraphView::OnGraphRangeChanged)
    ON_NOTIFY(GraphCursorMoved, 0, &CGraphView::OnGraphCursorMoved)
    ON_MESSAGE(kMsgDocumentHint, &CGraphView::OnDocumentHint)
    ON_COMMAND(ID_GRAPH_OPTIONS, &CGraphView::OnGraphOptions)
    ON_COMMAND(ID_GRAPH_AXIS_RANGE, &CGraphView::OnAxisRangeCommand)
    ON_COMMAND(ID_GRAPH_SAVE_PICTURE, &CGraphView::OnSaveAsPicture)
    ON_COMMAND(ID_GRAPH_ZOOM_IN, &CGraphView::OnZoomIn)
    ON_COMMAND(ID_GRAPH_ZOOM_OUT, &CGraphView::OnZoomOut)
    ON_COMMAND(ID_GRAPH_ZOOM_CURSORS, &CGraphView::OnZoomToCursors)
    ON_COMMAND(ID_GRAPH_ZOOM_FULL, &CGraphView::OnZoomFull)
    ON_UPDATE_COMMAND_UI(ID_GRAPH_ZOOM_IN, &CGraphView::OnUpdateZoom)
    ON_UPDATE_COMMAND_UI(ID_GRAPH_ZOOM_OUT, &CGraphView::OnUpdateZoom)
    ON_UPDATE_COMMAND_UI(ID_GRAPH_ZOOM_CURSORS, &CGraphView::OnUpdateZoom)
    ON_UPDATE_COMMAND_UI(ID_GRAPH_ZOOM_FULL, &CGraphView::OnUpdateZoom)
    ON_COMMAND(ID_VIEW_PANORAMA, &CGraphView::OnViewPanorama)
    ON_UPDATE_COMMAND_UI(ID_VIEW_PANORAMA, &CGraphView::OnUpdateViewPanorama)
    ON_COMMAND(ID_FILE_PROPERTIES, &CGraphView::OnProperties)
    ON_COMMAND(ID_CALC_RANGE_ALL, &CGraphView::OnRangeAllData)
    ON_COMMAND(ID_CALC_RANGE_CURSORS, &CGraphView::OnRangeBetweenCursors)
    ON_UPDATE_COMMAND_UI(ID_CALC_RANGE_ALL, &CGraphView::OnUpdateRangeAllData)
    ON_UPDATE_COMMAND_UI(ID_CALC_RANGE_CURSORS, &CGraphView::OnUpdateRangeBetweenCursors)
    ON_COMMAND_RANGE(ID_CALC_FIRST, ID_CALC_LAST, &CGraphView::OnAnalysisCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_CALC_FIRST, ID_CALC_LAST, &CGraphView::OnUpdateAnalysisCommand)
END_MESSAGE_MAP()

CGraphView::CGraphView(std::unique_ptr<CGraphWnd> graph, std::unique_ptr<CGraphWnd> panorama, int tableColumns)
    : m_graph(std::move(graph)), m_panorama(std::move(panorama)), m_tableColumns(tableColumns)
{
}

CGraphView::~CGraphView() = default;

IDoc* CGraphView::Doc() const
{
    return DocBase();
}

// Null without a document and also for a document that is not a CDocBase; callers have to test for
// it.
CDocBase* CGraphView::DocBase() const
{
    return dynamic_cast<CDocBase*>(m_pDocument);
}

bool CGraphView::DocumentHasData() const
{
    IDoc* doc = Doc();
    return doc && doc->HasData();
}

unsigned CGraphView::SampleCount() const
{
    // Stays 0 when ReadSeries has no series to hand to the callback.
    unsigned count = 0;
    ReadSeries([&](const IData& series) { count = series.GetCount(); });
    return count;
}

// Returning -1 makes the creation of the view's window fail. The graphs get token sizes here;
// LayoutWindows gives them their places at the first size message.
int CGraphView::OnCreate(LPCREATESTRUCTW cs)
{
    if (CView::OnCreate(cs) == -1)
        return -1;
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    if (!m_graph->CreateGraph(L"Graph", style, CRect(0, 0, 5, 5), this, 0))
        return -1;
    m_graph->SetDocument(Doc());
    if (m_panorama) {
        // Created hidden whatever the setting says, because the panorama also needs data before it
        // may appear; ShowPanoramaIfVisible decides later.
        if (!m_panorama->CreateGraph(L"Panorama", style & ~WS_VISIBLE, CRect(0, 0, 10, 10), this, 1))
            return -1;
        m_panorama->SetDocument(Doc());
        // A live graph refuses zooms, cursor keys, scrolling and the mouse, which leaves the
        // panorama a mere display that this view controls.
        m_panorama->SetLive(true);
        m_panoramaShown = PanoramaSetting();
    }
    InitDataDetails();
    return 0;
}

void CGraphView::OnInitialUpdate()
{
    if (DocumentHasData())
        OnDataLoaded();
    else
        RefreshDataDetails();
}

void CGraphView::OnUpdate(IDocumentView* sender, LPARAM hint, void* object)
{
    // Tested first because the document's hints are numbers of their own kind, apart from the 0
    // (draw again) and 1 (panorama switched) that BroadcastUpdate sends.
    if (object && object == Doc()) {
        OnDocumentNotify(static_cast<int>(hint));
        return;
    }
    if (!m_hWnd)
        return;
    if (hint == 0) {
        m_graph->Update();
        if (m_panorama)
            m_panorama->Update();
    } else if (hint == 1) {
        m_panoramaShown = PanoramaSetting();
        ShowPanoramaIfVisible();
        LayoutWindows();
        ShowVisibleRangeOnPanorama(m_graph->GetFirstVisibleIndex(), m_graph->GetLastVisibleIndex());
    } else {
        CView::OnUpdate(sender, hint, object);
    }
}

void CGraphView::OnDocumentNotify(int hint)
{
    if (!m_hWnd)
        return;  // the first update after the window is made reads the document as it is then
    // A run of data changes is one message: the handler reads whatever the series hold by then.
    if (hint == DocHintDataChanged && m_dataChangePosted.exchange(true))
        return;
    PostMessage(kMsgDocumentHint, static_cast<WPARAM>(hint));
}

LRESULT CGraphView::OnDocumentHint(WPARAM hint, LPARAM)
{
    // Cleared before the series are read: a change that arrives during the handling posts a new
    // message. Clearing the flag afterwards could swallow the last change of a capture.
    if (hint == DocHintDataChanged)
        m_dataChangePosted = false;
    if (Doc())
        HandleDocumentHint(static_cast<int>(hint));
    return 0;
}

void CGraphView::HandleDocumentHint(int hint)
{
    switch (hint) {
    case DocHintStarted:
        OnAcquisitionStarted();
        break;
    case DocHintFinished:
        OnAcquisitionFinished();
        break;
    case DocHintDataChanged:
        RefreshDataDetails();
        break;
    case DocHintLoaded:
        OnDataLoaded();
        break;
    case DocHintProgress:
        PaintProgress();
        break;
    default:
        break;
    }
}

void CGraphView::PaintProgress()
{
    // Paints before returning. An invalidated window would otherwise wait until its thread has no
    // other messages left, and the bar would lag behind the calculation.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CGraphView::OnAcquisitionStarted()
{
    s_drawnSoFar = 0;  // nothing of this capture is drawn yet, whatever the last one left
    m_graph->SetLive(true);
    m_graph->ShowCursors(false);
    m_graph->Update();
}

void CGraphView::OnAcquisitionFinished()
{
    // The live state has to end first, as it blocks zooms and cursor moves; RefreshDataDetails
    // then places the cursors on the complete series.
    m_graph->SetLive(false);
    m_graph->ShowCursors(true);
    RefreshDataDetails();
}

// Brings the view in line with the document in one of three ways: an empty series blanks the
// table, complete data shows the full range with the cursors at its ends, and a running capture
// draws as little as it can.
void CGraphView::RefreshDataDetails()
{
    IDoc* doc = Doc();
    unsigned count = 0;
    double xMin = 0, xMax = 0, xLast = 0;
    // Copies the few values needed, so that the window calls below run outside the callback that
    // reads the series.
    ReadSeries([&](const IData& series) {
        count = series.GetCount();
        xMin = series.GetXMin();
        xMax = series.GetXMax();
        xLast = series.GetX(count - 1);
    });
    IGUI* gui = GetGUI();
    if (count == 0) {
        s_drawnSoFar = 0;
        if (gui)
            gui->BlankCells();
        m_graph->Update();
        if (IsPanoramaVisible())
            m_panorama->Update();
        return;
    }
    if (doc->HasData()) {
        ShowPanoramaIfVisible();
        // Sets the full range, dropping an earlier zoom. It has to precede LayoutWindows, which
        // updates the graph with the range it finds.
        m_graph->SetXRange(true, xMin, xMax);
        LayoutWindows();
        m_graph->SetCursors(0, count - 1);
        ShowVisibleRangeOnPanorama(m_graph->GetFirstVisibleIndex(), m_graph->GetLastVisibleIndex());
        // The statistics are shown only for complete data: computing them at every captured block would
        // visit the whole series again and again.
        if (!doc->IsCalculated())
            ComputeStatistics();
    } else if (doc->HasDataToShow()) {
        // Read once, so that the choice of the step and the drawing start from the same sample
        // even if another view changes the shared value in between.
        const unsigned drawn = s_drawnSoFar;
        const graphs::LiveStep step = graphs::NextLiveStep(m_graph->GetXMax(), xLast, drawn);
        if (step.kind == graphs::LiveStep::AddSamples) {
            // The samples still fit on the current axis, so just the new ones are added to the
            // existing picture. The other steps draw everything again, GrowAxis after widening the
            // x range up to step.xMax.
            m_graph->CheckSize(drawn);
        } else {
            if (step.kind == graphs::LiveStep::GrowAxis)
                m_graph->SetXRange(false, xMin, step.xMax);
            m_graph->Update();
        }
        // With 500 samples this becomes 499. A single sample gives 0, the same value as nothing
        // drawn, and the next pass starts from the beginning.
        s_drawnSoFar = count - 1;
    }
    RefreshReadouts();
}

void CGraphView::ComputeStatistics()
{
    // Visits the whole series and needs at least one sample, since the last index is the count
    // less one. The result is kept, so that cursor moves can rewrite the table without computing
    // it again.
    ReadSeries([&](const IData& series) { m_statistics = graphs::SeriesStatistics(series, 0, series.GetCount() - 1); });
}

// Runs after every cursor move and range change. During a capture the document has data to show
// but not yet HasData, so the table is left alone.
void CGraphView::RefreshReadouts()
{
    IGUI* gui = GetGUI();
    if (!gui || !DocumentHasData() || SampleCount() == 0)
        return;
    WriteCursorReadouts();
    // The same condition decides in RefreshDataDetails whether statistics are computed; the two
    // have to agree, or old numbers would be written.
    if (!Doc()->IsCalculated())
        WriteStatistics();
    WriteModeReadouts();
    gui->AutoSizeColumns();
}

void CGraphView::WriteCells(const graphs::ReadoutCells& cells)
{
    IGUI* gui = GetGUI();
    if (!gui)
        return;
    for (const graphs::ReadoutCell& cell : cells)
        gui->SetCell(cell.row, cell.column, Wide(cell.name), Wide(cell.value), cell.colour);
}

void CGraphView::WriteCursorReadouts()
{
    graphs::ReadoutCells cells;
    ReadSeries([&](const IData& series) {
        const unsigned last = series.GetCount() - 1;
        // The cursors may still point past the end of a series that has become shorter: a cursor
        // at 900 in a series of 500 is read at 499.
        cells = graphs::CursorReadouts(series, std::min(m_graph->GetLeftCursor(), last),
                                       std::min(m_graph->GetRightCursor(), last));
    });
    WriteCells(cells);
}

void CGraphView::WriteStatistics()
{
    std::string unitY;
    ReadSeries([&](const IData& series) { unitY = series.GetUnitY(); });
    WriteCells(graphs::StatisticsReadouts(m_statistics, unitY));
}

// Sizes the table for this view before filling it, as the cells are addressed by row and column.
void CGraphView::InitDataDetails()
{
    if (IGUI* gui = GetGUI())
        gui->SetTableSize(8, m_tableColumns);
    RefreshReadouts();
}

void CGraphView::OnActivateView(bool activate, CView* activated, CView* deactivated)
{
    CView::OnActivateView(activate, activated, deactivated);
    // The table belongs to the surrounding window, so an activated view sets its own number of
    // columns and writes its readouts anew.
    if (activate && m_hWnd)
        InitDataDetails();
}

void CGraphView::GetCursorIndices(unsigned& left, unsigned& right) const
{
    left = m_graph->GetLeftCursor();
    right = m_graph->GetRightCursor();
}

// Tells whether the panorama should be visible, not whether its window is at the moment.
// ShowPanoramaIfVisible applies the answer and LayoutWindows reserves the room for it.
bool CGraphView::IsPanoramaVisible() const
{
    return m_panorama && m_panoramaShown && DocumentHasData();
}

void CGraphView::ShowPanoramaIfVisible()
{
    if (m_panorama && m_panorama->m_hWnd)
        m_panorama->ShowWindow(IsPanoramaVisible() ? SW_SHOW : SW_HIDE);
}

void CGraphView::OnSize(UINT type, int width, int height)
{
    CView::Default();
    LayoutWindows();
}

void CGraphView::LayoutWindows()
{
    // Size messages can arrive before the graph window exists, and there is nothing to place then.
    if (!m_hWnd || !m_graph->m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    const bool panoramaVisible = IsPanoramaVisible();
    const graphs::ViewLayout layout = graphs::LayOutGraphView(client.Width(), client.Height(), panoramaVisible);
    if (panoramaVisible) {
        const graphs::WindowPlace& p = layout.panorama;
        m_panorama->MoveWindow(p.x, p.y, p.width, p.height);
        m_panorama->Update();
    }
    const graphs::WindowPlace& g = layout.graph;
    m_graph->MoveWindow(g.x, g.y, g.width, g.height);
    m_graph->Update();
}

// The panorama's two cursors mark the part of the series that the main graph shows. When no sample
// is in view, first is greater than last and the marks stay where they were.
void CGraphView::ShowVisibleRangeOnPanorama(unsigned first, unsigned last)
{
    if (IsPanoramaVisible() && first <= last)
        m_panorama->SetCursors(first, last);
}

bool CGraphView::MayMoveCursors() const
{
    // A live graph's series may grow meanwhile; the cursors wait until the capture ends.
    return DocumentHasData() && !m_graph->Model().IsLive();
}

void CGraphView::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    // Keys other than the two arrows get the default handling; the arrows end here even when the
    // cursors may not move.
    if (key != VK_LEFT && key != VK_RIGHT) {
        Default();
        return;
    }
    if (!MayMoveCursors())
        return;
    const bool forward = key == VK_RIGHT;
    const unsigned step = m_keyStep.Take();
    // A negative key state means that the key is down. Shift with an arrow moves the right cursor,
    // the arrow alone the left one.
    if (::GetKeyState(VK_SHIFT) < 0)
        m_graph->MoveRightCursor(step, forward);
    else
        m_graph->MoveLeftCursor(step, forward);
    RefreshReadouts();
}

void CGraphView::OnKeyUp(UINT, UINT, UINT)
{
    // The release of any key starts the step afresh, Shift included.
    m_keyStep.Reset();
    Default();
}

void CGraphView::OnGraphRangeChanged(NMHDR*, LRESULT*)
{
    RefreshReadouts();
    ShowVisibleRangeOnPanorama(m_graph->GetFirstVisibleIndex(), m_graph->GetLastVisibleIndex());
}

void CGraphView::OnGraphCursorMoved(NMHDR*, LRESULT*)
{
    RefreshReadouts();
}

bool CGraphView::BuildContextMenu(CMenu& menu)
{
    if (!menu.CreatePopupMenu())
        return false;
    for (const graphs::MenuItem& item : graphs::GraphContextMenu(m_panorama != nullptr, m_panoramaShown)) {
        // An id of 0 stands for a separator line.
        if (item.id == 0) {
            menu.AppendMenu(MF_SEPARATOR);
            continue;
        }
        const UINT flags = MF_STRING | (item.grayed ? MF_GRAYED : 0) | (item.checked ? MF_CHECKED : 0);
        menu.AppendMenu(flags, item.id, item.text);
    }
    return true;
}

void CGraphView::OnRButtonDown(UINT flags, POINT point)
{
    // The graph window forwards its right clicks in its own client coordinates.
    CMenu menu;
    if (DocumentHasData() && BuildContextMenu(menu)) {
        m_graph->ClientToScreen(&point);
        menu.TrackPopupMenu(TPM_LEFTALIGN, point.x, point.y, this);
    }
    Default();
}

void CGraphView::OnGraphOptions()
{
    const auto& edit = Services().editGraphOptions;
    // The options are shared settings, so the views of all open documents draw again and not just
    // this one.
    if (edit && edit(this))
        BroadcastUpdate(0);
}

void CGraphView::OnAxisRange()
{
    const auto& edit = Services().editAxisRange;
    // The dialog edits a copy, so a cancelled dialog leaves the graph as it was.
    CGraphViewState state;
    m_graph->GetViewState(state);
    if (edit && edit(this, state)) {
        m_graph->SetViewState(state);
        m_graph->Update();
    }
}

// Returns false both when the user cancels and when saving fails; a message appears in the second
// case alone. A picture that could not be taken is reported like a failed write, after the path
// was chosen.
bool CGraphView::SaveAsPicture()
{
    // What the user sees, taken before the dialog covers it.
    const graphs::PackedDib picture = graphs::CaptureWindowPicture(m_graph->m_hWnd);
    fw::SaveDialogRequest request;
    request.fileName = (m_pDocument ? m_pDocument->GetTitle() : CString()) + L".bmp";
    request.filter = L"Bitmap (*.bmp)|*.bmp|";
    request.defaultExtension = L"bmp";
    CString path;
    if (!fw::AskSavePath(request, path))
        return false;
    if (picture.empty() || !graphs::SaveDibFile(os::FromWide(os::kCodePageUtf8, path.GetString()), picture)) {
        AppMessageBox(L"Can't save the picture " + path, kMbOk | kMbIconExclamation);
        return false;
    }
    return true;
}

void CGraphView::OnZoomIn()
{
    if (MayMoveCursors())
        m_graph->ZoomIn(0.75);
}

void CGraphView::OnZoomOut()
{
    if (MayMoveCursors())
        m_graph->ZoomOut(0.75);
}

void CGraphView::OnZoomToCursors()
{
    if (MayMoveCursors())
        m_graph->ZoomToCursors();
}

void CGraphView::OnZoomFull()
{
    if (MayMoveCursors())
        m_graph->ZoomFull();
}

void CGraphView::OnUpdateZoom(CCmdUI* ui)
{
    IGUI* gui = GetGUI();
    // Also disabled while the surrounding window is busy, a condition that the command handlers
    // themselves do not test.
    ui->Enable(MayMoveCursors() && !(gui && gui->IsBusy()));
}

void CGraphView::OnViewPanorama()
{
    // Changes the stored setting and not m_panoramaShown: this view takes up the new value in
    // OnUpdate with hint 1, in the same way as the others.
    bool shown = !m_panoramaShown;
    g_settings.ExchangeBool(ShowPanorama, &shown, true, true);
    BroadcastUpdate(1);
}

void CGraphView::OnUpdateViewPanorama(CCmdUI* ui)
{
    ui->Enable(m_panorama && DocumentHasData());
    ui->SetCheck(m_panorama && m_panoramaShown ? 1 : 0);
}

void CGraphView::BroadcastUpdate(int hint)
{
    CWinApp* app = AfxGetApp();
    // Without an application object there are no templates to walk, so the update reaches the
    // views of this document alone.
    if (!app) {
        if (m_pDocument)
            m_pDocument->UpdateAllViews(nullptr, hint);
        return;
    }
    for (CDocTemplate* docTemplate : app->GetDocTemplates())
        for (CDocument* document : std::vector<CDocument*>(docTemplate->GetDocuments()))
            document->UpdateAllViews(nullptr, hint);
}

void CGraphView::OnProperties()
{
    const auto& edit = Services().editDocumentProperties;
    if (edit && DocBase())
        edit(this, *DocBase());
}

void CGraphView::OnRangeAllData()
{
    // Writes the setting just when the other choice is active, so choosing the current one again
    // stores nothing.
    if (CalculationRangeSetting() == 1)
        SetCalculationRange(0);
}

void CGraphView::OnRangeBetweenCursors()
{
    if (CalculationRangeSetting() == 0)
        SetCalculationRange(1);
}

void CGraphView::OnUpdateRangeAllData(CCmdUI* ui)
{
    ui->SetCheck(CalculationRangeSetting() == 0 ? 1 : 0);
}

void CGraphView::OnUpdateRangeBetweenCursors(CCmdUI* ui)
{
    ui->SetCheck(CalculationRangeSetting() == 1 ? 1 : 0);
}

void CGraphView::OnAnalysisCommand(UINT command)
{
    const auto& open = Services().openAnalysisDoc;
    unsigned left = 0, right = 0;
    GetCursorIndices(left, right);
    // Without a usable range the result is empty and no analysis opens. The cursors matter when
    // the setting is 1.
    const auto range = graphs::AnalysisRange(CalculationRangeSetting(), left, right, SampleCount());
    if (open && range)
        open(command, range->first, range->last);
}

void CGraphView::OnUpdateAnalysisCommand(CCmdUI* ui)
{
    // Stays empty without a document, so the command is offered by none.
    std::vector<UINT> offered;
    if (CDocBase* doc = DocBase())
        doc->GetAnalysisCommands(offered);
    ui->Enable(graphs::IsAnalysisCommandEnabled(offered, ui->m_nID, IsCalculationRunning(),
                                                IsAnalysisAllowed(ui->m_nID)));
}

bool CGraphView::OnPreparePrinting(CPrintInfo* info)
{
    return DoPreparePrinting(info);
}

void CGraphView::OnDraw(CDC* dc)
{
    // On the screen the child windows draw themselves, so the view has work here only for a
    // printer or the preview.
    if (dc && dc->IsPrinting())
        DrawPrintedPage(*dc);
}

void CGraphView::DrawPrintedPage(CDC& dc)
{
    const graphs::PrintRect page =
        graphs::PrintArea(dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
    CRect area(page.left, page.top, page.right, page.bottom);
    const int margin = graphs::PrintMarginPixels(dc.GetDeviceCaps(LOGPIXELSY));
    area.DeflateRect(margin, margin);
    dc.Rectangle(area);
    area.DeflateRect(10, 10);
    // Has to come before the graph: it prints the table at the bottom and shortens the area, and
    // the graph fills what remains.
    PrintDataDetails(dc, area);
    m_graph->Print(&dc, area);
}

// Works in two passes, because the place of a column depends on the widest name and value in the
// columns: the first collects and measures the texts, the second prints them.
void CGraphView::PrintDataDetails(CDC& dc, CRect& area)
{
    IGUI* gui = GetGUI();
    const int rows = gui ? gui->GetRowCount() : 0;
    const int columns = gui ? gui->GetColumnCount() : 0;
    if (rows <= 0 || columns <= 0)
        return;  // a cleared table prints nothing
    CFont font;
    // The size is in tenths of a point, so 80 is 8 point, scaled to the resolution of the given
    // device.
    font.CreatePointFont(80, L"Tahoma", &dc);
    CGdiSelection selected(dc, font.m_hObject);
    const CSize t = dc.GetTextExtent(CString(L"T"));
    // A quarter of the text height is added between lines: a height of 16 gives 20, and 8 rows
    // then take 160 off the bottom of the area.
    const int lineHeight = 5 * t.cy / 4;
    std::vector<std::vector<CString>> names(columns), values(columns);
    std::vector<int> nameWidths(columns, 0), valueWidths(columns, 0);
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) {
            CString name, value;
            gui->GetCellName(name, r, c);
            gui->GetCellValue(value, r, c);
            nameWidths[c] = std::max(nameWidths[c], static_cast<int>(dc.GetTextExtent(name).cx));
            valueWidths[c] = std::max(valueWidths[c], static_cast<int>(dc.GetTextExtent(value).cx));
            names[c].push_back(name);
            values[c].push_back(value);
        }
    const auto placed = graphs::PrintTableColumns(nameWidths, valueWidths, area.left, area.Width(), t.cx);
    const int top = area.bottom - rows * lineHeight;
    dc.SetBkMode(TRANSPARENT);
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) {
            dc.TextOut(placed[c].nameX, top + r * lineHeight, names[c][r]);
            dc.TextOut(placed[c].valueX, top + r * lineHeight, values[c][r]);
        }
    // Hands the remaining height back to the caller through the reference.
    area.bottom = top;
}
