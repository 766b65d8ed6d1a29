/*
 * Wraps Win32 menu handles in CMenu objects and keeps a per-thread table of wrappers for handles
 * owned elsewhere. Handles created or loaded here enter through Attach and leave through Detach,
 * while FromHandle fills the table and DeleteTempMap empties it. The m_temporary flag separates
 * the two kinds: a wrapper that carries it leaves its menu alive when it is deleted.
 */
#include "framework/win32/Menu.h"

#include <memory>
#include <unordered_map>

#include "framework/win32/Wnd.h"

namespace {
thread_local std::unordered_map<HMENU, std::unique_ptr<CMenu>> t_temporaryMenus;
}

CMenu* zl::msgmap::MenuFromHandle(HMENU menu)
{
    return CMenu::FromHandle(menu);
}

CMenu::~CMenu()
{
    if (!m_temporary)
        DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU handle)
{
    if (!handle)
        return nullptr;
    // Indexing adds an empty slot for a handle not seen before, so one handle keeps giving the
    // same wrapper until the table is cleared.
    std::unique_ptr<CMenu>& slot = t_temporaryMenus[handle];
    if (!slot) {
        slot = std::make_unique<CMenu>();
        slot->m_hMenu = handle;
        slot->m_temporary = true;
    }
    return slot.get();
}

void CMenu::DeleteTempMap()
{
    // Pointers obtained from FromHandle or GetSubMenu on this thread dangle after this.
    t_temporaryMenus.clear();
}

bool CMenu::Attach(HMENU handle)
{
    if (m_hMenu || !handle)
        return false;
    m_hMenu = handle;
    return true;
}

HMENU CMenu::Detach()
{
    HMENU handle = m_hMenu;
    m_hMenu = nullptr;
    return handle;
}

bool CMenu::LoadMenu(UINT resourceId)
{
    return Attach(::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(resourceId)));
}

bool CMenu::CreateMenu()
{
    return Attach(::CreateMenu());
}

bool CMenu::CreatePopupMenu()
{
    return Attach(::CreatePopupMenu());
}

bool CMenu::DestroyMenu()
{
    if (!m_hMenu)
        return false;
    // Detach empties m_hMenu before the call, so the destructor cannot destroy the same menu
    // again.
    const bool destroyed = ::DestroyMenu(Detach()) != FALSE;
    return destroyed;
}

CString CMenu::GetMenuString(UINT item, UINT flags) const
{
    // Without a buffer the call returns the length excluding the terminating null, hence length +
    // 1 in the second call.
    const int length = ::GetMenuStringW(m_hMenu, item, nullptr, 0, flags);
    if (length <= 0)
        return CString();
    CString text;
    ::GetMenuStringW(m_hMenu, item, text.GetBuffer(length), length + 1, flags);
    text.ReleaseBuffer();
    return text;
}

bool CMenu::AppendMenu(UINT flags, UINT_PTR idOrPopup, const wchar_t* text)
{
    return ::AppendMenuW(m_hMenu, flags, idOrPopup, text) != FALSE;
}

bool CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR idOrPopup, const wchar_t* text)
{
    return ::InsertMenuW(m_hMenu, position, flags, idOrPopup, text) != FALSE;
}

bool CMenu::ModifyMenu(UINT position, UINT flags, UINT_PTR idOrPopup, const wchar_t* text)
{
    return ::ModifyMenuW(m_hMenu, position, flags, idOrPopup, text) != FALSE;
}

bool CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* excluded)
{
    TPMPARAMS params{sizeof(TPMPARAMS), {}};
    if (excluded)
        params.rcExclude = *excluded;
    return ::TrackPopupMenuEx(m_hMenu, flags, x, y, HandleOf(owner), excluded ? &params : nullptr) != FALSE;
}
