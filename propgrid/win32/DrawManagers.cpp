/*
 * Paints the parts of a property grid, its comments band and its buttons, in a shared base and
 * three styles that override parts of it. Flat areas go through Fill, single lines of text through
 * DrawLine, row backgrounds that depend on selection and focus through FillSelection, and expand
 * signs through DrawSign. Check boxes, buttons, arrows and signs are offered to the visual theme
 * first and drawn classically if it declines. Without a control the methods fall back to system
 * colours or default metrics. Text and background settings of the device context are put back,
 * since callers go on drawing with it.
 */
#include "propgrid/win32/DrawManagers.h"

#include "framework/win32/GdiDC.h"
#include "propgrid/core/Colours.h"
#include "propgrid/core/PropertyItem.h"
#include "propgrid/win32/FontVariant.h"

namespace {
// An ampersand in a name is shown as it is, and text too wide for its rectangle ends in an
// ellipsis.
constexpr UINT kOneLine = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX | DT_LEFT;
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Draws one line of text in the control's font, bold when asked.
void DrawLine(CDC* dc, gx::GridHost* control, const CString& text, CRect rect, bool bold)
{
    const int mode = dc->SetBkMode(TRANSPARENT);
    CFont boldFont;
    // If the bold variant cannot be made, the text is still drawn in the font selected in dc. That
    // font must be chosen by the caller, as only the bold one is derived from the control here.
    if (bold && control && tgx::MakeFontVariant(control->GetCtrlFont(), boldFont, FW_BOLD, false)) {
        // The inner scope puts the old font back before boldFont is destroyed; a font must not be
        // deleted while it is selected.
        CGdiSelection selected(*dc, boldFont);
        dc->DrawText(text, &rect, kOneLine);
    } else {
        dc->DrawText(text, &rect, kOneLine);
    }
    dc->SetBkMode(mode);
}

void Fill(CDC* dc, const CRect& rect, COLORREF colour)
{
    // FillSolidRect leaves its colour behind as the background colour, so the former one is saved
    // and restored.
    const COLORREF background = dc->GetBkColor();
    dc->FillSolidRect(rect, colour);
    dc->SetBkColor(background);
}

std::wstring CategoryValueText(TGXVisibleDeepIterator row)
{
    // A null row or one that is not a category fails the cast and gives an empty text.
    auto* category = dynamic_cast<TGXCategoryItem*>(*row);
    return category ? category->GetValueText() : std::wstring();
}

bool IsSelectedRow(gx::GridHost* control, TGXVisibleDeepIterator row)
{
    // Compares with the control's one selected iterator, whereas FillSelection asks the item
    // itself through IsSelected.
    return control && *row && control->GetSelectedIterItem() == row;
}
}

// ---- the base ------------------------------------------------------------------------------------------------

COLORREF TGXCustomDrawManager::GetBkgColor() { return m_control ? m_control->GetBkgColor() : ::GetSysColor(COLOR_WINDOW); }

// Without a control the rectangle is empty.
CRect TGXCustomDrawManager::GetGridRect() { return m_control ? m_control->GetGridRect() : CRect(); }

// A selected row gets the selection colour while the focus is in the control and the grid colour
// when it is not; other rows, and a null row, get the colour passed in.
void TGXCustomDrawManager::FillSelection(CDC* dc, const CRect& rect, TGXVisibleDeepIterator row, COLORREF unselected)
{
    COLORREF colour = unselected;
    if (*row && (*row)->IsSelected())
        colour = FocusInControl() && m_control ? m_control->GetSelectedBkgColor() : GridColour();
    Fill(dc, rect, colour);
}

void TGXCustomDrawManager::DrawHorizontalLine(CDC* dc, int left, int right, int y, COLORREF colour)
{
    CPen pen(PS_SOLID, 1, colour);
    // Declared after the pen, so it is undone first and the pen is no longer selected when it is
    // deleted.
    CGdiSelection selected(*dc, pen);
    // LineTo leaves out its end point: from 10 to 20 the pixels 10 to 19 are painted. Callers pass
    // a right edge that is one past the last pixel.
    dc->MoveTo(left, y);
    dc->LineTo(right, y);
}

void TGXCustomDrawManager::DrawVerticalLine(CDC* dc, int x, int top, int bottom, COLORREF colour)
{
    CPen pen(PS_SOLID, 1, colour);
    CGdiSelection selected(*dc, pen);
    dc->MoveTo(x, top);
    dc->LineTo(x, bottom);
}

void TGXCustomDrawManager::DrawCommentText(CDC* dc, CRect rect, TGXVisibleDeepIterator row)
{
    if (!*row)
        return;
    // The name gets a strip exactly one text line high, measured in the font that the caller has
    // selected in dc.
    DrawLine(dc, m_control, (*row)->GetName(), CRect(rect.left, rect.top, rect.right, rect.top + dc->GetTextExtent(L"A").cy), true);
    const int mode = dc->SetBkMode(TRANSPARENT);
    CRect comment = rect;
    // The added letter gives an empty name the height of a line too. With a line height of 16, the
    // comment starts 19 pixels below the top.
    comment.top += dc->GetTextExtent((*row)->GetName() + L"A").cy + 3;
    CString text = (*row)->GetComment();
    // DT_EDITCONTROL leaves out a last line that would be only partly visible, so a long comment
    // is not cut through its letters.
    dc->DrawText(text, &comment, DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX | DT_LEFT);
    dc->SetBkMode(mode);
}

void TGXCustomDrawManager::DrawCategoryLabelText(CDC* dc, CRect& rect, TGXVisibleDeepIterator row)
{
    if (*row)
        DrawLine(dc, m_control, (*row)->GetName(), rect, true);
}

void TGXCustomDrawManager::DrawCategoryValue(CDC* dc, CRect& rect, TGXVisibleDeepIterator row)
{
    DrawLine(dc, m_control, CString(CategoryValueText(row)), rect, true);
}

void TGXCustomDrawManager::DrawSubCategoryLabelText(CDC* dc, CRect& rect, TGXVisibleDeepIterator row)
{
    if (!*row)
        return;
    // Highlight text is readable only on the selection colour, which FillSelection uses just when
    // the focus is in the control.
    const bool highlighted = IsSelectedRow(m_control, row) && FocusInControl();
    const COLORREF previous = dc->SetTextColor(::GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    DrawLine(dc, m_control, (*row)->GetName(), rect, false);
    dc->SetTextColor(previous);
}

void TGXCustomDrawManager::DrawSubCategoryValue(CDC* dc, CRect& rect, TGXVisibleDeepIterator row)
{
    DrawCategoryValue(dc, rect, row);
}

void TGXCustomDrawManager::DrawPropertyLabelText(CDC* dc, CRect& rect, TGXVisibleDeepIterator row)
{
    if (!*row)
        return;
    CRect firstLine = rect;
    // In a row several lines high the label stays level with the first: 60 pixels and a multiplier
    // of 3 give it the top 20. The multiplier must not be zero.
    firstLine.bottom = rect.top + rect.Height() / (*row)->GetHeightMultiplier();
    DrawLine(dc, m_control, (*row)->GetName(), firstLine, false);
}

void TGXCustomDrawManager::DrawPropertyLabelBackground(CDC* dc, CRect& rect, TGXVisibleDeepIterator row)
{
    FillSelection(dc, rect, row, GetBkgColor());
}

void TGXCustomDrawManager::DrawClassicSign(CDC* dc, const CRect& square, bool collapsed, COLORREF colour,
                                           COLORREF frame)
{
    CBrush frameBrush(frame);
    dc->FrameRect(square, &frameBrush);
    const int cx = (square.left + square.right) / 2, cy = (square.top + square.bottom) / 2;
    // As the end is left out, the stroke covers cx - 2 to cx + 2, five pixels around the centre.
    DrawHorizontalLine(dc, cx - 2, cx + 3, cy, colour);
    // The upright stroke makes a minus into a plus, the sign of a row that can be opened.
    if (collapsed)
        DrawVerticalLine(dc, cx, cy - 2, cy + 3, colour);
}

void TGXCustomDrawManager::DrawSign(CDC* dc, CRect& rowRect, TGXVisibleDeepIterator row, COLORREF colour,
                                    COLORREF frame)
{
    // The row is dereferenced without a test, so callers must have ruled out a null one.
    CRect square = (*row)->GetSignRect(rowRect);
    const bool collapsed = !(*row)->IsExpanded();
    // The two colours matter only to the classic sign; a theme draws with its own.
    if (!m_theme.DrawPlusMinusSign(dc, square, collapsed))
        DrawClassicSign(dc, square, collapsed, colour, frame);
}

void TGXCustomDrawManager::DrawPlusMinusSign(CDC* dc, CRect& rowRect, TGXVisibleDeepIterator row)
{
    if (!*row)
        return;
    // A root row has no parent and keeps the colour already set in dc, even when selected.
    const bool highlighted = (*row)->IsSelected() && row.HasParent() && FocusInControl();
    const COLORREF colour = highlighted ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : dc->GetTextColor();
    DrawSign(dc, rowRect, row, colour, colour);
}

void TGXCustomDrawManager::DrawGridLines(CDC* dc, CRect& rowRect, CRect& labelRect, TGXVisibleDeepIterator row,
                                         int horizontalLeft)
{
    const COLORREF grid = GridColour();
    // A row at tree level 0 has no bar between label and value unless the style allows it. The row
    // must not be null here; both callers test it.
    if ((*row)->GetTreeLevel() != 0 || AllowCategoryVerticalBar())
        DrawVerticalLine(dc, labelRect.right, labelRect.top, labelRect.bottom, grid);
    // Drawn on the last pixel row inside the rectangle, so it does not spill into the row below.
    DrawHorizontalLine(dc, horizontalLeft, rowRect.right, rowRect.bottom - 1, grid);
}

void TGXCustomDrawManager::DrawSeparationLines(CDC* dc, CRect& rowRect, CRect& labelRect, TGXVisibleDeepIterator row)
{
    // The line starts one pixel past the left border, which is taken as 16 pixels wide when there
    // is no control.
    if (*row)
        DrawGridLines(dc, rowRect, labelRect, row, rowRect.left + (m_control ? m_control->Metrics().border : 16) + 1);
}

void TGXCustomDrawManager::DrawCheckBox(CDC* dc, CRect& rect, bool checked, bool enabled)
{
    // The theme reports whether it drew anything; on false the system's classic control is drawn,
    // with the disabled state translated to DFCS_INACTIVE.
    if (!m_theme.DrawCheckBox(dc, rect, checked, enabled))
        dc->DrawFrameControl(rect, DFC_BUTTON,
                             DFCS_BUTTONCHECK | (checked ? DFCS_CHECKED : 0) | (enabled ? 0 : DFCS_INACTIVE));
}

void TGXCustomDrawManager::DrawRadioButton(CDC* dc, CRect& rect, bool checked, bool enabled)
{
    if (!m_theme.DrawRadioButton(dc, rect, checked, enabled))
        dc->DrawFrameControl(rect, DFC_BUTTON,
                             DFCS_BUTTONRADIO | (checked ? DFCS_CHECKED : 0) | (enabled ? 0 : DFCS_INACTIVE));
}

void TGXCustomDrawManager::DrawButton(CDC* dc, CRect& rect, bool pressed)
{
    if (!m_theme.DrawButton(dc, rect, pressed))
        dc->DrawFrameControl(rect, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
}

void TGXCustomDrawManager::DrawDropDownArrow(CDC* dc, CRect& rect, bool pressed)
{
    // The classic fallback borrows the down arrow of a scroll bar rather than a push button.
    if (!m_theme.DrawDropDownArrow(dc, rect, pressed))
        dc->DrawFrameControl(rect, DFC_SCROLL, DFCS_SCROLLDOWN | (pressed ? DFCS_PUSHED : 0));
}

// ---- default -------------------------------------------------------------------------------------------------

void TGXDefaultDrawManager::DrawGridBackground(CDC* dc, CRect* rect) { Fill(dc, *rect, GetBkgColor()); }

void TGXDefaultDrawManager::DrawLeftColumnBackground(CDC* dc, CRect* rect)
{
    // Only the right edge of the column is drawn; the rest keeps what DrawGridBackground painted.
    DrawVerticalLine(dc, rect->right - 1, rect->top, rect->bottom, GridColour());
}

void TGXDefaultDrawManager::DrawCommentsBackground(CDC* dc, CRect* rect) { Fill(dc, *rect, ::GetSysColor(COLOR_BTNFACE)); }

void TGXDefaultDrawManager::DrawCommentsGap(CDC* dc, CRect rect)
{
    const COLORREF lines[] = {kWhite, ::GetSysColor(COLOR_3DLIGHT), kWhite, ::GetSysColor(COLOR_3DLIGHT),
                              ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_3DDKSHADOW)};
    // Six lines are drawn from the top whatever the height of the rectangle, so a caller should
    // leave at least 6 pixels for the gap.
    for (int i = 0; i < 6; ++i)
        DrawHorizontalLine(dc, rect.left, rect.right, rect.top + i, lines[i]);
}

void TGXDefaultDrawManager::DrawCategoryLabelBackground(CDC* dc, CRect rect, TGXVisibleDeepIterator row)
{
    FillSelection(dc, rect, row, GetBkgColor());
}

void TGXDefaultDrawManager::DrawSubCategoryLabelBackground(CDC* dc, CRect rect, TGXVisibleDeepIterator row)
{
    DrawCategoryLabelBackground(dc, rect, row);
}

void TGXDefaultDrawManager::DrawButtonsBackground(CDC* dc, CRect rect) { Fill(dc, rect, ::GetSysColor(COLOR_BTNFACE)); }

void TGXDefaultDrawManager::DrawButtonsGap(CDC* dc, CRect rect)
{
    // The three lines take the lowest three pixel rows, from bottom - 3 to bottom - 1; anything
    // above them is left as it was.
    DrawHorizontalLine(dc, rect.left, rect.right, rect.bottom - 3, kWhite);
    DrawHorizontalLine(dc, rect.left, rect.right, rect.bottom - 2, ::GetSysColor(COLOR_3DLIGHT));
    DrawHorizontalLine(dc, rect.left, rect.right, rect.bottom - 1, ::GetSysColor(COLOR_BTNSHADOW));
}

// ---- .NET-like -----------------------------------------------------------------------------------------------

namespace {
// The frame around the grid: the grid colour at half lightness.
void DrawGridFrame(CDC* dc, const CRect& rect, COLORREF grid)
{
    CPen pen(PS_SOLID, 1, gx::WithLightness(grid, 128.0 / 255));
    CGdiSelection selectedPen(*dc, pen);
    // Rectangle also fills its inside with the current brush; the hollow one leaves the grid's
    // contents alone.
    CGdiSelection hollow(*dc, ::GetStockObject(HOLLOW_BRUSH));
    dc->Rectangle(rect);
}

void FrameComments(CDC* dc, const CRect& rect)
{
    // The fill covers the whole rectangle, so the frame has to be drawn after it.
    Fill(dc, rect, ::GetSysColor(COLOR_BTNFACE));
    CBrush frame(::GetSysColor(COLOR_GRAYTEXT));
    dc->FrameRect(rect, &frame);
}
}

void TGXDotNetDrawManager::DrawGridBackground(CDC* dc, CRect* rect) { Fill(dc, *rect, GetBkgColor()); }
void TGXDotNetDrawManager::DrawGridNonClientArea(CDC* dc, CRect* rect) { DrawGridFrame(dc, *rect, GridColour()); }
void TGXDotNetDrawManager::DrawLeftColumnBackground(CDC* dc, CRect* rect) { Fill(dc, *rect, GridColour()); }
void TGXDotNetDrawManager::DrawCommentsBackground(CDC* dc, CRect* rect) { FrameComments(dc, *rect); }
void TGXDotNetDrawManager::DrawCommentsGap(CDC* dc, CRect rect) { Fill(dc, rect, ::GetSysColor(COLOR_BTNFACE)); }

void TGXDotNetDrawManager::DrawCommentText(CDC* dc, CRect rect, TGXVisibleDeepIterator row)
{
    // Keeps the text off the one-pixel frame that FrameComments draws.
    rect.DeflateRect(1, 1);
    TGXCustomDrawManager::DrawCommentText(dc, rect, row);
}

void TGXDotNetDrawManager::DrawCategoryLabelBackground(CDC* dc, CRect rect, TGXVisibleDeepIterator row)
{
    FillSelection(dc, rect, row, GridColour());
}

void TGXDotNetDrawManager::DrawSubCategoryLabelBackground(CDC* dc, CRect rect, TGXVisibleDeepIterator row)
{
    // With the flag off nothing is painted, not even the selection. With it on, an unselected row
    // gets the grid colour at a lightness of about 0.87.
    if (m_drawSubCategoryBackground)
        FillSelection(dc, rect, row, gx::WithLightness(GridColour(), 223.0 / 255));
}

CRect TGXDotNetDrawManager::NcCalcSize(CRect window)
{
    // Gives one pixel on each side to the non-client area, where DrawGridNonClientArea puts the
    // frame: a window of 200 by 100 keeps 198 by 98.
    window.DeflateRect(1, 1);
    return window;
}

CRect TGXDotNetDrawManager::GetClientGridRect(CRect& client)
{
    // A copy is shrunk, as client is a reference to the caller's rectangle.
    CRect inner = client;
    inner.DeflateRect(1, 1);
    return inner;
}

void TGXDotNetDrawManager::DrawButtonsBackground(CDC* dc, CRect rect) { Fill(dc, rect, ::GetSysColor(COLOR_BTNFACE)); }

// ---- light colours -------------------------------------------------------------------------------------------

TGXLightColorDrawManager::TGXLightColorDrawManager()
    : m_categoryFrom(::GetSysColor(COLOR_BTNFACE)), m_subCategoryFrom(::GetSysColor(COLOR_BTNFACE))
{
}

void TGXLightColorDrawManager::DrawGridNonClientArea(CDC* dc, CRect* rect) { DrawGridFrame(dc, *rect, GridColour()); }
void TGXLightColorDrawManager::DrawCommentsBackground(CDC* dc, CRect* rect) { FrameComments(dc, *rect); }
void TGXLightColorDrawManager::DrawCommentsGap(CDC* dc, CRect rect) { Fill(dc, rect, ::GetSysColor(COLOR_BTNFACE)); }

CRect TGXLightColorDrawManager::NcCalcSize(CRect window)
{
    window.DeflateRect(1, 1);
    return window;
}

void TGXLightColorDrawManager::FillGradient(CDC* dc, CRect rect, TGXVisibleDeepIterator row, COLORREF from, COLORREF to)
{
    if (!*row)
        return;
    const gx::RowMetrics m = m_control ? m_control->Metrics() : gx::RowMetrics();
    // GetLabelRect takes a pointer to a rectangle, so it is given a copy while rect itself is
    // being changed.
    CRect rowRect = rect;
    rect.left = (*row)->GetLabelRect(&rowRect, row).left + gx::g_editboxLeftMargin / 2 - m.border - 1;
    // For a row from 0 to 20 the fill covers pixels 1 to 17, which leaves 19 to the separation
    // line and a blank pixel above it.
    rect.top += 1;
    rect.bottom -= 2;
    // Tested after the insets, so that the selection fills the same box as the gradient it
    // replaces.
    if ((*row)->IsSelected()) {
        FillSelection(dc, rect, row, GetBkgColor());
        return;
    }
    for (const gx::GradientBand& band : gx::GradientBands(rect, from, to))
        Fill(dc, band.area, band.colour);
}

void TGXLightColorDrawManager::DrawCategoryLabelBackground(CDC* dc, CRect rect, TGXVisibleDeepIterator row)
{
    FillGradient(dc, rect, row, m_categoryFrom, m_categoryTo);
}

void TGXLightColorDrawManager::DrawSubCategoryLabelBackground(CDC* dc, CRect rect, TGXVisibleDeepIterator row)
{
    FillGradient(dc, rect, row, m_subCategoryFrom, m_subCategoryTo);
}

void TGXLightColorDrawManager::DrawCategoryLabelText(CDC* dc, CRect& rect, TGXVisibleDeepIterator row)
{
    // Here the weight follows m_boldCategory, where the base class asks for bold in every case.
    if (*row)
        DrawLine(dc, m_control, (*row)->GetName(), rect, m_boldCategory);
}

void TGXLightColorDrawManager::DrawCategoryValue(CDC* dc, CRect& rect, TGXVisibleDeepIterator row)
{
    DrawLine(dc, m_control, CString(CategoryValueText(row)), rect, m_boldCategory);
}

void TGXLightColorDrawManager::DrawPropertyLabelBackground(CDC* dc, CRect& rect, TGXVisibleDeepIterator row)
{
    if (!*row)
        return;
    const gx::RowMetrics m = m_control ? m_control->Metrics() : gx::RowMetrics();
    CRect rowRect = rect;
    CRect fill = (*row)->GetLabelRect(&rowRect, row);
    // The same insets as in FillGradient, so property and category backgrounds line up; one more
    // pixel stays free on the right.
    fill.left = fill.left - m.border - 1 + gx::g_editboxLeftMargin / 2;
    fill.top += 1;
    fill.right -= 1;
    fill.bottom -= 2;
    FillSelection(dc, fill, row, GetBkgColor());
}

void TGXLightColorDrawManager::DrawPlusMinusSign(CDC* dc, CRect& rowRect, TGXVisibleDeepIterator row)
{
    if (!*row)
        return;
    // Unlike the base class this does not ask for the focus: a selected row with a parent uses its
    // own text colour either way. The frame has a fixed pale colour of its own.
    const COLORREF colour = (*row)->IsSelected() && row.HasParent() ? (*row)->GetTextColor() : dc->GetTextColor();
    DrawSign(dc, rowRect, row, colour, RGB(0xD5, 0xE0, 0xEF));
}

void TGXLightColorDrawManager::DrawSeparationLines(CDC* dc, CRect& rowRect, CRect& labelRect, TGXVisibleDeepIterator row)
{
    if (!*row)
        return;
    // The line starts at the label instead of the border, so it does not run under the tree's
    // indentation.
    int left = labelRect.left;
    if ((*row)->CanBeManuallyDisabled()) {
        CRect rowCopy = rowRect;
        // A row that can be switched off has a box at this rectangle, so the line starts a margin
        // to the left of it. The copy protects the caller's rowRect, which is used again below.
        left = (*row)->GetManuallyDisableRect(&rowCopy, row).left - gx::g_editboxLeftMargin;
    }
    DrawGridLines(dc, rowRect, labelRect, row, left);
}
