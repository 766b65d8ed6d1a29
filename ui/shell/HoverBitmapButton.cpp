/*
 * Draws a bitmap button on the theme's push-button background and follows the mouse for its hot
 * look. UpdateTheme chooses themed or plain drawing and loads the bitmaps, which DrawItem then
 * relies on, so it has to run once the window exists and again when the theme changes.
 */
#include "ui/shell/HoverBitmapButton.h"

#include "ui/shell/ThemeHelper.h"

namespace {
// The push-button part of the theme and its states.
constexpr int kPushButton = 1;
constexpr int kNormal = 1;
constexpr int kHot = 2;
constexpr int kPressed = 3;
constexpr int kDisabled = 4;
constexpr int kDefaulted = 5;
}

BEGIN_MESSAGE_MAP(CHoverBitmapButton, CBitmapButton)
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

CHoverBitmapButton::CHoverBitmapButton(ThemeHelper& theme) : m_theme(theme) {}

void CHoverBitmapButton::UpdateTheme()
{
    m_themed = m_theme.IsThemed();
    if (!m_hWnd)
        return;
    // The window text names the bitmaps: with the text Print and no prefix, PrintU, PrintD, PrintF
    // and PrintX are loaded.
    const CString stem = (m_themed ? m_themedPrefix : CString()) + GetWindowText();
    LoadBitmaps(stem + L"U", stem + L"D", stem + L"F", stem + L"X");
    Invalidate();
}

void CHoverBitmapButton::OnMouseMove(UINT, POINT)
{
    Default();
    if (m_hover)
        return;
    // One leave message uses up the tracking request, so it is made anew at each entry; the flag
    // spares later moves the repaint.
    m_hover = true;
    Invalidate(false);
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, m_hWnd, 0};
    ::TrackMouseEvent(&track);
}

void CHoverBitmapButton::OnMouseLeave()
{
    m_hover = false;
    Invalidate(false);
    Default();
}

int CHoverBitmapButton::ThemeState(UINT itemState) const
{
    const bool disabled = (itemState & ODS_DISABLED) != 0;
    // Hover goes before focus: a focused button under the mouse is drawn hot, not defaulted.
    if (m_hover)
        return (itemState & ODS_SELECTED) ? kPressed : kHot;
    if (itemState & ODS_FOCUS)
        return disabled ? kDisabled : kDefaulted;
    return disabled ? kDisabled : kNormal;
}

void CHoverBitmapButton::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!m_themed) {
        CBitmapButton::DrawItem(item);
        return;
    }
    m_theme.DrawBackground(item->hDC, item->rcItem, kPushButton, ThemeState(item->itemState), &item->rcItem);
    CBitmap* bitmap = BitmapForState(item->itemState);
    if (!bitmap)
        return;
    HDC memory = ::CreateCompatibleDC(item->hDC);
    HGDIOBJ old = ::SelectObject(memory, bitmap->GetSafeHandle());
    // SRCAND lets the theme show through the bitmap's white pixels, while black ones stay black.
    const RECT& r = item->rcItem;
    ::BitBlt(item->hDC, r.left, r.top, r.right - r.left, r.bottom - r.top, memory, 0, 0, SRCAND);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
}
