/*
 * Turns thumb moves of a trackbar into writes of an integer value and keeps the bar, the optional
 * edit box and the value in step. The bar's WM_HSCROLL reaches the editor, which writes each step
 * at once and reports the change when the track ends. A number typed into the box travels the
 * other way, through the inner edit's messages to the bar. Focus leaves by way of the editor
 * window, whose WM_SETFOCUS sends it on to the grid. The record of the running drag is shared by
 * all sliders, so taking a new row resets it.
 */
#include "propgrid/win32/InPlaceSlider.h"

#include <algorithm>
#include <climits>

#include "framework/win32/GdiDC.h"
#include "propgrid/core/GridHost.h"
#include "propgrid/core/Messages.h"
#include "propgrid/core/PropertyValue.h"
#include "propgrid/core/SliderDrag.h"
#include "propgrid/core/ValueText.h"
#include "propgrid/win32/GridWnd.h"

namespace {
constexpr UINT kBarId = 1;
constexpr UINT kInnerEditId = 2;
// The narrowest bar worth showing beside the edit box.
constexpr int kNarrowestBar = 14;

// Where the move of a thumb began: one record for the process, as one mouse moves one thumb at a time.
gx::SliderDrag s_drag;

// A null window counts as outside, so focus that goes to no window of this thread is treated as
// leaving.
bool IsInside(HWND window, HWND ancestor) { return window && (window == ancestor || ::IsChild(ancestor, window)); }
}

// ---- the bar ------------------------------------------------------------------------------------------------

bool TGXInPlaceSliderBar::PreTranslateMessage(MSG* msg)
{
    // Enter is taken before it is dispatched, so WindowProc never sees the key-down. The editor
    // gets the focus from the bar and therefore passes it on to the grid.
    if (msg->hwnd == m_hWnd && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        TGXInPlaceCtrl::DropQueuedCharacters(m_hWnd);
        m_editor.SetFocus();
        return true;
    }
    return false;
}

bool TGXInPlaceSliderBar::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // A trackbar asks its parent for its background with this message, and the parent reflects it
    // here. The brush goes back as the message's result.
    if (message == WM_CTLCOLORSTATIC) {
        const HBRUSH brush = m_editor.BackgroundBrush(reinterpret_cast<HDC>(wParam), m_background);
        if (result)
            *result = reinterpret_cast<LRESULT>(brush);
        return true;
    }
    return CSliderCtrl::OnChildNotify(message, wParam, lParam, result);
}

LRESULT TGXInPlaceSliderBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
        // The focus moves before the default handling starts to track the mouse, so the gain of
        // focus is told ahead of the first WM_HSCROLL.
        SetFocus();
        break;
    case WM_KEYDOWN:
        // Escape only leaves the bar: steps already written to the value stay.
        if (wParam == VK_ESCAPE) {
            m_editor.SetFocus();
            return 0;
        }
        if (wParam == VK_TAB) {
            TGXInPlaceCtrl::TabOn(m_hWnd);
            return 0;
        }
        break;
    case WM_CHAR:
        // The characters that belong to Tab, Enter and Escape (27) are swallowed, as their
        // key-downs have been dealt with already.
        if (wParam == '\t' || wParam == '\r' || wParam == 27)
            return 0;
        break;
    case WM_SETFOCUS:
        Default();
        TGXInPlaceCtrl::TellFocusGained(m_hWnd, wParam);
        return 0;
    case WM_KILLFOCUS: {
        Default();
        HWND to = reinterpret_cast<HWND>(wParam);
        // A move to the editor or its edit box stays within the same editing; a loss is told only
        // when the focus goes elsewhere.
        if (!IsInside(to, m_editor.m_hWnd))
            m_editor.SendMessage(WM_TGXINPLACE_LOOSEFOCUS, wParam, 0);
        return 0;
    }
    default:
        break;
    }
    return CSliderCtrl::WindowProc(message, wParam, lParam);
}

// ---- the editor ---------------------------------------------------------------------------------------------

TGXInPlaceSliderCtrl::TGXInPlaceSliderCtrl(bool withEdit)
    : TGXInPlaceCtrl(withEdit ? gx::EditorKind::SliderEdit : gx::EditorKind::Slider), m_withEdit(withEdit)
{
}

bool TGXInPlaceSliderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    if (!CreateEx(0, CWnd::RegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW)), L"", style, rect, parent, id))
        return false;
    // The parts start with empty rectangles and get their places from Layout on WM_SIZE. A WM_SIZE
    // that comes before the bar exists is ignored there.
    m_bar.Create(WS_CHILD | WS_VISIBLE | TBS_BOTH | TBS_NOTICKS, CRect(), this, kBarId);
    if (m_withEdit) {
        m_edit.SetGrid(m_grid);
        m_edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(), this, kInnerEditId);
    }
    return true;
}

int TGXInPlaceSliderCtrl::ValueNumber() const
{
    TGXPropertyValue* value = Value();
    int64_t number = 0;
    // The limits passed to the parser make the narrowing to int lossless. No value, or text that
    // does not parse, gives 0, which callers cannot tell from a real 0.
    if (!value || !gx::ParseIntegerPrefix(value->GetStringValue(nullptr).str(), INT_MIN, INT_MAX, number))
        return 0;
    return static_cast<int>(number);
}

void TGXInPlaceSliderCtrl::ReloadBar()
{
    if (m_bar.m_hWnd && Value())
        m_bar.SetPos(ValueNumber(), true);
}

void TGXInPlaceSliderCtrl::LoadFromValue()
{
    if (m_withEdit)
        m_edit.LoadFromValue();
    ReloadBar();
}

void TGXInPlaceSliderCtrl::SetOwnerItem(const TGXDeepIterator& row)
{
    TGXInPlaceCtrl::SetOwnerItem(row);
    m_pendingKey = 0;
    m_begun = false;
    // A drag left unfinished on the former row must not lend its starting point to this one.
    s_drag.Reset();
    if (m_withEdit) {
        m_edit.SetOwnerItem(row);
        m_edit.LoadFromValue();
    }
    m_bar.SetOwnerItem(row);
    ReloadBar();
}

int TGXInPlaceSliderCtrl::GetEditWidth()
{
    CClientDC dc(m_hWnd);
    FontIn font(dc, m_font);
    // Both ends are measured because the lower may be the longer text: for -100 to 50 it is "-100"
    // that sets the width.
    const int widest = std::max(dc.GetTextExtent(gx::FormatInteger(m_bar.GetRangeMin()).c_str()).cx,
                                dc.GetTextExtent(gx::FormatInteger(m_bar.GetRangeMax()).c_str()).cx);
    return widest + 2 * gx::g_editboxLeftMargin;
}

int TGXInPlaceSliderCtrl::AddEditWidth(int* left)
{
    const int width = GetEditWidth();
    *left += width;
    return width;
}

void TGXInPlaceSliderCtrl::Layout(int cx, int cy)
{
    if (cx == 0 || cy == 0 || !m_bar.m_hWnd)
        return;
    if (!m_withEdit || !RoomForText(m_edit, cx)) {
        if (m_withEdit)
            m_edit.ShowWindow(SW_HIDE);
        m_bar.MoveWindow(0, 0, cx, cy);
        m_bar.ShowWindow(SW_SHOW);
        return;
    }
    // Capping the width at cx keeps the bar's width from going negative. With 30 for the box, cx
    // 120 leaves a bar of 90; cx 44 leaves 14, which is hidden, and 45 leaves 15, which is shown.
    const int width = std::min(GetEditWidth(), cx);
    PlaceInnerEdit(m_edit, m_font, width, cy);
    m_edit.ShowWindow(SW_SHOW);
    m_bar.MoveWindow(width, 0, cx - width, cy);
    m_bar.ShowWindow(cx - width > kNarrowestBar ? SW_SHOW : SW_HIDE);
}

void TGXInPlaceSliderCtrl::OnBarMoved(int code)
{
    HWND parent = ::GetParent(m_hWnd);
    const int position = m_bar.GetPos();
    // The value was written by the steps before this code arrives, so the end of the track writes
    // nothing and only decides whether the change is reported.
    if (code == TB_ENDTRACK) {
        if (s_drag.End(position))
            SendRowMessage(parent, WM_PROPERTY_CHANGED, 0);
        return;
    }
    TGXPropertyValue* value = Value();
    // The number the value holds before this step goes along with the new position, so Step must
    // be asked before the value is updated.
    if (!value || !s_drag.Step(position, ValueNumber()))
        return;
    // The row may be gone by the time BeginOnce returns, so the value is fetched anew instead of
    // using the pointer from above.
    if (!BeginOnce(m_hWnd, m_begun) || !Value())
        return;
    Value()->UpdateStringValue(gx::FormatInteger(position).c_str());
    ::InvalidateRect(parent, nullptr, FALSE);
    if (m_withEdit)
        m_edit.LoadFromValue();
}

void TGXInPlaceSliderCtrl::FocusBar()
{
    m_bar.SetFocus();
    ::InvalidateRect(::GetParent(m_hWnd), nullptr, FALSE);
    ReloadBar();
}

void TGXInPlaceSliderCtrl::FocusEdit()
{
    m_pendingKey = 0;
    FocusInnerEdit(m_edit);
}

void TGXInPlaceSliderCtrl::OnNextControl(bool backward)
{
    HWND focus = ::GetFocus();
    HWND parent = ::GetParent(m_hWnd);
    // With a box, Tab runs box, bar, grid and Shift+Tab runs bar, box, grid. When neither part has
    // the focus, Tab enters at the box and Shift+Tab at the bar. Without a box the bar is the sole
    // stop and either direction leaves it.
    const bool onEdit = m_withEdit && focus == m_edit.m_hWnd;
    const bool onBar = focus == m_bar.m_hWnd;
    // The parts in order: the edit box, then the bar; past either end the grid moves the focus on.
    if ((onEdit && backward) || (onBar && (!backward || !m_withEdit)))
        ::PostMessageW(parent, WM_NEXTDLGCTL, backward ? 1 : 0, 0);
    else if (onEdit || (!onBar && (backward || !m_withEdit)))
        FocusBar();
    else
        FocusEdit();
}

bool TGXInPlaceSliderCtrl::OnChildMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!PassOnFromInnerEdit(m_hWnd, m_edit, message, wParam, lParam, m_begun))
        return false;
    // A number typed into the box moves the bar to it.
    if (message == WM_PROPERTY_CHANGED)
        ReloadBar();
    return true;
}

LRESULT TGXInPlaceSliderCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TGX_WANTFOCUS)
        m_pendingKey = static_cast<int>(wParam);
    LRESULT result = 0;
    if (HandleCommonMessage(message, wParam, lParam, result)) {
        if (message == WM_TGXSELECTEDITEMDELETED) {
            // The bar keeps its own iterator to the row, so it has to be emptied too; the inner
            // edit clears its state on the same message.
            m_bar.SetOwnerItem(TGXDeepIterator());
            if (m_withEdit)
                m_edit.SendMessage(message, wParam, lParam);
        }
        return result;
    }
    if (OnChildMessage(message, wParam, lParam))
        return 0;
    if (HandlePaintedMessage(message, wParam, lParam, m_font, m_withEdit ? &m_edit : nullptr, result))
        return result;
    // The host sets the bar's range and the like through the editor.
    if (message >= WM_USER && message <= WM_USER + 31)
        return m_bar.SendMessage(message, wParam, lParam);
    switch (message) {
    case WM_HSCROLL:
        // A trackbar names itself in lParam; scroll messages from other sources are dropped.
        if (reinterpret_cast<HWND>(lParam) == m_bar.m_hWnd)
            OnBarMoved(LOWORD(wParam));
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
        // A key on the editor itself starts the editing: typed into the box, or the bar takes the arrows.
        if (m_withEdit) {
            m_pendingKey = 0;
            StartTypingIn(m_edit, wParam, lParam);
        } else {
            FocusBar();
        }
        return 0;
    case WM_SETFOCUS:
        Default();
        // Focus that comes from the grid stays on the editor window itself, where the next
        // key-down starts the editing.
        if (reinterpret_cast<HWND>(wParam) != ::GetParent(m_hWnd)) {
            // Back from the parts (Escape, Enter, Shift+Tab): the grid takes the focus again.
            ::SetFocus(::GetParent(m_hWnd));
            ::InvalidateRect(::GetParent(m_hWnd), nullptr, FALSE);
            ReloadBar();
        }
        return 0;
    case WM_KILLFOCUS: {
        Default();
        // Once the focus has really left, the next change has to announce its beginning again.
        if (TellFocusLost(m_hWnd, reinterpret_cast<HWND>(wParam)))
            m_begun = false;
        return 0;
    }
    case WM_NEXTDLGCTL:
        OnNextControl(wParam != 0);
        return 0;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
