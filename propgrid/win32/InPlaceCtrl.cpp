#include "propgrid/win32/InPlaceCtrl.h"

#include "propgrid/core/Messages.h"
#include "propgrid/core/PropertyItem.h"
#include "propgrid/core/PropertyValue.h"
#include "propgrid/win32/GridWnd.h"
#include "propgrid/win32/InPlaceEdit.h"

TGXInPlaceCtrl* TGXInPlaceCtrl::FromWindow(HWND window)
{
    return dynamic_cast<TGXInPlaceCtrl*>(CWnd::FromHandlePermanent(window));
}

TGXPropertyValue* TGXInPlaceCtrl::Value() const
{
    return *m_row ? (*m_row)->GetValue() : nullptr;
}

bool TGXInPlaceCtrl::SendRowMessage(HWND to, UINT message, LPARAM lParam)
{
    if (!*m_row)
        return false;
    const TGXDeepIterator row = m_row;
    {
        gx::InFlight sending(&row);
        ::SendMessageW(to, message, reinterpret_cast<WPARAM>(&row), lParam);
    }
    return *m_row != nullptr;
}

namespace {
// Posted by an editor to itself: the messages it keeps for later may be told now.
const UINT kTellWaiting = ::RegisterWindowMessageW(L"TGX_INPLACE_TELLWAITING");
}

void TGXInPlaceCtrl::TellLater(HWND editor, UINT message)
{
    if (!*m_row)
        return;
    m_toTell.emplace_back(message, m_row);
    ::PostMessageW(editor, kTellWaiting, 0, 0);
}

void TGXInPlaceCtrl::TellWaiting(HWND editor)
{
    const auto waiting = std::move(m_toTell);
    m_toTell.clear();
    for (const auto& [message, row] : waiting) {
        gx::InFlight sending(&row);
        ::SendMessageW(::GetParent(editor), message, reinterpret_cast<WPARAM>(&row), 0);
    }
}

bool TGXInPlaceCtrl::HandleCommonMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result)
{
    if (message == kTellWaiting) {
        if (CWnd* self = dynamic_cast<CWnd*>(this))
            TellWaiting(self->m_hWnd);
        result = 0;
        return true;
    }
    if (message == WM_TGX_WANTFOCUS) {
        result = gx::EditorTakesKey(m_kind, static_cast<int>(wParam)) ? 0 : -1;
        return true;
    }
    if (message == WM_TGXSELECTEDITEMDELETED) {
        std::erase_if(m_toTell, [this](const auto& waiting) { return *waiting.second == *m_row; });
        m_row = TGXDeepIterator();
        result = 0;
        return true;
    }
    if (message == WM_GETDLGCODE) {
        result = DLGC_WANTALLKEYS;
        return true;
    }
    return false;
}

bool TGXInPlaceCtrl::InFamilyOf(HWND grid, HWND window)
{
    if (!window)
        return false;
    if (window == grid)
        return true;
    HWND owner = ::GetWindow(window, GW_OWNER);
    return (owner ? owner : ::GetParent(window)) == grid;
}

COLORREF TGXInPlaceCtrl::BackgroundColour() const
{
    return m_grid ? m_grid->GetCustomDrawManager()->GetBkgColor() : ::GetSysColor(COLOR_WINDOW);
}

void TGXInPlaceCtrl::TellFocusGained(HWND editor, WPARAM previous)
{
    if (!previous)
        ::PostMessageW(::GetParent(editor), WM_TGXINPLACE_GAINFOCUS, reinterpret_cast<WPARAM>(editor), 0);
}

void TGXInPlaceCtrl::TabOn(HWND editor)
{
    ::PostMessageW(::GetParent(editor), WM_NEXTDLGCTL, ::GetKeyState(VK_SHIFT) < 0 ? 1 : 0, 0);
}

bool TGXInPlaceCtrl::IsEditCommand(WPARAM wParam)
{
    return LOWORD(wParam) == ID_EDIT_COPY || LOWORD(wParam) == ID_EDIT_CUT || LOWORD(wParam) == ID_EDIT_PASTE;
}

void TGXInPlaceCtrl::DropQueuedCharacters(HWND window)
{
    MSG msg;
    while (::PeekMessageW(&msg, window, WM_CHAR, WM_CHAR, PM_REMOVE)) {
    }
    while (::PeekMessageW(&msg, window, WM_SYSCHAR, WM_SYSCHAR, PM_REMOVE)) {
    }
}

bool TGXInPlaceCtrl::HandBackOnEnterOrEscape(HWND editor, const MSG* msg)
{
    if (msg->hwnd != editor || msg->message != WM_KEYDOWN || (msg->wParam != VK_RETURN && msg->wParam != VK_ESCAPE))
        return false;
    DropQueuedCharacters(editor);
    ::SetFocus(::GetParent(editor));
    return true;
}

HBRUSH TGXInPlaceCtrl::BackgroundBrush(HDC dc, CBrush& brush) const
{
    const COLORREF colour = BackgroundColour();
    ::SetBkColor(dc, colour);
    brush.DeleteObject();
    brush.CreateSolidBrush(colour);
    return static_cast<HBRUSH>(brush.GetSafeHandle());
}

int TGXInPlaceCtrl::TextHeight(HWND window, HFONT font)
{
    HDC dc = ::GetDC(window);
    HGDIOBJ old = ::SelectObject(dc, font ? font : ::GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    ::SelectObject(dc, old);
    ::ReleaseDC(window, dc);
    return metrics.tmHeight;
}

bool TGXInPlaceCtrl::BeginOnce(HWND editor, bool& begun)
{
    if (begun)
        return true;
    begun = true;
    return SendRowMessage(::GetParent(editor), WM_TGXPROPERTY_BEGINEDIT, 0);
}

bool TGXInPlaceCtrl::PassOnFromInnerEdit(HWND editor, TGXInPlaceEditCtrl& edit, UINT message, WPARAM wParam,
                                         LPARAM lParam, bool& begun)
{
    HWND parent = ::GetParent(editor);
    if (message == WM_PROPERTY_CHANGED) {
        if (SendRowMessage(parent, WM_PROPERTY_CHANGED, -1) && Value() &&
            edit.GetWindowText() != Value()->GetDisplayString()) {
            edit.LoadFromValue();
            edit.SetSel(0, -1);
        }
        return true;
    }
    if (message == WM_TGXPROPERTY_BEGINEDIT) {
        BeginOnce(editor, begun);
        return true;
    }
    if (message == WM_TGXINPLACE_LOOSEFOCUS) {
        begun = false;
        ::SendMessageW(parent, message, wParam, lParam);
        return true;
    }
    if (message == WM_TGXINPLACE_GAINFOCUS) {
        ::PostMessageW(parent, message, reinterpret_cast<WPARAM>(editor), 0);
        return true;
    }
    return false;
}
