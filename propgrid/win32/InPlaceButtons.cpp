/*
 * Runs two editors of a grid row: a button, with or without an edit box to its left, and a check
 * box built on the choice-line editor. A click on the button is sent to the parent window, and a
 * nonzero answer leads to a repaint, a reload of the edit box and the begin-edit and changed
 * messages. The inner edit box is a child of the button, so what it tells its parent arrives in
 * the button's WindowProc, which passes it up on behalf of the whole editor. The row can vanish
 * while a message is out, so it is tested again after the click is sent.
 */
#include "propgrid/win32/InPlaceButtons.h"

#include <algorithm>

#include "framework/win32/GdiDC.h"
#include "propgrid/core/ChoiceRules.h"
#include "propgrid/core/Messages.h"
#include "propgrid/core/PropertyItem.h"
#include "propgrid/core/PropertyValue.h"
#include "propgrid/win32/GridWnd.h"

namespace {
constexpr UINT kInnerEditId = 1;
}

// ---- button --------------------------------------------------------------------------------------------------

TGXInPlaceButtonCtrl::TGXInPlaceButtonCtrl(bool withEdit, bool popup)
    : TGXInPlaceCtrl(withEdit ? gx::EditorKind::EditButton : gx::EditorKind::Button), m_withEdit(withEdit),
      m_popup(popup)
{
}

// The window must go while m_edit and this class's overrides still exist; in a base destructor,
// messages would no longer reach this WindowProc.
TGXInPlaceButtonCtrl::~TGXInPlaceButtonCtrl() { DestroyWindow(); }

bool TGXInPlaceButtonCtrl::Create(const wchar_t* text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    if (!CreateEx(0, CWnd::RegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW)), text, style, rect, parent, id))
        return false;
    if (m_withEdit) {
        m_edit.SetGrid(m_grid);
        // Starts with an empty rectangle, since LayoutInnerEdit can place it only once there is a
        // row with a value.
        m_edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(), this, kInnerEditId);
    }
    return true;
}

void TGXInPlaceButtonCtrl::SetOwnerItem(const TGXDeepIterator& row)
{
    TGXInPlaceCtrl::SetOwnerItem(row);
    // A key remembered for the previous row must not steer the first key press on this one.
    m_pendingKey = 0;
    if (m_withEdit) {
        m_edit.SetOwnerItem(row);
        m_edit.LoadFromValue();
        LayoutInnerEdit();
    }
    Invalidate(false);
}

void TGXInPlaceButtonCtrl::LoadFromValue()
{
    if (m_withEdit)
        m_edit.LoadFromValue();
    Invalidate(false);
}

// The popup form is 16 pixels wide; otherwise the width is the caption's plus 8, which pays for
// the 4 pixels Paint takes off each side. With a client right edge of 200 and a caption of 30, the
// button starts at 162. The caption is measured in m_font, so a font change moves the edge.
CRect TGXInPlaceButtonCtrl::GetButtonRect() const
{
    CRect client;
    GetClientRect(&client);
    CRect button = client;
    if (m_popup) {
        button.left = client.right - 16;
    } else {
        CClientDC dc(m_hWnd);
        FontIn font(dc, m_font);
        button.left = client.right - (dc.GetTextExtent(GetWindowText()).cx + 8);
    }
    // In a cell narrower than the button the left edge would turn negative: a popup in 12 pixels
    // gives -4, held at 0.
    button.left = std::max<int>(button.left, 0);
    return button;
}

// Lays the inner edit over the place where the value would draw its text, up to the button. It
// does nothing until the edit window, a value and a client area with some size are all there, so
// it may be called at any stage of set-up.
void TGXInPlaceButtonCtrl::LayoutInnerEdit()
{
    TGXPropertyValue* value = Value();
    CRect client;
    GetClientRect(&client);
    if (!m_withEdit || !m_edit.m_hWnd || !value || client.Width() == 0 || client.Height() == 0)
        return;
    TEXTMETRICW metrics{};
    CRect text;
    {
        CClientDC dc(m_edit.m_hWnd);
        FontIn font(dc, m_font);
        ::GetTextMetricsW(dc, &metrics);
        // The window is one pixel shorter than its cell, and the value measures by the cell.
        CRect cell(0, 0, client.Width(), client.Height() + 1);
        CPoint nowhere(-1, -1);
        text = value->GetStringValueRect(&dc, nullptr, cell, nowhere);
    }
    text.top += 1;
    text.left -= gx::g_editboxLeftMargin;
    text.bottom -= 1;
    text.right = GetButtonRect().left;
    // Centres one line of text by its font height. If top is 1 and bottom 20 in a client 20 high
    // with a font 14 high, the shift is 3 - 1 = 2, giving 3 to 22; the next line cuts the bottom
    // to 20.
    text.OffsetRect(0, (client.Height() - metrics.tmHeight) / 2 - text.top);
    text.bottom = std::min<int>(text.bottom, client.bottom);
    m_edit.MoveWindow(text);
    m_edit.ShowWindow(RoomForText(m_edit, text.Width()) ? SW_SHOW : SW_HIDE);
}

void TGXInPlaceButtonCtrl::OnButtonClicked()
{
    if (!*m_row)
        return;
    HWND parent = ::GetParent(m_hWnd);
    (*m_row)->SetInPlaceCtrlInAction(this);
    // The message carries a pointer to this copy, so a change of m_row during the send does not
    // alter what the receiver reads.
    const TGXDeepIterator row = m_row;
    LRESULT changed = 0;
    {
        gx::InFlight sending(&row);
        changed = ::SendMessageW(parent, WM_PROPERTYBUTTON_CLICKED, reinterpret_cast<WPARAM>(&row), 0);
    }
    if (!*m_row) {
        // The host deleted the row meanwhile: nothing more is said of it.
        ::SetFocus(parent);
        return;
    }
    (*m_row)->SetInPlaceCtrlInAction(nullptr);
    // A zero answer means nothing was changed, so no edit is reported; the row's in-action mark is
    // already cleared by then.
    if (!changed)
        return;
    ::InvalidateRect(parent, nullptr, FALSE);
    Invalidate(false);
    if (m_withEdit)
        m_edit.LoadFromValue();
    // The value has been reloaded by now, so a refusal here only withholds the changed message.
    if (SendRowMessage(parent, WM_TGXPROPERTY_BEGINEDIT, 0))
        SendRowMessage(parent, WM_PROPERTY_CHANGED, 0);
}

void TGXInPlaceButtonCtrl::Paint()
{
    // The button stands one pixel short of its cell; the background is laid as the cell's.
    Canvas canvas(*this, m_hWnd, m_font, 1);
    CDC& dc = canvas.Dc();
    const CRect& client = canvas.Client();
    TGXCustomDrawManager* style = m_grid->GetCustomDrawManager();
    CRect button = GetButtonRect();
    dc.SetBkMode(TRANSPARENT);
    if (TGXPropertyValue* value = Value()) {
        CRect text = client;
        text.right = button.left - 1;
        // Without an inner edit the last argument is true; with one it is false, as the edit box
        // shows the text itself.
        value->DrawValue(&dc, text, m_row, !m_withEdit);
    }
    if (m_popup) {
        style->DrawDropDownArrow(&dc, button, m_pressed);
        return;
    }
    style->DrawButton(&dc, button, m_pressed);
    CRect caption = button;
    caption.DeflateRect(4, 0);
    dc.SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    dc.DrawText(GetWindowText(), &caption, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    if (::GetFocus() == m_hWnd) {
        // For a button from 100 to 160 across and 0 to 20 down, the rectangle ends up at 101 to
        // 159 and 2 to 17, inside the border.
        CRect focus(button.left - 1, button.top + 1, button.right + 1, button.bottom - 2);
        focus.DeflateRect(2, 1);
        ::DrawFocusRect(dc, &focus);
    }
}

LRESULT TGXInPlaceButtonCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // Stored before the common handler runs, because that handler may answer the message and end
    // the call.
    if (message == WM_TGX_WANTFOCUS)
        m_pendingKey = static_cast<int>(wParam);
    if (HandleCommonMessage(message, wParam, lParam, result)) {
        // The inner edit holds the row too, so it must hear of the deletion as well.
        if (message == WM_TGXSELECTEDITEMDELETED && m_withEdit)
            m_edit.SendMessage(message, wParam, lParam);
        if (message == WM_TGX_WANTFOCUS && result == 0 && m_withEdit)
            HandTypedKeyOn(m_edit, wParam, lParam);
        return result;
    }
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    HWND parent = ::GetParent(m_hWnd);
    // These come from the inner edit, which knows the button as its parent; they go up as messages
    // of the button's own row.
    if (message == WM_PROPERTY_CHANGED || message == WM_TGXPROPERTY_BEGINEDIT) {
        SendRowMessage(parent, message, message == WM_PROPERTY_CHANGED ? -1 : 0);
        return 0;
    }
    if (message == WM_TGXINPLACE_LOOSEFOCUS) {
        // A message that names this button stops here: the grid need not hear of focus that stays
        // within the editor.
        if (reinterpret_cast<HWND>(wParam) != m_hWnd)
            ::SendMessageW(parent, message, wParam, lParam);
        return 0;
    }
    // The parent is given the button's handle in place of the inner edit's, so it deals with one
    // editor window.
    if (message == WM_TGXINPLACE_GAINFOCUS) {
        ::PostMessageW(parent, message, reinterpret_cast<WPARAM>(m_hWnd), 0);
        return 0;
    }
    if (HandlePaintedMessage(message, wParam, lParam, m_font, m_withEdit ? &m_edit : nullptr, result))
        return result;
    switch (message) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_WINDOWPOSCHANGED:
        Default();
        LayoutInnerEdit();
        return 0;
    case WM_LBUTTONDOWN:
        if (GetButtonRect().PtInRect(point)) {
            ::SetFocus(parent);
            m_pressed = true;
            // Capture brings the release here even when the cursor has left the window;
            // ReleaseButton is then told whether the point still lies on the button.
            SetCapture();
            Invalidate(false);
        } else {
            SendRowMessage(parent, WM_TGXPROPERTYBUTTONBKG_CLICKED, 0);
        }
        return 0;
    case WM_LBUTTONUP:
        if (ReleaseButton(*this, m_pressed, GetButtonRect().PtInRect(point)))
            OnButtonClicked();
        return 0;
    case WM_CAPTURECHANGED:
        return OnButtonCaptureChanged(*this, m_pressed);
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_TAB:
            // The edit box stands before the button in tab order, so Shift+Tab goes back to it and
            // plain Tab leaves the editor.
            if (m_withEdit && ::GetKeyState(VK_SHIFT) < 0)
                m_edit.SetFocus();
            else
                TabOn(m_hWnd);
            Invalidate(false);
            break;
        case VK_RETURN:
        case VK_SPACE:
            // While a key is pending, the first press moves the focus to the edit box instead of
            // clicking. The mark is cleared at once, so the next Enter or Space on the button
            // clicks it.
            if (m_withEdit && m_pendingKey) {
                m_pendingKey = 0;
                m_edit.SetFocus();
            } else {
                OnButtonClicked();
            }
            break;
        case VK_ESCAPE:
            ::SetFocus(parent);
            Invalidate(false);
            break;
        default:
            if (m_withEdit && m_pendingKey) {
                m_pendingKey = 0;
                m_edit.SetFocus();
            }
            break;
        }
        return 0;
    case WM_SETFOCUS:
        Default();
        TellFocusGained(m_hWnd, wParam);
        Invalidate(false);
        return 0;
    case WM_KILLFOCUS:
        Default();
        TellFocusLost(m_hWnd, reinterpret_cast<HWND>(wParam));
        Invalidate(false);
        return 0;
    case WM_NEXTDLGCTL:
        ::PostMessageW(parent, WM_NEXTDLGCTL, wParam, lParam);
        return 0;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// ---- check box -----------------------------------------------------------------------------------------------

void TGXInPlaceCheckBoxCtrl::Toggle()
{
    // The opposite state is worked out inside the callback, from the value as it stands after the
    // host has heard of the edit.
    Edit([](TGXPropertyValue& value) { value.UpdateStringValue(gx::TickText(&value, !gx::IsTicked(&value))); });
}

CString TGXInPlaceCheckBoxCtrl::LineText(int)
{
    TGXPropertyValue* value = Value();
    return value ? value->GetLabel() : CString();
}

void TGXInPlaceCheckBoxCtrl::DrawMark(TGXCustomDrawManager& style, CDC* dc, CRect& mark, int, bool enabled)
{
    // Reached only with a value, since the box has no line to paint without one.
    style.DrawCheckBox(dc, mark, gx::IsTicked(Value()), enabled);
}

void TGXInPlaceCheckBoxCtrl::OnKey(UINT key)
{
    // Tab and Escape are taken by the base class before this call, and a single line leaves the
    // arrow keys nothing to do.
    if (key == VK_SPACE)
        Toggle();
}
