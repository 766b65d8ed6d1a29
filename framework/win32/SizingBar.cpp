/*
 * Implements a docked bar that the user resizes by dragging its inner edge, and a variant with a
 * caption strip and a close box. NcCalcClient decides what remains for the client area, and
 * sizing, painting and hit testing all use it, so the three agree. The hit code chosen in
 * OnNcHitTest comes back in the button messages, where it starts a drag or arms the close box. A
 * drag lasts as long as the mouse capture; each move sets a thickness and has the dock site lay
 * out its bars again. The variant supplies its own NcCalcClient, NcHitTestExtras and
 * NcPaintExtras.
 */
#include "framework/win32/SizingBar.h"

#include <algorithm>

#include "framework/core/Profile.h"
#include "framework/win32/FrameWnd.h"
#include "framework/win32/GdiDC.h"

BEGIN_MESSAGE_MAP(CSizingControlBar, CControlBar)
    ON_WM_SIZE()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_NCHITTEST()
    ON_MESSAGE(WM_NCLBUTTONDOWN, &CSizingControlBar::OnNcLButtonDown)
    ON_MESSAGE(WM_NCLBUTTONUP, &CSizingControlBar::OnNcLButtonUp)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

namespace {
constexpr int kShownEdge = 2;
constexpr int kCloseBoxSize = 12;

// The control id is part of the name, as in "Bar100-DockedWidth", so bars saved in one section
// need different ids.
CString EntryName(UINT id, const wchar_t* what) {
    CString name;
    name.Format(L"Bar%u-%ls", id, what);
    return name;
}

int ClampThickness(int pixels) {
    return std::clamp(pixels, CSizingControlBar::kMinThickness, CSizingControlBar::kMaxThickness);
}

// The window rectangle of a window in its own coordinates (0, 0 at its top left).
CRect WindowArea(const CWnd& window) {
    CRect area;
    window.GetWindowRect(&area);
    area.OffsetRect(-area.left, -area.top);
    return area;
}
}

bool CSizingControlBar::Create(const wchar_t* caption, CWnd* parent, UINT id, DWORD style) {
    // The CBRS_ bits are kept in m_dwStyle and taken out of the style that the window itself gets.
    m_dwStyle = style & CBRS_ALL;
    const wchar_t* windowClass =
        AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW), ::GetSysColorBrush(COLOR_BTNFACE));
    const DWORD windowStyle = (style & ~CBRS_ALL) | WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    if (!CWnd::CreateEx(0, windowClass, caption, windowStyle, CRect(0, 0, m_szVert.cx, m_szHorz.cy), parent, id))
        return false;
    AttachToParentFrame(parent);
    return true;
}

int CSizingControlBar::GetDockedThickness() const {
    return IsHorizontal() ? m_szHorz.cy : m_szVert.cx;
}

void CSizingControlBar::SetDockedThickness(int pixels) {
    (IsHorizontal() ? m_szHorz.cy : m_szVert.cx) = ClampThickness(pixels);
}

// Only the thickness is the bar's own choice; the huge length asks for all the room along its
// side.
CSize CSizingControlBar::CalcFixedLayout(bool, bool horizontal) {
    return horizontal ? CSize(32767, m_szHorz.cy) : CSize(m_szVert.cx, 32767);
}

void CSizingControlBar::SaveState(const wchar_t* section) const {
    fw::IProfile& profile = fw::AppProfile();
    const UINT id = static_cast<UINT>(GetDlgCtrlID());
    // Both sizes are saved whatever the current side, since a bar keeps one thickness for vertical
    // and another for horizontal docking.
    profile.WriteInt(section, EntryName(id, L"DockedWidth"), m_szVert.cx);
    profile.WriteInt(section, EntryName(id, L"DockedHeight"), m_szHorz.cy);
}

void CSizingControlBar::LoadState(const wchar_t* section) {
    fw::IProfile& profile = fw::AppProfile();
    const UINT id = static_cast<UINT>(GetDlgCtrlID());
    const int width = profile.GetInt(section, EntryName(id, L"DockedWidth"), -1);
    const int height = profile.GetInt(section, EntryName(id, L"DockedHeight"), -1);
    // Each size is checked by itself, and one outside the limits leaves the present value alone.
    // The window is not resized here; the new sizes count from the next layout.
    if (width >= kMinThickness && width <= kMaxThickness)
        m_szVert.cx = width;
    if (height >= kMinThickness && height <= kMaxThickness)
        m_szHorz.cy = height;
}

// The edge that can be dragged faces away from the docked side: a bar docked left has it on its
// right. Without a dock side the rectangle is empty, so no point hits it.
CRect CSizingControlBar::SizingEdgeRect(const CRect& window) const {
    switch (GetDockSide()) {
    case CBRS_ALIGN_LEFT:
        return CRect(window.right - kEdgeWidth, window.top, window.right, window.bottom);
    case CBRS_ALIGN_RIGHT:
        return CRect(window.left, window.top, window.left + kEdgeWidth, window.bottom);
    case CBRS_ALIGN_BOTTOM:
        return CRect(window.left, window.top, window.right, window.top + kEdgeWidth);
    case CBRS_ALIGN_TOP:
        return CRect(window.left, window.bottom - kEdgeWidth, window.right, window.bottom);
    default:
        return CRect();
    }
}

// Expects a rectangle in window coordinates and cuts the sizing edge off first, then the shown
// edge on all four sides. What it removes must match SizingEdgeRect, or the edge would be drawn
// and hit in different places.
void CSizingControlBar::NcCalcClient(CRect& client) const {
    switch (GetDockSide()) {
    case CBRS_ALIGN_LEFT: client.right -= kEdgeWidth; break;
    case CBRS_ALIGN_RIGHT: client.left += kEdgeWidth; break;
    case CBRS_ALIGN_BOTTOM: client.top += kEdgeWidth; break;
    case CBRS_ALIGN_TOP: client.bottom -= kEdgeWidth; break;
    default: break;
    }
    if (m_dwSCBStyle & SCBS_SHOWEDGES)
        client.DeflateRect(kShownEdge, kShownEdge);
}

LRESULT CSizingControlBar::OnNcCalcSize(bool, NCCALCSIZE_PARAMS* params) {
    // The first rectangle is at the start of the structure, and for the other form of this message
    // the parameter points to a single rectangle, so this works for both. It is moved to 0, 0 for
    // NcCalcClient and back afterwards.
    CRect client(params->rgrc[0]);
    const CPoint origin = client.TopLeft();
    client.OffsetRect(-origin.x, -origin.y);
    NcCalcClient(client);
    client.OffsetRect(origin.x, origin.y);
    // A bar smaller than its frame parts gets an empty client area instead of an inverted
    // rectangle.
    if (client.right < client.left)
        client.right = client.left;
    if (client.bottom < client.top)
        client.bottom = client.top;
    params->rgrc[0] = client;
    return 0;
}

void CSizingControlBar::OnNcPaint() {
    const CRect window = WindowArea(*this);
    CRect client = window;
    NcCalcClient(client);
    CWindowDC dc(this);
    ::ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    dc.FillSolidRect(window, ::GetSysColor(COLOR_BTNFACE));
    if (m_dwSCBStyle & SCBS_SHOWEDGES) {
        CRect edge = client;
        edge.InflateRect(kShownEdge, kShownEdge);
        dc.DrawEdge(&edge, EDGE_ETCHED, BF_RECT);
    }
    NcPaintExtras(dc, window, client);
}

LRESULT CSizingControlBar::OnNcHitTest(POINT screenPoint) {
    CRect window;
    GetWindowRect(&window);
    const POINT point{screenPoint.x - window.left, screenPoint.y - window.top};
    // The sizing edge is tested before the extras and the client area, so it wins where they
    // overlap. The border codes also make Windows show the matching resize cursor.
    if (SizingEdgeRect(WindowArea(*this)).PtInRect(point)) {
        switch (GetDockSide()) {
        case CBRS_ALIGN_LEFT: return HTRIGHT;
        case CBRS_ALIGN_RIGHT: return HTLEFT;
        case CBRS_ALIGN_BOTTOM: return HTTOP;
        // Only a bar docked at the top gets here, because an undocked one has an empty sizing
        // edge.
        default: return HTBOTTOM;
        }
    }
    const LRESULT extra = NcHitTestExtras(point);
    if (extra != HTNOWHERE)
        return extra;
    CRect client = WindowArea(*this);
    NcCalcClient(client);
    return client.PtInRect(point) ? HTCLIENT : HTBORDER;
}

LRESULT CSizingControlBar::OnNcLButtonDown(WPARAM hit, LPARAM screenPoint) {
    switch (hit) {
    case HTLEFT:
    case HTRIGHT:
    case HTTOP:
    case HTBOTTOM:
        // Returning without Default keeps Windows from starting its own sizing loop. With the
        // capture set, further moves arrive in OnMouseMove even when the pointer leaves the bar.
        m_tracking = true;
        m_trackStart = POINT{GET_X_LPARAM(screenPoint), GET_Y_LPARAM(screenPoint)};
        m_trackStartThickness = GetDockedThickness();
        SetCapture();
        return 0;
    case HTCLOSE:
        // The press only arms the close box; OnNcLButtonUp acts on it.
        m_closePressed = true;
        return 0;
    default:
        return 0;  // the bar is not moved by its frame parts
    }
}

LRESULT CSizingControlBar::OnNcLButtonUp(WPARAM hit, LPARAM) {
    // The bar closes only if the press was on the close box and the release is there too. It is
    // hidden, not destroyed, and a docked bar leaves this to its dock site.
    const bool close = m_closePressed && hit == HTCLOSE;
    m_closePressed = false;
    if (close) {
        if (m_pDockSite)
            m_pDockSite->ShowControlBar(this, false, false);
        else
            ShowWindow(SW_HIDE);
    }
    return 0;
}

void CSizingControlBar::OnMouseMove(UINT flags, POINT point) {
    if (!m_tracking) {
        Default();
        return;
    }
    // Screen coordinates are needed because the client origin can move while the bar is resized,
    // as it does for a bar docked right.
    POINT screen = point;
    ClientToScreen(&screen);
    const int dx = screen.x - m_trackStart.x;
    const int dy = screen.y - m_trackStart.y;
    // Working from the thickness at the start of the drag keeps rounding or clamping from adding
    // up. For a bar docked right that began at 200, a pointer 30 pixels further left gives 200 -
    // (-30) = 230, before the limits apply.
    int thickness = m_trackStartThickness;
    switch (GetDockSide()) {
    case CBRS_ALIGN_LEFT: thickness += dx; break;
    case CBRS_ALIGN_RIGHT: thickness -= dx; break;
    case CBRS_ALIGN_BOTTOM: thickness -= dy; break;
    case CBRS_ALIGN_TOP: thickness += dy; break;
    default: break;
    }
    // Comparing the clamped value avoids a new layout for every move once the bar is at a limit.
    if (ClampThickness(thickness) != GetDockedThickness()) {
        SetDockedThickness(thickness);
        Relayout();
    }
}

void CSizingControlBar::OnLButtonUp(UINT, POINT) {
    if (m_tracking)
        ::ReleaseCapture();  // OnCaptureChanged ends the tracking
    else
        Default();
}

void CSizingControlBar::OnCaptureChanged(CWnd*) {
    // Tracking ends here however the capture is lost, be it by releasing the button or by another
    // window taking it.
    m_tracking = false;
    Default();
}

void CSizingControlBar::OnSize(UINT, int cx, int cy) {
    Default();
    if (m_dwSCBStyle & SCBS_SIZECHILD) {
        // Just the first child is fitted to the client area; further children keep their places.
        if (HWND child = ::GetWindow(m_hWnd, GW_CHILD))
            ::SetWindowPos(child, nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CSizingControlBar::Relayout() {
    if (m_pDockSite)
        m_pDockSite->RecalcLayout();
}

// Starts from the base class's client area, because this class's own NcCalcClient has already
// taken the caption away. A horizontal bar has the strip at its left, any other at its top.
CRect CSizingControlBarG::CaptionRect(const CRect& window) const {
    CRect inner = window;
    CSizingControlBar::NcCalcClient(inner);
    if (IsHorizontal())
        inner.right = inner.left + kCaptionHeight;
    else
        inner.bottom = inner.top + kCaptionHeight;
    return inner;
}

CRect CSizingControlBarG::CloseBoxRect(const CRect& window) const {
    const CRect caption = CaptionRect(window);
    // The inset centres the box across the strip. It sits at the top of a left strip and at the
    // right end of a top strip.
    const int inset = (kCaptionHeight - kCloseBoxSize) / 2;
    if (IsHorizontal())
        return CRect(caption.left + inset, caption.top + inset, caption.left + inset + kCloseBoxSize,
                     caption.top + inset + kCloseBoxSize);
    return CRect(caption.right - inset - kCloseBoxSize, caption.top + inset, caption.right - inset,
                 caption.top + inset + kCloseBoxSize);
}

void CSizingControlBarG::NcCalcClient(CRect& client) const {
    // The base class cuts first, so the caption lies inside the sizing edge and the shown edge,
    // just where CaptionRect puts it.
    CSizingControlBar::NcCalcClient(client);
    if (IsHorizontal())
        client.left += kCaptionHeight;
    else
        client.top += kCaptionHeight;
}

LRESULT CSizingControlBarG::NcHitTestExtras(const POINT& point) const {
    const CRect window = WindowArea(*this);
    return CloseBoxRect(window).PtInRect(point) ? HTCLOSE : HTNOWHERE;
}

void CSizingControlBarG::NcPaintExtras(CDC& dc, const CRect& window, const CRect&) {
    const CRect caption = CaptionRect(window);
    const CRect close = CloseBoxRect(window);
    const COLORREF light = ::GetSysColor(COLOR_3DHILIGHT);
    const COLORREF shadow = ::GetSysColor(COLOR_3DSHADOW);

    // The close box: a cross in the button-text colour.
    CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNTEXT));
    {
        CGdiSelection selection(dc, pen);
        // Each stroke is drawn twice, one pixel apart, to make it two pixels wide. LineTo leaves
        // out its end point, so the ends are given one step further: in a box at 0, 0 the first
        // stroke runs from 3, 3 towards 9, 10 and stops short of it.
        for (int i = 0; i < 2; ++i) {
            dc.MoveTo(close.left + 3 + i, close.top + 3);
            dc.LineTo(close.right - 3 + i, close.bottom - 2);
            dc.MoveTo(close.right - 4 + i, close.top + 3);
            dc.LineTo(close.left + 2 + i, close.bottom - 2);
        }
    }

    if (IsHorizontal()) {
        // Strip at the left: two vertical grooves below the close box.
        for (int x : {caption.left + 5, caption.left + 9})
            dc.Draw3dRect(CRect(x, close.bottom + 4, x + 3, caption.bottom - 4), light, shadow);
        return;
    }
    // Strip at the top: the caption, then two horizontal grooves up to the close box.
    CString text = GetWindowText();
    CGdiSelection font(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    CRect textArea(caption.left + 4, caption.top, close.left - 4, caption.bottom);
    dc.DrawText(text, &textArea, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS | DT_NOPREFIX | DT_CALCRECT);
    // The measuring call above has shrunk the rectangle to the text. Its full height is restored
    // so that DT_VCENTER centres in the strip, and the right side is held clear of the close box
    // so that a long caption ends in an ellipsis.
    textArea.top = caption.top;
    textArea.bottom = caption.bottom;
    textArea.right = std::min<int>(textArea.right, close.left - 4);
    dc.DrawText(text, &textArea, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS | DT_NOPREFIX);
    const int groovesLeft = text.IsEmpty() ? caption.left + 4 : textArea.right + 6;
    const int middle = (caption.top + caption.bottom) / 2;
    // A caption that fills the strip leaves no room, and the grooves are left out.
    if (groovesLeft < close.left - 6) {
        // Each groove is 3 pixels high, so they cover middle - 3 to middle - 1 and middle + 1 to
        // middle + 3, with one free row between them.
        for (int y : {middle - 3, middle + 1})
            dc.Draw3dRect(CRect(groovesLeft, y, close.left - 6, y + 3), light, shadow);
    }
}
