/*
 * Edits a value's text in an edit control laid over its cell. LoadFromValue fills the window and
 * keeps a copy in m_loaded; the first real change is announced to the parent; losing the focus
 * runs Commit, which writes the value if the window differs from m_loaded. Enter and Escape only
 * move the focus to the parent and leave the rest to the kill-focus message, so Escape must
 * restore the loaded text first. The multi-line class catches other keys and reloads before it
 * notifies.
 */
#include "propgrid/win32/InPlaceEdit.h"

#include "propgrid/core/Messages.h"
#include "propgrid/core/PropertyValue.h"

int TGXInPlaceMultilineEditCtrl::m_rightMargin = 0;

TGXInPlaceEditCtrl::TGXInPlaceEditCtrl(bool password, gx::EditorKind kind) : TGXInPlaceCtrl(kind), m_password(password) {}

TGXInPlaceEditCtrl::~TGXInPlaceEditCtrl() { DestroyWindow(); }

void TGXInPlaceEditCtrl::SetOwnerItem(const TGXDeepIterator& row)
{
    TGXInPlaceCtrl::SetOwnerItem(row);
    m_begun = false;
}

void TGXInPlaceEditCtrl::LoadFromValue()
{
    TGXPropertyValue* value = Value();
    if (!value || !m_hWnd)
        return;
    // A password edit masks the text itself; the mask of the cell would replace the password on the commit.
    const CString text = m_password ? value->GetStringValue(nullptr) : value->GetDisplayString();
    // Commit compares the window with this copy, not with the value, since the display text may
    // differ from the value's own string.
    m_loaded = text;
    if (GetWindowText() != text)
        SetTextQuietly(text);
}

void TGXInPlaceEditCtrl::SetTextQuietly(const CString& text)
{
    // A one-line edit sends EN_CHANGE from inside SetWindowText; the flag keeps OnChildNotify from
    // taking that for typing.
    m_settingText = true;
    SetWindowText(text);
    m_settingText = false;
}

void TGXInPlaceEditCtrl::ReturnFocusToParent()
{
    if (HWND parent = ::GetParent(m_hWnd))
        ::SetFocus(parent);
}

void TGXInPlaceEditCtrl::Commit(HWND newFocus)
{
    TGXPropertyValue* value = Value();
    HWND parent = ::GetParent(m_hWnd);
    if (value) {
        const CString old = value->GetStringValue(nullptr);
        const CString typed = GetWindowText();
        // Only what the user changed is written: a text merely tabbed through stays as the value has it.
        if (typed != m_loaded)
            value->UpdateStringValue(typed);
        // The value is read back because it may not take the text: if typing "12x" leaves it at
        // "12", changed is false, no message goes out and the reload shows "12" again.
        const bool changed = value->GetStringValue(nullptr) != old;
        bool alive = true;
        if (changed && NotifiesBeforeReload())
            alive = SendRowMessage(parent, WM_PROPERTY_CHANGED, 0);
        // The handler of the message may delete the row, so the value is looked up again here.
        if (alive && Value())
            LoadFromValue();
        ::InvalidateRect(parent, nullptr, FALSE);
        if (changed && !NotifiesBeforeReload())
            SendRowMessage(parent, WM_PROPERTY_CHANGED, 0);
    }
    TellFocusLost(m_hWnd, newFocus);
    SetSel(0, 0);
    m_clicked = false;
    m_begun = false;
}

bool TGXInPlaceEditCtrl::PreTranslateMessage(MSG* msg)
{
    if (msg->hwnd == m_hWnd && msg->message == WM_KEYDOWN && PreTranslateKey(msg))
        return true;
    return CEdit::PreTranslateMessage(msg);
}

bool TGXInPlaceEditCtrl::PreTranslateKey(MSG* msg)
{
    if (msg->wParam == VK_RETURN) {
        DropQueuedCharacters(m_hWnd);
        ReturnFocusToParent();
        return true;
    }
    if (msg->wParam == VK_UP || msg->wParam == VK_DOWN) {
        // The parent decides: a list editor answers 1 and steps through its choices; on 0 the key
        // stays with the edit.
        if (::SendMessageW(::GetParent(m_hWnd), WM_TGX_NOTIFYPARENT_ARROWKEY, msg->wParam, 0)) {
            DropQueuedCharacters(m_hWnd);
            return true;
        }
    }
    return false;
}

bool TGXInPlaceEditCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE) {
        TGXPropertyValue* value = Value();
        // Sent once per edit: with a value of "5", typing "57" sends it and "578" does not, until
        // Commit or a new row clears m_begun.
        if (!m_settingText && !m_begun && value && GetWindowText() != value->GetStringValue(nullptr)) {
            m_begun = true;
            SendRowMessage(::GetParent(m_hWnd), WM_TGXPROPERTY_BEGINEDIT, 0);
        }
        return true;
    }
    if (message == WM_CTLCOLOREDIT) {
        const HBRUSH brush = BackgroundBrush(reinterpret_cast<HDC>(wParam), m_background);
        if (result)
            *result = reinterpret_cast<LRESULT>(brush);
        return true;
    }
    return CEdit::OnChildNotify(message, wParam, lParam, result);
}

LRESULT TGXInPlaceEditCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (HandleCommonMessage(message, wParam, lParam, result))
        return result;
    switch (message) {
    case WM_SETFONT:
        Default();
        // The margins are first reset from the new font, so the extra 2 pixels on the left do not
        // add up when the font is set again.
        SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(EC_USEFONTINFO, EC_USEFONTINFO));
        SetMargins(LOWORD(GetMargins()) + 2, HIWORD(GetMargins()));
        return 0;
    case WM_SETFOCUS:
        Default();
        // Arriving by keyboard selects the whole text; after a click the caret stays where the
        // mouse put it.
        if (!m_clicked) {
            SetSel(0, -1);
            SendMessage(EM_SCROLLCARET);
        }
        m_clicked = false;
        TellFocusGained(m_hWnd, wParam);
        return 0;
    case WM_KILLFOCUS:
        Default();
        Commit(reinterpret_cast<HWND>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
        // Set before Default, whose handling of the click takes the focus: WM_SETFOCUS reads the
        // flag while this message is still running.
        m_clicked = ::GetFocus() != m_hWnd;
        return Default();
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) {
            LoadFromValue();
            SetTextQuietly(m_loaded);
            ReturnFocusToParent();
            return 0;
        }
        if (wParam == VK_TAB) {
            TabOn(m_hWnd);
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == '\t' || wParam == 27)
            return 0;  // no beep
        break;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case ID_EDIT_COPY:
        case ID_EDIT_CUT:
            // A password is never handed to the clipboard.
            if (!m_password) {
                SetFocus();
                SendMessage(LOWORD(wParam) == ID_EDIT_COPY ? WM_COPY : WM_CUT);
            }
            return 0;
        case ID_EDIT_PASTE:
            if (::IsClipboardFormatAvailable(CF_UNICODETEXT) || ::IsClipboardFormatAvailable(CF_TEXT)) {
                SetFocus();
                SendMessage(WM_PASTE);
            }
            return 0;
        default:
            break;
        }
        break;
    default:
        break;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}

LRESULT TGXInPlaceMultilineEditCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SETFONT) {
        const LRESULT result = TGXInPlaceEditCtrl::WindowProc(message, wParam, lParam);
        m_rightMargin = HIWORD(GetMargins());
        return result;
    }
    return TGXInPlaceEditCtrl::WindowProc(message, wParam, lParam);
}

// Replaces the base handling, so Up and Down are not offered to the parent and move the caret
// between lines.
bool TGXInPlaceMultilineEditCtrl::PreTranslateKey(MSG* msg)
{
    // Ctrl+Enter breaks the line; Enter alone commits.
    if (msg->wParam == VK_RETURN && ::GetKeyState(VK_CONTROL) >= 0) {
        DropQueuedCharacters(m_hWnd);
        ReturnFocusToParent();
        return true;
    }
    if (msg->wParam == VK_ESCAPE) {
        SetTextQuietly(m_loaded);
        ReturnFocusToParent();
        return true;
    }
    return false;
}
