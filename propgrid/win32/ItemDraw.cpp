// How each row kind paints itself through the control's painting style, and how a hot link answers the mouse.
#include "framework/win32/GdiDC.h"
#include "propgrid/Resource.h"
#include "propgrid/core/Messages.h"
#include "propgrid/core/PropertyItem.h"
#include "propgrid/core/PropertyValue.h"
#include "propgrid/win32/DrawManagers.h"
#include "propgrid/win32/FontVariant.h"
#include "propgrid/win32/LibraryModule.h"

namespace {
// Clips drawing to a rectangle for the lifetime of the object.
class ClipTo {
public:
    // The state is saved before the clip is narrowed, as members are initialised ahead of the
    // constructor's body.
    ClipTo(CDC& dc, const RECT& rect) : m_dc(dc), m_saved(dc.SaveDC()) { dc.IntersectClipRect(rect); }
    // RestoreDC brings back the whole saved state, not just the clip: a colour or font set while
    // the object lives is undone as well.
    ~ClipTo() { m_dc.RestoreDC(m_saved); }
    // A copy would restore the same saved state a second time.
    ClipTo(const ClipTo&) = delete;
    ClipTo& operator=(const ClipTo&) = delete;

private:
    CDC& m_dc;
    int m_saved;
};

bool AncestorsEnabled(const TGXDeepIterator& row)
{
    // The walk starts at the parent, so the row's own state does not count, and a row without a
    // parent gives true.
    for (TGXDeepIterator up = row.GetParentIterItem(); !up.IsEnd(); up = up.GetParentIterItem())
        if (!(*up)->IsEnabled())
            return false;
    return true;
}

// Null without a control; the DrawItem methods test for that and paint nothing.
TGXCustomDrawManager* Style(gx::GridHost* control) { return control ? control->GetCustomDrawManager() : nullptr; }
}

void TGXPropertyItem::ChooseColours(TGXVisibleDeepIterator row, COLORREF& label, COLORREF& value) const
{
    const bool category = gx::IsCategory(this);
    const bool focus = m_control && m_control->FocusInControl();
    // In a selected row the label takes the highlight colour only while the control has the focus;
    // otherwise a category keeps its own colour and a property uses the window text colour. Being
    // disabled greys just the value here.
    if (m_selected) {
        label = focus ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : category ? m_textColor : ::GetSysColor(COLOR_WINDOWTEXT);
        value = ::GetSysColor(m_enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
        return;
    }
    // Unselected, a disabled property is grey in both columns, while a disabled category keeps its
    // colour.
    label = m_enabled || category ? m_textColor : ::GetSysColor(COLOR_GRAYTEXT);
    value = label;
}

void TGXPropertyItem::DrawItem(CDC* dc, CRect rowRect, TGXVisibleDeepIterator row)
{
    TGXCustomDrawManager* style = Style(m_control);
    if (!style)
        return;
    const gx::RowMetrics m = Metrics();
    CRect label = GetLabelRect(&rowRect, row);
    COLORREF labelColour = 0, valueColour = 0;
    ChooseColours(row, labelColour, valueColour);
    // The caller's text colour is kept and put back at the end, so one row's colours do not leak
    // into the next.
    const COLORREF previous = dc->SetTextColor(labelColour);
    // The label column starts one pixel past the border: with rowRect.left 0, border 16 and
    // labelWidth 100 it spans 17 to 117.
    CRect column(rowRect.left + m.border + 1, rowRect.top, rowRect.left + m.border + 1 + m.labelWidth, rowRect.bottom);
    style->DrawPropertyLabelBackground(dc, column, row);
    if (gx::HasOneVisibleChild(row))
        style->DrawPlusMinusSign(dc, rowRect, row);
    CRect value = GetValueRect(rowRect);
    style->DrawGridBackground(dc, &value);
    style->DrawSeparationLines(dc, rowRect, label, row);
    {
        // Clipping at the label's right edge keeps a long name or the check box from running into
        // the value column.
        ClipTo clip(*dc, CRect(m.border, label.top, label.right, label.bottom));
        if (m_canDisable) {
            CRect box = GetManuallyDisableRect(&rowRect, row);
            // The last argument is false as soon as one ancestor is disabled, whatever the row's
            // own box says.
            style->DrawCheckBox(dc, box, GetManuallyDisabledVariable(), AncestorsEnabled(row));
        }
        CRect text = label;
        text.DeflateRect(m.margin, 0);
        style->DrawPropertyLabelText(dc, text, row);
    }
    // This has to follow the clipped block: leaving it restores the device context to the label
    // colour, which would undo a colour set inside.
    dc->SetTextColor(valueColour);
    if (m_value)
        m_value->DrawValue(dc, value, row, true);
    dc->SetTextColor(previous);
}

// False means no cursor was set; hot links override this and return true over their text.
bool TGXPropertyItem::OnSetCursor(CPoint&, CRect&, TGXVisibleDeepIterator) { return false; }

void TGXPropertyItem::OnPropertyClicked(TGXVisibleDeepIterator&, CPoint&, CRect&) {}

// ---- categories ----------------------------------------------------------------------------------------------

void TGXCategoryItem::DrawImageAndText(CDC* dc, CRect& text, bool subCategory, TGXVisibleDeepIterator row)
{
    TGXCustomDrawManager* style = Style(GetPropCtrl());
    // An index of -1 stands for no image. The image's top lies 8 above the middle of the text, so
    // a rectangle from 20 to 40 puts it at 22. The text moves right by 20 only if the image was
    // really drawn, and since the rectangle is a reference the caller sees the shift too. The
    // style is not tested here, so callers must have done so.
    if (m_image != -1 && GetPropCtrl() &&
        GetPropCtrl()->DrawImage(m_image, dc, text.left, text.top + text.Height() / 2 - 8))
        text.left += 20;
    if (subCategory)
        style->DrawSubCategoryLabelText(dc, text, row);
    else
        style->DrawCategoryLabelText(dc, text, row);
}

void TGXCategoryItem::DrawItem(CDC* dc, CRect rowRect, TGXVisibleDeepIterator row)
{
    TGXCustomDrawManager* style = Style(GetPropCtrl());
    if (!style)
        return;
    const gx::RowMetrics m = Metrics();
    if (gx::HasOneVisibleChild(row))
        style->DrawPlusMinusSign(dc, rowRect, row);
    // The background runs to the row's right edge, not just across the label column, as a
    // category's name may use the full width.
    style->DrawCategoryLabelBackground(dc, CRect(rowRect.left + m.border + 1, rowRect.top, rowRect.right, rowRect.bottom), row);
    CRect label = GetLabelRect(&rowRect, row);
    style->DrawSeparationLines(dc, rowRect, label, row);
    if (CanBeManuallyDisabled()) {
        CRect box = GetManuallyDisableRect(&rowRect, row);
        style->DrawCheckBox(dc, box, GetManuallyDisabledVariable(), true);
    }
    COLORREF labelColour = 0, valueColour = 0;
    ChooseColours(row, labelColour, valueColour);
    const COLORREF previous = dc->SetTextColor(labelColour);
    CRect text = label;
    text.DeflateRect(m.margin, 0);
    DrawImageAndText(dc, text, false, row);
    if (!m_valueText.empty()) {
        // The value is placed from the row's edge, not from the label, so indentation and image do
        // not move it: left 0, labelWidth 100 and border 16 start it at 117, before the margin.
        CRect value(rowRect.left + m.labelWidth + m.border + 1, rowRect.top, rowRect.right, rowRect.bottom);
        value.DeflateRect(m.margin, 0);
        style->DrawCategoryValue(dc, value, row);
    }
    dc->SetTextColor(previous);
}

void TGXSubCategoryItem::DrawItem(CDC* dc, CRect rowRect, TGXVisibleDeepIterator row)
{
    TGXCustomDrawManager* style = Style(GetPropCtrl());
    if (!style)
        return;
    const gx::RowMetrics m = Metrics();
    CRect label = GetLabelRect(&rowRect, row);
    style->DrawSubCategoryLabelBackground(dc, CRect(rowRect.left + m.border + 1, rowRect.top, rowRect.right, rowRect.bottom), row);
    style->DrawSeparationLines(dc, rowRect, label, row);
    COLORREF labelColour = 0, valueColour = 0;
    ChooseColours(row, labelColour, valueColour);
    const COLORREF previous = dc->SetTextColor(labelColour);
    CRect text = label;
    text.DeflateRect(m.margin, 0);
    DrawImageAndText(dc, text, true, row);
    if (!GetValueText().empty() && m.categoryLine) {
        // Here the value is measured from the text rectangle, after DrawImageAndText may have
        // moved it. With text.left at 40, labelWidth 100 and border 16 it starts at 157, and at
        // 177 if an image was drawn, plus the margin.
        CRect value = text;
        value.left += m.labelWidth + m.border + 1;
        value.DeflateRect(m.margin, 0);
        style->DrawCategoryValue(dc, value, row);
    }
    // The sign and the check box come after the background and the text, so neither is painted
    // over by them.
    if (gx::HasOneVisibleChild(row))
        style->DrawPlusMinusSign(dc, rowRect, row);
    if (CanBeManuallyDisabled()) {
        CRect box = GetManuallyDisableRect(&rowRect, row);
        style->DrawCheckBox(dc, box, GetManuallyDisabledVariable(), !gx::IsAncestorManuallyDisabled(row));
    }
    dc->SetTextColor(previous);
}

// ---- hot links -----------------------------------------------------------------------------------------------

namespace {
// The control's font with an underline, as hot links show their names.
bool MakeLinkFont(gx::GridHost* control, CFont& link)
{
    // On false the font must not be selected; both callers check the result first.
    return control && tgx::MakeFontVariant(control->GetCtrlFont(), link, 0, true);
}
}

CRect TGXHotLinkItem::GetLinkRect(CRect* rowRect, TGXVisibleDeepIterator row)
{
    // A null window gives the device context of the screen, so the link can be measured outside
    // painting, when the mouse is being tested.
    CClientDC screen(static_cast<HWND>(nullptr));
    CFont link;
    int width = 0;
    if (MakeLinkFont(GetPropCtrl(), link)) {
        // The selection ends with this block, before the font it refers to is destroyed. The
        // underlined font matches the one DrawItem uses, so the clickable width agrees with the
        // drawn name. If the font cannot be made, the width stays 0.
        CGdiSelection selected(screen, link);
        width = screen.GetTextExtent(GetName()).cx;
    }
    return GetLinkRect(rowRect, row, width);
}

void TGXHotLinkItem::DrawItem(CDC* dc, CRect rowRect, TGXVisibleDeepIterator row)
{
    TGXCustomDrawManager* style = Style(GetPropCtrl());
    if (!style)
        return;
    const gx::RowMetrics m = Metrics();
    CRect label = GetLabelRect(&rowRect, row);
    style->DrawSeparationLines(dc, rowRect, label, row);
    // The background must be laid down before the name, which is drawn transparently over it.
    if (GetPropCtrl() && GetPropCtrl()->GetSelectedIterItem() == row) {
        CRect selection(rowRect.left + m.border + 1, rowRect.top, rowRect.right, rowRect.bottom);
        style->DrawPropertyLabelBackground(dc, selection, row);
    }
    CFont link;
    const bool underlined = MakeLinkFont(GetPropCtrl(), link);
    HGDIOBJ previousFont = underlined ? dc->SelectObject(&link) : nullptr;
    CRect text(label.left + 3, label.top, label.right - 3, label.bottom - 1);
    COLORREF labelColour = 0, valueColour = 0;
    ChooseColours(row, labelColour, valueColour);
    const COLORREF previous = dc->SetTextColor(labelColour);
    const int mode = dc->SetBkMode(TRANSPARENT);
    // The width is taken with the link font already selected. A label from 10 to 110 leaves 94 for
    // the text: a name 94 wide is drawn whole at the right, one of 95 starts at the left and ends
    // in an ellipsis.
    const bool tooWide = dc->GetTextExtent(GetName()).cx > text.Width();
    dc->DrawText(GetName(), &text,
                 DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | (tooWide ? DT_LEFT | DT_END_ELLIPSIS : DT_RIGHT));
    dc->SetBkMode(mode);
    dc->SetTextColor(previous);
    // The old font goes back before the local one is destroyed, as a font still selected into a
    // device context must not be deleted.
    if (underlined)
        dc->SelectObject(previousFont);
}

bool TGXHotLinkItem::OnSetCursor(CPoint& point, CRect& rowRect, TGXVisibleDeepIterator row)
{
    // The hit test covers the link's rectangle, not the whole row, so the rest of the row keeps
    // the usual cursor.
    if (!IsEnabled() || !GetLinkRect(&rowRect, row).PtInRect(point))
        return false;
    ::SetCursor(::LoadCursorW(tgx::LibraryModule(), MAKEINTRESOURCEW(IDC_TGX_HAND)));
    return true;
}

void TGXHotLinkItem::OnPropertyClicked(TGXVisibleDeepIterator& row, CPoint& point, CRect& rowRect)
{
    if (!GetPropCtrl() || !GetLinkRect(&rowRect, row).PtInRect(point))
        return;
    // The receiver gets a pointer to this local copy, so the caller's iterator stays as it was
    // whatever is done to the copy. The send is synchronous and the pointer is good only until it
    // returns; a receiver that needs the row later must copy the iterator.
    TGXDeepIterator clicked = row;
    gx::InFlight sending(&clicked);
    ::SendMessageW(GetPropCtrl()->ControlWindow(), WM_TGXHOTLINK_CLICKED, reinterpret_cast<WPARAM>(&clicked), 0);
}
