#pragma once
// Owners of GDI drawing objects: pens, brushes, fonts and bitmaps. Each object deletes the handle it holds when
// it is destroyed or re-created; Detach hands the handle over to the caller instead. Objects are movable, never
// copied (two owners would delete one handle twice).
#include <windows.h>

#include "framework/core/FrameworkExport.h"
#include "framework/win32/GdiGeometry.h"

class CDC;

class ZLFW_API CGdiObject {
public:
    CGdiObject() = default;
    virtual ~CGdiObject() { DeleteObject(); }
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    CGdiObject(CGdiObject&& other) noexcept : m_hObject(other.Detach()) {}
    CGdiObject& operator=(CGdiObject&& other) noexcept;

    // Takes ownership of the handle (the one held before is deleted).
    bool Attach(HGDIOBJ handle);
    HGDIOBJ Detach();
    bool DeleteObject();
    HGDIOBJ GetSafeHandle() const { return m_hObject; }

    HGDIOBJ m_hObject = nullptr;
};

class ZLFW_API CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF colour) { CreatePen(style, width, colour); }
    bool CreatePen(int style, int width, COLORREF colour);
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
};

class ZLFW_API CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF colour) { CreateSolidBrush(colour); }
    bool CreateSolidBrush(COLORREF colour);
    bool CreateHatchBrush(int hatch, COLORREF colour);
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
};

class ZLFW_API CFont : public CGdiObject {
public:
    bool CreateFontIndirect(const LOGFONTW& font);
    // pointSize10 is the size in tenths of a point, converted with the vertical resolution of dc (the screen when
    // dc is null), so the same call gives an 8-point font on the screen and on a printer.
    bool CreatePointFont(int pointSize10, const wchar_t* faceName, CDC* dc = nullptr);
    bool GetLogFont(LOGFONTW* out) const;
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
};

class ZLFW_API CBitmap : public CGdiObject {
public:
    bool CreateCompatibleBitmap(CDC* dc, int width, int height);
    bool CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
    // A bitmap resource of the given module (the framework's resource module when null). False when it is missing.
    bool LoadBitmap(const wchar_t* resourceName, HINSTANCE module = nullptr);
    bool LoadBitmap(UINT resourceId, HINSTANCE module = nullptr);
    bool GetBitmap(BITMAP* out) const;
    CSize GetSize() const;
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
};
