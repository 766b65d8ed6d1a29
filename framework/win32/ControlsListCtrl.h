#pragma once
// The list view control. Custom drawing is the derived class's: it lists ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, ...)
// in its message map and answers the NMLVCUSTOMDRAW stages (the parent gets the notification only when the
// list's object does not take it).
#include "framework/core/FrameworkExport.h"
#include "framework/core/CString.h"
#include "framework/win32/ControlsImageList.h"
#include "framework/win32/Wnd.h"

class ZLFW_API CListCtrl : public CWnd {
public:
    bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    DWORD GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }
    DWORD SetExtendedStyle(DWORD style) { return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, style)); }

    // The index of the new column or item, or -1.
    int InsertColumn(int column, const wchar_t* heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
    bool DeleteColumn(int column) { return SendMessage(LVM_DELETECOLUMN, static_cast<WPARAM>(column)) != 0; }
    int GetColumnCount() const;
    int GetColumnWidth(int column) const { return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column))); }
    bool SetColumnWidth(int column, int width);

    int InsertItem(int item, const wchar_t* text);
    bool DeleteItem(int item) { return SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(item)) != 0; }
    bool DeleteAllItems() { return SendMessage(LVM_DELETEALLITEMS) != 0; }
    int GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
    bool SetItemText(int item, int subItem, const wchar_t* text);
    CString GetItemText(int item, int subItem) const;
    bool SetItemData(int item, DWORD_PTR data);
    DWORD_PTR GetItemData(int item) const;
    bool GetItemRect(int item, RECT* rect, UINT area) const;
    bool GetSubItemRect(int item, int subItem, UINT area, RECT* rect) const;
    // The width of text in the list's font, in pixels.
    int GetStringWidth(const wchar_t* text) const;

    COLORREF GetBkColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETBKCOLOR)); }
    bool SetBkColor(COLORREF colour) { return SendMessage(LVM_SETBKCOLOR, 0, static_cast<LPARAM>(colour)) != 0; }
    COLORREF GetTextColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETTEXTCOLOR)); }
    bool SetTextColor(COLORREF colour) { return SendMessage(LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(colour)) != 0; }
    HIMAGELIST SetImageList(CImageList* list, int kind);
};
