// How the multi-check and radio-button looks draw their lines and measure the text under a point.
#include "framework/win32/GdiDC.h"
#include "propgrid/core/ChoiceLooks.h"
#include "propgrid/core/ChoiceRules.h"
#include "propgrid/core/GridHost.h"
#include "propgrid/core/PropertyItem.h"
#include "propgrid/core/PropertyValue.h"
#include "propgrid/win32/DrawManagers.h"

namespace {
// DT_VCENTER works only together with DT_SINGLELINE, and DT_NOPREFIX keeps an ampersand in a
// choice's text from becoming an underline.
constexpr UINT kLineText = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX | DT_LEFT;

// A look without a value counts as having no choices, so callers need no null test of their own.
int ChoiceCount(TGXPropertyValue* value) { return value ? value->GetRestrictedValueCount() : 0; }

// A null font means the text is measured in whatever font dc already has selected; otherwise the
// selection lasts only until the return.
CSize TextSize(CDC* dc, CFont* font, const CString& text)
{
    if (!font)
        return dc->GetTextExtent(text);
    CGdiSelection selected(*dc, *font);
    return dc->GetTextExtent(text);
}
}

void TGXPropertyChoiceLinesLook::OnDraw(CDC* dc, CRect cell, TGXDeepIterator& row, bool)
{
    gx::GridHost* control = m_value ? m_value->GetPropCtrl() : nullptr;
    TGXCustomDrawManager* style = control ? control->GetCustomDrawManager() : nullptr;
    // Leaving here also covers a null m_value, which the DrawMark overrides dereference.
    if (!style)
        return;
    const gx::ChoiceLines lines(cell, ChoiceCount(m_value));
    const bool enabled = *row && (*row)->IsEnabled();
    const int margin = gx::g_editboxLeftMargin;
    for (int line = 0; line < lines.Count(); ++line) {
        // m_markShift moves the mark alone; the text's left edge comes from TextLeft.
        CRect mark = lines.Mark(line, cell.left + margin + m_markShift);
        DrawMark(*style, dc, mark, line, enabled);
        CRect text = lines.Line(line);
        text.left = lines.TextLeft(margin);
        dc->DrawText(LineText(line), &text, kLineText);
    }
}

int TGXPropertyChoiceLinesLook::LineUnder(CDC* dc, CFont* font, const CRect& cell, const CPoint& point)
{
    const gx::ChoiceLines lines(cell, ChoiceCount(m_value));
    std::vector<int> widths;
    // The widths of the texts are measured so that the hit test can tell a point on the text from
    // one in the blank space beside it. A negative result means no line was hit.
    for (int line = 0; line < lines.Count(); ++line)
        widths.push_back(TextSize(dc, font, LineText(line)).cx);
    return lines.TextLineAt(point, lines.TextLeft(gx::g_editboxLeftMargin), widths);
}

CRect TGXPropertyChoiceLinesLook::GetDisplayStringRect(CDC* dc, CFont* font, CRect& cell, CPoint& point)
{
    const int line = LineUnder(dc, font, cell, point);
    if (line < 0)
        return CRect();
    const gx::ChoiceLines lines(cell, ChoiceCount(m_value));
    return lines.Text(line, lines.TextLeft(gx::g_editboxLeftMargin), TextSize(dc, font, LineText(line)).cx);
}

CSize TGXPropertyChoiceLinesLook::GetTooltipStringSize(CDC* dc, CRect& cell, CPoint& point)
{
    // Passes no font, so the hit test measures with the font in dc, the same one GetTextExtent
    // uses below. A miss gives a size of zero.
    const int line = LineUnder(dc, nullptr, cell, point);
    return line < 0 ? CSize(0, 0) : dc->GetTextExtent(LineText(line));
}

void TGXPropertyMultiCheckboxLook::DrawMark(TGXCustomDrawManager& style, CDC* dc, CRect& mark, int line, bool enabled)
{
    // Every line has its own restricted value to ask, so several boxes can be ticked at once.
    style.DrawCheckBox(dc, mark, gx::IsTicked(m_value->GetRestrictedValue(line)), enabled);
}

void TGXPropertyRadioButtonLook::DrawMark(TGXCustomDrawManager& style, CDC* dc, CRect& mark, int line, bool enabled)
{
    // The value has one current choice index, so at most one line matches it.
    style.DrawRadioButton(dc, mark, gx::CurrentChoice(*m_value) == line, enabled);
}
