/*
 * Turns method calls into list view messages. Columns and items are described in zeroed structures
 * passed by address, mostly with a mask naming the fields that count; rectangles carry both the
 * request and the answer. Null text goes out as an empty string. Everything but Create needs an
 * existing list window behind the object.
 */
#include "framework/win32/ControlsListCtrl.h"

#include <vector>

bool CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_LISTVIEWW, L"", style, rect, parent, id);
}

int CListCtrl::InsertColumn(int column, const wchar_t* heading, int format, int width, int subItem) {
    LVCOLUMNW info{};
    info.mask = LVCF_FMT | LVCF_TEXT;
    info.fmt = format;
    info.pszText = const_cast<wchar_t*>(heading ? heading : L"");
    // A negative width keeps LVCF_WIDTH out of the mask, so the list ignores cx and uses its own
    // default.
    if (width >= 0) {
        info.mask |= LVCF_WIDTH;
        info.cx = width;
    }
    if (subItem >= 0) {
        info.mask |= LVCF_SUBITEM;
        info.iSubItem = subItem;
    }
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&info)));
}

int CListCtrl::GetColumnCount() const {
    // A list without a visible header still keeps one: it counts the columns.
    HWND header = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
    return header ? static_cast<int>(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

bool CListCtrl::SetColumnWidth(int column, int width) {
    return SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), MAKELPARAM(width, 0)) != 0;
}

int CListCtrl::InsertItem(int item, const wchar_t* text) {
    LVITEMW info{};
    info.mask = LVIF_TEXT;
    info.iItem = item;
    info.pszText = const_cast<wchar_t*>(text ? text : L"");
    return static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&info)));
}

bool CListCtrl::SetItemText(int item, int subItem, const wchar_t* text) {
    LVITEMW info{};
    // No mask is set: LVM_SETITEMTEXTW takes the item from wParam and the rest from iSubItem and
    // pszText.
    info.iSubItem = subItem;
    info.pszText = const_cast<wchar_t*>(text ? text : L"");
    return SendMessage(LVM_SETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&info)) != 0;
}

CString CListCtrl::GetItemText(int item, int subItem) const {
    // The list copies at most the buffer's size and gives the count copied: grow until the text fits.
    std::vector<wchar_t> buffer(128);
    for (;;) {
        LVITEMW info{};
        info.iSubItem = subItem;
        info.pszText = buffer.data();
        info.cchTextMax = static_cast<int>(buffer.size());
        const auto copied = static_cast<size_t>(SendMessage(LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&info)));
        // A count of size minus one may mean cut text, so only a smaller one is accepted: with 128
        // places, 126 characters pass, while 127 lead to another try with 256.
        if (copied + 1 < buffer.size())
            return CString(buffer.data());
        buffer.resize(buffer.size() * 2);
    }
}

bool CListCtrl::SetItemData(int item, DWORD_PTR data) {
    LVITEMW info{};
    info.mask = LVIF_PARAM;
    info.iItem = item;
    info.lParam = static_cast<LPARAM>(data);
    return SendMessage(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&info)) != 0;
}

DWORD_PTR CListCtrl::GetItemData(int item) const {
    LVITEMW info{};
    info.mask = LVIF_PARAM;
    info.iItem = item;
    // A failed request also gives 0, so callers cannot tell it from stored data of 0.
    return SendMessage(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&info)) ? static_cast<DWORD_PTR>(info.lParam) : 0;
}

bool CListCtrl::GetItemRect(int item, RECT* rect, UINT area) const {
    // The list reads the wanted part (an LVIR_ code) from left and then overwrites the rectangle,
    // so left must be filled before sending.
    rect->left = static_cast<LONG>(area);
    return SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(rect)) != 0;
}

bool CListCtrl::GetSubItemRect(int item, int subItem, UINT area, RECT* rect) const {
    // Here top carries the subitem index in, beside the area code in left; on success coordinates
    // replace both.
    rect->top = subItem;
    rect->left = static_cast<LONG>(area);
    return SendMessage(LVM_GETSUBITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(rect)) != 0;
}

int CListCtrl::GetStringWidth(const wchar_t* text) const {
    return static_cast<int>(SendMessage(LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(text ? text : L"")));
}

HIMAGELIST CListCtrl::SetImageList(CImageList* list, int kind) {
    // Returns the list that was set before, or null; passing a null list takes the current one
    // away.
    return reinterpret_cast<HIMAGELIST>(
        SendMessage(LVM_SETIMAGELIST, static_cast<WPARAM>(kind), reinterpret_cast<LPARAM>(list ? list->m_hImageList : nullptr)));
}
