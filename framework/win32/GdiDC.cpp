/*
 * Wraps a GDI device context handle and passes drawing calls on to it, turning results into bool,
 * CSize or CPoint. An ownership flag decides what happens to the handle: contexts made by the
 * Create calls are deleted with the object, attached ones are only let go. The paint, client and
 * window variants get their handle from the system on construction and return it by the matching
 * call on destruction. The memory variant draws into a bitmap that its destructor copies to the
 * target, so the target must outlive it.
 */
#include "framework/win32/GdiDC.h"

#include <cmath>

#include "framework/win32/Wnd.h"

CDC::~CDC() {
    DeleteDC();
}

bool CDC::Attach(HDC dc) {
    DeleteDC();
    m_hDC = dc;
    m_owned = false;
    return dc != nullptr;
}

// Hands the handle to the caller, who must then delete or release it if that is needed. The
// ownership flag goes too, so the destructor finds nothing to do.
HDC CDC::Detach() {
    HDC dc = m_hDC;
    m_hDC = nullptr;
    m_owned = false;
    return dc;
}

// Any context held before is gone even when creation fails. A null other gives a memory context
// compatible with the screen.
bool CDC::CreateCompatibleDC(CDC* other) {
    DeleteDC();
    m_hDC = ::CreateCompatibleDC(other ? other->m_hDC : nullptr);
    m_owned = m_hDC != nullptr;
    return m_owned;
}

bool CDC::CreateDC(const wchar_t* driver, const wchar_t* device, const DEVMODEW* mode) {
    DeleteDC();
    m_hDC = ::CreateDCW(driver, device, nullptr, mode);
    m_owned = m_hDC != nullptr;
    return m_owned;
}

bool CDC::DeleteDC() {
    // Ownership is read before Detach, which clears it. For an attached handle the result is
    // false: it is dropped, not deleted.
    const bool owned = m_owned;
    HDC dc = Detach();
    return owned && dc && ::DeleteDC(dc) != FALSE;
}

// From here on GetDeviceCaps answers from this page. Attaching or detaching a handle does not end
// that.
void CDC::SetPageMetrics(const PageMetrics& page) {
    m_page = page;
    m_hasPage = true;
}

int CDC::GetDeviceCaps(int index) const {
    if (!m_hasPage)
        return ::GetDeviceCaps(m_hDC, index);
    switch (index) {
    case HORZRES:
    case PHYSICALWIDTH:
        return m_page.widthPixels;
    case VERTRES:
    case PHYSICALHEIGHT:
        return m_page.heightPixels;
    case LOGPIXELSX:
        return m_page.pixelsPerInchX;
    case LOGPIXELSY:
        return m_page.pixelsPerInchY;
    // The page counts as printable right up to its edges, so the physical and the printable size
    // are the same and both offsets are zero.
    case PHYSICALOFFSETX:
    case PHYSICALOFFSETY:
        return 0;
    case HORZSIZE:
        // Pixels to millimetres at 25.4 per inch: 2480 pixels at 300 per inch give 209.97, rounded
        // to 210.
        return static_cast<int>(std::lround(m_page.widthPixels * 25.4 / m_page.pixelsPerInchX));
    case VERTSIZE:
        return static_cast<int>(std::lround(m_page.heightPixels * 25.4 / m_page.pixelsPerInchY));
    case TECHNOLOGY:
        return DT_RASPRINTER;
    default:
        return ::GetDeviceCaps(m_hDC, index);
    }
}

// A null object selects nothing and returns null. CGdiSelection relies on this: when its first
// selection returned null, its destructor changes nothing.
HGDIOBJ CDC::SelectObject(HGDIOBJ object) {
    return object ? ::SelectObject(m_hDC, object) : nullptr;
}

bool CDC::TextOut(int x, int y, const wchar_t* text, int length) {
    return ::TextOutW(m_hDC, x, y, text, length) != FALSE;
}

bool CDC::ExtTextOut(int x, int y, UINT options, const RECT* rect, const CString& text) {
    return ::ExtTextOutW(m_hDC, x, y, options, rect, text, static_cast<UINT>(text.GetLength()), nullptr) != FALSE;
}

int CDC::DrawText(const wchar_t* text, int length, CRect* rect, UINT format) {
    return ::DrawTextW(m_hDC, text, length, rect, format);
}

CSize CDC::GetTextExtent(const wchar_t* text, int length) const {
    SIZE size{};
    ::GetTextExtentPoint32W(m_hDC, text, length, &size);
    return CSize(size);
}

void CDC::FillSolidRect(const RECT& rect, COLORREF colour) {
    // An opaque text output of nothing fills the rectangle with the background colour, without a brush.
    const COLORREF previous = ::SetBkColor(m_hDC, colour);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, previous);
}

void CDC::FillSolidRect(int x, int y, int width, int height, COLORREF colour) {
    FillSolidRect(CRect(x, y, x + width, y + height), colour);
}

// The last pixel of the top and left edges is left to the other colour. For a rectangle from 0,0
// to 10,6 the top line covers x 0 to 8 and the left line y 0 to 4, while the right column x = 9
// and the bottom row y = 5 are drawn in full.
void CDC::Draw3dRect(const RECT& rect, COLORREF topLeft, COLORREF bottomRight) {
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    FillSolidRect(rect.left, rect.top, width - 1, 1, topLeft);
    FillSolidRect(rect.left, rect.top, 1, height - 1, topLeft);
    FillSolidRect(rect.right - 1, rect.top, 1, height, bottomRight);
    FillSolidRect(rect.left, rect.bottom - 1, width, 1, bottomRight);
}

CPoint CDC::MoveTo(int x, int y) {
    POINT previous{};
    ::MoveToEx(m_hDC, x, y, &previous);
    return CPoint(previous);
}

bool CDC::BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, DWORD rop) {
    return ::BitBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, sourceX, sourceY, rop) != FALSE;
}

bool CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, int sourceWidth,
                     int sourceHeight, DWORD rop) {
    return ::StretchBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, sourceX, sourceY, sourceWidth,
                        sourceHeight, rop) != FALSE;
}

CSize CDC::SetWindowExt(int cx, int cy) {
    SIZE previous{};
    ::SetWindowExtEx(m_hDC, cx, cy, &previous);
    return CSize(previous);
}

CSize CDC::SetViewportExt(int cx, int cy) {
    SIZE previous{};
    ::SetViewportExtEx(m_hDC, cx, cy, &previous);
    return CSize(previous);
}

CPoint CDC::SetWindowOrg(int x, int y) {
    POINT previous{};
    ::SetWindowOrgEx(m_hDC, x, y, &previous);
    return CPoint(previous);
}

CPoint CDC::SetViewportOrg(int x, int y) {
    POINT previous{};
    ::SetViewportOrgEx(m_hDC, x, y, &previous);
    return CPoint(previous);
}

CPoint CDC::GetWindowOrg() const {
    POINT origin{};
    ::GetWindowOrgEx(m_hDC, &origin);
    return CPoint(origin);
}

CPoint CDC::GetViewportOrg() const {
    POINT origin{};
    ::GetViewportOrgEx(m_hDC, &origin);
    return CPoint(origin);
}

// The result is the print job's id, above zero, or zero or less on failure.
int CDC::StartDoc(const wchar_t* documentName) {
    DOCINFOW info{};
    info.cbSize = sizeof(info);
    info.lpszDocName = documentName;
    return ::StartDocW(m_hDC, &info);
}

CPaintDC::CPaintDC(HWND window) : m_window(window) {
    Attach(::BeginPaint(window, &m_ps));
}

CPaintDC::CPaintDC(CWnd* window) : CPaintDC(window ? window->m_hWnd : nullptr) {}

CPaintDC::~CPaintDC() {
    // EndPaint gives the context back through m_ps, so the base class is left without a handle
    // first.
    Detach();
    ::EndPaint(m_window, &m_ps);
}

CClientDC::CClientDC(HWND window) : CClientDC(window, ::GetDC(window)) {}

CClientDC::CClientDC(CWnd* window) : CClientDC(window ? window->m_hWnd : nullptr) {}

// Shared by the client and window variants, which differ only in the call that got dc.
CClientDC::CClientDC(HWND window, HDC dc) : m_window(window) {
    Attach(dc);
}

CClientDC::~CClientDC() {
    // ReleaseDC serves contexts from both GetDC and GetWindowDC, and needs the window they were
    // got for.
    if (HDC dc = Detach())
        ::ReleaseDC(m_window, dc);
}

CWindowDC::CWindowDC(HWND window) : CClientDC(window, ::GetWindowDC(window)) {}

CWindowDC::CWindowDC(CWnd* window) : CWindowDC(window ? window->m_hWnd : nullptr) {}

CMemDC::CMemDC(CDC& target, const CRect& area) : m_target(target), m_area(area) {
    // The bitmap is made to match the target, not this new memory context, which starts with a
    // monochrome bitmap and would yield another monochrome one.
    if (CreateCompatibleDC(&target) && m_bitmap.CreateCompatibleBitmap(&target, area.Width(), area.Height())) {
        m_oldBitmap = SelectObject(&m_bitmap);
        SetWindowOrg(area.left, area.top);
        // Starts from what the target shows, so that what is not drawn again stays as it was.
        BitBlt(area.left, area.top, area.Width(), area.Height(), &target, area.left, area.top, SRCCOPY);
        return;
    }
    // Attach first deletes the memory context if only the bitmap failed. The target's handle is
    // then used without being owned.
    Attach(target.GetSafeHdc());
}

CMemDC::~CMemDC() {
    if (!m_oldBitmap)
        return;  // drawn on the target directly
    m_target.BitBlt(m_area.left, m_area.top, m_area.Width(), m_area.Height(), this, m_area.left, m_area.top, SRCCOPY);
    // The bitmap must leave the context before m_bitmap deletes it. Members are destroyed before
    // the base class, so the context still exists at that moment.
    SelectObject(m_oldBitmap);
}
