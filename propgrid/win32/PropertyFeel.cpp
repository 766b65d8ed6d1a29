/*
 * Creates, binds and places the in-place editors of the grid's value cells. ShowControl in the
 * base class sets the course: create the editor on first use, tell the grid, bind the row, then
 * show the window. Subclasses supply CreateEditor and adjust Bind or MoveControl where the editor
 * needs its own order or position. Since rows share an editor, whatever belongs to a row has to be
 * set again at each bind. MakeBuiltInFeel turns an entry of the feel table into the matching
 * class.
 */
#include "propgrid/win32/PropertyFeel.h"

#include "framework/win32/GdiDC.h"
#include "framework/win32/GdiObjects.h"
#include "propgrid/core/Messages.h"
#include "propgrid/core/PropertyItem.h"
#include "propgrid/core/PropertyValue.h"
#include "propgrid/win32/ChoiceFeels.h"
#include "propgrid/win32/GridWnd.h"
#include "propgrid/win32/InPlaceButtons.h"
#include "propgrid/win32/InPlaceDateTime.h"
#include "propgrid/win32/InPlaceEdit.h"
#include "propgrid/win32/InPlaceHotKey.h"
#include "propgrid/win32/InPlaceList.h"
#include "propgrid/win32/InPlaceSlider.h"
#include "propgrid/win32/InPlaceSpin.h"

TGXPropertyFeel::~TGXPropertyFeel() { delete m_editor; }

// A cast across two bases: the editor is held as a CWnd, and its row binding is reached through
// TGXInPlaceCtrl. It gives null while there is no editor.
TGXInPlaceCtrl* TGXPropertyFeel::Editor() const { return dynamic_cast<TGXInPlaceCtrl*>(m_editor); }

bool TGXPropertyFeel::IsEditorWindow(HWND window) const
{
    // A null window is refused first; otherwise it would match an editor whose own window handle
    // is null.
    return window && m_editor && m_editor->m_hWnd == window;
}

void TGXPropertyFeel::UpdateFont()
{
    if (m_editor && m_editor->m_hWnd && m_grid)
        m_editor->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_grid->GetCtrlFont()->GetSafeHandle()), TRUE);
}

CWnd* TGXPropertyFeel::ShowControl(CRect cell, TGXDeepIterator& row)
{
    if (!m_grid || !*row)
        return nullptr;
    if (!m_editor) {
        // Made with an empty rectangle, since Bind places it. If the window could not be made, the
        // object is deleted and the pointer cleared, so the next call tries again instead of using
        // a dead editor.
        m_editor = CreateEditor(CRect(), row);
        if (!m_editor || !m_editor->m_hWnd) {
            delete m_editor;
            m_editor = nullptr;
            return nullptr;
        }
        UpdateFont();
    }
    ::SendMessageW(m_grid->m_hWnd, WM_TGXINPLACE_SHOW, reinterpret_cast<WPARAM>(m_editor->m_hWnd), 0);
    // Bound and placed before it is shown, so that a hidden editor does not flash up at its former
    // row.
    Bind(cell, row);
    m_editor->ShowWindow(SW_SHOW);
    return m_editor;
}

void TGXPropertyFeel::Bind(CRect cell, TGXDeepIterator& row)
{
    Editor()->SetOwnerItem(row);
    MoveControl(cell, row);
}

void TGXPropertyFeel::MoveBase(const CRect& cell)
{
    // One pixel row at the bottom of the cell stays uncovered: a cell from 100 to 120 gets an
    // editor 19 high, ending at 119. Moving does not redraw; the call below then repaints the
    // editor, its frame and its children at once.
    m_editor->SetWindowPos(nullptr, cell.left, cell.top, cell.Width(), cell.Height() - 1,
                           SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
    m_editor->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
}

void TGXPropertyFeel::MoveControl(CRect cell, TGXDeepIterator&)
{
    if (m_editor)
        MoveBase(cell);
}

// ---- text editors --------------------------------------------------------------------------------------------

CWnd* TGXPropertyEditFeel::CreateEditor(const CRect& rect, TGXDeepIterator&)
{
    TGXInPlaceEditCtrl* edit = m_multiline ? new TGXInPlaceMultilineEditCtrl : new TGXInPlaceEditCtrl(m_password);
    edit->SetGrid(m_grid);
    // A one-line box scrolls sideways to take text wider than the cell. ES_WANTRETURN lets Enter
    // start a new line in a multi-line box, even inside a dialog.
    DWORD style = WS_CHILD | (m_multiline ? ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN : ES_AUTOHSCROLL);
    if (m_password)
        style |= ES_PASSWORD;
    edit->Create(style, rect, m_grid, m_childId);
    // The mask is sent to the window, so it must exist by now. A failed window is still returned,
    // and ShowControl discards it.
    if (m_password && edit->m_hWnd)
        edit->SendMessage(EM_SETPASSWORDCHAR, m_grid->GetCustomDrawManager()->GetPasswordChar());
    return edit;
}

void TGXPropertyEditFeel::Bind(CRect cell, TGXDeepIterator& row)
{
    // Placed first and bound second, the reverse of the base class. The text is loaded only after
    // the owner row is set, so that it comes from the new row and not the previous one.
    MoveControl(cell, row);
    auto* edit = static_cast<TGXInPlaceEditCtrl*>(m_editor);
    edit->SetOwnerItem(row);
    // Text the user is typing stays.
    if (::GetFocus() != edit->m_hWnd)
        edit->LoadFromValue();
}

void TGXPropertyEditFeel::MoveControl(CRect cell, TGXDeepIterator& row)
{
    // A row without a value has no text to align with, so the box stays where it is.
    if (!m_editor || !*row || !(*row)->GetValue())
        return;
    CClientDC dc(m_editor->m_hWnd);
    CFont* font = m_grid->GetCtrlFont();
    CGdiSelection selected(dc, *font);
    CPoint nowhere(-1, -1);
    // The value itself reports where its text goes, measured with the control's font selected, so
    // the box lands on the drawn text.
    const CRect text = (*row)->GetValue()->GetStringValueRect(&dc, nullptr, cell, nowhere);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    // Starts left of the text by the edit box's margin, so that the typed characters line up with
    // the drawn ones.
    const int x = text.left - gx::g_editboxLeftMargin;
    if (m_multiline) {
        const int y = text.top + 2;
        m_editor->MoveWindow(x, y, cell.right - x, cell.bottom - y - 1);
        return;
    }
    const int top = text.top + 1, bottom = text.bottom - 1;
    // Centres one line of text in the space left after a pixel is taken off above and below. For
    // text from 100 to 120 and a font 13 high, top is 101, bottom 119, y is 101 + 5 / 2 = 103 and
    // the box is 16 high.
    const int y = top + (bottom - top - metrics.tmHeight) / 2;
    m_editor->MoveWindow(x, y, cell.right - x, bottom - y);
}

// ---- list, button, check box ---------------------------------------------------------------------------------

CWnd* TGXPropertyListFeel::CreateEditor(const CRect& rect, TGXDeepIterator&)
{
    auto* list = new TGXInPlaceListCtrl(m_withEdit, m_custom);
    list->SetGrid(m_grid);
    list->Create(rect, m_grid, m_childId);
    return list;
}

CWnd* TGXPropertyButtonFeel::CreateEditor(const CRect& rect, TGXDeepIterator&)
{
    auto* button = new TGXInPlaceButtonCtrl(m_withEdit, m_popup);
    button->SetGrid(m_grid);
    button->Create(L"...", WS_CHILD | WS_CLIPCHILDREN, rect, m_grid, m_childId);
    return button;
}

void TGXPropertyButtonFeel::Bind(CRect cell, TGXDeepIterator& row)
{
    // Set at each bind, because the same button serves row after row.
    m_editor->SetWindowText(L"...");
    TGXPropertyFeel::Bind(cell, row);
}

CWnd* TGXPropertyCheckboxFeel::CreateEditor(const CRect& rect, TGXDeepIterator&)
{
    return CreateOnGrid(new TGXInPlaceCheckBoxCtrl, WS_CHILD, rect);
}

void TGXPropertyCheckboxFeel::Bind(CRect cell, TGXDeepIterator& row)
{
    // Placed before it is bound, unlike in the base class.
    MoveControl(cell, row);
    Editor()->SetOwnerItem(row);
}

TGXPropertyDateTimeFeel::~TGXPropertyDateTimeFeel()
{
    // m_editor is only an alias of one of the two pickers. It is cleared so that the base
    // destructor does not delete that picker a second time.
    m_editor = nullptr;
    delete m_pickers[0];
    delete m_pickers[1];
}

CWnd* TGXPropertyDateTimeFeel::CreateEditor(const CRect& rect, TGXDeepIterator& row)
{
    auto* value = dynamic_cast<TGXDateTimePropertyValue*>((*row)->GetValue());
    return CreateOnGrid(new TGXInPlaceDateTimeCtrl, WS_CHILD | (value && value->DoesDisplayTime() ? DTS_TIMEFORMAT : 0),
                        rect);
}

CWnd* TGXPropertyDateTimeFeel::ShowControl(CRect cell, TGXDeepIterator& row)
{
    auto* value = *row ? dynamic_cast<TGXDateTimePropertyValue*>((*row)->GetValue()) : nullptr;
    if (!value)
        return nullptr;
    // Picks the slot: 1 for a value that displays a time, 0 for a plain date. 1 - kind is then the
    // other picker.
    const int kind = value->DoesDisplayTime() ? 1 : 0;
    CWnd* other = m_pickers[1 - kind];
    // The base class knows only the current editor, so the other picker has to be hidden here. It
    // also gets an empty row, so that it no longer refers to the one it edited last.
    if (other && other->m_hWnd) {
        other->ShowWindow(SW_HIDE);
        dynamic_cast<TGXInPlaceCtrl*>(other)->SetOwnerItem(TGXDeepIterator());
    }
    // Lends the slot to the base class, which reuses the picker or, if the slot is null, makes
    // one. The result is stored back afterwards, be it a new picker or null after a failure.
    m_editor = m_pickers[kind];
    CWnd* shown = TGXPropertyFeel::ShowControl(cell, row);
    m_pickers[kind] = m_editor;
    return shown;
}

// ---- spin, hot key, slider ----------------------------------------------------------------------------------

CWnd* TGXPropertySpinFeel::CreateEditor(const CRect& rect, TGXDeepIterator&)
{
    return CreateOnGrid(new TGXInPlaceSpinEditCtrl, WS_CHILD | WS_CLIPCHILDREN, rect);
}

CWnd* TGXPropertyHotKeyFeel::CreateEditor(const CRect& rect, TGXDeepIterator&)
{
    return CreateOnGrid(new TGXInPlaceHotKeyCtrl, WS_CHILD, rect);
}

void TGXPropertyHotKeyFeel::MoveControl(CRect cell, TGXDeepIterator&)
{
    if (!m_editor)
        return;
    TEXTMETRICW metrics{};
    {
        // The inner block releases the DC as soon as the font is measured, before the window is
        // moved.
        CClientDC dc(m_editor->m_hWnd);
        CGdiSelection font(dc, *m_grid->GetCtrlFont());
        ::GetTextMetricsW(dc, &metrics);
    }
    const int x = cell.left + 1;
    // Centres a line of text in the cell less its bottom pixel: for a cell from 100 to 120 and a
    // font 13 high, y is 100 + 6 / 2 = 103 and the height is 16.
    const int y = cell.top + (cell.Height() - metrics.tmHeight - 1) / 2;
    // SWP_SHOWWINDOW means that moving this editor also makes it visible.
    m_editor->SetWindowPos(nullptr, x, y, cell.right - x, cell.bottom - y - 1,
                           SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

CWnd* TGXPropertySliderFeel::CreateEditor(const CRect& rect, TGXDeepIterator&)
{
    return CreateOnGrid(new TGXInPlaceSliderCtrl(m_withEdit), WS_CHILD | WS_CLIPCHILDREN, rect);
}

void TGXPropertySliderFeel::MoveControl(CRect cell, TGXDeepIterator&)
{
    if (!m_editor)
        return;
    // Without an edit box the value's number stays in view on the bar's left.
    if (!m_withEdit) {
        // The cell is a by-value copy, so moving its left edge narrows the slider and leaves the
        // caller's rectangle alone.
        int left = cell.left;
        static_cast<TGXInPlaceSliderCtrl*>(m_editor)->AddEditWidth(&left);
        cell.left = left;
    }
    MoveBase(cell);
}

namespace tgx {

// Returns a new feel that the caller owns; the control's constructor hands it on to RegisterFeel.
TGXPropertyFeel* MakeBuiltInFeel(const gx::FeelSpec& spec)
{
    using gx::EditorKind;
    // The meaning of variant depends on the kind: password for an edit box, custom for a list,
    // popup for a button. Kinds that share a class differ through withEdit, which comes from the
    // table entry and not from the case label.
    switch (spec.kind) {
    case EditorKind::Edit:
        return new TGXPropertyEditFeel(spec.variant);
    case EditorKind::MultilineEdit:
        return new TGXPropertyMultilineEditFeel;
    case EditorKind::List:
    case EditorKind::EditList:
        return new TGXPropertyListFeel(spec.withEdit, spec.variant);
    case EditorKind::Button:
    case EditorKind::EditButton:
        return new TGXPropertyButtonFeel(spec.withEdit, spec.variant);
    case EditorKind::CheckBox:
        return new TGXPropertyCheckboxFeel;
    case EditorKind::MultiCheckBox:
        return new TGXPropertyMultiCheckboxFeel;
    case EditorKind::RadioButtons:
        return new TGXPropertyRadioButtonFeel;
    case EditorKind::FontButton:
        return new TGXPropertyFontButtonFeel;
    case EditorKind::DateTime:
        return new TGXPropertyDateTimeFeel;
    case EditorKind::SpinEdit:
        return new TGXPropertySpinFeel;
    case EditorKind::HotKey:
        return new TGXPropertyHotKeyFeel;
    case EditorKind::Slider:
    case EditorKind::SliderEdit:
        return new TGXPropertySliderFeel(spec.withEdit);
    }
    // A number that names no kind (read from outside, or cast) gets no editor rather than a wrong one.
    return nullptr;
}

}
