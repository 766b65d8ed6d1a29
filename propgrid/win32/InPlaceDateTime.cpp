/*
 * Loads a row's date into the picker and writes it back when the focus leaves. Changes stay in the
 * picker until Commit; the first one that alters the text announces begin-edit. WindowProc tries
 * the shared handlers first, then watches WM_KILLFOCUS, which leads to Commit unless the focus
 * only moved to the picker's calendar.
 */
#include "propgrid/win32/InPlaceDateTime.h"

#include "framework/core/COleDateTime.h"
#include "propgrid/core/Messages.h"
#include "propgrid/core/PropertyItem.h"
#include "propgrid/core/PropertyValue.h"
#include "propgrid/core/ValueText.h"

bool TGXInPlaceDateTimeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    if (!CDateTimeCtrl::Create(style, rect, parent, id))
        return false;
    FlattenField(*this);
    return true;
}

void TGXInPlaceDateTimeCtrl::SetOwnerItem(const TGXDeepIterator& row)
{
    // The row goes in first, since LoadFromValue reads the value through it.
    TGXInPlaceCtrl::SetOwnerItem(row);
    m_begun = false;
    LoadFromValue();
}

void TGXInPlaceDateTimeCtrl::LoadFromValue()
{
    auto* value = dynamic_cast<TGXDateTimePropertyValue*>(Value());
    // A row may be given before the window exists; nothing is loaded then.
    if (!value || !m_hWnd)
        return;
    if (value->GetTime())
        SetTime(*value->GetTime());
    // The picker shows the cell's own text.
    const CString& picture = value->DoesDisplayTime() ? TGXDateTimePropertyValue::m_timeFormat
                                                      : TGXDateTimePropertyValue::m_dateFormat;
    SetFormat(gx::PickerPicture(picture.str()).c_str());
}

void TGXInPlaceDateTimeCtrl::Commit(HWND newFocus)
{
    // Closes a calendar still dropped down; the key is posted, so it is handled after this commit.
    if (HWND calendar = GetMonthCalCtrl(); calendar && ::IsWindowVisible(calendar))
        ::PostMessageW(calendar, WM_KEYDOWN, VK_ESCAPE, 0);
    auto* value = dynamic_cast<TGXDateTimePropertyValue*>(Value());
    if (value && value->GetTime()) {
        const COleDateTime shown = GetTime();
        COleDateTime& stored = *value->GetTime();
        // An unchanged picker leaves the value as it was, an empty one included.
        if (shown.GetStatus() == COleDateTime::valid && !(shown == stored)) {
            // stored refers into the value, so the row changes here at once. The notice is queued,
            // while TellFocusLost sends directly: the grid hears of the focus loss first and the
            // change after it.
            stored = shown;
            TellLater(m_hWnd, WM_PROPERTY_CHANGED);
        }
    }
    TellFocusLost(m_hWnd, newFocus);
    m_begun = false;
}

bool TGXInPlaceDateTimeCtrl::PreTranslateMessage(MSG* msg)
{
    return HandBackOnEnterOrEscape(m_hWnd, msg);
}

bool TGXInPlaceDateTimeCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->code == DTN_DATETIMECHANGE) {
            TGXPropertyValue* value = Value();
            // A notification that leaves the text equal to the value's own starts no edit.
            if (!m_begun && value && GetWindowText() != value->GetStringValue(nullptr)) {
                m_begun = true;
                SendRowMessage(::GetParent(m_hWnd), WM_TGXPROPERTY_BEGINEDIT, 0);
            }
            return true;
        }
        // Sending the focus to the grid when the calendar closes runs the WM_KILLFOCUS path if the
        // picker held it, so a picked date is committed without a further key.
        if (header->code == DTN_CLOSEUP) {
            ::SetFocus(::GetParent(m_hWnd));
            return true;
        }
    }
    return CDateTimeCtrl::OnChildNotify(message, wParam, lParam, result);
}

LRESULT TGXInPlaceDateTimeCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (HandleCommonMessage(message, wParam, lParam, result) || HandleFieldMessage(*this, message, wParam, lParam, result))
        return result;
    if (message == WM_TGXINPLACE_LOOSEFOCUS) {
        ::SendMessageW(::GetParent(m_hWnd), message, wParam, lParam);
        return 0;
    }
    if (message == WM_KILLFOCUS) {
        Default();
        HWND to = reinterpret_cast<HWND>(wParam);
        // The calendar is asked for by handle, because it need not be a child of the picker.
        // Nothing is committed on this move, and the next change announces begin-edit anew.
        if (to && (to == GetMonthCalCtrl() || ::IsChild(m_hWnd, to))) {
            m_begun = false;
            return 0;
        }
        Commit(to);
        return 0;
    }
    return CDateTimeCtrl::WindowProc(message, wParam, lParam);
}
