/*
 * Draws and drives editors that list a value's choices as lines, each with a mark and a label. The
 * shared class handles painting, mouse, focus and the messages to the parent, and leaves the text,
 * the mark and the meaning of a press or key to the derived classes. Their changes go through
 * Edit, which announces the edit, applies the change to the value, repaints and then reports it.
 * Two fields follow the focus: m_focusLine names the line with the focus rectangle, and m_begun
 * records that the edit was announced; losing the focus resets both.
 */
#include "propgrid/win32/InPlaceChoices.h"

#include <algorithm>

#include "framework/win32/GdiDC.h"
#include "propgrid/core/GridHost.h"
#include "propgrid/core/Messages.h"
#include "propgrid/core/PropertyItem.h"
#include "propgrid/core/PropertyValue.h"
#include "propgrid/win32/DrawManagers.h"
#include "propgrid/win32/GridWnd.h"

namespace {
// No value counts as no choices, so painting and key handling need no null test of their own for
// the count.
int ChoiceCount(TGXPropertyValue* value) { return value ? value->GetRestrictedValueCount() : 0; }

// The window class of the editors that paint themselves: no class style, cursor, brush or icon.
const wchar_t* PlainEditorClass()
{
    // The initialiser of a local static runs once, so the class is registered on the first call
    // and later calls only return the name.
    static const wchar_t* name = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"TGXPlainEditor";
        ::RegisterClassW(&wc);
        return L"TGXPlainEditor";
    }();
    return name;
}
}

// ---- what both editors share ---------------------------------------------------------------------------------

bool TGXInPlaceChoiceLinesCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateEx(0, PlainEditorClass(), nullptr, style, rect, parent, id);
}

// Built anew on each call from the client area and the present line count. Painting and mouse
// presses both use it, so a press finds the line that is drawn there.
gx::ChoiceLines TGXInPlaceChoiceLinesCtrl::Lines() const
{
    CRect area;
    GetClientRect(&area);
    // The editor stands one pixel short of its cell: its lines are the cell's.
    area.bottom += 1;
    return gx::ChoiceLines(area, LineCount());
}

int TGXInPlaceChoiceLinesCtrl::LineCount() const { return ChoiceCount(Value()); }

bool TGXInPlaceChoiceLinesCtrl::PreTranslateMessage(MSG* msg)
{
    return HandBackOnEnterOrEscape(m_hWnd, msg);
}

// The change comes as a callback so that it runs on the value fetched after the begin-edit
// message, not on one a caller held from before.
void TGXInPlaceChoiceLinesCtrl::Edit(const std::function<void(TGXPropertyValue&)>& change)
{
    HWND parent = ::GetParent(m_hWnd);
    if (!Value())
        return;
    if (!m_begun) {
        // Set before the send, so an edit that arrives while the host is still answering does not
        // announce itself a second time.
        m_begun = true;
        if (!SendRowMessage(parent, WM_TGXPROPERTY_BEGINEDIT, 0))
            return;
    }
    // The host may have rebuilt the value while it heard of the edit.
    if (TGXPropertyValue* value = Value())
        change(*value);
    Invalidate(false);
    ::InvalidateRect(parent, nullptr, FALSE);
    // Sent last, when the value already holds the change, so the host reads the new state.
    SendRowMessage(parent, WM_PROPERTY_CHANGED, 0);
}

void TGXInPlaceChoiceLinesCtrl::LoadFromValue() { Invalidate(false); }

// There is no range test: a number that no line bears, such as -1, just leaves the focus rectangle
// undrawn.
void TGXInPlaceChoiceLinesCtrl::MoveFocusLine(int line)
{
    m_focusLine = line;
    Invalidate(false);
}

void TGXInPlaceChoiceLinesCtrl::Paint()
{
    Canvas canvas(*this, m_hWnd, m_font);
    CDC& dc = canvas.Dc();
    const CRect& client = canvas.Client();
    TGXCustomDrawManager* style = m_grid->GetCustomDrawManager();
    const gx::ChoiceLines lines = Lines();
    const int margin = gx::g_editboxLeftMargin;
    // An empty row counts as disabled. The flag reaches only the marks; the labels keep the window
    // text colour.
    const bool enabled = *m_row && (*m_row)->IsEnabled();
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
    for (int line = 0; line < lines.Count(); ++line) {
        CRect mark = lines.Mark(line, client.left + margin + m_markShift);
        DrawMark(*style, &dc, mark, line, enabled);
        CRect text = lines.Line(line);
        text.left = lines.TextLeft(margin);
        const CString label = LineText(line);
        dc.DrawText(label, &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
        if (line == m_focusLine && ::GetFocus() == m_hWnd && !label.IsEmpty()) {
            // The lines are those of the cell, one pixel taller than the window, so the last may
            // end below the client area. With a line bottom of 21 and a client bottom of 20, the
            // rectangle ends at 19 and its lower edge stays visible.
            CRect focus(text.left - 2, text.top + 1, client.right, std::min(text.bottom, client.bottom) - 1);
            ::DrawFocusRect(dc, &focus);
        }
    }
}

LRESULT TGXInPlaceChoiceLinesCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (HandleCommonMessage(message, wParam, lParam, result))
        return result;
    if (HandlePaintedMessage(message, wParam, lParam, m_font, nullptr, result))
        return result;
    HWND parent = ::GetParent(m_hWnd);
    switch (message) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_SETCURSOR:
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        return TRUE;
    case WM_LBUTTONDOWN: {
        // Must come before the press is handled: gaining the focus sets the focus line through
        // FocusLineOnGain, and the pressed line then replaces it. In the other order the pressed
        // line would lose the rectangle.
        SetFocus();
        const int line = Lines().LineAt(GET_Y_LPARAM(lParam));
        // A negative result means that no line was hit; the editor still keeps the focus.
        if (line >= 0)
            OnLinePressed(line);
        return 0;
    }
    case WM_KEYDOWN:
        if (wParam == VK_TAB)
            TabOn(m_hWnd);
        else if (wParam == VK_ESCAPE)
            ::SetFocus(parent);
        else
            OnKey(static_cast<UINT>(wParam));
        return 0;
    case WM_SETFOCUS:
        Default();
        TellFocusGained(m_hWnd, wParam);
        MoveFocusLine(FocusLineOnGain());
        return 0;
    case WM_KILLFOCUS:
        Default();
        MoveFocusLine(-1);
        ::InvalidateRect(parent, nullptr, FALSE);
        TellFocusLost(m_hWnd, reinterpret_cast<HWND>(wParam));
        // The next change after the focus returns counts as a new edit and is announced again.
        m_begun = false;
        return 0;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// ---- multi-check box -----------------------------------------------------------------------------------------

CString TGXInPlaceMultiCheckBoxCtrl::LineText(int line) { return gx::ChoiceLabel(Value(), line); }

void TGXInPlaceMultiCheckBoxCtrl::DrawMark(TGXCustomDrawManager& style, CDC* dc, CRect& mark, int line, bool enabled)
{
    style.DrawCheckBox(dc, mark, gx::IsTicked(gx::ChoiceAt(Value(), line)), enabled);
}

void TGXInPlaceMultiCheckBoxCtrl::OnLinePressed(int line)
{
    // The rectangle moves before the edit is announced, so it follows the press even if the host
    // refuses the change.
    MoveFocusLine(line);
    Edit([line](TGXPropertyValue& value) {
        // Each choice carries its own tick, so only the choice is updated. It is looked up again
        // by index, as the host may have rebuilt the list during the announcement.
        if (TGXPropertyValue* choice = gx::ChoiceAt(&value, line))
            choice->UpdateStringValue(gx::TickText(choice, !gx::IsTicked(choice)));
    });
}

void TGXInPlaceMultiCheckBoxCtrl::OnKey(UINT key)
{
    const int count = ChoiceCount(Value());
    // The focus line may be -1 or lie past the end of a list that has shrunk, so it is checked
    // before use. The arrows move the rectangle only and tick nothing.
    if (key == VK_SPACE && m_focusLine >= 0 && m_focusLine < count)
        OnLinePressed(m_focusLine);
    else if (key == VK_UP || key == VK_DOWN)
        MoveFocusLine(gx::WrapLine(m_focusLine, count, key == VK_UP ? -1 : 1));
}

// ---- radio buttons -------------------------------------------------------------------------------------------

int TGXInPlaceRadioButtonCtrl::CurrentChoice() const
{
    TGXPropertyValue* value = Value();
    // With no value the answer is -1, which equals no line, so no button is drawn as chosen.
    return value ? gx::CurrentChoice(*value) : -1;
}

CString TGXInPlaceRadioButtonCtrl::LineText(int line) { return gx::ChoiceText(Value(), line); }

void TGXInPlaceRadioButtonCtrl::DrawMark(TGXCustomDrawManager& style, CDC* dc, CRect& mark, int line, bool enabled)
{
    style.DrawRadioButton(dc, mark, line == CurrentChoice(), enabled);
}

// Unlike the multi-check box, this writes the choice's text into the value itself, and the marks
// follow by comparison with CurrentChoice. A line that no longer exists leaves the value
// unchanged.
void TGXInPlaceRadioButtonCtrl::Choose(int line)
{
    MoveFocusLine(line);
    Edit([line](TGXPropertyValue& value) {
        if (gx::ChoiceAt(&value, line))
            value.UpdateStringValue(gx::ChoiceText(&value, line));
    });
}

void TGXInPlaceRadioButtonCtrl::OnLinePressed(int line)
{
    // Pressing the button already chosen moves only the rectangle, so the host hears of no edit.
    if (line == CurrentChoice())
        MoveFocusLine(line);
    else
        Choose(line);
}

void TGXInPlaceRadioButtonCtrl::OnKey(UINT key)
{
    const int count = ChoiceCount(Value());
    // The arrows step from the chosen line rather than the focus line, and choose at once. With no
    // choices there is nothing to step through.
    if ((key == VK_UP || key == VK_DOWN) && count > 0)
        Choose(gx::WrapLine(CurrentChoice(), count, key == VK_UP ? -1 : 1));
    else if (key == VK_RETURN)
        MoveFocusLine(CurrentChoice());
}

// The rectangle starts on the chosen button, or nowhere when the answer is -1.
int TGXInPlaceRadioButtonCtrl::FocusLineOnGain() { return CurrentChoice(); }
