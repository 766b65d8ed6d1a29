/*
 * Turns method calls into tree view messages. Items are named by the HTREEITEM that InsertItem
 * returns, and their text and data are read and written through a TVITEMW whose mask selects the
 * fields. Everything but Create needs an existing tree window behind the object.
 */
#include "framework/win32/ControlsTreeCtrl.h"

#include <vector>

bool CTreeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_TREEVIEWW, L"", style, rect, parent, id);
}

HTREEITEM CTreeCtrl::InsertItem(const wchar_t* text, int image, int selectedImage, HTREEITEM parent,
                                HTREEITEM insertAfter) {
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    insert.hInsertAfter = insertAfter;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    insert.item.pszText = const_cast<wchar_t*>(text ? text : L"");
    insert.item.iImage = image;
    insert.item.iSelectedImage = selectedImage;
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}

bool CTreeCtrl::SetItemData(HTREEITEM item, DWORD_PTR data) {
    TVITEMW info{};
    info.mask = TVIF_PARAM;
    info.hItem = item;
    info.lParam = static_cast<LPARAM>(data);
    return SendMessage(TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&info)) != 0;
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const {
    TVITEMW info{};
    info.mask = TVIF_PARAM;
    info.hItem = item;
    // A null item gives 0 without a message, the same answer as a failed request or stored data of
    // 0.
    return item && SendMessage(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&info)) ? static_cast<DWORD_PTR>(info.lParam) : 0;
}

CString CTreeCtrl::GetItemText(HTREEITEM item) const {
    std::vector<wchar_t> buffer(1024);
    TVITEMW info{};
    info.mask = TVIF_TEXT;
    info.hItem = item;
    info.pszText = buffer.data();
    info.cchTextMax = static_cast<int>(buffer.size());
    // The tree may point pszText at a buffer of its own, so the text is read through info. With
    // 1024 places, text copied into the buffer is cut after 1023 characters.
    return item && SendMessage(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&info)) ? CString(info.pszText) : CString();
}

bool CTreeCtrl::IsExpanded(HTREEITEM item) const {
    // The answer may hold other state bits too, hence the second test against the mask.
    const auto state = static_cast<UINT>(SendMessage(TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_EXPANDED));
    return (state & TVIS_EXPANDED) != 0;
}

HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM item, UINT relation) const {
    // The header's walking methods and GetSelectedItem all end here, with relation as a TVGN_
    // code; for the root and the selection the item is null.
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
}

HIMAGELIST CTreeCtrl::SetImageList(CImageList* list, int kind) {
    return reinterpret_cast<HIMAGELIST>(
        SendMessage(TVM_SETIMAGELIST, static_cast<WPARAM>(kind), reinterpret_cast<LPARAM>(list ? list->m_hImageList : nullptr)));
}
