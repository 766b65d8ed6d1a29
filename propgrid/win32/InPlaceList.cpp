/*
 * Offers a value's restricted choices in a drop-down list, with or without an inner edit for typed
 * text. SetOwnerItem fills the list box for the row, DropDown places and shows it, and
 * CloseDropDown hides it and, if asked to commit, writes the selected text to the value. The list
 * is a top-level window owned by the editor, so focus, keys and mouse are tied together by hand:
 * PreTranslateMessage passes keys to the list, and a mouse hook watches for clicks elsewhere.
 * Messages of the inner edit arrive here and are passed on to the grid in the editor's name.
 */
#include "propgrid/win32/InPlaceList.h"

#include <algorithm>

#include "framework/win32/GdiDC.h"
#include "propgrid/core/EditorRules.h"
#include "propgrid/core/Messages.h"
#include "propgrid/core/PropertyItem.h"
#include "propgrid/core/PropertyValue.h"
#include "propgrid/win32/GridWnd.h"

int TGXInPlaceListCtrl::m_dropButtonWidth = ::GetSystemMetrics(SM_CYHSCROLL);
// A hook procedure gets no object, so MouseHook finds the open editor through s_dropped. That
// works because DropDown closes another editor's list before it opens its own.
TGXInPlaceListCtrl* TGXInPlaceListCtrl::s_dropped = nullptr;
HHOOK TGXInPlaceListCtrl::s_hook = nullptr;

namespace {
constexpr UINT kListBoxId = 123456;
constexpr UINT kInnerEditId = 1;
}

// ---- the list box --------------------------------------------------------------------------------------------

TGXListBox::~TGXListBox() { DestroyWindow(); }

bool TGXListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message != WM_CTLCOLORLISTBOX)
        return CListBox::OnChildNotify(message, wParam, lParam, result);
    // The brush follows the background colour when the host changes it.
    const HBRUSH brush = m_background.Answer(reinterpret_cast<HDC>(wParam), m_grid);
    if (result)
        *result = reinterpret_cast<LRESULT>(brush);
    return true;
}

LRESULT TGXListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEWHEEL: {
        // One notch is 120: a delta of 240 moves the selection from entry 5 to entry 3, and -120
        // moves it from 5 to 6. Both ends are clamped, and no selection (-1) counts as entry 0.
        const int steps = GET_WHEEL_DELTA_WPARAM(wParam) / 120;
        const int selected = std::max(GetCurSel(), 0);
        SetCurSel(std::clamp(selected - steps, 0, std::max(GetCount() - 1, 0)));
        break;
    }
    case WM_MOUSEMOVE: {
        bool outside = false;
        const UINT item = ItemFromPoint(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, outside);
        // The entry under the mouse becomes the selection, which is what CloseDropDown reads.
        // Setting it only on a change saves needless redrawing.
        if (!outside && static_cast<int>(item) != GetCurSel())
            SetCurSel(static_cast<int>(item));
        break;
    }
    case WM_LBUTTONDOWN: {
        // The default handling may take the focus for the list box, so it runs first and the focus
        // then goes back to the owner, the editor, which has to keep it while the list is open.
        const LRESULT result = Default();
        bool outside = false;
        const UINT item = ItemFromPoint(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, outside);
        if (!outside)
            SetCurSel(static_cast<int>(item));
        HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
        ::SetFocus(owner ? owner : ::GetParent(m_hWnd));
        return result;
    }
    default:
        break;
    }
    return CListBox::WindowProc(message, wParam, lParam);
}

// ---- the list editor -----------------------------------------------------------------------------------------

TGXInPlaceListCtrl::TGXInPlaceListCtrl(bool withEdit, bool custom)
    : TGXInPlaceCtrl(withEdit ? gx::EditorKind::EditList : gx::EditorKind::List), m_withEdit(withEdit), m_custom(custom)
{
}

TGXInPlaceListCtrl::~TGXInPlaceListCtrl()
{
    // Closing first takes out the hook and clears s_dropped, which would otherwise still point at
    // this object after its end.
    CloseDropDown(false);
    // A custom list box is lent by the host and stays the host's to delete.
    if (!m_custom)
        delete m_list;
    DestroyWindow();
}

bool TGXInPlaceListCtrl::Create(const RECT& rect, CWnd* parent, UINT id)
{
    const wchar_t* windowClass = CWnd::RegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
    if (!CreateEx(0, windowClass, L"", WS_CHILD, rect, parent, id))
        return false;
    // A custom editor has no list box yet; SetOwnerItem asks the host for one with each row.
    if (!m_custom)
        CreateListBox();
    if (m_withEdit) {
        m_edit.SetGrid(m_grid);
        m_edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(), this, kInnerEditId);
    }
    return true;
}

// Called once from Create for the editor's own list box, and for each row when the host lends one.
// It can therefore meet a list box that already has a window, which then only gets the grid and
// the font, or none at all, which leaves m_list null.
void TGXInPlaceListCtrl::CreateListBox()
{
    if (!m_list) {
        if (m_custom)
            return;
        m_list = new TGXListBox;
    }
    m_list->SetGrid(m_grid);
    if (!m_list->m_hWnd) {
        const DWORD style = WS_CHILD | WS_BORDER | WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY | m_list->GetCustomStyles();
        m_list->CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, L"LISTBOX", L"", style, 0, 0, 0, 0, m_hWnd,
                         reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kListBoxId)));
        // Parented to the desktop, the list may reach beyond the grid; the editor stays its owner.
        ::SetParent(m_list->m_hWnd, nullptr);
        ::SetWindowLongPtrW(m_list->m_hWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(m_hWnd));
    }
    m_list->SetFont(m_font, false);
}

void TGXInPlaceListCtrl::SetOwnerItem(const TGXDeepIterator& row)
{
    TGXInPlaceCtrl::SetOwnerItem(row);
    if (m_custom) {
        // The host lends its own list box for the row, or none: then nothing drops down.
        const TGXDeepIterator asked = row;
        gx::InFlight sending(&asked);
        m_list = reinterpret_cast<TGXListBox*>(::SendMessageW(m_grid->ControlWindow(), WM_TGXREQUESTLISTBOX,
                                                              reinterpret_cast<WPARAM>(&asked), 0));
        CreateListBox();
    }
    if (m_list && m_list->m_hWnd) {
        // The entries are added in the order of the restricted values, because DropDown uses the
        // index from MatchIndex as the list box selection.
        m_list->ResetContent();
        if (TGXPropertyValue* value = Value())
            for (int i = 0; i < value->GetRestrictedValueCount(); ++i)
                m_list->AddString(value->GetRestrictedValue(i)->GetStringValue(nullptr));
        m_list->SetOwnerItem(row);
    }
    if (m_withEdit) {
        // The inner edit keeps a row of its own and does not load its text when given one, so both
        // calls are needed.
        m_edit.SetOwnerItem(row);
        m_edit.LoadFromValue();
    }
    m_pendingKey = 0;
}

CRect TGXInPlaceListCtrl::DropButtonRect() const
{
    CRect client;
    GetClientRect(&client);
    client.left = client.right - m_dropButtonWidth;
    return client;
}

// The window's visibility is the only record of the open state, so hiding the list is enough to
// make a nested CloseDropDown return at once.
bool TGXInPlaceListCtrl::IsDroppedDown() const
{
    return m_list && m_list->m_hWnd && m_list->IsWindowVisible();
}

// Gives the first choice whose text equals the value's, so of two equal texts the earlier one
// wins. The result is -1 without a value or when the text is none of the choices, as can happen
// with typed text.
int TGXInPlaceListCtrl::MatchIndex() const
{
    TGXPropertyValue* value = Value();
    if (!value)
        return -1;
    const CString text = value->GetStringValue(nullptr);
    for (int i = 0; i < value->GetRestrictedValueCount(); ++i)
        if (value->GetRestrictedValue(i)->GetStringValue(nullptr) == text)
            return i;
    return -1;
}

void TGXInPlaceListCtrl::DropDown()
{
    TGXPropertyValue* value = Value();
    if (!value || !m_list || !m_list->m_hWnd || IsDroppedDown())
        return;
    // Only one list may be open, as the hook and s_dropped are shared by the editors of this
    // class.
    if (s_dropped && s_dropped != this)
        s_dropped->CloseDropDown(false);
    (*m_row)->SetInPlaceCtrlInAction(this);
    CRect button = DropButtonRect();
    InvalidateRect(&button, false);
    // An index of -1 clears the selection, so closing with commit then writes nothing unless an
    // entry has been picked meanwhile.
    m_list->SetCurSel(MatchIndex());

    gx::DropDownRequest request;
    GetClientRect(&request.editor);
    ClientToScreen(&request.editor);
    POINT cursor{};
    ::GetCursorPos(&cursor);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    ::GetMonitorInfoW(::MonitorFromPoint(cursor, MONITOR_DEFAULTTONEAREST), &monitor);
    request.workArea = monitor.rcWork;
    request.itemHeight = m_list->GetItemHeight(0);
    request.count = value->GetRestrictedValueCount();
    request.rowLimit = m_rowLimit;
    request.scrollBarWidth = ::GetSystemMetrics(SM_CXVSCROLL);
    {
        CClientDC dc(m_hWnd);
        // The texts are measured in the font the list box was given, or the width would not fit
        // what it draws.
        FontIn font(dc, m_font);
        for (int i = 0; i < request.count; ++i)
            request.widestText = std::max<int>(request.widestText,
                                               dc.GetTextExtent(value->GetRestrictedValue(i)->GetStringValue(nullptr)).cx);
    }
    const CRect place = gx::DropDownRect(request);
    ::SetWindowPos(m_list->m_hWnd, HWND_TOPMOST, place.left, place.top, place.Width(), place.Height(),
                   SWP_NOACTIVATE | SWP_SHOWWINDOW);
    SetFocus();
    s_dropped = this;
    // The hook covers this thread only and sees clicks on its other windows, which would otherwise
    // not reach the editor.
    s_hook = ::SetWindowsHookExW(WH_MOUSE, MouseHook, nullptr, ::GetCurrentThreadId());
    Invalidate(false);
}

void TGXInPlaceListCtrl::CloseDropDown(bool commit)
{
    if (!IsDroppedDown())
        return;
    // Hidden before anything else: the messages sent below can lead back here, and the nested call
    // must find the list closed.
    m_list->ShowWindow(SW_HIDE);
    if (s_hook)
        ::UnhookWindowsHookEx(s_hook);
    s_hook = nullptr;
    s_dropped = nullptr;
    CRect button = DropButtonRect();
    InvalidateRect(&button, false);
    TGXPropertyValue* value = Value();
    const int selected = m_list->GetCurSel();
    if (commit && value && selected >= 0) {
        CString text;
        m_list->GetText(selected, text);
        // Picking the text the value already has changes nothing and sends no message.
        if (text != value->GetStringValue(nullptr)) {
            value->SetStringValue(text);
            if (m_withEdit)
                m_edit.LoadFromValue();
            Invalidate(false);
            ::InvalidateRect(::GetParent(m_hWnd), nullptr, FALSE);
            // The host may delete the row while it hears of the change.
            if (!SendRowMessage(::GetParent(m_hWnd), WM_PROPERTY_CHANGED, selected))
                return;
        }
    }
    // The row can be gone by now, for instance when the list closes because its item was deleted.
    if (*m_row)
        (*m_row)->SetInPlaceCtrlInAction(nullptr);
}

LRESULT CALLBACK TGXInPlaceListCtrl::MouseHook(int code, WPARAM wParam, LPARAM lParam)
{
    // Taken before the other hooks run, and checked for null afterwards. Their answer is returned
    // in the end, so the click itself still reaches its window.
    TGXInPlaceListCtrl* dropped = s_dropped;
    const LRESULT next = ::CallNextHookEx(s_hook, code, wParam, lParam);
    if (code < 0 || !dropped)
        return next;
    const auto* mouse = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
    HWND list = dropped->m_list->m_hWnd;
    switch (wParam) {
    case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_NCLBUTTONDOWN: case WM_NCRBUTTONDOWN:
        // Clicks on the list, the editor or its inner edit are left to those windows; the editor
        // closes its list itself when its button is pressed.
        if (mouse->hwnd != list && mouse->hwnd != dropped->m_hWnd && !::IsChild(dropped->m_hWnd, mouse->hwnd)) {
            ::SetFocus(::GetParent(dropped->m_hWnd));
            dropped->CloseDropDown(false);
        }
        break;
    case WM_LBUTTONUP:
        if (mouse->hwnd == list) {
            SCROLLINFO info{};
            info.cbSize = sizeof(info);
            info.fMask = SIF_PAGE;
            ::GetScrollInfo(list, SB_VERT, &info);
            // The page size is the number of entries in view: 20 entries with a page of 8 mean a
            // scroll bar, 8 entries with a page of 8 mean none.
            const bool scrolls = dropped->m_list->GetCount() != static_cast<int>(info.nPage);
            CRect client;
            ::GetClientRect(list, &client);
            POINT at = mouse->pt;
            ::ScreenToClient(list, &at);
            // With a scroll bar, only a release over the items counts.
            if (!scrolls || client.PtInRect(at)) {
                ::SetFocus(::GetParent(dropped->m_hWnd));
                dropped->CloseDropDown(true);
            }
        }
        break;
    default:
        break;
    }
    return next;
}

void TGXInPlaceListCtrl::FocusGrid()
{
    if (HWND parent = ::GetParent(m_hWnd))
        ::SetFocus(parent);
}

void TGXInPlaceListCtrl::StepTo(int key)
{
    TGXPropertyValue* value = Value();
    if (!value)
        return;
    // A negative answer means there is no choice to go to, and the value stays as it is.
    const int next = gx::StepChoice(MatchIndex(), value->GetRestrictedValueCount(), key);
    if (next < 0)
        return;
    value->UpdateStringValue(value->GetRestrictedValue(next)->GetStringValue(nullptr));
    Invalidate(false);
    if (m_withEdit) {
        // The inner edit is reloaded before the message goes out, since the host may delete the
        // row while handling it.
        m_edit.LoadFromValue();
        m_edit.SetSel(0, -1);
    }
    SendRowMessage(::GetParent(m_hWnd), WM_PROPERTY_CHANGED, 0);
}

// m_pendingKey holds the key with which the grid offered the focus. The first key-down after that
// is treated as this key still arriving, so Enter does not hand the focus straight back and an
// editor with an inner edit moves on into it. The pending key is cleared once a key has been
// handled.
void TGXInPlaceListCtrl::OnKeyDown(UINT key)
{
    switch (key) {
    case VK_RETURN:
    case VK_SPACE:
        if (m_withEdit) {
            if (m_pendingKey)
                m_edit.SetFocus();
            else
                DropDown();
        } else if (key == VK_RETURN && !m_pendingKey) {
            FocusGrid();
        }
        break;
    case VK_TAB:
        if (!m_withEdit)
            TabOn(m_hWnd);
        Invalidate(false);
        break;
    case VK_ESCAPE:
        FocusGrid();
        break;
    case VK_UP: case VK_DOWN: case VK_HOME: case VK_END:
        StepTo(static_cast<int>(key));
        break;
    default:
        if (m_withEdit && m_pendingKey)
            m_edit.SetFocus();
        break;
    }
    m_pendingKey = 0;
}

bool TGXInPlaceListCtrl::PreTranslateMessage(MSG* msg)
{
    // The list box is owned by the editor but is not its child, so IsChild does not find it.
    const bool ours = msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd) || (m_list && msg->hwnd == m_list->m_hWnd);
    if (!ours)
        return false;
    if (msg->message == WM_SYSKEYDOWN && OnAltArrow(msg->wParam))
        return true;
    if (IsDroppedDown() && msg->message == WM_KEYDOWN) {
        if (msg->wParam == VK_ESCAPE || msg->wParam == VK_RETURN) {
            // The list closes before the focus moves, because losing the focus would close it
            // without a commit.
            CloseDropDown(msg->wParam == VK_RETURN);
            FocusGrid();
            DropQueuedCharacters(msg->hwnd);
            return true;
        }
        // Tab is let through to move the focus; other keys go to the list box, which moves its
        // selection although the editor has the focus.
        if (msg->wParam != VK_TAB) {
            m_list->SendMessage(msg->message, msg->wParam, msg->lParam);
            return true;
        }
    }
    return false;
}

bool TGXInPlaceListCtrl::OnAltArrow(WPARAM key)
{
    if (key != VK_DOWN && key != VK_UP)
        return false;
    if (IsDroppedDown()) {
        CloseDropDown(true);
        FocusGrid();
    } else if (key == VK_DOWN) {
        DropDown();
    }
    // Both arrows count as handled, even Alt+Up on a closed list, which does nothing.
    return true;
}

void TGXInPlaceListCtrl::LoadFromValue()
{
    if (m_withEdit)
        m_edit.LoadFromValue();
    Invalidate(false);
}

void TGXInPlaceListCtrl::LayoutInnerEdit(int cx, int cy)
{
    // A cell without width or height leaves the inner edit where it was.
    if (!m_withEdit || !m_edit.m_hWnd || cx == 0 || cy == 0)
        return;
    const int width = cx - 17;
    PlaceInnerEdit(m_edit, m_font, width, cy);
    m_edit.ShowWindow(RoomForText(m_edit, width) ? SW_SHOW : SW_HIDE);
}

void TGXInPlaceListCtrl::Paint()
{
    Canvas canvas(*this, m_hWnd, m_font);
    CDC& dc = canvas.Dc();
    const CRect& client = canvas.Client();
    CRect text = client;
    // One pixel stays free beside the button: in a client 200 wide with a button of 17, the button
    // starts at 183 and the text ends at 182.
    text.right = client.right - m_dropButtonWidth - 1;
    text.bottom -= 1;
    // An editor with an inner edit shows the focus there, and an open list shows its own
    // selection, so neither case gets the highlight.
    const bool highlighted = !m_withEdit && ::GetFocus() == m_hWnd && !IsDroppedDown();
    if (highlighted) {
        CRect mark(text.left + 1, text.top + 1, text.right, text.bottom - 1);
        dc.FillSolidRect(mark, ::GetSysColor(COLOR_HIGHLIGHT));
        ::DrawFocusRect(dc, &mark);
    }
    dc.SetTextColor(::GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    dc.SetBkMode(TRANSPARENT);
    if (TGXPropertyValue* value = Value())
        value->DrawValue(&dc, text, m_row, !m_withEdit);
    CRect button = DropButtonRect();
    m_grid->GetCustomDrawManager()->DrawDropDownArrow(&dc, button, m_buttonPressed);
}

// The grid's and the inner edit's private messages are answered first, then the shared painting
// and font handling, and last the ordinary window messages. An early return keeps a message from
// the later stages.
LRESULT TGXInPlaceListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TGX_WANTFOCUS) {
        if (wParam != VK_TAB)
            m_pendingKey = static_cast<int>(wParam);
        // The answer -1 declines the focus for this key, 0 accepts it.
        if (!gx::EditorTakesKey(Kind(), static_cast<int>(wParam)))
            return -1;
        if (m_withEdit)
            HandTypedKeyOn(m_edit, wParam, lParam);
        return 0;
    }
    LRESULT result = 0;
    if (HandleCommonMessage(message, wParam, lParam, result)) {
        if (message == WM_TGXSELECTEDITEMDELETED) {
            CloseDropDown(false);
            // The inner edit holds its own copy of the row and must be told as well.
            m_edit.SendMessage(message, wParam, lParam);
        }
        return result;
    }
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    if (message == WM_TGXINPLACE_FORBIDCLICKTHROUGH) {
        const CPoint at(GET_X_LPARAM(wParam), GET_Y_LPARAM(wParam));
        // The point comes in wParam here, not in lParam as in mouse messages; 1 is answered for
        // the button's area.
        return DropButtonRect().PtInRect(at) ? 1 : 0;
    }
    if (message == WM_TGXFEEL_LIST_SETHEIGHT) {
        m_rowLimit = std::max(static_cast<int>(wParam), 2);
        return 0;
    }
    if (message == WM_TGX_NOTIFYPARENT_ARROWKEY) {
        const int match = MatchIndex();
        TGXPropertyValue* value = Value();
        // At either end nothing moves: with 3 choices and match 2, Down fails 2 < 2. Without a
        // match (-1), Up does nothing and Down can still step in. The answer is 1 in all these
        // cases, so the inner edit does not use the arrow itself.
        const bool moves = value && ((wParam == VK_UP && match > 0) ||
                                     (wParam == VK_DOWN && match < value->GetRestrictedValueCount() - 1));
        if (moves) {
            const int next = gx::StepChoice(match, value->GetRestrictedValueCount(), static_cast<int>(wParam));
            value->SetStringValue(value->GetRestrictedValue(next)->GetStringValue(nullptr));
            m_edit.LoadFromValue();
            m_edit.SetSel(0, -1);
            SendRowMessage(::GetParent(m_hWnd), WM_PROPERTY_CHANGED, 0);
        }
        return 1;
    }
    if (message == WM_PROPERTY_CHANGED || message == WM_TGXPROPERTY_BEGINEDIT) {
        // From the inner edit: passed on with the editor's own row.
        if (message == WM_PROPERTY_CHANGED)
            ::InvalidateRect(::GetParent(m_hWnd), nullptr, FALSE);
        // The last argument tells where a change came from: -1 for typed text, the chosen index
        // when a list closes, and 0 for a step by key.
        SendRowMessage(::GetParent(m_hWnd), message, message == WM_PROPERTY_CHANGED ? -1 : 0);
        return 0;
    }
    if (message == WM_TGXINPLACE_LOOSEFOCUS) {
        HWND to = reinterpret_cast<HWND>(wParam);
        // Going from the inner edit to the editor or its list stays within the same editor, so the
        // grid hears nothing of it.
        if (to != m_hWnd && !(m_list && to == m_list->m_hWnd)) {
            CloseDropDown(false);
            ::SendMessageW(::GetParent(m_hWnd), message, wParam, lParam);
        }
        return 0;
    }
    if (message == WM_TGXINPLACE_GAINFOCUS) {
        ::PostMessageW(::GetParent(m_hWnd), message, reinterpret_cast<WPARAM>(m_hWnd), 0);
        return 0;
    }
    // The dropped list takes the editor's font too.
    if (message == WM_SETFONT && m_list && m_list->m_hWnd)
        m_list->SendMessage(WM_SETFONT, wParam, lParam);
    if (HandlePaintedMessage(message, wParam, lParam, m_font, m_withEdit ? &m_edit : nullptr, result))
        return result;
    switch (message) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_SIZE:
        Default();
        LayoutInnerEdit(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_LBUTTONDOWN:
        if (DropButtonRect().PtInRect(point)) {
            // An open list closes on the press; a closed one opens on the release, and only if the
            // mouse is still over the button.
            if (IsDroppedDown()) {
                CloseDropDown(true);
                FocusGrid();
            } else {
                m_buttonPressed = true;
                SetCapture();
                SetFocus();
                Invalidate(false);
            }
        } else if (m_withEdit) {
            m_edit.SetFocus();
        } else {
            SetFocus();
        }
        return 0;
    case WM_LBUTTONUP:
        if (ReleaseButton(*this, m_buttonPressed, DropButtonRect().PtInRect(point))) {
            if (IsDroppedDown()) {
                CloseDropDown(true);
                FocusGrid();
            } else {
                DropDown();
            }
        }
        return 0;
    case WM_CAPTURECHANGED:
        return OnButtonCaptureChanged(*this, m_buttonPressed);
    case WM_MOUSEWHEEL:
        if (IsDroppedDown())
            return m_list->SendMessage(message, wParam, lParam);
        // With the list closed the wheel steps the value itself, just as the Up and Down keys do.
        OnKeyDown(GET_WHEEL_DELTA_WPARAM(wParam) <= 0 ? VK_DOWN : VK_UP);
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam));
        return 0;
    case WM_SYSKEYDOWN:
        if (OnAltArrow(wParam))
            return 0;
        break;
    case WM_SETFOCUS: {
        Default();
        HWND from = reinterpret_cast<HWND>(wParam);
        // Focus coming back from the inner edit goes on to the grid, unless Tab is held down, when
        // the editor itself keeps it.
        if (m_withEdit && from == m_edit.m_hWnd && ::GetKeyState(VK_TAB) >= 0) {
            FocusGrid();
            return 0;
        }
        TellFocusGained(m_hWnd, wParam);
        Invalidate(false);
        return 0;
    }
    case WM_KILLFOCUS: {
        Default();
        HWND to = reinterpret_cast<HWND>(wParam);
        // A click in the list gives it the focus for a moment; closing here would take the list
        // away under the mouse.
        const bool toList = m_list && to == m_list->m_hWnd;
        if (!toList && FocusLeaves(m_hWnd, to)) {
            CloseDropDown(false);
            ::SendMessageW(::GetParent(m_hWnd), WM_TGXINPLACE_LOOSEFOCUS, wParam, 0);
        }
        Invalidate(false);
        return 0;
    }
    case WM_SHOWWINDOW:
        // The list is not a child window, so it would stay on the screen when the editor is
        // hidden.
        if (!wParam)
            CloseDropDown(false);
        return Default();
    case WM_NEXTDLGCTL:
        // With an inner edit, the editor and the edit are two stops: the first step goes inside,
        // and the next one is the grid's to handle.
        if (m_withEdit && ::GetFocus() == m_hWnd) {
            m_pendingKey = 0;
            m_edit.SetFocus();
        } else {
            ::PostMessageW(::GetParent(m_hWnd), WM_NEXTDLGCTL, wParam, lParam);
        }
        return 0;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
