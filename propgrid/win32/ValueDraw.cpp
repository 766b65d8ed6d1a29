// How values and looks draw themselves into the value cell, and measure their text for the value tooltip.
#include <cwctype>

#include "framework/win32/GdiDC.h"
#include "propgrid/core/ChoiceRules.h"
#include "propgrid/core/FontValue.h"
#include "propgrid/core/GridHost.h"
#include "propgrid/core/LookLayout.h"
#include "propgrid/core/PropertyItem.h"
#include "propgrid/core/PropertyLook.h"
#include "propgrid/core/PropertyValue.h"
#include "propgrid/core/ValueText.h"
#include "propgrid/win32/DrawManagers.h"
#include "propgrid/win32/InPlaceButtons.h"
#include "propgrid/win32/InPlaceEdit.h"

namespace {
// DT_VCENTER takes effect only together with DT_SINGLELINE. DT_NOPREFIX keeps an ampersand in a
// value as a character instead of turning it into an underline.
constexpr UINT kCellText = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX | DT_LEFT;

// A null font means the text is measured in whatever font the DC already has selected. Drawing and
// measuring agree only if the caller has the same font selected for both.
CSize TextSize(CDC* dc, CFont* font, const CString& text)
{
    if (!font)
        return dc->GetTextExtent(text);
    CGdiSelection selected(*dc, *font);
    return dc->GetTextExtent(text);
}

// Draws text from the left of the value's text rectangle to the cell's right edge.
void DrawCellText(TGXPropertyValue& value, CDC* dc, CRect cell, const CString& text, int indent = 0)
{
    CPoint point;
    // Only the left edge of this rectangle is used. It comes from the value's look when there is
    // one, so text drawn here starts where the look says it does. The measured right edge is
    // replaced by the cell's, which lets DT_END_ELLIPSIS shorten text that is too wide.
    CRect area = value.GetStringValueRect(dc, nullptr, cell, point);
    area.left += indent;
    area.right = cell.right;
    dc->DrawText(text, &area, kCellText);
}
}

// ---- base ----------------------------------------------------------------------------------------------------

void TGXPropertyValue::OnDraw(CDC* dc, CRect cell, TGXDeepIterator&, bool drawText)
{
    if (drawText)
        DrawCellText(*this, dc, cell, DrawnText());
}

// A look replaces the value's own drawing completely. The value's OnDraw runs only when no look is
// set.
void TGXPropertyValue::DrawValue(CDC* dc, CRect& cell, TGXDeepIterator& row, bool drawText)
{
    if (m_look)
        m_look->OnDraw(dc, cell, row, drawText);
    else
        OnDraw(dc, cell, row, drawText);
}

// The result is as wide as the full text and may reach past the cell. With a cell from 100 to 200,
// a margin of 3 and text 140 wide, it runs from 103 to 243. The height is that of the cell, not of
// the text.
CRect TGXPropertyValue::GetStringValueRect(CDC* dc, CFont* font, CRect& cell, CPoint& point)
{
    if (m_look)
        return m_look->GetDisplayStringRect(dc, font, cell, point);
    const CSize size = TextSize(dc, font, DrawnText());
    const int left = cell.left + gx::g_editboxLeftMargin;
    return CRect(left, cell.top, left + size.cx, cell.bottom);
}

CSize TGXPropertyValue::GetTooltipStringSize(CDC* dc, CRect& cell, CPoint& point)
{
    return m_look ? m_look->GetTooltipStringSize(dc, cell, point) : dc->GetTextExtent(DrawnText());
}

// The base look has no text position of its own: the rectangle has zero width and sits at the
// cell's left edge, without the margin. A look that shows text elsewhere has to override this.
CRect TGXPropertyLook::GetDisplayStringRect(CDC*, CFont*, CRect& cell, CPoint&)
{
    return CRect(cell.left, cell.top, cell.left, cell.bottom);
}

CSize TGXPropertyLook::GetTooltipStringSize(CDC* dc, CRect&, CPoint&)
{
    return m_value ? dc->GetTextExtent(m_value->GetDisplayString()) : CSize();
}

// ---- colour: a swatch ----------------------------------------------------------------------------------------

void TGXRGBPropertyValue::OnDraw(CDC* dc, CRect cell, TGXDeepIterator&, bool)
{
    // A value of another type leaves the cell empty.
    if (GetType() != COLORRGB)
        return;
    const int margin = gx::g_editboxLeftMargin;
    // With a margin of 3, a cell from 100 to 200 across and 0 to 20 down gives a swatch from 103
    // to 198 and 2 to 17.
    CRect swatch(cell.left + margin, cell.top + 2, cell.right + 1 - margin, cell.bottom - 3);
    // In a column narrower than the two margins the edges would meet or cross, so nothing is
    // drawn.
    if (swatch.right <= swatch.left)
        return;
    // FillSolidRect fills by way of the DC's background colour. It is saved here and put back at
    // the end so that later drawing on the same DC is not affected.
    const COLORREF background = dc->GetBkColor();
    dc->FillSolidRect(swatch, GetColor());
    CBrush black(RGB(0, 0, 0));
    dc->FrameRect(swatch, &black);
    dc->SetBkColor(background);
}

// Without a look the cell shows only the swatch, so there is no text to place and the rectangle is
// empty.
CRect TGXRGBPropertyValue::GetStringValueRect(CDC* dc, CFont* font, CRect& cell, CPoint& point)
{
    return GetLook() ? TGXPropertyValue::GetStringValueRect(dc, font, cell, point) : CRect();
}

// ---- date and time: one-digit days and hours line up with two-digit ones ---------------------------------------

void TGXDateTimePropertyValue::OnDraw(CDC* dc, CRect cell, TGXDeepIterator&, bool)
{
    const CString text = GetStringValue(nullptr);
    // For "9:05" the first character is a digit and the second is not, so the text moves right by
    // the width of one "0" and lines up with "12:05". The length test comes first because text[1]
    // is read; a single character is never indented.
    const bool oneDigit = text.GetLength() >= 2 && std::iswdigit(text[0]) && !std::iswdigit(text[1]);
    DrawCellText(*this, dc, cell, text, oneDigit ? dc->GetTextExtent(L"0").cx : 0);
}

// ---- hot key -------------------------------------------------------------------------------------------------

void TGXHotKeyPropertyValue::OnDraw(CDC* dc, CRect cell, TGXDeepIterator&, bool)
{
    DrawCellText(*this, dc, cell, GetStringValue(nullptr));
}

// ---- font ----------------------------------------------------------------------------------------------------


TGXFontPropertyValue::TGXFontPropertyValue(int id, int type, bool drawInFontColor)
    : TGXPropertyValue(id, type), m_drawInFontColour(drawInFontColor)
{
}

// The destructor lets go of the font through the same call that rebinds it, so ownership is
// settled in one place.
TGXFontPropertyValue::~TGXFontPropertyValue() { ChangeDataPointer(nullptr, false); }

void TGXFontPropertyValue::ChangeDataPointer(void* data, bool owned)
{
    // The lambda supplies a CFont that has no GDI font attached yet. The code that reads m_font
    // therefore checks the handle as well as the pointer.
    BindTyped(m_font, m_ownsFont, data, owned, [] { return CFont(); });
}

namespace {
// Returns an empty string when there is no font, no handle or no LOGFONT to read. lfHeight depends
// on the resolution it was made for: at 96 pixels per inch a height of -16 is a 12 point font.
// That is why the caller passes the resolution along.
CString FontTextFor(CFont* font, int pixelsPerInch)
{
    LOGFONTW logFont{};
    if (!font || !font->GetSafeHandle() || !font->GetLogFont(&logFont))
        return CString();
    return CString(gx::FontText(logFont.lfFaceName, logFont.lfHeight, pixelsPerInch));
}
}

CString TGXFontPropertyValue::GetStringValue(int*)
{
    // There is no target DC here, so the screen's resolution is used. OnDraw uses that of the DC
    // it draws on, and the two texts can differ if the resolutions do.
    CClientDC screen(static_cast<HWND>(nullptr));
    return FontTextFor(m_font, screen.GetDeviceCaps(LOGPIXELSY));
}

void TGXFontPropertyValue::OnDraw(CDC* dc, CRect cell, TGXDeepIterator& row, bool)
{
    if (!m_font || !m_font->GetSafeHandle())
        return;
    const COLORREF previous = dc->GetTextColor();
    // The font colour applies to enabled rows only; a disabled row, or an iterator without a row,
    // keeps the DC's text colour. The iterator is tested before it is followed.
    if (m_drawInFontColour && *row && (*row)->IsEnabled())
        dc->SetTextColor(m_fontColour);
    DrawCellText(*this, dc, cell, FontTextFor(m_font, dc->GetDeviceCaps(LOGPIXELSY)));
    dc->SetTextColor(previous);
}

void TGXFontPropertyValue::SetFontColor(COLORREF colour)
{
    m_fontColour = colour;
    // A value that is not in a grid just keeps the colour until it is next drawn.
    if (GetPropCtrl())
        GetPropCtrl()->RowChanged(false);
}

// ---- data-colour, icon and multi-line looks ------------------------------------------------------------------

CRect TGXPropertyDataColorLook::GetColorRect(const CRect& cell) const
{
    return gx::DataColourSwatch(cell, gx::g_editboxLeftMargin);
}

void TGXPropertyDataColorLook::OnDraw(CDC* dc, CRect cell, TGXDeepIterator&, bool drawText)
{
    // The cast gives null both for a look without a value and for a value that is not a colour, so
    // this one test covers both.
    auto* colour = dynamic_cast<TGXRGBPropertyValue*>(m_value);
    if (!colour)
        return;
    const COLORREF background = dc->GetBkColor();
    const CRect swatch = GetColorRect(cell);
    dc->FillSolidRect(swatch, colour->GetColor());
    CBrush black(RGB(0, 0, 0));
    dc->FrameRect(swatch, &black);
    dc->SetBkColor(background);
    // The swatch is drawn in either case; drawText governs only the text beside it.
    if (drawText) {
        CRect text(gx::DataColourTextLeft(cell, gx::g_editboxLeftMargin), cell.top, cell.right, cell.bottom);
        dc->DrawText(GetDisplayString(), &text, kCellText);
    }
}

CRect TGXPropertyDataColorLook::GetDisplayStringRect(CDC* dc, CFont* font, CRect& cell, CPoint&)
{
    // The same helper gives the left edge in OnDraw. Change both together, or the reported
    // rectangle no longer matches the drawn text.
    const int left = gx::DataColourTextLeft(cell, gx::g_editboxLeftMargin);
    return CRect(left, cell.top, left + TextSize(dc, font, GetDisplayString()).cx, cell.bottom);
}

TGXPropertyIconLook::TGXPropertyIconLook(HBITMAP bitmap, COLORREF transparent, DWORD linkedData)
{
    SetBitmap(bitmap, transparent, linkedData);
}

TGXPropertyIconLook::TGXPropertyIconLook(HICON icon, DWORD linkedData) { SetIcon(icon, linkedData); }

// A look shows either a bitmap or an icon, so setting one clears the other. The previous handle is
// overwritten here, not destroyed. Passing kKeepTransparent leaves the transparent colour as it
// was.
void TGXPropertyIconLook::SetBitmap(HBITMAP bitmap, COLORREF transparent, DWORD linkedData)
{
    m_bitmap = bitmap;
    m_icon = nullptr;
    if (transparent != kKeepTransparent)
        m_transparent = transparent;
    m_linkedData = linkedData;
    RedrawControl();
}

void TGXPropertyIconLook::SetIcon(HICON icon, DWORD linkedData)
{
    m_icon = icon;
    m_bitmap = nullptr;
    m_linkedData = linkedData;
    RedrawControl();
}

// Does nothing until the look has a value whose control has a window, which matters because the
// constructors come through here too. The window is only invalidated, so the painting happens with
// a later paint message.
void TGXPropertyIconLook::RedrawControl()
{
    gx::GridHost* control = m_value ? m_value->GetPropCtrl() : nullptr;
    if (HWND window = control ? control->ControlWindow() : nullptr)
        ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

CRect TGXPropertyIconLook::GetBitmapRect(const CRect& cell) const
{
    // Zeroed so that the width and height passed on are 0 when there is no bitmap.
    BITMAP info{};
    if (m_bitmap)
        ::GetObjectW(m_bitmap, sizeof(info), &info);
    return gx::IconImageRect(cell, gx::g_editboxLeftMargin, m_bitmap != nullptr, info.bmWidth, info.bmHeight);
}

void TGXPropertyIconLook::OnDraw(CDC* dc, CRect cell, TGXDeepIterator&, bool drawText)
{
    const CRect image = GetBitmapRect(cell);
    if (m_bitmap) {
        BITMAP info{};
        ::GetObjectW(m_bitmap, sizeof(info), &info);
        CDC source;
        source.CreateCompatibleDC(dc);
        // The previous object is kept so that the bitmap can be selected out again before the
        // memory DC goes away. A bitmap can be selected into only one DC at a time.
        HGDIOBJ old = ::SelectObject(source, m_bitmap);
        // The transparent colour leaves the cell's background showing.
        ::TransparentBlt(*dc, image.left, image.top, image.Width(), image.Height(), source, 0, 0, info.bmWidth,
                         info.bmHeight, m_transparent);
        ::SelectObject(source, old);
    } else if (m_icon) {
        ::DrawIconEx(*dc, cell.left + gx::g_editboxLeftMargin, cell.top, m_icon, cell.Height() - 1, cell.Height() - 1, 0,
                     nullptr, DI_NORMAL);
    }
    if (drawText && m_value) {
        // The text begins one margin to the right of the image, the same place
        // GetDisplayStringRect reports.
        CRect text(image.right + gx::g_editboxLeftMargin, cell.top, cell.right, cell.bottom);
        dc->DrawText(GetDisplayString(), &text, kCellText);
    }
}

CRect TGXPropertyIconLook::GetDisplayStringRect(CDC* dc, CFont* font, CRect& cell, CPoint&)
{
    const int left = GetBitmapRect(cell).right + gx::g_editboxLeftMargin;
    return CRect(left, cell.top, left + TextSize(dc, font, GetDisplayString()).cx, cell.bottom);
}

namespace {
// DT_EDITCONTROL wraps as a multi-line edit control does and leaves out a last line that is only
// partly visible.
constexpr UINT kWrappedText = DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX;
}

CRect TGXPropertyMultilineEditLook::GetDisplayStringRect(CDC* dc, CFont* font, CRect& cell, CPoint&)
{
    // DT_CALCRECT draws nothing: it takes the width of this area and adjusts the rectangle to the
    // wrapped text. The result can be taller than the cell.
    CRect area = gx::MultilineTextArea(cell, gx::g_editboxLeftMargin, TGXInPlaceMultilineEditCtrl::m_rightMargin);
    const CString text = GetDisplayString();
    if (font) {
        CGdiSelection selected(*dc, *font);
        dc->DrawText(text, &area, kWrappedText | DT_CALCRECT);
    } else {
        dc->DrawText(text, &area, kWrappedText | DT_CALCRECT);
    }
    return area;
}

void TGXPropertyMultilineEditLook::OnDraw(CDC* dc, CRect cell, TGXDeepIterator&, bool drawText)
{
    if (!drawText)
        return;
    CPoint point;
    CRect area = GetDisplayStringRect(dc, nullptr, cell, point);
    // The measured height is replaced by the cell's, less 2 pixels at the bottom, so long text
    // stops inside the cell. For a cell from 0 to 60 the bottom is 58, however many lines the text
    // has.
    area.top += 2;
    area.bottom = cell.bottom - 2;
    dc->DrawText(GetDisplayString(), &area, kWrappedText);
}

CSize TGXPropertyMultilineEditLook::GetTooltipStringSize(CDC* dc, CRect& cell, CPoint& point)
{
    const CRect area = GetDisplayStringRect(dc, nullptr, cell, point);
    return CSize(area.Width(), area.Height() - 4);
}

// ---- password and check-box looks ---------------------------------------------------------------------------

void TGXPropertyPasswordLook::OnDraw(CDC* dc, CRect cell, TGXDeepIterator&, bool drawText)
{
    // The text is this look's display string, while its position comes from asking the value,
    // which in turn asks its own look.
    if (drawText && m_value)
        DrawCellText(*m_value, dc, cell, GetDisplayString());
}

CRect TGXPropertyPasswordLook::GetDisplayStringRect(CDC* dc, CFont* font, CRect& cell, CPoint&)
{
    const int left = cell.left + gx::g_editboxLeftMargin;
    return CRect(left, cell.top, left + TextSize(dc, font, GetDisplayString()).cx, cell.bottom);
}

namespace {
// The box is cell height minus 4 wide and starts one margin in; the label follows one margin
// later, less a pixel. With cell.left 0, a margin of 3 and a height of 20, the box runs from 3 to
// 19 and the label starts at 21.
int CheckboxLabelLeft(const CRect& cell) { return cell.left + 2 * gx::g_editboxLeftMargin + cell.Height() - 5; }
}

void TGXPropertyCheckboxLook::OnDraw(CDC* dc, CRect cell, TGXDeepIterator& row, bool)
{
    gx::GridHost* control = m_value ? m_value->GetPropCtrl() : nullptr;
    // Without a control or its draw manager neither the box nor the label is drawn.
    if (!control || !control->GetCustomDrawManager())
        return;
    CRect box(cell.left + gx::g_editboxLeftMargin, cell.top + 2, 0, cell.bottom - 2);
    // The box loses 2 pixels at the top and 2 at the bottom, so this width makes it square.
    box.right = box.left + cell.Height() - 4;
    control->GetCustomDrawManager()->DrawCheckBox(dc, box, gx::IsTicked(m_value), *row && (*row)->IsEnabled());
    CRect label(CheckboxLabelLeft(cell), cell.top, cell.right, cell.bottom);
    dc->DrawText(m_value->GetLabel(), &label, kCellText);
}

CRect TGXPropertyCheckboxLook::GetDisplayStringRect(CDC* dc, CFont* font, CRect& cell, CPoint&)
{
    // The rectangle covers the label only, not the box, and has zero width when the look has no
    // value.
    const int left = CheckboxLabelLeft(cell);
    const int width = m_value ? TextSize(dc, font, m_value->GetLabel()).cx : 0;
    return CRect(left, cell.top, left + width, cell.bottom);
}

CSize TGXPropertyCheckboxLook::GetTooltipStringSize(CDC* dc, CRect&, CPoint&)
{
    return dc->GetTextExtent(m_value ? m_value->GetLabel() : CString());
}
