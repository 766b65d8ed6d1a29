#pragma once
// A menu handle with the operations the frames and views use. A CMenu made by LoadMenu or CreatePopupMenu
// destroys its menu with itself unless the menu was handed to a window (SetMenu) or detached.
#include "framework/core/FrameworkExport.h"
#include "framework/core/CString.h"
#include "framework/win32/Win32.h"

class CWnd;

class ZLFW_API CMenu {
public:
    CMenu() = default;
    ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu = nullptr;
    operator HMENU() const { return m_hMenu; }
    HMENU GetSafeHmenu() const { return m_hMenu; }

    // A temporary wrapper of handle that lives until the next idle time (the owner keeps the menu).
    static CMenu* FromHandle(HMENU handle);
    static void DeleteTempMap();

    bool Attach(HMENU handle);
    HMENU Detach();
    bool LoadMenu(UINT resourceId);
    bool CreateMenu();
    bool CreatePopupMenu();
    bool DestroyMenu();

    int GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
    // The command id at position, 0 for a separator, -1 for a sub-menu.
    UINT GetMenuItemID(int position) const { return ::GetMenuItemID(m_hMenu, position); }
    CMenu* GetSubMenu(int position) const { return FromHandle(::GetSubMenu(m_hMenu, position)); }
    UINT GetMenuState(UINT item, UINT flags) const { return ::GetMenuState(m_hMenu, item, flags); }
    CString GetMenuString(UINT item, UINT flags) const;

    bool AppendMenu(UINT flags, UINT_PTR idOrPopup = 0, const wchar_t* text = nullptr);
    bool InsertMenu(UINT position, UINT flags, UINT_PTR idOrPopup = 0, const wchar_t* text = nullptr);
    bool ModifyMenu(UINT position, UINT flags, UINT_PTR idOrPopup = 0, const wchar_t* text = nullptr);
    bool DeleteMenu(UINT position, UINT flags) { return ::DeleteMenu(m_hMenu, position, flags) != FALSE; }
    bool RemoveMenu(UINT position, UINT flags) { return ::RemoveMenu(m_hMenu, position, flags) != FALSE; }
    UINT EnableMenuItem(UINT item, UINT flags) { return ::EnableMenuItem(m_hMenu, item, flags); }
    UINT CheckMenuItem(UINT item, UINT flags) { return ::CheckMenuItem(m_hMenu, item, flags); }

    // Opens the menu as a pop-up at a screen point; commands go to owner (as WM_COMMAND).
    bool TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* excluded = nullptr);

private:
    bool m_temporary = false;
};
