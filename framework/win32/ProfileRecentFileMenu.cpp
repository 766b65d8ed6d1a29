/*
 * Replaces the list's block of items inside a menu that may hold other commands too. It looks for
 * the first item with one of the list's ids, deletes the run that starts there and inserts the
 * current entries at the same position, so the items around the block keep their order.
 */
#include "framework/win32/ProfileRecentFileMenu.h"

namespace {
// A menu shows "&x" as an underlined x: ampersands of a path are doubled so that they show as they are.
CString MenuText(int index, const CString& name) {
    CString escaped = name;
    escaped.Replace(L"&", L"&&");
    CString text;
    text.Format(L"&%d %ls", index + 1, escaped.GetString());
    return text;
}

bool IsListItem(HMENU menu, int position, UINT firstId, int capacity) {
    const UINT id = ::GetMenuItemID(menu, position);
    // GetMenuItemID gives -1 for an item that opens a submenu. A capacity of 0 still covers one
    // id, that of the placeholder.
    return id != static_cast<UINT>(-1) && id >= firstId && id < firstId + static_cast<UINT>(capacity > 0 ? capacity : 1);
}
}

bool UpdateRecentFileMenu(HMENU menu, const CRecentFileList& list, UINT firstId, const wchar_t* placeholderText) {
    const int count = ::GetMenuItemCount(menu);
    int first = -1;
    for (int position = 0; position < count && first < 0; ++position) {
        if (IsListItem(menu, position, firstId, list.GetCapacity()))
            first = position;
    }
    if (first < 0)
        return false;
    // Each deletion moves the next item up to the same position, so first stays as it is.
    while (first < ::GetMenuItemCount(menu) && IsListItem(menu, first, firstId, list.GetCapacity()))
        ::DeleteMenu(menu, static_cast<UINT>(first), MF_BYPOSITION);

    if (list.GetCount() == 0) {
        ::InsertMenuW(menu, static_cast<UINT>(first), MF_BYPOSITION | MF_STRING | MF_GRAYED, firstId, placeholderText);
        return true;
    }
    for (int i = 0; i < list.GetCount(); ++i) {
        ::InsertMenuW(menu, static_cast<UINT>(first + i), MF_BYPOSITION | MF_STRING, firstId + static_cast<UINT>(i),
                      MenuText(i, list.GetDisplayName(i)));
    }
    return true;
}
