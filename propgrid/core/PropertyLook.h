#pragma once
// A look changes how a value is shown without changing what it stores: the value hands it its drawing, its
// display text, the text edited back into storage text and the tooltip. The value owns its look.
#include "framework/core/CString.h"
#include "framework/win32/GdiGeometry.h"
#include "propgrid/core/Iterators.h"

class CDC;
class CFont;
class TGXPropertyValue;

class TGX_API TGXPropertyLook {
public:
    TGXPropertyLook() = default;
    virtual ~TGXPropertyLook() = default;
    TGXPropertyLook(const TGXPropertyLook&) = delete;
    TGXPropertyLook& operator=(const TGXPropertyLook&) = delete;

    void SetValue(TGXPropertyValue* value) { m_value = value; }
    TGXPropertyValue* GetValue() const { return m_value; }

    // The value's own text by default.
    virtual CString GetDisplayString();
#ifdef _WIN32
    virtual void OnDraw(CDC* dc, CRect cell, TGXDeepIterator& row, bool drawText) {}
    // A zero-width rectangle at the cell's left edge by default.
    virtual CRect GetDisplayStringRect(CDC* dc, CFont* font, CRect& cell, CPoint& point);
    virtual CSize GetTooltipStringSize(CDC* dc, CRect& cell, CPoint& point);
#endif
    virtual CString TransformDisplayString(CString text) { return text; }
    virtual CString GetTooltipString(int line) { return GetDisplayString(); }

protected:
    TGXPropertyValue* m_value = nullptr;
};

// An RGB colour as its red, green and blue numbers ("255, 128, 0", or "FF8000" in hex) beside a swatch of it.
// Typed numbers are clamped to 0 .. 255; text without any number leaves the colour as it was.
class TGX_API TGXPropertyDataColorLook : public TGXPropertyLook {
public:
    explicit TGXPropertyDataColorLook(bool hex = false) : m_hex(hex) {}
    CString GetDisplayString() override;
    CString TransformDisplayString(CString text) override;
#ifdef _WIN32
    void OnDraw(CDC* dc, CRect cell, TGXDeepIterator& row, bool drawText) override;
    CRect GetDisplayStringRect(CDC* dc, CFont* font, CRect& cell, CPoint& point) override;
    CRect GetColorRect(const CRect& cell) const;
#endif

private:
    bool m_hex;
};

#ifdef _WIN32
// A picture before the value's text: a bitmap stretched to the cell's height with one colour left out, or an
// icon. The host keeps the bitmap or icon; the linked data is the host's to use.
class TGX_API TGXPropertyIconLook : public TGXPropertyLook {
public:
    static constexpr COLORREF kKeepTransparent = static_cast<COLORREF>(-1);
    TGXPropertyIconLook() = default;
    TGXPropertyIconLook(HBITMAP bitmap, COLORREF transparent, DWORD linkedData);
    TGXPropertyIconLook(HICON icon, DWORD linkedData);
    // A transparent colour of kKeepTransparent keeps the one set before.
    void SetBitmap(HBITMAP bitmap, COLORREF transparent, DWORD linkedData);
    void SetIcon(HICON icon, DWORD linkedData);
    DWORD GetLinkedData() const { return m_linkedData; }
    CRect GetBitmapRect(const CRect& cell) const;

    void OnDraw(CDC* dc, CRect cell, TGXDeepIterator& row, bool drawText) override;
    CRect GetDisplayStringRect(CDC* dc, CFont* font, CRect& cell, CPoint& point) override;

private:
    void RedrawControl();

    HBITMAP m_bitmap = nullptr;
    HICON m_icon = nullptr;
    DWORD m_linkedData = 0;
    COLORREF m_transparent = RGB(255, 0, 255);
};
#endif

// A text of several lines, wrapped at words in the cell as the multi-line editor wraps it.
class TGX_API TGXPropertyMultilineEditLook : public TGXPropertyLook {
public:
#ifdef _WIN32
    void OnDraw(CDC* dc, CRect cell, TGXDeepIterator& row, bool drawText) override;
    CRect GetDisplayStringRect(CDC* dc, CFont* font, CRect& cell, CPoint& point) override;
    CSize GetTooltipStringSize(CDC* dc, CRect& cell, CPoint& point) override;
#endif
};

// A password: one mask character per character of the value, in the cell and its tooltip alike.
class TGX_API TGXPropertyPasswordLook : public TGXPropertyLook {
public:
    CString GetDisplayString() override;
#ifdef _WIN32
    void OnDraw(CDC* dc, CRect cell, TGXDeepIterator& row, bool drawText) override;
    CRect GetDisplayStringRect(CDC* dc, CFont* font, CRect& cell, CPoint& point) override;
#endif
};

// A bool drawn as a ticked or empty box, with the value's label beside it.
class TGX_API TGXPropertyCheckboxLook : public TGXPropertyLook {
public:
    CString GetTooltipString(int) override;
#ifdef _WIN32
    void OnDraw(CDC* dc, CRect cell, TGXDeepIterator& row, bool drawText) override;
    CRect GetDisplayStringRect(CDC* dc, CFont* font, CRect& cell, CPoint& point) override;
    CSize GetTooltipStringSize(CDC* dc, CRect& cell, CPoint& point) override;
#endif
};

namespace gx {
// The text a password shows: mask once per character.
TGX_API CString MaskedText(const CString& text, wchar_t mask);
}
