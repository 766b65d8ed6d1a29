#include "propgrid/win32/InPlaceSpin.h"

#include <climits>

#include "propgrid/core/EditorRules.h"
#include "propgrid/core/Messages.h"
#include "propgrid/core/PropertyValue.h"
#include "propgrid/core/ValueText.h"
#include "propgrid/win32/GridWnd.h"

namespace {
constexpr UINT kInnerEditId = 1;
constexpr UINT kSpinId = 2;
constexpr int kSpinWidth = 16;
}

bool TGXInPlaceSpinEditCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    if (!CreateEx(0, CWnd::RegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW)), L"", style, rect, parent, id))
        return false;
    m_edit.SetGrid(m_grid);
    m_edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(), this, kInnerEditId);
    m_spin.Create(WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS, CRect(), this, kSpinId);
    // The arrows' own range is 100 down to 0, which turns them upside down and bounds every integer to 0..100;
    // until the host gives one, an integer may take any value and the upper arrow steps up.
    m_spin.SetRange32(INT_MIN, INT_MAX);
    return true;
}

void TGXInPlaceSpinEditCtrl::SetOwnerItem(const TGXDeepIterator& row)
{
    TGXInPlaceCtrl::SetOwnerItem(row);
    m_begun = false;
    m_edit.SetOwnerItem(row);
    m_edit.LoadFromValue();
}

void TGXInPlaceSpinEditCtrl::LoadFromValue() { m_edit.LoadFromValue(); }

void TGXInPlaceSpinEditCtrl::Step(int delta)
{
    TGXPropertyValue* value = Value();
    if (!value)
        return;
    HWND parent = ::GetParent(m_hWnd);
    const CString before = value->GetStringValue(nullptr);
    bool bounded = false;
    if (value->GetType() == TGXPropertyValue::INT && value->GetRestrictedValueCount() == 0) {
        int lower = 0, upper = 0;
        m_spin.GetRange32(lower, upper);
        if (const auto bound = gx::SpinBound(before.str(), delta, lower, upper)) {
            value->SetStringValue(gx::FormatInteger(*bound).c_str());
            bounded = true;
        }
    }
    if (!bounded && !SendRowMessage(parent, WM_TGXPROPERTY_UPDOWN, delta))
        return;
    if (!Value())
        return;
    m_edit.LoadFromValue();
    // A step that leaves the value as it was (at a bound, or on a value that does not step) changes nothing.
    if (Value()->GetStringValue(nullptr) == before)
        return;
    if (!BeginOnce(m_hWnd, m_begun))
        return;
    ::InvalidateRect(parent, nullptr, FALSE);
    SendRowMessage(parent, WM_PROPERTY_CHANGED, -1);
}

void TGXInPlaceSpinEditCtrl::Layout(int cx, int cy)
{
    if (cx == 0 || cy == 0 || !m_edit.m_hWnd)
        return;
    m_spin.MoveWindow(cx - kSpinWidth, 0, kSpinWidth, cy);
    const int width = cx - kSpinWidth;
    PlaceInnerEdit(m_edit, m_font, width, cy);
    m_edit.ShowWindow(RoomForText(m_edit, width) ? SW_SHOW : SW_HIDE);
}

bool TGXInPlaceSpinEditCtrl::OnInnerEditMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (PassOnFromInnerEdit(m_hWnd, m_edit, message, wParam, lParam, m_begun))
        return true;
    if (message == WM_TGX_NOTIFYPARENT_ARROWKEY) {
        // Up and Down in the box step the value as the matching arrow does, the way round the range is given.
        int lower = 0, upper = 0;
        m_spin.GetRange32(lower, upper);
        const int up = lower <= upper ? 1 : -1;
        Step(wParam == VK_UP ? up : -up);
        return true;
    }
    return false;
}

LRESULT TGXInPlaceSpinEditCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (HandleCommonMessage(message, wParam, lParam, result)) {
        if (message == WM_TGXSELECTEDITEMDELETED)
            m_edit.SendMessage(message, wParam, lParam);
        return result;
    }
    if (OnInnerEditMessage(message, wParam, lParam))
        return message == WM_TGX_NOTIFYPARENT_ARROWKEY ? 1 : 0;
    if (HandlePaintedMessage(message, wParam, lParam, m_font, &m_edit, result))
        return result;
    switch (message) {
    case UDM_SETRANGE32:
        return m_spin.SendMessage(message, wParam, lParam);
    case WM_NOTIFY: {
        const auto* step = reinterpret_cast<const NMUPDOWN*>(lParam);
        if (step->hdr.hwndFrom != m_spin.m_hWnd || step->hdr.code != UDN_DELTAPOS)
            break;
        Step(step->iDelta);
        return 1;  // the value is stepped here; the arrows keep no count of their own
    }
    case WM_VSCROLL:
        return 0;
    case WM_PAINT: {
        // The parts cover the rest.
        Canvas background(*this, m_hWnd, m_font);
        return 0;
    }
    case WM_SIZE:
        Default();
        Layout(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_KEYDOWN:
        StartTypingIn(m_edit, wParam, lParam);
        return 0;
    case WM_SETFOCUS:
        Default();
        // Shift+Tab out of the box goes on to the grid.
        if (reinterpret_cast<HWND>(wParam) == m_edit.m_hWnd) {
            ::SetFocus(::GetParent(m_hWnd));
            return 0;
        }
        TellFocusGained(m_hWnd, wParam);
        return 0;
    case WM_KILLFOCUS: {
        Default();
        if (TellFocusLost(m_hWnd, reinterpret_cast<HWND>(wParam)))
            m_begun = false;
        return 0;
    }
    case WM_NEXTDLGCTL:
        if (::GetFocus() == m_edit.m_hWnd)
            ::PostMessageW(::GetParent(m_hWnd), WM_NEXTDLGCTL, wParam, lParam);
        else
            FocusInnerEdit(m_edit);
        return 0;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
