/*
 * Lets the user type a key combination over a value cell and stores it as the value's DWORD. The
 * field's own word and the value's form differ, so LoadFromValue converts one way and FieldKeys
 * the other, and comparisons are made in the value's form. A key release that leaves the field
 * different from the value announces the edit once; the value itself is written in Commit, when
 * the focus leaves.
 */
#include "propgrid/win32/InPlaceHotKey.h"

#include "propgrid/core/HotKeyWord.h"
#include "propgrid/core/Messages.h"
#include "propgrid/core/PropertyValue.h"
#include "propgrid/win32/GridWnd.h"

namespace {
DWORD* HotKeyOf(TGXPropertyValue* value)
{
    auto* hotKey = dynamic_cast<TGXHotKeyPropertyValue*>(value);
    return hotKey ? hotKey->GetHotKey() : nullptr;
}
}

bool TGXInPlaceHotKeyCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    if (!CHotKeyCtrl::Create(style, rect, parent, id))
        return false;
    FlattenField(*this);
    return true;
}

void TGXInPlaceHotKeyCtrl::SetOwnerItem(const TGXDeepIterator& row)
{
    TGXInPlaceCtrl::SetOwnerItem(row);
    m_begun = false;
    LoadFromValue();
}

void TGXInPlaceHotKeyCtrl::LoadFromValue()
{
    if (const DWORD* keys = HotKeyOf(Value()); keys && m_hWnd) {
        // The low byte is the virtual key and the high byte the modifiers: 0x0241 gives key 0x41
        // (A) with 0x02 (Ctrl).
        const WORD word = gx::HotKeyFieldWord(*keys);
        SetHotKey(LOBYTE(word), HIBYTE(word));
    }
}

DWORD TGXInPlaceHotKeyCtrl::FieldKeys() const
{
    return gx::HotKeyFromFieldWord(GetHotKey());
}

void TGXInPlaceHotKeyCtrl::Commit(HWND newFocus)
{
    // HotKeyOf points into the value itself, so the assignment below is the store. Equal keys send
    // no change message, and a row without a hot-key value still reports the lost focus.
    if (DWORD* keys = HotKeyOf(Value()); keys && *keys != FieldKeys()) {
        *keys = FieldKeys();
        TellLater(m_hWnd, WM_PROPERTY_CHANGED);
    }
    TellFocusLost(m_hWnd, newFocus);
    m_begun = false;
}

bool TGXInPlaceHotKeyCtrl::PreTranslateMessage(MSG* msg)
{
    if (msg->hwnd != m_hWnd || msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST)
        return false;
    // Asked before the dispatch below, or the field would receive Enter and Escape as keys of its
    // own.
    if (HandBackOnEnterOrEscape(m_hWnd, msg))
        return true;
    // Every other key is the field's: no accelerator of the grid or the program takes it first.
    ::TranslateMessage(msg);
    ::DispatchMessageW(msg);
    return true;
}

bool TGXInPlaceHotKeyCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_CTLCOLOREDIT || message == WM_CTLCOLORSTATIC) {
        HDC dc = reinterpret_cast<HDC>(wParam);
        ::SetBkMode(dc, TRANSPARENT);
        const HBRUSH brush = BackgroundBrush(dc, m_background);
        if (result)
            *result = reinterpret_cast<LRESULT>(brush);
        return true;
    }
    return CHotKeyCtrl::OnChildNotify(message, wParam, lParam, result);
}

LRESULT TGXInPlaceHotKeyCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (HandleCommonMessage(message, wParam, lParam, result) || HandleFieldMessage(*this, message, wParam, lParam, result))
        return result;
    switch (message) {
    case WM_ERASEBKGND: {
        CRect client;
        GetClientRect(&client);
        PaintBackground(reinterpret_cast<HDC>(wParam), client);
        return 1;
    }
    case WM_PAINT:
        // With keys set, the platform's own painting runs.
        if (GetHotKey() != 0)
            break;
        {
            // No keys: the field shows nothing but its caret (the platform would write a word for none).
            PAINTSTRUCT paint;
            HDC dc = ::BeginPaint(m_hWnd, &paint);
            CRect client;
            GetClientRect(&client);
            PaintBackground(dc, client);
            ::EndPaint(m_hWnd, &paint);
            ::SetCaretPos(0, 1);
        }
        return 0;
    case WM_SETCURSOR:
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        return TRUE;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN)
            return 0;
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        // The field handles the release first, so FieldKeys reads its settled state; m_begun then
        // holds back further messages until Commit or a new row.
        const LRESULT answer = CHotKeyCtrl::WindowProc(message, wParam, lParam);
        const DWORD* keys = HotKeyOf(Value());
        if (!m_begun && keys && *keys != FieldKeys()) {
            m_begun = true;
            TellLater(m_hWnd, WM_TGXPROPERTY_BEGINEDIT);
        }
        return answer;
    }
    case WM_KILLFOCUS:
        // The field finishes its own handling before Commit reads it.
        Default();
        Commit(reinterpret_cast<HWND>(wParam));
        return 0;
    default:
        break;
    }
    return CHotKeyCtrl::WindowProc(message, wParam, lParam);
}
