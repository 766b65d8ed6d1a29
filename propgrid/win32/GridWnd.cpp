/*
 * Gives the grid its window: creation, font, line height, value tips, scroll bar, painting and
 * cursor. WindowProc is the way in and turns messages into calls to the handlers here and to the
 * inherited gx::GridView, which holds layout and scroll state. Painting goes through the draw
 * manager, which the grid owns along with its font and tip. The font has to exist before a line is
 * measured, and a line height before rows are laid out; setting the height to -1 asks for a new
 * measurement.
 */
#include "propgrid/win32/GridWnd.h"

#include "framework/win32/GdiDC.h"
#include "propgrid/Resource.h"
#include "propgrid/core/GridKeys.h"
#include "propgrid/core/Messages.h"
#include "propgrid/core/PropertyValue.h"
#include "propgrid/win32/LibraryModule.h"

namespace {
// A hidden window to measure with while the grid has none yet.
HWND MeasuringParent(HWND grid) { return grid ? grid : HWND_MESSAGE; }
}

TGXGridWnd::TGXGridWnd(gx::GridOwner* owner) : gx::GridView(owner), m_drawManager(new TGXDefaultDrawManager)
{
    // Only ties the two together; the theme needs a window and waits for PreSubclassWindow.
    m_drawManager->SetPropCtrl(this);
}

TGXGridWnd::~TGXGridWnd()
{
    AllowToolTips(false);
    Clear();
    delete m_drawManager;
    delete m_font;
    DestroyWindow();
}

bool TGXGridWnd::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // Without CS_DBLCLKS the window would get no WM_LBUTTONDBLCLK and OnDoubleClick would not run.
    const wchar_t* windowClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW));
    if (!CWnd::CreateEx(0, windowClass, nullptr, style, rect, parent, id))
        return false;
    PreSubclassWindow();
    return true;
}

// The order matters: the font is made before the line height is measured with it, and both are
// there when Resize lays out the rows.
void TGXGridWnd::PreSubclassWindow()
{
    m_drawManager->InitializeXPTheme(m_hWnd);
    // Keeps the grid's painting from going over the shown editor, which is a child window.
    ModifyStyle(0, WS_CLIPCHILDREN);
    GetCtrlFont();
    CalcItemHeight();
    CRect client;
    GetClientRect(&client);
    Resize(client.Width(), client.Height());
}

// ---- font and measures ---------------------------------------------------------------------------------------

void TGXGridWnd::CalcItemHeight()
{
    // A height already set is kept, so a caller who wants a new measurement sets -1 first.
    if (GetItemHeight() > 0 || !m_font)
        return;
    CClientDC screen(static_cast<HWND>(nullptr));
    CGdiSelection selected(screen, *m_font);
    // A capital, a digit and a letter with a descender span the line; 16 pixels of text give lines
    // of 20. The screen's dc is used, so no window is needed yet.
    const int height = screen.GetTextExtent(L"A0j").cy;
    if (height > 0)
        SetLineHeight(height + 4);
}

CFont* TGXGridWnd::GetCtrlFont()
{
    if (!m_font) {
        // Stays zeroed if the system call fails; a zeroed description still gives a default font.
        LOGFONTW iconTitle{};
        ::SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(iconTitle), &iconTitle, 0);
        CFont font;
        font.CreateFontIndirect(iconTitle);
        // Detached so that the local CFont does not delete the handle, which SetCtrlFont takes
        // over.
        SetCtrlFont(static_cast<HFONT>(font.Detach()));
    }
    return m_font;
}

// Takes ownership of the handle and frees the font it replaces; null is ignored. What depends on
// the font is then renewed: line height, edit margin and layout.
void TGXGridWnd::SetCtrlFont(HFONT font)
{
    if (!font)
        return;
    HideInPlaceCtrl();
    // The font in use handed back again stays; only another font replaces (and frees) it.
    if (!m_font || m_font->GetSafeHandle() != font) {
        delete m_font;
        m_font = new CFont;
        m_font->Attach(font);
    }
    if (m_toolTip && m_toolTip->m_hWnd)
        m_toolTip->SetFont(font, false);
    SetLineHeight(-1);
    CalcItemHeight();
    MeasureEditMargin();
    RefreshLayout();
}

// Makes an edit box that is never shown, gives it the grid's font, reads the margin it chooses and
// destroys it. If the box cannot be created, the earlier margin stays.
void TGXGridWnd::MeasureEditMargin()
{
    HWND edit = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | ES_PASSWORD | ES_AUTOHSCROLL, 0, 0, 100, 20,
                                  MeasuringParent(m_hWnd), nullptr, nullptr, nullptr);
    if (!edit)
        return;
    ::SendMessageW(edit, EM_SETPASSWORDCHAR, L'*', 0);
    ::SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(m_font->GetSafeHandle()), FALSE);
    ::SendMessageW(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(EC_USEFONTINFO, EC_USEFONTINFO));
    const DWORD margins = static_cast<DWORD>(::SendMessageW(edit, EM_GETMARGINS, 0, 0));
    // The low word is the left margin, so 3 there gives 5. The variable lies outside the grid
    // object: the last grid to set a font decides.
    gx::g_editboxLeftMargin = LOWORD(margins) + 2;
    ::DestroyWindow(edit);
}

int TGXGridWnd::TextWidth(const CString& text)
{
    CClientDC dc(m_hWnd);
    CGdiSelection selected(dc, *GetCtrlFont());
    return dc.GetTextExtent(text).cx;
}

// ---- style, images, tooltip ----------------------------------------------------------------------------------

void TGXGridWnd::SetCustomDrawManager(TGXCustomDrawManager* manager)
{
    // The manager in use must be turned away here, or it would be deleted and then used.
    if (!manager || manager == m_drawManager)
        return;
    // The grid owns its manager, so the one passed in must come from new and must not be deleted
    // by the caller.
    delete m_drawManager;
    m_drawManager = manager;
    manager->SetPropCtrl(this);
    // Without a window the theme is left to PreSubclassWindow.
    if (m_hWnd) {
        manager->InitializeXPTheme(m_hWnd);
        // The frame may have another width in this style.
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE);
    }
}

void TGXGridWnd::SetImageList(CImageList* images)
{
    // Only the pointer is kept and the grid does not delete the list, so the list has to outlive
    // its use here.
    m_images = images;
    if (images) {
        images->SetBkColor(CLR_NONE);
        // A line height of 17 becomes 19, one of 24 stays.
        SetLineHeight(std::max(GetItemHeight(), 19));
    } else {
        SetLineHeight(-1);
        CalcItemHeight();
    }
    ResetForImages();
}

bool TGXGridWnd::DrawImage(int index, CDC* dc, int x, int y)
{
    return m_images && m_images->Draw(dc, index, POINT{x, y}, ILD_TRANSPARENT);
}

void TGXGridWnd::AllowToolTips(bool allow)
{
    // Allowing creates nothing yet; GetToolTip makes the tip when it is first needed.
    m_toolTipsAllowed = allow;
    if (!allow && m_toolTip) {
        m_toolTip->DestroyWindow();
        delete m_toolTip;
        m_toolTip = nullptr;
    }
}

TGXValueToolTip* TGXGridWnd::GetToolTip()
{
    if (!m_toolTipsAllowed || !m_hWnd)
        return nullptr;
    if (!m_toolTip)
        m_toolTip = new TGXValueToolTip(this);
    // Object and window are tested apart, so a tip whose window could not be created is tried
    // again on the next call.
    if (!m_toolTip->m_hWnd) {
        if (!m_toolTip->Create(CWnd::FromHandle(::GetAncestor(m_hWnd, GA_ROOT)), TTS_NOPREFIX | TTS_ALWAYSTIP))
            return nullptr;
        m_toolTip->SetFont(static_cast<HFONT>(m_font->GetSafeHandle()), false);
        // Setting a maximum width is what lets a tip show more than one line.
        m_toolTip->SetMaxTipWidth(0x7FFF);
        m_toolTip->SetDelayTime(TTDT_AUTOPOP, 0x7FFF);
        m_toolTip->SetDelayTime(TTDT_INITIAL, 0);
        TTTOOLINFOW tool{};
        // A tracking tip appears and moves only when told to, which ShowValueTip does. hwnd and
        // uId name the tool, so UpdateTipText has to be given the same pair.
        tool.uFlags = TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE;
        tool.hwnd = m_hWnd;
        tool.uId = reinterpret_cast<UINT_PTR>(m_hWnd);
        tool.lpszText = const_cast<wchar_t*>(L"");
        m_toolTip->AddTool(tool);
    }
    return m_toolTip;
}

// Shows the value in a tip when the text under the pointer does not fit its cell or reaches past
// the monitor's work area. Categories and selected rows get none.
void TGXGridWnd::ShowValueTip(CPoint point)
{
    TGXValueToolTip* tip = GetToolTip();
    if (!tip)
        return;
    // Hidden first, so that each early return below leaves no tip behind.
    tip->Track(false);
    CRect rowRect;
    TGXVisibleDeepIterator row = PropertyItemFromPoint(point, rowRect);
    TGXPropertyItem* item = *row;
    if (!item || gx::IsCategory(item) || item->IsSelected() || !item->GetValue())
        return;
    const CRect value = item->GetValueRect(rowRect);
    if (!value.PtInRect(point))
        return;
    CClientDC dc(m_hWnd);
    CGdiSelection selected(dc, *m_font);
    CRect cell = value;
    CRect text = item->GetValue()->GetStringValueRect(&dc, m_font, cell, point);
    if (point.x < text.left || point.x >= text.right || point.y < text.top || point.y >= text.bottom - 1)
        return;
    CRect screenText = text;
    ClientToScreen(&screenText);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    ::GetMonitorInfoW(::MonitorFromPoint(screenText.TopLeft(), MONITOR_DEFAULTTONEAREST), &monitor);
    const bool crossesWorkArea = screenText.right > monitor.rcWork.right;
    if (text.right <= value.right && !crossesWorkArea && text.bottom <= value.bottom)
        return;
    const int line = GetItemHeight() > 0 ? (point.y - value.top) / GetItemHeight() : 0;
    const CString tipText = item->GetValue()->GetTooltipString(line);
    tip->UpdateTipText(tipText, m_hWnd, reinterpret_cast<UINT_PTR>(m_hWnd));
    const CSize size = item->GetValue()->GetTooltipStringSize(&dc, cell, point);
    const int margin = gx::g_editboxLeftMargin;
    // Shares the spare height above and below the tip's text: 5 pixels become 3 above and 2 below.
    const int spare = text.Height() - size.cy - 3;
    tip->SetMargin(CRect(margin - 2, (spare + 1) / 2, margin - 2, spare / 2));
    tip->SetMaxTipWidth(size.cx);
    // At the right edge the tip is moved left to end at the work area: an edge at 1920, a width of
    // 300 and a margin of 5 give 1610.
    const int x = crossesWorkArea ? monitor.rcWork.right - size.cx - 2 * margin : screenText.left - 1 - margin;
    tip->TrackPosition(x, screenText.top - 1);
    tip->Track(true);
}

// ---- the view's window side ----------------------------------------------------------------------------------

CRect TGXGridWnd::GetGridRect() const
{
    CRect rect;
    // Turned from screen into the parent's client coordinates; the null window stands for the
    // screen, and the rectangle counts as two points.
    GetWindowRect(&rect);
    ::MapWindowPoints(nullptr, ::GetParent(m_hWnd), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Wider than FocusInsideGrid: the control window and all its children count, not just the grid.
bool TGXGridWnd::FocusInControl() const
{
    HWND focus = ::GetFocus();
    HWND control = ControlWindow();
    return focus && (focus == control || ::IsChild(control, focus));
}

bool TGXGridWnd::FocusInsideGrid() const
{
    HWND focus = ::GetFocus();
    return focus && (focus == m_hWnd || ::IsChild(m_hWnd, focus));
}

void TGXGridWnd::FocusGrid()
{
    if (m_hWnd && ::GetFocus() != m_hWnd)
        SetFocus();
}

void TGXGridWnd::Repaint()
{
    if (m_hWnd && !IsRefreshLocked())
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void TGXGridWnd::AllowWindowUpdates(bool allow)
{
    if (!m_hWnd)
        return;
    SendMessage(WM_SETREDRAW, allow, 0);
    // What changed while drawing was off has not been painted, so everything is invalidated, the
    // frame and the editor included.
    if (allow)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void TGXGridWnd::ScrollStateChanged(bool shownChanged)
{
    // The resize caused by ShowScrollBar can lead back here before it returns; the flag stops the
    // nested call.
    if (!m_hWnd || m_applyingScroll)
        return;
    // Showing or hiding the bar resizes the client area, which lays the view out again.
    m_applyingScroll = true;
    const gx::ScrollState& s = Scroll();
    if (shownChanged)
        ::ShowScrollBar(m_hWnd, SB_VERT, s.shown);
    SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS, 0, s.max, static_cast<UINT>(s.page), s.pos, 0};
    ::SetScrollInfo(m_hWnd, SB_VERT, &info, TRUE);
    // Both arrows are enabled first, as one disabled by an earlier state would otherwise stay so.
    if (s.shown) {
        ::EnableScrollBar(m_hWnd, SB_VERT, ESB_ENABLE_BOTH);
        if (!s.downEnabled)
            ::EnableScrollBar(m_hWnd, SB_VERT, ESB_DISABLE_DOWN);
        if (!s.upEnabled)
            ::EnableScrollBar(m_hWnd, SB_VERT, ESB_DISABLE_UP);
    }
    m_applyingScroll = false;
    if (shownChanged)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_ALLCHILDREN);
}

// ---- painting ------------------------------------------------------------------------------------------------

void TGXGridWnd::Paint()
{
    CPaintDC target(m_hWnd);
    const CRect client = ClientRect();
    // Drawing goes to memory, so the window does not flicker. The order counts: the rows go over
    // the left column, and that over the background.
    CMemDC dc(target, client);
    CGdiSelection font(dc, *GetCtrlFont());
    CRect background = client;
    m_drawManager->DrawGridBackground(&dc, &background);
    CRect leftColumn(client.left, client.top, client.left + GetLeftBorder() + 1, client.bottom);
    m_drawManager->DrawLeftColumnBackground(&dc, &leftColumn);
    for (const gx::ScreenRow& screen : ScreenRows())
        (*screen.row)->DrawItem(&dc, screen.rect, screen.row);
}

void TGXGridWnd::PaintNonClient()
{
    // Draws the scroll bar and the standard frame first, so that the style's frame is not painted
    // over.
    Default();
    CWindowDC dc(m_hWnd);
    CRect window;
    GetWindowRect(&window);
    // A window dc counts from the window's own corner: 100, 200 to 400, 500 becomes 0, 0 to 300,
    // 300.
    window.OffsetRect(-window.left, -window.top);
    m_drawManager->DrawGridNonClientArea(&dc, &window);
}

// ---- mouse ---------------------------------------------------------------------------------------------------

void TGXGridWnd::OnMouseMove(UINT, CPoint point)
{
    if (m_splitterDrag) {
        const int before = GetSecondColumnWidth();
        SetSecondColumnWidth(point.x - GetLeftBorder());
        // Compares the width in force after the call, so a move that changes nothing costs no
        // redraw. RDW_UPDATENOW paints at once, which lets the column follow the mouse.
        if (GetSecondColumnWidth() != before)
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return;
    }
    ShowValueTip(point);
}

bool TGXGridWnd::SetCursorFor(CPoint point)
{
    // The splitter goes before the row's own cursor, and the arrow is the fallback. The splitter's
    // cursor is loaded from the library's module.
    if (HitTest(point) == gx::kHitColumnSplitter) {
        ::SetCursor(::LoadCursorW(tgx::LibraryModule(), MAKEINTRESOURCEW(IDC_TGX_COLUMNSPLITTER)));
        return true;
    }
    CRect rowRect;
    TGXVisibleDeepIterator row = PropertyItemFromPoint(point, rowRect);
    if (*row && (*row)->OnSetCursor(point, rowRect, row))
        return true;
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    return true;
}

LRESULT TGXGridWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Worked out for every message but meaningful only for those of the mouse. The macros keep the
    // sign, so a captured drag to the left of the window gives a negative x.
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    switch (message) {
    case WM_NCCALCSIZE: {
        // lParam points to NCCALCSIZE_PARAMS when wParam is true and to a plain RECT otherwise.
        // The style takes its share first, and Default then fits the scroll bar into the rest.
        RECT* proposed = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
        *proposed = m_drawManager->NcCalcSize(*proposed);
        return Default();
    }
    case WM_NCPAINT:
        PaintNonClient();
        return 0;
    case WM_ERASEBKGND:
        // Reports the background as erased; Paint fills it, and erasing before that would flicker.
        return 1;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_CREATE: {
        const LRESULT result = Default();
        GetCtrlFont();
        return result;
    }
    case WM_SHOWWINDOW:
        Default();
        // Measures again if there is still no line height when the window is shown.
        if (wParam && GetItemHeight() <= 0 && m_font) {
            CClientDC dc(m_hWnd);
            CGdiSelection selected(dc, *m_font);
            SetLineHeight(dc.GetTextExtent(L"A0j").cy + 3);
        }
        return 0;
    case WM_SIZE:
        Default();
        Resize(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_DESTROY:
        // WM_DESTROY comes before the child windows are destroyed, so the editor's window can
        // still be hidden.
        HideInPlaceCtrl();
        Default();
        return 0;
    case WM_SETFONT: {
        // The sender keeps its font: the grid adopts a copy of it.
        LOGFONTW logFont{};
        // A null or invalid handle leaves the font as it is.
        if (wParam && ::GetObjectW(reinterpret_cast<HFONT>(wParam), sizeof(logFont), &logFont)) {
            CFont copy;
            copy.CreateFontIndirect(logFont);
            SetCtrlFont(static_cast<HFONT>(copy.Detach()));
        }
        return 0;
    }
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(GetCtrlFont()->GetSafeHandle());
    case WM_THEMECHANGED:
        // Theme handles opened before the change have to be replaced.
        m_drawManager->InitializeXPTheme(m_hWnd);
        Repaint();
        return 0;
    case WM_NOTIFY:
        if (m_toolTip && reinterpret_cast<NMHDR*>(lParam)->hwndFrom == m_toolTip->m_hWnd &&
            reinterpret_cast<NMHDR*>(lParam)->code == TTN_SHOW) {
            ::SetWindowPos(m_toolTip->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            return 0;
        }
        break;
    case WM_VSCROLL: {
        // While the thumb is dragged its 32-bit position is the scroll bar's; the message holds only 16 bits.
        int position = HIWORD(wParam);
        if (LOWORD(wParam) == SB_THUMBTRACK) {
            SCROLLINFO info{};
            info.cbSize = sizeof(info);
            info.fMask = SIF_TRACKPOS;
            if (::GetScrollInfo(m_hWnd, SB_VERT, &info))
                position = info.nTrackPos;
        }
        VScroll(LOWORD(wParam), position);
        return 0;
    }
    case WM_MOUSEWHEEL: {
        MouseWheel(GET_WHEEL_DELTA_WPARAM(wParam));
        POINT cursor{};
        ::GetCursorPos(&cursor);
        ScreenToClient(&cursor);
        // The rows have moved under a resting pointer, so a move is posted to have the value tip
        // worked out again.
        PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(cursor.x, cursor.y));
        return 0;
    }
    case WM_LBUTTONDOWN:
        OnLeftButtonDown(static_cast<UINT>(wParam), point);
        return Default();
    case WM_LBUTTONUP:
        // Ends the drag begun in OnLeftButtonDown and gives back the capture taken there.
        if (m_splitterDrag) {
            m_splitterDrag = false;
            ::ReleaseCapture();
        }
        return Default();
    case WM_LBUTTONDBLCLK:
        OnDoubleClick(point);
        return Default();
    case WM_MOUSEMOVE:
        OnMouseMove(static_cast<UINT>(wParam), point);
        return Default();
    case WM_SETCURSOR:
        // Over the shown editor, the editor chooses.
        if (reinterpret_cast<HWND>(wParam) != m_hWnd)
            return FALSE;
        // Over the frame and the scroll bar the default handling chooses the cursor.
        if (LOWORD(lParam) == HTCLIENT) {
            POINT cursor{};
            ::GetCursorPos(&cursor);
            ScreenToClient(&cursor);
            return SetCursorFor(cursor) ? TRUE : FALSE;
        }
        break;
    case WM_GETDLGCODE:
        // The false passed to EditorTakes makes this an enquiry about Tab; no key is handed over.
        return gx::GridDialogCode(::GetKeyState(VK_ESCAPE) < 0, ::GetKeyState(VK_TAB) < 0, ::GetKeyState(VK_SHIFT) < 0,
                                  EditorTakes(VK_TAB, false));
    case WM_KEYDOWN:
        if (m_toolTip && m_toolTip->m_hWnd)
            m_toolTip->Track(false);
        KeyDown(static_cast<int>(wParam), ::GetKeyState(VK_CONTROL) < 0);
        return Default();
    case WM_SETFOCUS:
        Default();
        OnSetFocus(reinterpret_cast<HWND>(wParam));
        return 0;
    case WM_KILLFOCUS:
        Default();
        OnKillFocus(reinterpret_cast<HWND>(wParam));
        return 0;
    case WM_NEXTDLGCTL:
        OnNextDialogControl(wParam, lParam);
        return 0;
    default: {
        LRESULT result = 0;
        // What the editors' handler does not claim goes on to the framework.
        if (OnEditorMessage(message, wParam, lParam, result))
            return result;
        break;
    }
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
