/*
 * Draws a push button from bitmaps. LoadBitmaps fills the four members, SizeToContent fits the
 * window to the up bitmap, and a reflected draw request reaches DrawItem, which asks
 * BitmapForState for a picture and copies it through a memory DC. Without a usable bitmap nothing
 * is painted.
 */
#include "framework/win32/ControlsBitmapButton.h"

#include "framework/win32/GdiDC.h"

BEGIN_MESSAGE_MAP(CBitmapButton, CButton)
ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

namespace {
void LoadOrClear(CBitmap& bitmap, const wchar_t* name) {
    if (name)
        bitmap.LoadBitmap(name);
    else
        bitmap.DeleteObject();
}
}

bool CBitmapButton::LoadBitmaps(const wchar_t* up, const wchar_t* down, const wchar_t* focus, const wchar_t* disabled) {
    LoadOrClear(m_bitmap, up);
    LoadOrClear(m_bitmapSel, down);
    LoadOrClear(m_bitmapFocus, focus);
    LoadOrClear(m_bitmapDisabled, disabled);
    return m_bitmap.GetSafeHandle() != nullptr;
}

void CBitmapButton::SizeToContent() {
    const CSize size = m_bitmap.GetSize();
    if (size.cx > 0)
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CBitmap* CBitmapButton::BitmapForState(UINT state) {
    // The order of the tests is the priority: a button both pressed and focused gets the pressed
    // bitmap, or the focus one if no pressed bitmap is loaded.
    if ((state & ODS_SELECTED) && m_bitmapSel.GetSafeHandle())
        return &m_bitmapSel;
    if ((state & ODS_FOCUS) && m_bitmapFocus.GetSafeHandle())
        return &m_bitmapFocus;
    if ((state & ODS_DISABLED) && m_bitmapDisabled.GetSafeHandle())
        return &m_bitmapDisabled;
    return m_bitmap.GetSafeHandle() ? &m_bitmap : nullptr;
}

void CBitmapButton::DrawItem(LPDRAWITEMSTRUCT item) {
    CBitmap* bitmap = BitmapForState(item->itemState);
    if (!bitmap)
        return;
    CDC target;
    target.Attach(item->hDC);
    CDC source;
    if (source.CreateCompatibleDC(&target)) {
        CGdiSelection selection(source, *bitmap);
        const CRect area(item->rcItem);
        // Copied unscaled from the bitmap's top left corner, so a smaller button shows only part
        // of it.
        target.BitBlt(area.left, area.top, area.Width(), area.Height(), &source, 0, 0, SRCCOPY);
    }
    target.Detach();
}
