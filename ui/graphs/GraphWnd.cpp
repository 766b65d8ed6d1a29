/*
 * Draws a document's series into a bitmap on a worker thread and turns window messages into
 * zooming, scrolling, cursor moves and repaints. Input goes to the model, and Apply turns the
 * Effect it returns into a repaint or an Update. Update autoscales and queues a request,
 * RenderPass draws it and posts kMsgPictureReady, and PaintGraph copies the result. The threads
 * share the shown picture and its frame under m_pictureMutex, the style under m_styleMutex, and
 * the document, axis types and post target as atomics. Update does nothing until the window exists
 * and has a document.
 */
#include "ui/graphs/GraphWnd.h"

#include <algorithm>

#include "engine/data/IData.h"
#include "engine/documents/IDoc.h"
#include "ui/graphs/GraphPainter.h"

namespace {

// The graph window's own messages, in the program's range above the engine's.
constexpr UINT kMsgPictureReady = kWmApp + 0x1100;
constexpr UINT kMsgDataChanged = kWmApp + 0x1101;

// The screen font of the graphs: "Tahoma", 16 pixels high at 96 pixels per inch, scaled for other surfaces.
bool CreateGraphFont(CFont& font, int pixelsPerInch)
{
    LOGFONTW description{};
    // A positive height asks for the character cell rather than the bare characters. A 600 pixels
    // per inch printer gets 16 * 600 / 96 = 100.
    description.lfHeight = ::MulDiv(16, pixelsPerInch, 96);
    description.lfWeight = FW_NORMAL;
    description.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(description.lfFaceName, L"Tahoma", LF_FACESIZE);
    return font.CreateFontIndirect(description);
}

// EndScroll doubles as the filler for an unknown code, so the caller has to test known before it
// uses the result.
graphs::ScrollCode ScrollCodeOf(UINT code, bool& known)
{
    known = true;
    switch (code) {
    case SB_LINELEFT: return graphs::ScrollCode::LineLeft;
    case SB_LINERIGHT: return graphs::ScrollCode::LineRight;
    case SB_PAGELEFT: return graphs::ScrollCode::PageLeft;
    case SB_PAGERIGHT: return graphs::ScrollCode::PageRight;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: return graphs::ScrollCode::Thumb;
    case SB_LEFT: return graphs::ScrollCode::LeftEdge;
    case SB_RIGHT: return graphs::ScrollCode::RightEdge;
    case SB_ENDSCROLL: return graphs::ScrollCode::EndScroll;
    default: known = false; return graphs::ScrollCode::EndScroll;
    }
}

}

BEGIN_MESSAGE_MAP(CGraphWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONDOWN()
    ON_WM_HSCROLL()
    ON_MESSAGE(kMsgPictureReady, &CGraphWnd::OnPictureReady)
    ON_MESSAGE(kMsgDataChanged, &CGraphWnd::OnDataChanged)
END_MESSAGE_MAP()

CGraphWnd::CGraphWnd()
    : m_worker(std::make_unique<graphs::RenderWorker>(
          [this](const graphs::RenderRequest& request) { return RenderPass(request); }))
{
}

CGraphWnd::~CGraphWnd() { StopRendering(); }

void CGraphWnd::StopRendering()
{
    // Cleared before the thread is stopped: a pass that reaches its end after this point finds
    // null and posts nothing. OnDestroy and the destructor both come here, so Stop must bear a
    // second call.
    m_postTarget = nullptr;
    if (m_worker)
        m_worker->Stop();
}

bool CGraphWnd::CreateGraph(const wchar_t* name, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    const wchar_t* windowClass = RegisterWndClass(0);
    return CreateEx(0, windowClass, name, style, rect, parent, id);
}

int CGraphWnd::OnCreate(LPCREATESTRUCTW)
{
    CClientDC screen(static_cast<HWND>(nullptr));
    const int pixelsPerInch = screen.GetDeviceCaps(LOGPIXELSX);
    m_screenPixelsPerMm = graphs::PixelsPerMm(pixelsPerInch);
    // The window font stays 16 pixels high whatever the screen's resolution, which here affects
    // only CursorSize. Returning -1 makes the window's creation fail.
    if (!CreateGraphFont(m_font, 96))
        return -1;
    m_postTarget = m_hWnd;
    return static_cast<int>(Default());
}

void CGraphWnd::OnDestroy()
{
    // The render thread ends before the window and its document part.
    StopRendering();
    Default();
}

std::unique_ptr<graphs::GraphPainter> CGraphWnd::MakePainter(CDC& dc, const GraphStyle& style) const
{
    return std::make_unique<graphs::GraphPainter>(dc, style);
}

// Three millimetres on the screen, about 11 pixels at 96 pixels per inch (3 * 96 / 25.4).
int CGraphWnd::CursorSize() const { return graphs::MmToPixels(3, m_screenPixelsPerMm); }

// Returns a copy, because the render thread may replace the frame at any moment. Mouse handling
// uses this frame and not the model's state, which can already be ahead of the picture the user
// points at.
graphs::PlotFrame CGraphWnd::ShownFrame() const
{
    std::lock_guard lock(m_pictureMutex);
    return m_shownFrame;
}

bool CGraphWnd::AnySeriesHasSamples() const
{
    // The atomic is loaded once, so that the null test and the use below see the same pointer even
    // if the document is changed in between.
    IDoc* document = m_document;
    if (!document)
        return false;
    const DataList& list = document->GetDataList();
    return std::any_of(list.begin(), list.end(), [](IData* s) { return s && s->HasSamples(); });
}

void CGraphWnd::Update()
{
    IDoc* document = m_document;
    if (m_frozen || !document || !m_hWnd || m_inUpdate)
        return;
    // ShowScrollBar in UpdateScrollBar can change the client area and so send WM_SIZE, whose
    // handler calls Update again. The flag ends that inner call; the outer one measures the new
    // size later, in RequestRender.
    m_inUpdate = true;
    {
        // The settings are read here, on the user-interface thread; RenderPass takes its copy from
        // m_renderStyle under the same lock.
        std::lock_guard lock(m_styleMutex);
        m_renderStyle = GraphStyle::FromSettings();
    }
    // Stays 0 if the read lock is refused, and the code below then takes the path for a graph
    // without a picture.
    unsigned count = 0;
    // The series must not move in memory while they are scanned (a capture may be growing them).
    if (document->LockRead()) {
        m_model.SetData(document->GetData());
        count = m_model.Count();
        if (count > 1) {
            // An incremental picture keeps its axes: only the visible window is brought up to date.
            if (m_model.State().incrementalFrom != 0)
                m_model.XRangeFromData();
            else
                m_model.AutoScale();
        }
        document->UnlockRead();
    }
    // Comes before the request, because showing or hiding the bar changes the client size that the
    // request carries.
    UpdateScrollBar();
    if (count > 1) {
        RequestRender(m_model.State());
    } else {
        m_pictureReady = false;
        Invalidate(false);
    }
    // An incremental start holds for one update. A later zoom or resize therefore gets a full
    // picture unless CheckSize sets a new start.
    m_model.State().incrementalFrom = 0;
    m_inUpdate = false;
}

void CGraphWnd::RequestRender(const CGraphViewState& state)
{
    CRect client;
    GetClientRect(&client);
    if (!client.IsRectEmpty())
        m_worker->Request(state, client.Width(), client.Height());
}

void CGraphWnd::CheckSize(unsigned fromSample)
{
    CRect client;
    GetClientRect(&client);
    const graphs::PlotFrame frame = ShownFrame();
    IDoc* document = m_document;
    IData* series = document ? document->GetData() : nullptr;
    // Old pixels can stay only if the client area is unchanged and the whole series still fits the
    // y axis on screen. With an axis from 0 to 10, new samples up to 9.5 are added to the picture;
    // one of 10.2 makes the start 0 and so redraws everything. A fromSample of 0 gives a full
    // picture either way.
    const bool keep = client == m_lastCheckedClient && series && m_pictureReady &&
                      series->GetYMax() <= frame.yAxis.GetMax() && series->GetYMin() >= frame.yAxis.GetMin();
    m_lastCheckedClient = client;
    m_model.State().incrementalFrom = keep ? fromSample : 0;
    Update();
}

void CGraphWnd::PostDataChanged(unsigned fromSample)
{
    // Lowers the pending index to the smallest one reported. kNoPendingData is the largest
    // unsigned value, so the first report replaces it: reports of 500, 520 and 480 leave 480. A
    // failed exchange reloads pending, and the loop tries again with the fresh value.
    unsigned pending = m_pendingDataFrom.load();
    while (!m_pendingDataFrom.compare_exchange_weak(pending, std::min(pending, fromSample))) {
    }
    // After the exchange, pending holds the value from before it. Only the caller that found
    // nothing pending posts, so a burst of reports puts a single message in the queue.
    if (pending == kNoPendingData)
        if (HWND target = m_postTarget)
            ::PostMessageW(target, kMsgDataChanged, 0, 0);
}

LRESULT CGraphWnd::OnDataChanged(WPARAM, LPARAM)
{
    // Taking the index and marking it empty is one atomic step: a report arriving just afterwards
    // finds it empty and posts a message of its own.
    const unsigned from = m_pendingDataFrom.exchange(kNoPendingData);
    if (from != kNoPendingData)
        CheckSize(from);
    return 0;
}

// Returns false in one case, when the painter gave up because the request was cancelled. A missing
// document, a refused lock or a failed GDI call returns true without posting a new picture.
bool CGraphWnd::RenderPass(const graphs::RenderRequest& request)
{
    IDoc* document = m_document;
    if (!document)
        return true;
    GraphStyle style;
    {
        std::lock_guard lock(m_styleMutex);
        style = m_renderStyle;
    }
    const CSize size(request.width, request.height);
    CGraphViewState state = request.state;
    // Adding to the back picture needs a completed picture of the same size; otherwise the request
    // is widened to a full pass.
    const bool incremental = state.incrementalFrom != 0 && m_backValid && m_backSize == size;
    CClientDC screen(static_cast<HWND>(nullptr));
    if (!incremental) {
        state.incrementalFrom = 0;
        // Marked invalid before drawing starts, so that after a full pass that fails or is
        // cancelled the next one is full too.
        m_backValid = false;
        // Made compatible with the screen, since a new memory context holds a monochrome bitmap
        // and would give a monochrome picture.
        if (!m_backPicture.CreateCompatibleBitmap(&screen, size.cx, size.cy))
            return true;
        m_backSize = size;
        // Axis types are taken over in full passes alone; an incremental pass must keep the scale
        // of the pixels already drawn.
        m_backFrame.xAxis.SetType(m_xType);
        m_backFrame.yAxis.SetType(m_yType);
    }
    if (!m_backFont.GetSafeHandle() && !CreateGraphFont(m_backFont, 96))
        return true;
    CDC memory;
    if (!memory.CreateCompatibleDC(&screen))
        return true;
    bool finished = true;
    {
        CGdiSelection bitmap(memory, m_backPicture);
        CGdiSelection font(memory, m_backFont);
        if (!document->LockRead())
            return true;  // no picture rather than one read without the lock
        const auto painter = MakePainter(memory, style);
        finished = painter->Render(*document, state, CRect(0, 0, size.cx, size.cy), m_backFrame,
                                   [&] { return m_worker->Cancelled(request.epoch); });
        // Released before the copy, for a finished and a cancelled pass alike: from here on the
        // pass needs just its own bitmap and frame, and writers of the document need not wait for
        // the copying.
        document->UnlockRead();
        if (!finished)
            return false;
        m_backValid = true;

        // Picture, size and frame change together under this lock, so the paint handler cannot
        // pair one picture with another's frame. It also keeps m_shownPicture from being selected
        // into two device contexts at once, which GDI does not allow.
        std::lock_guard lock(m_pictureMutex);
        if (m_shownSize != size || !m_shownPicture.GetSafeHandle()) {
            if (!m_shownPicture.CreateCompatibleBitmap(&screen, size.cx, size.cy))
                return true;
            m_shownSize = size;
        }
        CDC shown;
        if (shown.CreateCompatibleDC(&screen)) {
            CGdiSelection target(shown, m_shownPicture);
            shown.BitBlt(0, 0, size.cx, size.cy, &memory, 0, 0, SRCCOPY);
        }
        m_shownFrame = m_backFrame;
        m_shownStyle = style;
    }
    // Posted rather than sent, so that the pass does not wait for the user-interface thread, which
    // may be in StopRendering at this moment.
    if (HWND target = m_postTarget)
        ::PostMessageW(target, kMsgPictureReady, static_cast<WPARAM>(request.epoch), 0);
    return true;
}

// The epoch is not compared: the shown picture is by now the newest finished one, whichever pass
// posted this message.
LRESULT CGraphWnd::OnPictureReady(WPARAM, LPARAM)
{
    m_pictureReady = true;
    Invalidate(false);
    return 0;
}

void CGraphWnd::OnPaint()
{
    CPaintDC dc(this);
    PaintGraph(&dc);
}

// Chooses between four displays: the picture with its cursors, a waiting text when there are
// samples but no picture yet, the progress of a calculation, and "No data".
void CGraphWnd::PaintGraph(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    const GraphStyle style = GraphStyle::FromSettings();
    const auto painterObject = MakePainter(*dc, style);
    graphs::GraphPainter& painter = *painterObject;
    IDoc* document = m_document;
    const bool samples = AnySeriesHasSamples();
    const bool show = document && document->HasDataToShow() && samples;
    if (show && m_pictureReady) {
        graphs::PlotFrame frame;
        {
            std::lock_guard lock(m_pictureMutex);
            CDC memory;
            if (memory.CreateCompatibleDC(dc)) {
                CGdiSelection picture(memory, m_shownPicture);
                dc->BitBlt(0, 0, m_shownSize.cx, m_shownSize.cy, &memory, 0, 0, SRCCOPY);
            }
            // Until the picture of a new size is ready, the rest of the window shows the background.
            dc->FillSolidRect(CRect(m_shownSize.cx, 0, client.right, client.bottom), style.colours[2]);
            // The first strip covers the full height to the right of the picture, this one the
            // part below it. For a 400 by 300 picture in a 500 by 350 window they are x 400 to 500
            // over the whole height, and y 300 to 350 up to x 400.
            dc->FillSolidRect(CRect(0, m_shownSize.cy, m_shownSize.cx, client.bottom), style.colours[2]);
            frame = m_shownFrame;
        }
        // Taken after m_pictureMutex is released. RenderPass likewise drops the read lock before
        // it takes that mutex, so neither thread holds one while waiting for the other.
        if (m_showCursors && document->LockRead()) {
            if (IData* series = document->GetData())
                painter.DrawCursors(*series, frame, m_model.LeftCursor(), m_model.RightCursor());
            document->UnlockRead();
        }
    } else if (show) {
        painter.PaintMessage(client, L"Rendering graph...", m_font);
    } else if (document && document->GetProgress() > 0) {
        painter.PaintMessage(client, L"Calculating...", m_font);
        painter.DrawProgress(client, document->GetProgress());
    } else {
        painter.PaintMessage(client, L"No data", m_font);
    }
}

// Renders at once on the calling thread and cannot be cancelled. It works on its own state and
// frame, so the picture on screen and the model stay as they are.
void CGraphWnd::Print(CDC* dc, const CRect& rect)
{
    IDoc* document = m_document;
    if (!dc || !document || !document->LockRead())
        return;
    const GraphStyle style = GraphStyle::FromSettings();
    CGraphViewState state = m_model.State();
    // The surface holds no earlier picture to add to.
    state.incrementalFrom = 0;
    graphs::PlotFrame frame;
    frame.xAxis.SetType(m_xType);
    frame.yAxis.SetType(m_yType);
    // The screen font's proportions at the printer's resolution: text as readable on paper as on screen.
    CFont font;
    CreateGraphFont(font, dc->GetDeviceCaps(LOGPIXELSY));
    {
        CGdiSelection selected(*dc, font);
        const auto painter = MakePainter(*dc, style);
        painter->Render(*document, state, rect, frame);
        if (m_showCursors)
            if (IData* series = document->GetData())
                painter->DrawCursors(*series, frame, m_model.LeftCursor(), m_model.RightCursor());
    }
    document->UnlockRead();
}

void CGraphWnd::OnSize(UINT type, int, int)
{
    Default();
    if (type != SIZE_MINIMIZED)
        Update();
}

void CGraphWnd::GetViewState(CGraphViewState& out) const
{
    out = m_model.State();
    if (const IData* series = m_model.Data()) {
        out.unitX = series->GetUnitX();
        out.unitY = series->GetUnitY();
    }
}

// Takes over the ranges and their automatic flags; sample indices and units in the record are
// ignored. Nothing is rendered here, so the caller follows with Update.
void CGraphWnd::SetViewState(const CGraphViewState& state)
{
    SetXRange(state.autoX, state.xMin, state.xMax);
    SetYRange(state.autoY, state.yMin, state.yMax);
}

void CGraphWnd::SetAxisTypes(int xType, int yType)
{
    m_xType = xType;
    m_yType = yType;
}

void CGraphWnd::Apply(graphs::Effect effect)
{
    switch (effect) {
    case graphs::Effect::None:
        break;
    case graphs::Effect::Repaint:
        Invalidate(false);
        break;
    case graphs::Effect::CursorMoved:
        Invalidate(false);
        NotifyParent(GraphCursorMoved);
        break;
    case graphs::Effect::RangeChanged:
        // Runs before the notification, so that a parent asking for the visible range gets the new
        // one.
        Update();
        NotifyParent(GraphRangeChanged);
        break;
    }
}

void CGraphWnd::NotifyParent(UINT code)
{
    HWND parent = ::GetParent(m_hWnd);
    if (!parent)
        return;
    // The header can live on the stack because SendMessage returns only after the parent has
    // handled it.
    NMHDR header{};
    header.hwndFrom = m_hWnd;
    header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    header.code = code;
    ::SendMessageW(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

void CGraphWnd::UpdateScrollBar()
{
    const graphs::ScrollBarState bar = m_model.ScrollBar();
    ::ShowScrollBar(m_hWnd, SB_HORZ, bar.visible);
    if (!bar.visible)
        return;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = static_cast<int>(bar.max);
    // Windows stops the thumb at nMax - nPage + 1: with a maximum of 999 and a page of 100, the
    // last position is 900.
    info.nPage = bar.page;
    info.nPos = static_cast<int>(bar.position);
    ::SetScrollInfo(m_hWnd, SB_HORZ, &info, TRUE);
}

void CGraphWnd::OnLButtonDown(UINT, POINT point)
{
    if (m_model.IsLive() || m_model.Count() == 0)
        return;
    // Capture keeps the mouse messages coming while a drag leaves the window; OnLButtonUp gives it
    // back.
    SetCapture();
    m_model.ButtonDown(ShownFrame(), CursorSize(), {point.x, point.y});
}

void CGraphWnd::OnMouseMove(UINT, POINT point)
{
    const auto result = m_model.MouseMove(ShownFrame(), CursorSize(), {point.x, point.y}, m_pictureReady);
    if (result.zoomBoxMoved)
        UpdateZoomBox(result.previousBoxEnd, m_model.ZoomBoxEnd());
    else if (result.effect != graphs::Effect::None)
        Apply(result.effect);
    else
        ::SetCursor(::LoadCursorW(nullptr, result.onCursor ? IDC_SIZEALL : IDC_ARROW));
}

void CGraphWnd::OnLButtonUp(UINT, POINT)
{
    // Released before Apply, which may notify the parent, so that the parent's code runs with the
    // mouse free.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    Apply(m_model.ButtonUp(ShownFrame()));
}

void CGraphWnd::OnRButtonDown(UINT flags, POINT point)
{
    if (m_model.IsLive() || m_model.Count() == 0)
        return;
    // The point is passed on in this window's client coordinates, not converted to the parent's.
    if (HWND parent = ::GetParent(m_hWnd))
        ::SendMessageW(parent, WM_RBUTTONDOWN, flags, MAKELPARAM(point.x, point.y));
    Default();
}

void CGraphWnd::OnHScroll(UINT code, UINT, CWnd*)
{
    bool known = false;
    const graphs::ScrollCode scroll = ScrollCodeOf(code, known);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    // The position is read from the bar because the scroll message carries just 16 bits of it, too
    // few for long series.
    if (known && ::GetScrollInfo(m_hWnd, SB_HORZ, &info))
        Apply(m_model.Scroll(scroll, static_cast<unsigned>(info.nTrackPos), info.nPage));
    Default();
}

// The zoom box is drawn with an inverting pen on the window itself: drawing the old outline again erases it.
void CGraphWnd::UpdateZoomBox(graphs::Point from, graphs::Point to)
{
    CClientDC dc(this);
    // A dotted pen has to be one pixel wide; GDI draws wider ones solid.
    CPen pen(PS_DOT, 1, GraphStyle::FromSettings().colours[4]);
    CGdiSelection selectedPen(dc, pen);
    // Rectangle also fills its inside with the current brush; the hollow one leaves the graph
    // under the box untouched.
    CGdiSelection hollow(dc, ::GetStockObject(HOLLOW_BRUSH));
    const int previousMode = dc.SetROP2(R2_NOTXORPEN);
    const graphs::Point start = m_model.ZoomBoxStart();
    for (graphs::Point corner : {from, to}) {
        CRect box(start.x, start.y, corner.x, corner.y);
        // The user may drag left or upwards from the start, which gives a box with swapped edges.
        box.NormalizeRect();
        dc.Rectangle(box);
    }
    dc.SetROP2(previousMode);
}
