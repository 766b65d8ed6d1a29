#pragma once
// The looks of values that hold one choice per line: a box to tick per bool sub-value (a bit set, for example),
// or one round button per text of an enumeration with the value's choice marked. The row is as many lines high
// as the value has choices.
#include "propgrid/core/PropertyLook.h"

class TGXCustomDrawManager;

// What both looks share: the cell cut into one line per restricted value, each with its mark and its text.
class TGX_API TGXPropertyChoiceLinesLook : public TGXPropertyLook {
public:
    CString GetTooltipString(int line) override;
#ifdef _WIN32
    void OnDraw(CDC* dc, CRect cell, TGXDeepIterator& row, bool drawText) override;
    CRect GetDisplayStringRect(CDC* dc, CFont* font, CRect& cell, CPoint& point) override;
    CSize GetTooltipStringSize(CDC* dc, CRect& cell, CPoint& point) override;
#endif

protected:
    // markShift: where a line's mark stands against the margin.
    explicit TGXPropertyChoiceLinesLook(int markShift) : m_markShift(markShift) {}
    // The text beside a line's mark; empty for a line the value does not have.
    virtual CString LineText(int line) = 0;
#ifdef _WIN32
    virtual void DrawMark(TGXCustomDrawManager& style, CDC* dc, CRect& mark, int line, bool enabled) = 0;
    // The line whose text holds point (the last when none does), -1 without lines.
    int LineUnder(CDC* dc, CFont* font, const CRect& cell, const CPoint& point);
#endif

private:
    int m_markShift;
};

// The bool sub-values of the value, each a box ticked as the sub-value reads, with the sub-value's label.
class TGX_API TGXPropertyMultiCheckboxLook : public TGXPropertyChoiceLinesLook {
public:
    TGXPropertyMultiCheckboxLook() : TGXPropertyChoiceLinesLook(0) {}

protected:
    CString LineText(int line) override;
#ifdef _WIN32
    void DrawMark(TGXCustomDrawManager& style, CDC* dc, CRect& mark, int line, bool enabled) override;
#endif
};

// The texts of an enumeration whose numbers are the lines 0, 1, ...: a round button each, the value's choice set.
class TGX_API TGXPropertyRadioButtonLook : public TGXPropertyChoiceLinesLook {
public:
    TGXPropertyRadioButtonLook() : TGXPropertyChoiceLinesLook(-1) {}

protected:
    CString LineText(int line) override;
#ifdef _WIN32
    void DrawMark(TGXCustomDrawManager& style, CDC* dc, CRect& mark, int line, bool enabled) override;
#endif
};
