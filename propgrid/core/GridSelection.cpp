// The grid's selection by mouse and keys, the multi-selection and the display modes (members of GridView).
#include <algorithm>

#include "propgrid/core/GridKeys.h"
#include "propgrid/core/GridView.h"

namespace gx {

// ---- multi-selection -----------------------------------------------------------------------------------------

void GridView::GetMultiSelectedProperties(std::vector<TGXVisibleDeepIterator>& rows) const
{
    // The main selection comes first, then the others as listed. It is pushed even when nothing is
    // selected, and rows already in the vector stay.
    rows.push_back(m_selection);
    rows.insert(rows.end(), m_multiSelected.begin(), m_multiSelected.end());
}

TGXDeepIterator GridView::MultiSelectionAnchor() const
{
    // In same-level mode only descendants of the anchor may join. A selected category is its own
    // anchor; another row uses its parent. Without a selection or a parent the anchor is null,
    // which callers take as no restriction.
    if (!*m_selection || IsCategory(*m_selection))
        return m_selection;
    return m_selection.GetParentIterItem();
}

bool GridView::MayJoinMultiSelection(const TGXVisibleDeepIterator& row)
{
    // Categories, the main selection and rows already listed are refused before the owner is
    // asked, so joining never lists a row twice. Without an owner the remaining rows are allowed.
    if (!*row || row == m_selection || IsCategory(*row))
        return false;
    if (std::find(m_multiSelected.begin(), m_multiSelected.end(), row) != m_multiSelected.end())
        return false;
    return !m_owner || m_owner->OnValidateMultiSelection(m_selection, row);
}

void GridView::JoinMultiSelection(const TGXVisibleDeepIterator& row)
{
    (*row)->Select(true);
    // Nothing is checked here: callers ask MayJoinMultiSelection first.
    m_multiSelected.push_back(row);
}

void GridView::SelectKeepingMultiSelection(TGXVisibleDeepIterator r)
{
    m_multiChangeInProgress = true;
    const TGXVisibleDeepIterator old = m_selection;
    // The old selection joins the list before it is replaced, and r leaves the list afterwards,
    // because the main selection is not kept there as well. With A selected and B, C listed, a
    // click on B leaves B selected and C, A listed.
    m_multiSelected.push_back(old);
    SelectIterItem(r);
    (*old)->Select(true);
    m_multiSelected.erase(std::remove(m_multiSelected.begin(), m_multiSelected.end(), r), m_multiSelected.end());
    m_multiChangeInProgress = false;
}

void GridView::CtrlClick(TGXVisibleDeepIterator r)
{
    const TGXDeepIterator anchor = MultiSelectionAnchor();
    if (m_multiSelectMode == kMultiSelectSameLevel && *anchor && !IsDescendantOf(r, anchor))
        return;
    m_multiChangeInProgress = true;
    if (r == m_selection) {
        // Ctrl-click on the selection hands it to the row selected next.
        if (!m_multiSelected.empty()) {
            // Copied and taken off the list before it is selected, so the new main selection is
            // not listed too. With no other row listed, the selection stays as it is.
            const TGXVisibleDeepIterator next = m_multiSelected.front();
            m_multiSelected.erase(m_multiSelected.begin());
            SelectIterItem(next);
        }
    } else if (!IsCategory(*r)) {
        // Ctrl-click toggles: a listed row leaves the group, another one joins if it may.
        auto listed = std::find(m_multiSelected.begin(), m_multiSelected.end(), r);
        if (listed != m_multiSelected.end()) {
            (*r)->Select(false);
            m_multiSelected.erase(listed);
        } else if (MayJoinMultiSelection(r)) {
            JoinMultiSelection(r);
        }
    }
    m_multiChangeInProgress = false;
    Repaint();
}

void GridView::ShiftClick(TGXVisibleDeepIterator r)
{
    const TGXDeepIterator anchor = MultiSelectionAnchor();
    const bool sameLevel = m_multiSelectMode == kMultiSelectSameLevel && *anchor;
    // The new range replaces the earlier group. The main selection stays put and serves as the
    // fixed end of the range.
    DeselectMultiSelection();
    // The direction follows the tree order, whether or not the selection is in view.
    const bool down = m_selection < r;
    // The walk steps before it tests, so the selection itself is passed over and r is the last row
    // offered. It ends early at the end of the rows, when the iterator no longer moves, or on
    // leaving the anchor's subtree.
    for (TGXVisibleDeepIterator walk = m_selection; walk != r;) {
        const TGXVisibleDeepIterator before = walk;
        down ? ++walk : --walk;
        if (walk.IsEnd() || walk == before || (sameLevel && !IsDescendantOf(walk, anchor)))
            break;
        if (MayJoinMultiSelection(walk))
            JoinMultiSelection(walk);
    }
    Repaint();
}

void GridView::ClickRow(TGXVisibleDeepIterator r, int hit, bool ctrl, bool shift, bool focusFromOutside)
{
    if (!*r)
        return;
    // A click on the sign only opens or closes the row; the selection is not touched here.
    if (hit == kHitSign) {
        ExpandCategory(r, !(*r)->IsExpanded());
        return;
    }
    const bool multi = m_multiSelectMode != kMultiSelectNone;
    // With nothing selected a Ctrl- or Shift-click has nothing to extend: it selects as a plain click does.
    if (multi && *m_selection && ctrl) {
        CtrlClick(r);
    } else if (multi && *m_selection && shift) {
        ShiftClick(r);
    } else if (!m_multiSelected.empty() && (((*r)->IsSelected() && hit == kHitValue) || focusFromOutside)) {
        // A click on the value of a selected row, or one that brings the focus in from outside,
        // keeps the group and only moves the main selection to r.
        SelectKeepingMultiSelection(r);
    } else {
        SelectIterItem(r);
    }
    // Runs after the selection step, whichever branch that took. A row under a disabled parent
    // cannot be switched.
    if (hit == kHitCheckBox) {
        const TGXDeepIterator parent = r.GetParentIterItem();
        if (!*parent || (*parent)->IsEnabled()) {
            TGXDeepIterator row = r;
            EnableItem(row, !(*r)->IsEnabled());
        }
    }
}

void GridView::SelectAllRows()
{
    if (m_multiSelectMode == kMultiSelectNone || !*m_selection)
        return;
    const TGXDeepIterator anchor = MultiSelectionAnchor();
    const bool sameLevel = m_multiSelectMode == kMultiSelectSameLevel && *anchor;
    // The main selection stays where it was, since MayJoinMultiSelection refuses it.
    for (TGXVisibleDeepIterator walk = vbegin(); !walk.IsEnd(); ++walk)
        if ((!sameLevel || IsDescendantOf(walk, anchor)) && MayJoinMultiSelection(walk))
            JoinMultiSelection(walk);
    Repaint();
}

// ---- display modes -------------------------------------------------------------------------------------------

void GridView::BuildFlatList()
{
    // Expects an empty m_flat. Rows without a parent or directly under a category go to the root,
    // and deeper rows all land one level below the latest root row: category C with A, A's child B
    // and B's child D gives A with both B and D under it. This relies on the walk meeting an owner
    // before its children.
    TGXDeepIterator lastAtRoot = m_flat.dend();
    for (TGXDeepIterator walk = m_tree.dbegin(); !walk.IsEnd(); ++walk) {
        TGXPropertyItem* row = *walk;
        if (IsCategory(row))
            continue;
        const TGXDeepIterator parent = walk.GetParentIterItem();
        if (!*parent || IsCategory(*parent) || !*lastAtRoot) {
            TGXDeepIterator end = m_flat.dend();
            lastAtRoot = AddPropertyBefore(end, row);
        } else {
            // Grouped rows stay under their owner.
            AddPropertyUnder(lastAtRoot, row);
        }
    }
}

void GridView::SetDisplayMode(int mode)
{
    if (mode == m_displayMode)
        return;
    // The other selected rows may stand in the flat list, which is rebuilt or emptied below.
    DeselectMultiSelection();
    m_displayMode = mode;
    HideInPlaceCtrl();
    UnbindEditors();
    // The selected row is remembered by id, since its iterator belongs to the list being left.
    const int id = *m_selection ? (*m_selection)->GetID() : -1;
    const bool hadSelection = *m_selection != nullptr;
    if (mode == kDisplayCategorized) {
        InvalidateCounts();
        m_current = &m_tree;
        m_selection = hadSelection ? TGXVisibleDeepIterator(m_tree.find(id)) : m_tree.vend();
        PutAtTop(m_tree.vbegin());
        // Cleared only after the selection and the top row have moved to the tree, because both
        // may have stood in this list.
        m_flat.clear();
        HideInPlaceCtrl();
        RefreshLayout();
        EnsureVisible(m_selection);
    } else if (mode == kDisplayFlat || mode == kDisplayFlatSorted) {
        // The selection is let go while the old list is still whole: on a change between the two
        // flat modes it stands in m_flat, which is cleared next.
        if (hadSelection)
            SelectIterItem(m_current->vend());
        m_flat.clear();
        m_current = &m_flat;
        m_top = m_flat.vend();
        m_selection = m_flat.vend();
        BuildFlatList();
        if (mode == kDisplayFlatSorted)
            m_flat.sort();
        InvalidateCounts();
        PutAtTop(m_flat.vbegin());
        TGXDeepIterator found = hadSelection ? m_flat.find(id) : m_flat.dend();
        // A selected category has no place in the flat list, so its id is not found and the first
        // row is selected instead.
        SelectIterItem(*found ? TGXVisibleDeepIterator(found) : m_flat.vbegin());
        EnsureVisible(m_selection);
        RefreshLayout();
    } else {
        return;
    }
    Repaint();
    if (m_owner)
        m_owner->OnDisplayModeChanged();
}

// ---- keys ----------------------------------------------------------------------------------------------------

void GridView::ScrollToAndSelect(TGXVisibleDeepIterator row)
{
    // The rectangle is asked for again after each line, because scrolling moves it; LineUp
    // returning false ends the loop.
    for (CRect rect = GetItemRectUnclipped(row); rect.top < 0 && LineUp(); rect = GetItemRectUnclipped(row)) {
    }
    // The test on rect.top stops the scrolling once a row taller than the view has reached the
    // upper edge.
    for (CRect rect = GetItemRectUnclipped(row); rect.bottom > m_clientHeight && rect.top > 0 && LineDown();
         rect = GetItemRectUnclipped(row)) {
    }
    SelectIterItem(row);
    RefreshLayout();
    Repaint();
}

void GridView::PageUp()
{
    const int lines = std::max(RowsPerPage() - 1, 0);
    TGXVisibleDeepIterator g = m_selection;
    // Counts lines, not rows: a row three lines high uses up three. The last row taken may
    // overshoot the limit.
    for (int walked = 0; walked < lines;) {
        TGXVisibleDeepIterator before = g;
        --before;
        if (before.IsEnd() || before == g)
            break;
        g = before;
        walked += (*g)->GetHeightMultiplier();
    }
    // When the page leaves no line to walk, the selection still moves up by one row.
    if (g == m_selection && g != vbegin())
        --g;
    if (GetItemRectUnclipped(g).top < 0)
        PutAtTop(g);
    ScrollToAndSelect(g);
}

void GridView::PageDown()
{
    const TGXVisibleDeepIterator s = m_selection;
    const int lines = std::max(RowsPerPage() - 1, 0);
    TGXVisibleDeepIterator g = s;
    bool reachedEnd = false;
    // For a selection at the top of the view, m_lineOffset shortens the first row: an offset of 3
    // starts the count at -2, so a row of 5 lines uses only 3.
    for (int walked = s == m_top ? -(m_lineOffset - 1) : 0;;) {
        // g moves on only while its whole row fits. With 4 lines and rows of one line, g ends 4
        // rows below the selection.
        if (walked + (*g)->GetHeightMultiplier() > lines)
            break;
        TGXVisibleDeepIterator next = g;
        ++next;
        if (next.IsEnd()) {
            reachedEnd = true;
            break;
        }
        walked += (*g)->GetHeightMultiplier();
        g = next;
    }
    // A selection that has scrolled out above the view is not used as the new top; the view goes
    // to the target row instead.
    if (GetItemRectUnclipped(s).bottom <= 0 && GetItemRectUnclipped(s).top != -1) {
        ScrollToAndSelect(g);
    } else if (reachedEnd) {
        SelectLastPage();
    } else if ((*g)->GetHeightMultiplier() > lines) {
        // A row taller than the page ends the walk at once. If it is the selection itself, the row
        // after it goes to the top, or Page Down would stay on it for good.
        TGXVisibleDeepIterator next = g;
        ++next;
        if (next.IsEnd())
            return;
        PutAtTop(g == s ? next : g);
        SelectIterItem(m_top);
    } else {
        // The usual case: the old selection becomes the top row and g is selected further down.
        PutAtTop(s);
        SelectIterItem(g);
    }
    RefreshLayout();
    Repaint();
}

void GridView::SelectLastPage()
{
    // The last row cannot lie above the top row, so the search starts there and saves walking the
    // whole grid.
    TGXVisibleDeepIterator last = m_top.IsEnd() ? vbegin() : m_top;
    for (TGXVisibleDeepIterator next = last; !next.IsEnd(); ++next)
        last = next;
    if (last.IsEnd())
        return;
    // Placed at the top first, then the loop below scrolls back line by line to fill the space
    // under it.
    PutAtTop(last);
    // The view is full down to the last row (a whole line left free below it moves the view up).
    while (LastRowEndsAboveBottomByALine() && LineUp()) {
    }
    SelectIterItem(last);
    RefreshLayout();
    Repaint();
}

bool GridView::KeyDown(int key, bool ctrl)
{
    const TGXVisibleDeepIterator s = m_selection;
    if (!*s)
        return false;
    TGXPropertyItem* row = *s;
    // A row whose children are all hidden counts as a leaf, so Left and Right move the selection
    // instead.
    const bool canOpenOrClose = s.GetChildren() && !s.GetChildren()->empty() && HasOneVisibleChild(s);
    auto neighbour = [&](bool down) {
        TGXVisibleDeepIterator next = s;
        down ? ++next : --next;
        // At either end of the grid the step gives an end iterator or the same row, and the key
        // changes nothing.
        if (!next.IsEnd() && next != s)
            ScrollToAndSelect(next);
    };
    switch (key) {
    case kKeyReturn:
    case kKeySpace:
        // Return and Space follow the rule of a check box click: the row switches only while its
        // parent, if it has one, is enabled.
        if (row->CanBeManuallyDisabled()) {
            const TGXDeepIterator parent = s.GetParentIterItem();
            if (!*parent || (*parent)->IsEnabled()) {
                TGXDeepIterator target = s;
                EnableItem(target, !row->IsEnabled());
            }
        } else if (row->IsEnabled() && std::wstring(row->GetRuntimeClassName()) == L"TGXHotLinkItem") {
            ActivateHotLink(s);
        }
        break;
    case kKeyPrior:
        PageUp();
        break;
    case kKeyNext:
        PageDown();
        break;
    case kKeyEnd:
        SelectLastPage();
        break;
    case kKeyHome:
        PutAtTop(vbegin());
        SelectIterItem(m_top);
        RefreshLayout();
        Repaint();
        break;
    case kKeyLeft:
    case kKeySubtract:
        // Left closes an open row first and moves to the previous row only when there is nothing
        // to close; the minus key closes but never moves. Right and the plus key mirror this.
        if (canOpenOrClose && row->IsExpanded())
            ExpandCategory(s, false);
        else if (key == kKeyLeft)
            neighbour(false);
        break;
    case kKeyRight:
    case kKeyAdd:
        if (canOpenOrClose && !row->IsExpanded())
            ExpandCategory(s, true);
        else if (key == kKeyRight)
            neighbour(true);
        break;
    case kKeyUp:
        neighbour(false);
        break;
    case kKeyDown:
        neighbour(true);
        break;
    case 'A':
        if (ctrl)
            SelectAllRows();
        break;
    default:
        break;
    }
    // True even for keys the switch does not act on; only a missing selection gives false.
    return true;
}

}
