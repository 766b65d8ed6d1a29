/*
 * Gives an in-place editor its ties to the grid: which row it edits, when the grid hears of a
 * change or a focus move, and how its background and inner edit box are laid out. A message
 * reaching an editor can be offered to HandleCommonMessage, which reloads the value or drops the
 * row. News about the row goes to the parent window at once through SendRowMessage, or by way of a
 * queue and a message posted to the editor itself. Both carry the address of an iterator in
 * wParam, so that address must outlive the send.
 */
#include "propgrid/win32/InPlaceCtrl.h"

#include <algorithm>

#include "framework/win32/GdiDC.h"
#include "propgrid/core/GridHost.h"
#include "propgrid/core/Messages.h"
#include "propgrid/core/PropertyItem.h"
#include "propgrid/core/PropertyValue.h"
#include "propgrid/win32/GridWnd.h"
#include "propgrid/win32/InPlaceEdit.h"

// The cast goes sideways, from CWnd to the editor base that the same object also derives from; a
// null from the handle map stays null.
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
    // A copy is sent because the handler may clear or replace m_row before it returns, and the
    // address in wParam must still name the row the message was about.
    const TGXDeepIterator row = m_row;
    {
        gx::InFlight sending(&row);
        ::SendMessageW(to, message, reinterpret_cast<WPARAM>(&row), lParam);
    }
    // Tests m_row, not the copy: WM_TGXSELECTEDITEMDELETED arriving during the send empties only
    // the member.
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
    // The row is stored with the message, so an editor moved to another row before the posted
    // message arrives still tells of the old one. Two calls post twice; the first arrival empties
    // the queue and the second finds nothing.
    m_toTell.emplace_back(message, m_row);
    ::PostMessageW(editor, kTellWaiting, 0, 0);
}

void TGXInPlaceCtrl::TellWaiting(HWND editor)
{
    // The queue is emptied before anything is sent, since a handler may call TellLater and grow
    // the vector while it is being walked. Such additions wait for their own posted message.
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
    if (message == WM_TGXINPLACE_UPDATEVALUE) {
        LoadFromValue();
        result = 0;
        return true;
    }
    if (message == WM_TGX_WANTFOCUS) {
        // 0 tells the grid the editor takes the key, -1 that it does not.
        result = gx::EditorTakesKey(m_kind, static_cast<int>(wParam)) ? 0 : -1;
        return true;
    }
    if (message == WM_TGXSELECTEDITEMDELETED) {
        // Has to come before m_row is reset, because the waiting entries are matched against the
        // row that is going.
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
    // An owned popup answers GW_OWNER; a child window has no owner, so its parent is taken. Just
    // one level is climbed: the edit box inside an editor is not family by this test, which is why
    // FocusLeaves asks IsChild as well.
    HWND owner = ::GetWindow(window, GW_OWNER);
    return (owner ? owner : ::GetParent(window)) == grid;
}

COLORREF tgx::GridBackgroundColour(TGXGridWnd* grid)
{
    return grid ? grid->GetCustomDrawManager()->GetBkgColor() : ::GetSysColor(COLOR_WINDOW);
}

HBRUSH tgx::GridBackgroundBrush::Answer(HDC dc, TGXGridWnd* grid)
{
    const COLORREF colour = GridBackgroundColour(grid);
    ::SetBkColor(dc, colour);
    // The brush stays the property of this object and the control only borrows it. A colour change
    // deletes the old one, so a handle from an earlier answer must not be kept.
    if (colour != m_colour || !m_brush.GetSafeHandle()) {
        m_brush.DeleteObject();
        m_brush.CreateSolidBrush(colour);
        m_colour = colour;
    }
    return static_cast<HBRUSH>(m_brush.GetSafeHandle());
}

COLORREF TGXInPlaceCtrl::BackgroundColour() const { return tgx::GridBackgroundColour(m_grid); }

void TGXInPlaceCtrl::TellFocusGained(HWND editor, WPARAM previous)
{
    // Posted, not sent, so the grid acts after the focus change has finished.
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

// Two passes, since a single range from WM_CHAR to WM_SYSCHAR would also remove the dead-character
// and system key messages numbered between them.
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
    // Keys meant for a child, such as an inner edit box, have another hwnd and pass through
    // untouched.
    if (msg->hwnd != editor || msg->message != WM_KEYDOWN || (msg->wParam != VK_RETURN && msg->wParam != VK_ESCAPE))
        return false;
    DropQueuedCharacters(editor);
    ::SetFocus(::GetParent(editor));
    return true;
}

int TGXInPlaceCtrl::TextHeight(HWND window, HFONT font)
{
    CClientDC dc(window);
    FontIn selected(dc, font);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    return metrics.tmHeight;
}

bool TGXInPlaceCtrl::BeginOnce(HWND editor, bool& begun)
{
    if (begun)
        return true;
    // Set before the send, so a nested call made while the grid handles begin-edit does not
    // announce it twice.
    begun = true;
    return SendRowMessage(::GetParent(editor), WM_TGXPROPERTY_BEGINEDIT, 0);
}

bool TGXInPlaceCtrl::PassOnFromInnerEdit(HWND editor, TGXInPlaceEditCtrl& edit, UINT message, WPARAM wParam,
                                         LPARAM lParam, bool& begun)
{
    HWND parent = ::GetParent(editor);
    if (message == WM_PROPERTY_CHANGED) {
        // The box is reloaded only when its text differs from what the value now displays, for a
        // reload selects everything and would disturb the caret. If "5.0" was typed and the value
        // displays "5", the box is rewritten and selected.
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
        // Cleared before the parent is told, so the next change in the box counts as a new focus
        // period.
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

// A null target, as when another application takes the focus, counts as leaving.
bool TGXInPlaceCtrl::FocusLeaves(HWND editor, HWND to)
{
    const bool inEditor = to && (to == editor || ::IsChild(editor, to));
    return !inEditor && !InFamilyOf(::GetParent(editor), to);
}

bool TGXInPlaceCtrl::TellFocusLost(HWND editor, HWND to)
{
    if (!FocusLeaves(editor, to))
        return false;
    ::SendMessageW(::GetParent(editor), WM_TGXINPLACE_LOOSEFOCUS, reinterpret_cast<WPARAM>(to), 0);
    return true;
}

void TGXInPlaceCtrl::PaintBackground(HDC dc, const RECT& area) const
{
    ::SetBkColor(dc, BackgroundColour());
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr);
}

namespace {
CRect ClientOf(HWND window)
{
    CRect client;
    ::GetClientRect(window, &client);
    return client;
}
}

// The members are built in declaration order: painting begins, the client is measured, the
// off-screen DC is made, then the font goes into it. Destruction runs backwards, so the font is
// put back while its DC still exists. The editor's grid must be set by now, as it is used without
// a test.
TGXInPlaceCtrl::Canvas::Canvas(const TGXInPlaceCtrl& editor, HWND window, HFONT font, int below)
    : m_target(window), m_client(ClientOf(window)), m_dc(m_target, m_client), m_font(m_dc, font)
{
    // With a client 18 high and below 2, the background is laid out for 20 and the window shows
    // its upper 18.
    CRect background(m_client.left, m_client.top, m_client.right, m_client.bottom + below);
    editor.m_grid->GetCustomDrawManager()->DrawGridBackground(&m_dc, &background);
}

bool TGXInPlaceCtrl::HandlePaintedMessage(UINT message, WPARAM wParam, LPARAM lParam, HFONT& font,
                                          TGXInPlaceEditCtrl* edit, LRESULT& result)
{
    result = 0;
    switch (message) {
    case WM_ERASEBKGND:
        result = 1;
        return true;
    case WM_SETFONT:
        font = reinterpret_cast<HFONT>(wParam);
        if (edit)
            edit->SendMessage(WM_SETFONT, wParam, lParam);
        return true;
    case WM_GETFONT:
        result = reinterpret_cast<LRESULT>(font);
        return true;
    case WM_CHAR:
        return true;
    case WM_COMMAND:
        if (!edit || !IsEditCommand(wParam))
            return false;
        result = edit->SendMessage(message, wParam, lParam);
        return true;
    default:
        return false;
    }
}

void TGXInPlaceCtrl::PlaceInnerEdit(TGXInPlaceEditCtrl& edit, HFONT font, int width, int cy)
{
    // For cy 20 and a text height of 14, y is 3 + 1 = 4 and the box is 20 - 1 - 4 = 15 high,
    // ending one pixel above the cell's bottom.
    const int y = (cy - TextHeight(edit.m_hWnd, font)) / 2 + 1;
    edit.MoveWindow(0, y, width, std::max(cy - 1 - y, 0));
}

bool TGXInPlaceCtrl::RoomForText(TGXInPlaceEditCtrl& edit, int width)
{
    const DWORD margins = edit.GetMargins();
    // The low word is the left margin, the high word the right. Margins of 4 and 4 in a width of 8
    // leave no room, so the answer is false.
    return static_cast<int>(LOWORD(margins) + HIWORD(margins)) < width;
}

void TGXInPlaceCtrl::FocusInnerEdit(TGXInPlaceEditCtrl& edit)
{
    edit.SetFocus();
    edit.SetSel(0, -1);
}

void TGXInPlaceCtrl::StartTypingIn(TGXInPlaceEditCtrl& edit, WPARAM key, LPARAM lParam)
{
    FocusInnerEdit(edit);
    // Posted so the key passes through the message loop, where it is translated into a character
    // that replaces the selected text.
    if (key != VK_RETURN)
        edit.PostMessage(WM_KEYDOWN, key, lParam);
}

void TGXInPlaceCtrl::HandTypedKeyOn(TGXInPlaceEditCtrl& edit, WPARAM key, LPARAM typed)
{
    if (typed == 1 && key != VK_TAB && key != VK_RETURN)
        edit.PostMessage(WM_KEYDOWN, key, 0);
}

bool TGXInPlaceCtrl::ReleaseButton(CWnd& editor, bool& pressed, bool over)
{
    if (!pressed)
        return false;
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; OnButtonCaptureChanged
    // then finds no pressed button.
    pressed = false;
    ::ReleaseCapture();
    editor.Invalidate(false);
    return over;
}

LRESULT TGXInPlaceCtrl::OnButtonCaptureChanged(CWnd& editor, bool& pressed)
{
    if (pressed && *m_row && !(*m_row)->GetInPlaceCtrlInAction()) {
        pressed = false;
        editor.Invalidate(false);
        ::InvalidateRect(::GetParent(editor.m_hWnd), nullptr, FALSE);
    }
    return editor.Default();
}

namespace {
// The field's client area starts this far in from its left edge, level with the text of the cell.
int FieldInset() { return std::max(gx::g_editboxLeftMargin - 2, 0); }
}

void TGXInPlaceCtrl::FlattenField(CWnd& field)
{
    // SWP_FRAMECHANGED makes Windows ask for WM_NCCALCSIZE again, the moment at which
    // HandleFieldMessage can apply the inset.
    field.ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
}

void TGXInPlaceCtrl::PaintFieldInset(CWnd& field) const
{
    HDC dc = ::GetWindowDC(field.m_hWnd);
    CRect window;
    field.GetWindowRect(&window);
    // A window DC counts from the window's own corner, so the strip starts at 0; of the screen
    // rectangle only the height is used.
    PaintBackground(dc, CRect(0, 0, FieldInset(), window.Height()));
    ::ReleaseDC(field.m_hWnd, dc);
}

bool TGXInPlaceCtrl::HandleFieldMessage(CWnd& field, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    result = 0;
    switch (message) {
    case WM_NCCALCSIZE: {
        field.Default();
        // Either way of asking starts with the client area proposed.
        auto* area = reinterpret_cast<RECT*>(lParam);
        // The default handling has already taken off the frame. With an inset of 3, a left of 10
        // becomes 13; if right is 11, left stops at 11 and the width is zero rather than negative.
        area->left = std::min(area->left + FieldInset(), area->right);
        return true;
    }
    case WM_NCPAINT:
        field.Default();
        PaintFieldInset(field);
        return true;
    case WM_SETFOCUS:
        field.Default();
        TellFocusGained(field.m_hWnd, wParam);
        return true;
    case WM_KEYDOWN:
        if (wParam != VK_TAB)
            return false;
        TabOn(field.m_hWnd);
        return true;
    default:
        return false;
    }
}
