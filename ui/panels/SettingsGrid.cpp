/*
 * Puts the model's rows into the property-grid control and carries the control's notifications
 * back. The model knows rows only as handles, which are indexes into a record list; a map leads
 * from the control's items back to the same handles. Each record adds the parent and two enabled
 * flags, from which the grey state of a whole subtree is worked out. Rows must be added parent
 * first, since a child needs its parent's handle and the subtree walks rely on that order. Clear
 * empties the control and both tables together.
 */
#include "ui/panels/SettingsGrid.h"

#include <algorithm>

#include "framework/win32/CommonDialogs.h"
#include "propgrid/core/PropertyValue.h"
#include "propgrid/win32/DrawManagers.h"

using panels::GridRow;

namespace {

const wchar_t* FeelName(panels::RowFeel feel)
{
    switch (feel) {
    case panels::RowFeel::Edit:
        return L"edit";
    case panels::RowFeel::List:
        return L"list";
    case panels::RowFeel::Button:
        return L"button";
    // A row without a feel gets a null name, which SetFeel turns into removing the item's feel.
    case panels::RowFeel::None:
        break;
    }
    return nullptr;
}

bool SameChoices(TGXPropertyValue& value, const std::vector<std::pair<CString, unsigned>>& choices)
{
    // Comparing the counts first keeps the index below valid for both lists. The order matters
    // too: the same texts in another order count as a change.
    if (value.GetRestrictedValueCount() != static_cast<int>(choices.size()))
        return false;
    for (size_t i = 0; i < choices.size(); ++i) {
        if (value.GetRestrictedValue(static_cast<int>(i))->GetStringValue(nullptr) != choices[i].first)
            return false;
    }
    return true;
}

}

CSettingsGrid::CSettingsGrid()
{
    Grid().SetCustomDrawManager(new TGXDotNetDrawManager);
    // The model asks for a colour through this callback, so it needs no dialog code of its own.
    // Cancelling returns before the assignment, which leaves the caller's colour as it was.
    m_model.SetColourChooser([this](COLORREF& colour) {
        CColorDialog dialog(colour, CC_FULLOPEN | CC_RGBINIT, this);
        if (dialog.DoModal() != IDOK)
            return false;
        colour = dialog.GetColor();
        return true;
    });
}

void CSettingsGrid::Initialize()
{
    TGXGridWnd& grid = Grid();
    grid.SetRefColor(::GetSysColor(COLOR_BTNFACE), false);
    grid.AllowToolTips(true);
    grid.SetSecondColumnWidth(kInitialLabelWidth);
}

void CSettingsGrid::CommitEdit()
{
    // The in-place editors write their text back when they lose the focus.
    CWnd* editor = Grid().GetShownEditor();
    if (!editor || !editor->m_hWnd)
        return;
    const HWND focus = ::GetFocus();
    // The focus may sit in a child window of the editor, so both cases are tested. Moving it to
    // the grid makes the editor lose it and so write its text back; with the focus elsewhere there
    // is nothing to trigger.
    if (focus == editor->m_hWnd || ::IsChild(editor->m_hWnd, focus))
        Grid().SetFocus();
}

// ---- rows and their handles ----------------------------------------------------------------------------------

GridRow CSettingsGrid::Remember(const TGXDeepIterator& position, std::intptr_t parent)
{
    if (position.IsEnd() || !*position)
        return {};
    // The handle is the index the new record is about to get: the first row after a Clear is 0,
    // the next 1. Records are not removed singly, so a handle stays good until the next Clear.
    const auto handle = static_cast<std::intptr_t>(m_rows.size());
    m_rows.push_back(RowRecord{position, parent});
    m_handles[*position] = handle;
    return GridRow{handle};
}

TGXGridWnd& CSettingsGrid::Grid() const
{
    return *const_cast<CSettingsGrid*>(this)->GetGridWindow();
}

const CSettingsGrid::RowRecord* CSettingsGrid::Record(GridRow row) const
{
    if (!row.IsValid() || row.handle >= static_cast<std::intptr_t>(m_rows.size()))
        return nullptr;
    // The pointer leads into the vector, so it must not be kept across adding a row, which can
    // move the records.
    return &m_rows[static_cast<size_t>(row.handle)];
}

TGXPropertyItem* CSettingsGrid::Item(GridRow row) const
{
    const RowRecord* record = Record(row);
    return record ? *record->position : nullptr;
}

TGXDeepIterator CSettingsGrid::IteratorOf(GridRow row) const
{
    const RowRecord* record = Record(row);
    return record ? record->position : Grid().dend();
}

GridRow CSettingsGrid::RowOf(const TGXDeepIterator& position) const
{
    // An item that was not recorded when it was added has no handle and gives an invalid row.
    const auto found = m_handles.find(*position);
    return found == m_handles.end() ? GridRow{} : GridRow{found->second};
}

GridRow CSettingsGrid::FindRow(int id) const
{
    for (GridRow row : Rows()) {
        if (RowId(row) == id)
            return row;
    }
    return {};
}

// ---- building ------------------------------------------------------------------------------------------------

void CSettingsGrid::Clear()
{
    // An editor still open writes its text back as the rows go; by then the settings it was typed for may be
    // gone (a mode change deletes the capture before the panel is built again), so that write is dropped.
    m_clearing = true;
    // Handles count from 0 again afterwards, so a row kept from before this call may name a
    // different one once the grid is rebuilt.
    Grid().Clear();
    m_clearing = false;
    m_rows.clear();
    m_handles.clear();
}

GridRow CSettingsGrid::AddRootCategory(int id, const CString& caption)
{
    // A parent of -1 marks a root and ends the walks up the tree.
    return Remember(Grid().AddRootCategory(id, caption, -1), -1);
}

GridRow CSettingsGrid::AddSubCategory(GridRow parent, int id, const CString& caption)
{
    // An unknown parent adds nothing and returns an invalid row, so a failed category also drops
    // the rows meant for it.
    if (!Record(parent))
        return {};
    TGXDeepIterator under = IteratorOf(parent);
    return Remember(Grid().AddSubCategoryUnderCategory(under, id, caption, -1), parent.handle);
}

GridRow CSettingsGrid::AddProperty(GridRow parent, int id, const CString& caption, panels::RowValue value)
{
    if (!Record(parent))
        return {};
    TGXDeepIterator under = IteratorOf(parent);
    const int type = value == panels::RowValue::Colour ? TGXRGBPropertyValue::COLORRGB : TGXPropertyValue::CSTRING;
    const GridRow row =
        Remember(Grid().AddPropertyUnderCategory(under, id, caption, type, nullptr, nullptr), parent.handle);
    // A row under a greyed category starts greyed.
    if (row.IsValid())
        ApplyEnabled(row.handle);
    return row;
}

void CSettingsGrid::SetFeel(GridRow row, panels::RowFeel feel)
{
    if (TGXPropertyItem* item = Item(row)) {
        const wchar_t* name = FeelName(feel);
        item->SetFeel(name ? GetRegisteredFeel(name) : nullptr);
    }
}

void CSettingsGrid::ShowState(GridRow row, const panels::RowState& state)
{
    TGXPropertyItem* item = Item(row);
    // Items without a value have no parameter state to show and are left untouched.
    if (!item || !item->GetValue())
        return;
    item->SetUserData(static_cast<DWORD>(state.userData));
    item->SetComment(state.comment.GetString());
    if (auto* colour = dynamic_cast<TGXRGBPropertyValue*>(item->GetValue()))
        colour->SetColor(state.colour);
    else
        ShowChoices(*item, state);
    // The flag is stored before ApplyEnabled because that reads it from the record. It is kept
    // apart from the category switch, so un-greying a category does not enable a parameter that is
    // itself disabled.
    m_rows[static_cast<size_t>(row.handle)].stateEnabled = state.enabled;
    ApplyEnabled(row.handle);
}

void CSettingsGrid::ShowChoices(TGXPropertyItem& item, const panels::RowState& state)
{
    TGXPropertyValue& value = *item.GetValue();
    // The list is rebuilt only when it changed: an open drop-down of the row holds its entries.
    if (!SameChoices(value, state.choices)) {
        value.ClearRestrictedValues();
        for (const auto& [text, key] : state.choices)
            value.AddRestrictedValue(text.GetString(), static_cast<int>(key));
    }
    if (value.GetStringValue(nullptr) != state.text)
        value.SetStringValue(state.text);
}

// ---- enabled state -------------------------------------------------------------------------------------------

bool CSettingsGrid::IsInSubtree(std::intptr_t handle, std::intptr_t ancestor) const
{
    // Climbs from the row through its parents. With root 0, category 1 under it and row 2 under
    // that, asking for 2 in 0 visits 2, 1, 0 and succeeds; asking for 1 in 2 visits 1, 0 and stops
    // at -1.
    for (; handle >= 0; handle = m_rows[static_cast<size_t>(handle)].parent) {
        if (handle == ancestor)
            return true;
    }
    return false;
}

bool CSettingsGrid::IsUsable(std::intptr_t handle) const
{
    // The parameter's state counts for this row alone, while the switch set by EnableRow counts
    // for the row and each ancestor. A disabled parameter therefore does not grey its neighbours,
    // but a greyed category greys everything below it.
    if (!m_rows[static_cast<size_t>(handle)].stateEnabled)
        return false;
    for (; handle >= 0; handle = m_rows[static_cast<size_t>(handle)].parent) {
        if (!m_rows[static_cast<size_t>(handle)].ownEnabled)
            return false;
    }
    return true;
}

void CSettingsGrid::ApplyEnabled(std::intptr_t from)
{
    // Parents come before their children in the records, so a category's switch (which the control passes
    // down its subtree) is set before each child's own state is given again.
    TGXGridWnd& grid = Grid();
    // Starting at the row itself is enough, as a descendant is recorded later and has a higher
    // handle. Rows of other branches lie in between and are skipped.
    for (auto handle = from; handle < static_cast<std::intptr_t>(m_rows.size()); ++handle) {
        if (!IsInSubtree(handle, from))
            continue;
        TGXDeepIterator position = m_rows[static_cast<size_t>(handle)].position;
        grid.EnableItem(position, IsUsable(handle));
    }
}

void CSettingsGrid::EnableRow(GridRow row, bool enable)
{
    if (!Record(row))
        return;
    // Only this row's switch changes. The rows below keep their own flags and fall back to them
    // when it is enabled again.
    m_rows[static_cast<size_t>(row.handle)].ownEnabled = enable;
    ApplyEnabled(row.handle);
}

// ---- categories ----------------------------------------------------------------------------------------------

void CSettingsGrid::SetExpanded(GridRow row, bool expanded)
{
    if (Record(row))
        Grid().ExpandProperty(IteratorOf(row), expanded);
}

bool CSettingsGrid::IsExpanded(GridRow row) const
{
    const TGXPropertyItem* item = Item(row);
    return item && item->IsExpanded();
}

void CSettingsGrid::AdjustLabelColumn()
{
    TGXGridWnd& grid = Grid();
    const int fitted = grid.CalcLabelColumnWidth();
    // Without a usable measurement the column keeps its present width.
    if (fitted <= 0)
        return;
    CRect client;
    grid.GetClientRect(&client);
    const int room = client.Width() - std::max(grid.GetLeftBorder(), 0) - kMinValueWidth;
    // With a client width of 300 and a left border of 10 the room is 300 - 10 - 105 = 185, so
    // captions needing 220 get 185 and captions needing 120 get 120. At a client width of 140 the
    // room is only 25, and the minimum of 50 wins.
    grid.SetSecondColumnWidth(std::max(kInitialLabelWidth, std::min(fitted, room)));
}

// ---- reading rows --------------------------------------------------------------------------------------------

std::vector<GridRow> CSettingsGrid::Rows() const
{
    std::vector<GridRow> rows;
    TGXGridWnd& grid = Grid();
    // Walks the control's own tree depth first, so the order is the one on screen and the first
    // row is the first root.
    for (TGXDeepIterator walk = grid.dbegin(); !walk.IsEnd(); ++walk) {
        const GridRow row = RowOf(walk);
        if (row.IsValid())
            rows.push_back(row);
    }
    return rows;
}

std::vector<GridRow> CSettingsGrid::Children(GridRow row) const
{
    // Rows are only ever appended under their parent, so the records keep the siblings' order.
    std::vector<GridRow> children;
    for (size_t handle = 0; handle < m_rows.size(); ++handle) {
        // The validity test keeps an invalid row from being matched with the roots, whose parent
        // is -1.
        if (row.IsValid() && m_rows[handle].parent == row.handle)
            children.push_back(GridRow{static_cast<std::intptr_t>(handle)});
    }
    return children;
}

int CSettingsGrid::RowId(GridRow row) const
{
    const TGXPropertyItem* item = Item(row);
    // A missing row reads as 0, so a caller that must tell it from a real id has to test the row
    // first.
    return item ? item->GetID() : 0;
}

int CSettingsGrid::RowUserData(GridRow row) const
{
    const TGXPropertyItem* item = Item(row);
    return item ? static_cast<int>(item->GetUserData()) : 0;
}

CString CSettingsGrid::RowCaption(GridRow row) const
{
    const TGXPropertyItem* item = Item(row);
    return item ? item->GetName() : CString();
}

CString CSettingsGrid::RowText(GridRow row) const
{
    const TGXPropertyItem* item = Item(row);
    return item && item->GetValue() ? item->GetValue()->GetStringValue(nullptr) : CString();
}

COLORREF CSettingsGrid::RowColour(GridRow row) const
{
    const TGXPropertyItem* item = Item(row);
    const auto* colour = item ? dynamic_cast<const TGXRGBPropertyValue*>(item->GetValue()) : nullptr;
    // A row that holds no colour reads as 0, which is black.
    return colour ? colour->GetColor() : 0;
}

void CSettingsGrid::SetRowText(GridRow row, const CString& text)
{
    if (TGXPropertyItem* item = Item(row); item && item->GetValue())
        item->GetValue()->SetStringValue(text);
}

void CSettingsGrid::SetRowColour(GridRow row, COLORREF colour)
{
    TGXPropertyItem* item = Item(row);
    if (auto* value = item ? dynamic_cast<TGXRGBPropertyValue*>(item->GetValue()) : nullptr) {
        value->SetColor(colour);
        Grid().Invalidate(false);
    }
}

// ---- notifications -------------------------------------------------------------------------------------------

void CSettingsGrid::OnPropertyExpanded(TGXDeepIterator row, bool expanded)
{
    // The control finishes its own handling before the model fits the label column to the captions
    // again.
    TGXPropertiesCtrl::OnPropertyExpanded(row, expanded);
    m_model.OnPropertyExpanded(RowOf(row), expanded);
}

void CSettingsGrid::OnPropertyChanged(TGXDeepIterator row)
{
    if (!m_clearing)
        m_model.OnPropertyChanged(RowOf(row));
}

bool CSettingsGrid::OnPropertyButtonClicked(TGXDeepIterator row)
{
    return m_model.OnPropertyButtonClicked(RowOf(row));
}
