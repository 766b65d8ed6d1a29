// The grid window's input: clicks and keys, the hand-over of the focus between the grid and its in-place editor,
// the keys it looks at before they are dispatched, and the messages of the editors (members of TGXGridWnd).
#include <algorithm>

#include "propgrid/core/GridKeys.h"
#include "propgrid/core/Messages.h"
#include "propgrid/core/PropertyItem.h"
#include "propgrid/win32/GridWnd.h"
#include "propgrid/win32/InPlaceCtrl.h"
#include "propgrid/win32/PropertyFeel.h"

namespace {

// The row a message's wParam names, while the library sends it; the end otherwise.
TGXDeepIterator RowOf(WPARAM wParam)
{
    const TGXDeepIterator* row = gx::ReceivedRow<TGXDeepIterator>(wParam);
    return row ? *row : TGXDeepIterator();
}

bool IsDescendant(HWND ancestor, HWND window)
{
    // IsChild does not count the ancestor itself, hence the comparison. A null window, as when
    // another program takes the focus, is outside.
    return window && (window == ancestor || ::IsChild(ancestor, window));
}

}

// ---- feels and the shown editor ------------------------------------------------------------------------------

void TGXGridWnd::KnowFeel(TGXPropertyFeel* feel)
{
    // A feel is recorded once however many rows share it, and null is left out, so the loops over
    // m_feels need no null test.
    if (feel && std::find(m_feels.begin(), m_feels.end(), feel) == m_feels.end()) {
        feel->SetGridWindow(this);
        m_feels.push_back(feel);
    }
}

void TGXGridWnd::ForgetFeel(TGXPropertyFeel* feel)
{
    // The grid must not go on pointing at the editor of a feel it forgets. The feel itself is not
    // deleted here.
    if (m_shownEditor && feel && feel->GetEditor() == m_shownEditor)
        m_shownEditor = nullptr;
    m_feels.erase(std::remove(m_feels.begin(), m_feels.end(), feel), m_feels.end());
}

CRect TGXGridWnd::ValueCell(TGXVisibleDeepIterator row) const
{
    CRect cell = GetItemRect(row);
    // With a left border of 14 and a column 120 wide, a row that starts at 0 has its cell begin at
    // 136.
    cell.left += GetLeftBorder() + GetSecondColumnWidth() + 2;
    return cell;
}

// Puts the editor of the row's feel over the value cell and remembers it in m_shownEditor, which
// the rest of the input code goes by. A disabled row, or one without a feel, ends with no editor
// shown; an empty row changes nothing.
void TGXGridWnd::ShowInPlaceCtrl(TGXVisibleDeepIterator row)
{
    if (!*row || !m_hWnd)
        return;
    if (!(*row)->IsEnabled()) {
        HideInPlaceCtrl();
        return;
    }
    TGXPropertyFeel* feel = (*row)->GetFeel();
    // Rows that share a feel share its editor, so the window is hidden only when the new row uses
    // another one.
    if (m_shownEditor && (!feel || feel->GetEditor() != m_shownEditor))
        HideInPlaceCtrl();
    if (!feel)
        return;
    TGXDeepIterator bound = row;
    m_shownEditor = feel->ShowControl(ValueCell(row), bound);
}

void TGXGridWnd::HideInPlaceCtrl()
{
    if (!m_shownEditor)
        return;
    CWnd* editor = m_shownEditor;
    // Cleared before the window is hidden: hiding and SetFocus send messages that can lead back
    // here, and the nested call then returns at once.
    m_shownEditor = nullptr;
    // Asked before hiding, which can move the focus. True only for a window inside the grid, such
    // as the editor or a child of it, not for the grid itself.
    const bool focusInside = FocusInsideGrid() && ::GetFocus() != m_hWnd;
    if (editor->m_hWnd)
        editor->ShowWindow(SW_HIDE);
    // Keys would otherwise go to a hidden window. OnSetFocus runs before this call returns.
    if (focusInside)
        SetFocus();
}

// The rectangle passed is ignored; the cell is worked out anew from the selected row.
void TGXGridWnd::MoveInPlaceCtrl(const CRect&)
{
    TGXVisibleDeepIterator selection = GetSelectedIterItem();
    if (!m_shownEditor || !*selection || !(*selection)->GetFeel())
        return;
    TGXDeepIterator bound = selection;
    (*selection)->GetFeel()->MoveControl(ValueCell(selection), bound);
}

void TGXGridWnd::RepaintInPlaceCtrl()
{
    // Only a repaint: what the user is typing stays.
    if (m_shownEditor && m_shownEditor->m_hWnd)
        m_shownEditor->Invalidate(false);
}

void TGXGridWnd::ReloadInPlaceCtrl()
{
    if (m_shownEditor && m_shownEditor->m_hWnd) {
        // Sent, not posted, so the editor has dealt with it before the repaint is asked for.
        // RepaintInPlaceCtrl leaves this step out.
        m_shownEditor->SendMessage(WM_TGXINPLACE_UPDATEVALUE);
        m_shownEditor->Invalidate(false);
    }
}

// Reaches the editor in action for the row, while UnbindEditorsOf covers the others. The message
// is sent, so the editor has handled it before the caller goes on with the row.
void TGXGridWnd::TellDeletedToEditor(TGXPropertyItem* row)
{
    if (CWnd* editor = row->GetInPlaceCtrlInAction())
        editor->SendMessage(WM_TGXSELECTEDITEMDELETED, 0, 0);
}

void TGXGridWnd::UnbindEditorsOf(TGXPropertyItem* row)
{
    // Editors that are merely bound to the row forget it too, so that none writes to it later.
    for (TGXPropertyFeel* feel : m_feels) {
        TGXInPlaceCtrl* editor = feel->GetEditor() ? TGXInPlaceCtrl::FromWindow(feel->GetEditor()->m_hWnd) : nullptr;
        // The editor in action is left out, because TellDeletedToEditor addresses that one.
        if (editor && *editor->GetOwnerItem() == row && feel->GetEditor() != row->GetInPlaceCtrlInAction())
            feel->GetEditor()->SendMessage(WM_TGXSELECTEDITEMDELETED, 0, 0);
    }
}

void TGXGridWnd::UnbindEditors()
{
    // No row is compared here: every known feel's editor that has a window gets the message.
    for (TGXPropertyFeel* feel : m_feels)
        if (feel->GetEditor() && feel->GetEditor()->m_hWnd)
            feel->GetEditor()->SendMessage(WM_TGXSELECTEDITEMDELETED, 0, 0);
}

void TGXGridWnd::ActivateHotLink(TGXVisibleDeepIterator row)
{
    // The message carries the address of this local iterator, so it must be sent and not posted:
    // the receiver has to be done with it before the method returns.
    TGXDeepIterator clicked = row;
    gx::InFlight sending(&clicked);
    ::SendMessageW(ControlWindow(), WM_TGXHOTLINK_CLICKED, reinterpret_cast<WPARAM>(&clicked), 0);
}

bool TGXGridWnd::EditorShown() const
{
    // IsWindowVisible looks at the parents too, so an editor in a hidden grid does not count as
    // shown.
    return m_shownEditor && m_shownEditor->m_hWnd && m_shownEditor->IsWindowVisible();
}

// Asks the shown editor whether it wants the key. -1 is the refusal; 0, the default reply to an
// unknown message, counts as yes. handingOn is true when the key is about to be passed on and
// false for a mere enquiry.
bool TGXGridWnd::EditorTakes(int key, bool handingOn) const
{
    return EditorShown() && m_shownEditor->SendMessage(WM_TGX_WANTFOCUS, static_cast<WPARAM>(key), handingOn ? 1 : 0) != -1;
}

// Looks two levels up: the grid's parent is the control, whose parent may be the dialog. #32770 is
// the window class of standard Windows dialogs.
bool TGXGridWnd::InDialog() const
{
    HWND control = ::GetParent(m_hWnd);
    HWND dialog = control ? ::GetParent(control) : nullptr;
    // Holds 15 characters and the end mark. A longer class name arrives cut short, but still
    // differs from the 6 characters compared.
    wchar_t name[16] = {};
    return dialog && ::GetClassNameW(dialog, name, 16) && std::wstring(name) == L"#32770";
}

// ---- mouse ---------------------------------------------------------------------------------------------------

void TGXGridWnd::OnLeftButtonDown(UINT flags, CPoint point)
{
    bool focusFromOutside = false;
    if (::GetFocus() != m_hWnd) {
        // Must be read before SetFocus changes the answer. Focus that was in the editor does not
        // count as coming from outside.
        focusFromOutside = !FocusInsideGrid();
        SetFocus();
        Repaint();
    }
    const int hit = HitTest(point);
    if (hit == gx::kHitColumnSplitter) {
        // With the mouse captured, moves outside the window still reach OnMouseMove; WM_LBUTTONUP
        // ends the drag.
        SetCapture();
        m_splitterDrag = true;
        return;
    }
    CRect rowRect;
    TGXVisibleDeepIterator row = PropertyItemFromPoint(point, rowRect);
    if (!*row)
        return;
    // Comes before ClickThrough, which needs the editor that this click may have brought up.
    ClickRow(row, hit, (flags & MK_CONTROL) != 0, (flags & MK_SHIFT) != 0, focusFromOutside);
    if (hit == gx::kHitSign)
        return;
    ClickThrough(point);
    // The click may have changed the view: the row is looked up again.
    row = PropertyItemFromPoint(point, rowRect);
    if (*row && hit != gx::kHitCheckBox && (*row)->IsEnabled())
        (*row)->OnPropertyClicked(row, point, rowRect);
}

// Lets the press that selects a row act on the editor under the pointer as well, so that one click
// is enough.
void TGXGridWnd::ClickThrough(CPoint point)
{
    if (!EditorShown())
        return;
    CRect editorRect;
    m_shownEditor->GetWindowRect(&editorRect);
    ScreenToClient(&editorRect);
    if (!editorRect.PtInRect(point))
        return;
    // With the editor at 136, 40 in the grid, a press at 150, 48 becomes 14, 8.
    const CPoint inEditor(point.x - editorRect.left, point.y - editorRect.top);
    // A nonzero reply means that the editor does not want the press.
    if (m_shownEditor->SendMessage(WM_TGXINPLACE_FORBIDCLICKTHROUGH, MAKEWPARAM(inEditor.x, inEditor.y), 0))
        return;
    // The press goes to the editor's window under the point, and to no other window or program.
    HWND target = ::ChildWindowFromPointEx(m_shownEditor->m_hWnd, inEditor, CWP_SKIPINVISIBLE | CWP_SKIPDISABLED);
    if (!target)
        target = m_shownEditor->m_hWnd;
    // The coordinates must be the target's own. Posted messages wait until the grid has finished
    // with its press, so the editor acts after the row's click handling.
    POINT at = point;
    ::MapWindowPoints(m_hWnd, target, &at, 1);
    ::PostMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    ::PostMessageW(target, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

void TGXGridWnd::OnDoubleClick(CPoint point)
{
    const int hit = HitTest(point);
    CRect rowRect;
    TGXVisibleDeepIterator row = PropertyItemFromPoint(point, rowRect);
    if (!*row)
        return;
    // The second press of a quick pair arrives as a double click, not as WM_LBUTTONDOWN, so the
    // box is toggled here too. A row under a disabled parent keeps its state.
    if (hit == gx::kHitCheckBox) {
        const TGXDeepIterator parent = row.GetParentIterItem();
        TGXDeepIterator target = row;
        if (!*parent || (*parent)->IsEnabled())
            EnableItem(target, !(*row)->IsEnabled());
    } else if (hit == gx::kHitColumnSplitter) {
        AdjustLabelColumn();
    } else if (row.GetChildren() && !row.GetChildren()->empty()) {
        ExpandCategory(row, !(*row)->IsExpanded());
    } else if (hit != gx::kHitSign && (*row)->IsEnabled() && !gx::IsCategory(*row)) {
        // Enter, as if typed on the grid: it goes through the same hand-over to the editor.
        PostMessage(WM_KEYDOWN, VK_RETURN, 1);
    }
}

// ---- focus ---------------------------------------------------------------------------------------------------

void TGXGridWnd::OnSetFocus(HWND from)
{
    // An editor that hands the focus back is still up, so there is nothing to show or repaint.
    if (m_shownEditor && from == m_shownEditor->m_hWnd)
        return;
    Repaint();
    TGXVisibleDeepIterator selection = GetSelectedIterItem();
    if (*selection && !(*selection)->GetInPlaceCtrlInAction())
        ShowInPlaceCtrl(selection);
    // Shift+Tab from the control around the grid lands on the editor's last part.
    if (::GetKeyState(VK_TAB) < 0 && ::GetKeyState(VK_SHIFT) < 0 && from == ::GetParent(m_hWnd) && EditorShown()) {
        m_shownEditor->SetFocus();
        // Posted to be handled after the focus change; 1 means backwards.
        m_shownEditor->PostMessage(WM_NEXTDLGCTL, 1, 0);
    }
}

void TGXGridWnd::OnKillFocus(HWND to)
{
    TGXVisibleDeepIterator selection = GetSelectedIterItem();
    // While the selected row's editor is in action, it stays up even if the focus leaves the grid.
    const bool modal = *selection && (*selection)->GetInPlaceCtrlInAction();
    if (!modal && !IsDescendant(m_hWnd, to))
        HideInPlaceCtrl();
    Repaint();
}

void TGXGridWnd::OnNextDialogControl(WPARAM backward, LPARAM lParam)
{
    // Going forward in a dialog, the focus moves on from the control, so the request goes to the
    // dialog two parents up. Backwards, or outside a dialog, the grid itself takes the focus.
    if (InDialog() && backward == 0)
        ::PostMessageW(::GetParent(::GetParent(m_hWnd)), WM_NEXTDLGCTL, 0, lParam);
    else
        SetFocus();
    Repaint();
}

// ---- keys before they are dispatched -------------------------------------------------------------------------

void TGXGridWnd::RedirectToEditor(MSG* msg)
{
    // Needs a shown editor. msg must name the editor before TranslateMessage, as the character it
    // posts goes to that window. The caller has to report the message as handled, or it would be
    // dispatched twice.
    m_shownEditor->SetFocus();
    msg->hwnd = m_shownEditor->m_hWnd;
    ::TranslateMessage(msg);
    ::DispatchMessageW(msg);
}

// Collects the facts in a KeyState, lets RouteKeyDown choose and carries out the choice. True
// means the key is used up, false leaves it to the usual dispatch.
bool TGXGridWnd::PreTranslateKeyDown(MSG* msg)
{
    gx::KeyState state;
    state.key = static_cast<int>(msg->wParam);
    state.ctrl = ::GetKeyState(VK_CONTROL) < 0;
    state.shift = ::GetKeyState(VK_SHIFT) < 0;
    state.gridHasFocus = ::GetFocus() == m_hWnd;
    state.editorShown = EditorShown();
    state.editorTakesKey = true;  // asked below, only when the answer matters
    state.inDialog = InDialog();
    gx::GridOwner* owner = Owner();
    // The owner is asked only while the grid itself has the focus, so keys typed in the editor are
    // not offered to it.
    state.controlWantsKey = state.gridHasFocus && owner && owner->WantToProcessKey(static_cast<DWORD>(msg->wParam));
    gx::KeyRoute route = gx::RouteKeyDown(state);
    const bool asksEditor = route == gx::KeyRoute::ToEditor || route == gx::KeyRoute::TabIntoEditor ||
                            route == gx::KeyRoute::TabToDialog;
    // The route was chosen as if the editor agreed. Only the three routes that concern it put the
    // question, and a refusal sends the key the usual way.
    if (asksEditor && !EditorTakes(state.key, true))
        route = gx::KeyRoute::Dispatch;
    switch (route) {
    case gx::KeyRoute::Copy:
    case gx::KeyRoute::Paste:
    case gx::KeyRoute::Cut: {
        const UINT command = route == gx::KeyRoute::Copy ? ID_EDIT_COPY : route == gx::KeyRoute::Paste ? ID_EDIT_PASTE : ID_EDIT_CUT;
        m_shownEditor->SendMessage(WM_COMMAND, MAKEWPARAM(command, 0), reinterpret_cast<LPARAM>(m_hWnd));
        return true;
    }
    case gx::KeyRoute::ToControl:
        msg->hwnd = ControlWindow();
        ::TranslateMessage(msg);
        ::DispatchMessageW(msg);
        return true;
    case gx::KeyRoute::TabIntoEditor:
        m_shownEditor->SetFocus();
        m_shownEditor->PostMessage(WM_NEXTDLGCTL, state.shift ? 1 : 0, 0);
        return true;
    case gx::KeyRoute::ToEditor:
        RedirectToEditor(msg);
        return true;
    // Both leave the key to the framework; TabToDialog differs in that the editor was asked first.
    case gx::KeyRoute::TabToDialog:
    case gx::KeyRoute::Dispatch:
        return false;
    }
    return false;
}

bool TGXGridWnd::PreTranslateMessage(MSG* msg)
{
    if (!IsDescendant(m_hWnd, msg->hwnd))
        return CWnd::PreTranslateMessage(msg);
    switch (msg->message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
        if (m_toolTip && m_toolTip->m_hWnd)
            m_toolTip->RelayEvent(msg);
        break;
    case WM_KEYDOWN:
        if (PreTranslateKeyDown(msg))
            return true;
        break;
    case WM_CHAR:
        // Tab, Enter and Escape are dealt with as WM_KEYDOWN. Their characters are dropped here,
        // or they would arrive at the editor as typed text.
        if (msg->wParam == '\t' || msg->wParam == '\r' || msg->wParam == 27)
            return true;
        break;
    case WM_SYSKEYDOWN:
        // Alt+Down comes as a system key and so does not pass through PreTranslateKeyDown.
        if (msg->wParam == VK_DOWN && EditorShown()) {
            RedirectToEditor(msg);
            return true;
        }
        break;
    case WM_MOUSEWHEEL: {
        TGXVisibleDeepIterator selection = GetSelectedIterItem();
        // The wheel belongs to the editor while it is in action for the selected row; otherwise it
        // is dispatched as usual.
        if (*selection && (*selection)->GetInPlaceCtrlInAction() && EditorShown()) {
            msg->hwnd = m_shownEditor->m_hWnd;
            ::DispatchMessageW(msg);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return CWnd::PreTranslateMessage(msg);
}

bool TGXGridWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    const bool editCommand = id == ID_EDIT_COPY || id == ID_EDIT_CUT || id == ID_EDIT_PASTE;
    // With handlerInfo set the framework only asks who would handle the command, and menu updates
    // come with another code. Only a real command is passed on.
    if (editCommand && EditorShown() && code == CN_COMMAND && !handlerInfo) {
        m_shownEditor->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), reinterpret_cast<LPARAM>(m_hWnd));
        return true;
    }
    return CWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

// ---- the editors' messages -----------------------------------------------------------------------------------

bool TGXGridWnd::OnEditorMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    // The return value tells whether the message was one of the editors'; the sender's reply is in
    // result and stays 0 unless a branch sets it.
    result = 0;
    gx::GridOwner* owner = Owner();
    if (message == WM_TGXINPLACE_SHOW) {
        // A feel names its editor by its window, which must be one of this grid's feels' editors now.
        HWND editor = reinterpret_cast<HWND>(wParam);
        if (owner && ::IsChild(m_hWnd, editor))
            owner->OnShowInPlaceCtrl(CWnd::FromHandlePermanent(editor), GetSelectedIterItem());
        return true;
    }
    if (message == WM_TGXINPLACE_GAINFOCUS) {
        // Posted: the editor may have gone, or been made anew, since.
        HWND editor = reinterpret_cast<HWND>(wParam);
        if (!::IsWindow(editor) || !::IsChild(m_hWnd, editor))
            return true;
        for (TGXPropertyFeel* feel : m_feels)
            if (feel->IsEditorWindow(editor)) {
                m_shownEditor = feel->GetEditor();
                m_shownEditor->ShowWindow(SW_SHOW);
                Repaint();
                break;
            }
        return true;
    }
    if (message == WM_TGXINPLACE_LOOSEFOCUS) {
        HWND to = reinterpret_cast<HWND>(wParam);
        // Focus that only moves within the grid leaves the editor up.
        if (to != m_hWnd && !IsDescendant(m_hWnd, to)) {
            HideInPlaceCtrl();
            Repaint();
        }
        return true;
    }
    const bool rowMessage = message == WM_PROPERTY_CHANGED || message == WM_TGXPROPERTY_BEGINEDIT ||
                            message == WM_PROPERTYBUTTON_CLICKED || message == WM_TGXPROPERTYBUTTONBKG_CLICKED ||
                            message == WM_TGXPROPERTY_UPDOWN;
    if (!rowMessage)
        return false;
    TGXDeepIterator row = RowOf(wParam);
    // Claimed even without a row or an owner, with 0 as the reply, so that the message does not go
    // on to the default handling.
    if (!*row || !owner)
        return true;
    if (message == WM_PROPERTY_CHANGED) {
        // Done before the owner is told, so that its handler finds the grouped value already
        // updated.
        UpdateGroupedValue(row);
        owner->OnPropertyChanged(row);
    } else if (message == WM_TGXPROPERTY_BEGINEDIT) {
        owner->OnPropertyBeginEdit(row);
    } else if (message == WM_PROPERTYBUTTON_CLICKED) {
        result = owner->OnPropertyButtonClicked(row) ? 1 : 0;
    } else if (message == WM_TGXPROPERTYBUTTONBKG_CLICKED) {
        owner->OnPropertyValueBkgClicked(row);
    } else {
        owner->OnPropertyUpDown(row, static_cast<int>(lParam));
    }
    return true;
}
