/*
 * Creates standard Windows controls by class name and wraps the messages whose arguments or
 * answers need converting. The state lives in the control's window, not in these objects, so a
 * window must be created or attached before the operations are of use. Item texts are fetched in
 * two steps, first the length and then the characters.
 */
#include "framework/win32/ControlsBasic.h"

#include <vector>

bool CStatic::Create(const wchar_t* text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_STATICW, text, style, rect, parent, id);
}

HICON CStatic::SetIcon(HICON icon) {
    // The answer is the icon shown before, null if there was none, so a caller owning that one can
    // still destroy it.
    return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(icon)));
}

HBITMAP CStatic::SetBitmap(HBITMAP bitmap) {
    // The control shows the bitmap only if it has the SS_BITMAP style.
    return reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
}

bool CButton::Create(const wchar_t* text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_BUTTONW, text, style, rect, parent, id);
}

bool CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_EDITW, L"", style, rect, parent, id);
}

// Positions count from 0 and end is exclusive: 0 and -1 select the whole text, and a start of -1
// removes the selection.
void CEdit::SetSel(int start, int end, bool noScroll) {
    SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
    // EM_SETSEL does not scroll by itself, so the caret could otherwise be out of view.
    if (!noScroll)
        SendMessage(EM_SCROLLCARET);
}

// The positions come back through pointers because the message's return value has just 16 bits for
// each, too few beyond 65535. Equal values mean a caret without a selection.
void CEdit::GetSel(int& start, int& end) const {
    DWORD first = 0;
    DWORD last = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&last));
    start = static_cast<int>(first);
    end = static_cast<int>(last);
}

bool CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_LISTBOXW, L"", style, rect, parent, id);
}

// The search starts after the given item and wraps round to the top; -1 searches from the first
// item. Case is ignored, and LB_ERR means no match.
int CListBox::FindStringExact(int startAfter, const wchar_t* text) const {
    return static_cast<int>(SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(text)));
}

void CListBox::GetText(int index, CString& text) const {
    const int length = static_cast<int>(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index)));
    if (length == LB_ERR) {
        text.Empty();
        return;
    }
    // The reported length leaves out the terminating null: "abc" gives 3 and needs 4 characters.
    std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1);
    SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
    text = buffer.data();
}

UINT CListBox::ItemFromPoint(POINT point, bool& outside) const {
    const auto answer = static_cast<DWORD>(SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y)));
    // The high word is the outside flag and the low word the item index, so an index is limited to
    // 16 bits.
    outside = HIWORD(answer) != 0;
    return LOWORD(answer);
}

bool CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_COMBOBOXW, L"", style, rect, parent, id);
}

// An index of -1 appends. Unlike AddString, this does not sort the list, even with CBS_SORT.
int CComboBox::InsertString(int index, const wchar_t* text) {
    return static_cast<int>(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
}

int CComboBox::SetItemData(int index, DWORD_PTR data) {
    return static_cast<int>(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
}

// Works like CListBox::GetText, with the combo box's own messages and error value.
void CComboBox::GetLBText(int index, CString& text) const {
    const int length = static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index)));
    if (length == CB_ERR) {
        text.Empty();
        return;
    }
    std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1);
    SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
    text = buffer.data();
}

int CComboBox::FindStringExact(int startAfter, const wchar_t* text) const {
    return static_cast<int>(SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(text)));
}

// The common controls library registers this window class, and must have done so before the call.
bool CProgressCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(PROGRESS_CLASSW, L"", style, rect, parent, id);
}

void CProgressCtrl::GetRange(int& lower, int& upper) const {
    PBRANGE range{};
    // TRUE affects only the return value, unused here; both limits arrive in the structure as full
    // 32-bit numbers, matching SetRange32.
    SendMessage(PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
    lower = range.iLow;
    upper = range.iHigh;
}
