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
