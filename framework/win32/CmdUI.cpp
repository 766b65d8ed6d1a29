/*
 * Shows a command's enabled, checked and text state on the menu item or control window that stands
 * for it. Each override lets CCmdUI handle the call first and then changes the item itself, by
 * position in a menu or through the window handle.
 */
#include "framework/win32/CmdUI.h"

#include "framework/core/CString.h"
#include "framework/win32/Menu.h"

CMenuCmdUI::CMenuCmdUI(CMenu* menu, UINT index, UINT count) : m_pMenu(menu)
{
    m_nIndex = index;
    m_nIndexMax = count;
}

void CMenuCmdUI::Enable(bool on)
{
    CCmdUI::Enable(on);
    m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
}

void CMenuCmdUI::SetCheck(int check)
{
    CCmdUI::SetCheck(check);
    m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
}

void CMenuCmdUI::SetText(const wchar_t* text)
{
    CCmdUI::SetText(text);
    // Keep the accelerator text after the tab, and the item's enabled and checked state.
    CString label = text;
    // For example, "Open\tCtrl+O" given "Open file" becomes "Open file\tCtrl+O"; a new text with
    // its own tab is used as it is.
    const CString old = m_pMenu->GetMenuString(m_nIndex, MF_BYPOSITION);
    const int tab = old.Find(L'\t');
    if (tab >= 0 && label.Find(L'\t') < 0)
        label += old.Mid(tab);
    // ModifyMenu replaces the item's flags, so a state not passed along would be lost.
    const UINT state = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
    m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | state, m_nID, label);
}

void CWindowCmdUI::Enable(bool on)
{
    CCmdUI::Enable(on);
    // A control that loses its enabled state while it has the focus hands the focus on first.
    if (!on && ::GetFocus() == m_control) {
        HWND dialog = ::GetParent(m_control);
        ::SendMessageW(dialog, WM_NEXTDLGCTL, 0, FALSE);
    }
    ::EnableWindow(m_control, on);
}

void CWindowCmdUI::SetCheck(int check)
{
    CCmdUI::SetCheck(check);
    // BM_SETCHECK has a meaning for buttons only, so other controls are left alone.
    if (::SendMessageW(m_control, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON)
        ::SendMessageW(m_control, BM_SETCHECK, static_cast<WPARAM>(check), 0);
}

void CWindowCmdUI::SetText(const wchar_t* text)
{
    CCmdUI::SetText(text);
    ::SetWindowTextW(m_control, text);
}
