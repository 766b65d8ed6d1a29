#pragma once
// A font value: the host's font object (and, for FONTCOLOR, a text colour) shown as "Face (10 pts)". Fonts
// exist only where there is a screen: natively the type ids are handed out but no font value is made.
#include "propgrid/core/PropertyValue.h"

class TGX_API TGXFontPropertyValue : public TGXPropertyValue {
public:
    static int FONT, FONTCOLOR;
#ifdef _WIN32
    TGXFontPropertyValue(int id, int type, bool drawInFontColor);
    ~TGXFontPropertyValue() override;
    void OnDraw(CDC* dc, CRect cell, TGXDeepIterator& row, bool drawText) override;
    CString GetStringValue(int* outValue) override;
    void ChangeDataPointer(void* data, bool owned) override;
    CFont* GetFont() const { return m_font; }
    COLORREF GetFontColor() const { return m_fontColour; }
    void SetFontColor(COLORREF colour);

private:
    CFont* m_font = nullptr;
    bool m_ownsFont = false;
    COLORREF m_fontColour = 0;
    bool m_drawInFontColour;
#endif
};
