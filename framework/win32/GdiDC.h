#pragma once
// Device contexts: the general surface (CDC), the ones bound to a window (paint, client area, whole window), an
// off-screen double buffer (CMemDC) and the selection of a drawing object for a scope (CGdiSelection).
#include <windows.h>

#include "framework/core/FrameworkExport.h"
#include "framework/core/CString.h"
#include "framework/win32/GdiGeometry.h"
#include "framework/win32/GdiObjects.h"

class CWnd;

class ZLFW_API CDC {
public:
    // What a surface that stands for a printer page (the print preview) answers about itself instead of its own
    // metrics, so that drawing code sizes the page as the printer would.
    struct PageMetrics {
        int widthPixels = 0;
        int heightPixels = 0;
        int pixelsPerInchX = 0;
        int pixelsPerInchY = 0;
    };

    CDC() = default;
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // An attached context is only used, never deleted; one made by Create... is deleted with the object.
    bool Attach(HDC dc);
    HDC Detach();
    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }
    bool CreateCompatibleDC(CDC* other);
    bool CreateDC(const wchar_t* driver, const wchar_t* device, const DEVMODEW* mode);
    bool DeleteDC();

    bool IsPrinting() const { return m_printing; }
    void SetPrinting(bool printing) { m_printing = printing; }
    void SetPageMetrics(const PageMetrics& page);
    int GetDeviceCaps(int index) const;

    HGDIOBJ SelectObject(HGDIOBJ object);
    HGDIOBJ SelectObject(CGdiObject* object) { return SelectObject(object ? object->m_hObject : nullptr); }
    HGDIOBJ SelectStockObject(int stockObject) { return SelectObject(::GetStockObject(stockObject)); }

    COLORREF SetTextColor(COLORREF colour) { return ::SetTextColor(m_hDC, colour); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
    COLORREF SetBkColor(COLORREF colour) { return ::SetBkColor(m_hDC, colour); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    UINT SetTextAlign(UINT flags) { return ::SetTextAlign(m_hDC, flags); }
    UINT GetTextAlign() const { return ::GetTextAlign(m_hDC); }
    int SetROP2(int mode) { return ::SetROP2(m_hDC, mode); }
    int SetStretchBltMode(int mode) { return ::SetStretchBltMode(m_hDC, mode); }

    bool TextOut(int x, int y, const CString& text) { return TextOut(x, y, text, text.GetLength()); }
    bool TextOut(int x, int y, const wchar_t* text, int length);
    bool ExtTextOut(int x, int y, UINT options, const RECT* rect, const CString& text);
    int DrawText(const CString& text, CRect* rect, UINT format) { return DrawText(text, text.GetLength(), rect, format); }
    int DrawText(const wchar_t* text, int length, CRect* rect, UINT format);
    CSize GetTextExtent(const CString& text) const { return GetTextExtent(text, text.GetLength()); }
    CSize GetTextExtent(const wchar_t* text, int length) const;
    bool GetTextMetrics(TEXTMETRICW* out) const { return ::GetTextMetricsW(m_hDC, out) != FALSE; }

    void FillSolidRect(const RECT& rect, COLORREF colour);
    void FillSolidRect(int x, int y, int width, int height, COLORREF colour);
    void FillRect(const RECT& rect, CBrush* brush) { ::FillRect(m_hDC, &rect, brush ? HBRUSH(*brush) : nullptr); }
    void FrameRect(const RECT& rect, CBrush* brush) { ::FrameRect(m_hDC, &rect, brush ? HBRUSH(*brush) : nullptr); }
    // A one-pixel frame: topLeft on the left and top edges, bottomRight on the right and bottom ones.
    void Draw3dRect(const RECT& rect, COLORREF topLeft, COLORREF bottomRight);
    void DrawFocusRect(const RECT& rect) { ::DrawFocusRect(m_hDC, &rect); }
    bool Rectangle(const RECT& rect) { return Rectangle(rect.left, rect.top, rect.right, rect.bottom); }
    bool Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b) != FALSE; }
    bool Ellipse(const RECT& rect) { return ::Ellipse(m_hDC, rect.left, rect.top, rect.right, rect.bottom) != FALSE; }
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(const POINT& p) { return MoveTo(p.x, p.y); }
    bool LineTo(int x, int y) { return ::LineTo(m_hDC, x, y) != FALSE; }
    bool LineTo(const POINT& p) { return LineTo(p.x, p.y); }
    COLORREF SetPixel(int x, int y, COLORREF colour) { return ::SetPixel(m_hDC, x, y, colour); }
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    bool DrawFrameControl(RECT* rect, UINT type, UINT state) { return ::DrawFrameControl(m_hDC, rect, type, state) != FALSE; }
    bool DrawEdge(RECT* rect, UINT edge, UINT flags) { return ::DrawEdge(m_hDC, rect, edge, flags) != FALSE; }
    bool DrawIcon(int x, int y, HICON icon) { return ::DrawIconEx(m_hDC, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL) != FALSE; }

    bool BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, DWORD rop);
    bool StretchBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, int sourceWidth,
                    int sourceHeight, DWORD rop);
    bool PatBlt(int x, int y, int width, int height, DWORD rop) { return ::PatBlt(m_hDC, x, y, width, height, rop) != FALSE; }

    int IntersectClipRect(const RECT& rect) { return ::IntersectClipRect(m_hDC, rect.left, rect.top, rect.right, rect.bottom); }
    int SelectClipRgn(HRGN region) { return ::SelectClipRgn(m_hDC, region); }
    int GetClipBox(CRect* out) const { return ::GetClipBox(m_hDC, out); }

    int SetMapMode(int mode) { return ::SetMapMode(m_hDC, mode); }
    int GetMapMode() const { return ::GetMapMode(m_hDC); }
    CSize SetWindowExt(int cx, int cy);
    CSize SetViewportExt(int cx, int cy);
    CPoint SetWindowOrg(int x, int y);
    CPoint SetViewportOrg(int x, int y);
    CPoint GetWindowOrg() const;
    CPoint GetViewportOrg() const;
    void LPtoDP(POINT* points, int count = 1) const { ::LPtoDP(m_hDC, points, count); }
    void DPtoLP(POINT* points, int count = 1) const { ::DPtoLP(m_hDC, points, count); }
    void LPtoDP(RECT* rect) const { LPtoDP(reinterpret_cast<POINT*>(rect), 2); }
    void DPtoLP(RECT* rect) const { DPtoLP(reinterpret_cast<POINT*>(rect), 2); }
    int SaveDC() { return ::SaveDC(m_hDC); }
    bool RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved) != FALSE; }

    int StartDoc(const wchar_t* documentName);
    int StartPage() { return ::StartPage(m_hDC); }
    int EndPage() { return ::EndPage(m_hDC); }
    int EndDoc() { return ::EndDoc(m_hDC); }
    int AbortDoc() { return ::AbortDoc(m_hDC); }

    HDC m_hDC = nullptr;

private:
    bool m_owned = false;
    bool m_printing = false;
    bool m_hasPage = false;
    PageMetrics m_page;
};

// The surface of a WM_PAINT: BeginPaint on construction, EndPaint on destruction.
class ZLFW_API CPaintDC : public CDC {
public:
    explicit CPaintDC(HWND window);
    explicit CPaintDC(CWnd* window);
    ~CPaintDC() override;
    PAINTSTRUCT m_ps{};

private:
    HWND m_window;
};

// The client area (CClientDC) or the whole window with its frame (CWindowDC); a null window means the screen.
class ZLFW_API CClientDC : public CDC {
public:
    explicit CClientDC(HWND window);
    explicit CClientDC(CWnd* window);
    ~CClientDC() override;

protected:
    CClientDC(HWND window, HDC dc);
    HWND m_window;
};

class ZLFW_API CWindowDC : public CClientDC {
public:
    explicit CWindowDC(HWND window);
    explicit CWindowDC(CWnd* window);
};

// Double buffering: drawing goes to an off-screen bitmap (holding what the target showed) with the target's
// coordinates; the area is copied to the target when the object is destroyed. Without memory for the bitmap it
// draws on the target directly.
class ZLFW_API CMemDC : public CDC {
public:
    CMemDC(CDC& target, const CRect& area);
    ~CMemDC() override;

private:
    CDC& m_target;
    CRect m_area;
    CBitmap m_bitmap;
    HGDIOBJ m_oldBitmap = nullptr;
};

// Selects a drawing object into a surface for the lifetime of this object and puts the previous one back.
class ZLFW_API CGdiSelection {
public:
    CGdiSelection(CDC& dc, HGDIOBJ object) : m_dc(dc), m_previous(dc.SelectObject(object)) {}
    CGdiSelection(CDC& dc, CGdiObject& object) : CGdiSelection(dc, object.m_hObject) {}
    ~CGdiSelection() { m_dc.SelectObject(m_previous); }
    CGdiSelection(const CGdiSelection&) = delete;
    CGdiSelection& operator=(const CGdiSelection&) = delete;

private:
    CDC& m_dc;
    HGDIOBJ m_previous;
};
