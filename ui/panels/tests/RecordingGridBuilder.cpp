/*
 * Stores the grid as a flat list in creation order: each row holds its parent's index, and a
 * GridRow handle is the row's own index. Lookups, walks and the outline text work out the tree on
 * demand by scanning for rows with a given parent. Handles stay valid while rows are added and
 * lose their meaning once the list is cleared.
 */
#include "ui/panels/tests/RecordingGridBuilder.h"

#include <stdexcept>

namespace panels::testing {

GridRow RecordingGridBuilder::Add(int parent, int id, const CString& caption, bool category, RowValue value)
{
    RecordedRow row;
    row.id = id;
    row.parent = parent;
    row.category = category;
    row.caption = caption;
    row.value = value;
    m_rows.push_back(row);
    return GridRow{static_cast<std::intptr_t>(m_rows.size() - 1)};
}

GridRow RecordingGridBuilder::AddRootCategory(int id, const CString& caption)
{
    return Add(-1, id, caption, true, RowValue::Text);
}

GridRow RecordingGridBuilder::AddSubCategory(GridRow parent, int id, const CString& caption)
{
    return Add(static_cast<int>(parent.handle), id, caption, true, RowValue::Text);
}

GridRow RecordingGridBuilder::AddProperty(GridRow parent, int id, const CString& caption, RowValue value)
{
    return Add(static_cast<int>(parent.handle), id, caption, false, value);
}

std::vector<int> RecordingGridBuilder::ChildIndexes(int parent) const
{
    std::vector<int> children;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].parent == parent)
            children.push_back(static_cast<int>(i));
    }
    return children;
}

std::vector<GridRow> RecordingGridBuilder::Rows() const
{
    std::vector<GridRow> rows;
    std::vector<int> pending = ChildIndexes(-1);
    // Depth first: a row, then its children, before its next sibling.
    std::vector<int> stack(pending.rbegin(), pending.rend());
    // Children go on the stack in reverse so that the first is popped first. With rows 1 and 3
    // under 0, and 2 under 1, the stack runs 0, then 3 1, then 3 2, which gives 0 1 2 3.
    while (!stack.empty()) {
        const int index = stack.back();
        stack.pop_back();
        rows.push_back(GridRow{index});
        const std::vector<int> children = ChildIndexes(index);
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
    return rows;
}

std::vector<GridRow> RecordingGridBuilder::Children(GridRow row) const
{
    std::vector<GridRow> children;
    for (int index : ChildIndexes(static_cast<int>(row.handle)))
        children.push_back(GridRow{index});
    return children;
}

GridRow RecordingGridBuilder::Find(int id) const
{
    // Ids may repeat, so the order of the walk decides which row wins.
    for (GridRow row : Rows()) {
        if (At(row).id == id)
            return row;
    }
    return {};
}

// The reference points into the row vector, so adding or clearing rows invalidates it.
RecordedRow& RecordingGridBuilder::Row(int id)
{
    const GridRow row = Find(id);
    if (!row.IsValid())
        throw std::out_of_range("no row " + std::to_string(id));
    return At(row);
}

std::string RecordingGridBuilder::OutlineOf(int index) const
{
    const RecordedRow& row = m_rows[static_cast<size_t>(index)];
    std::string text = std::to_string(row.id);
    if (!row.category)
        return text;
    // A category without children still gets its braces, as in "-97{}", which tells it from a
    // property.
    text += "{";
    const std::vector<int> children = ChildIndexes(index);
    for (size_t i = 0; i < children.size(); ++i)
        text += (i ? " " : "") + OutlineOf(children[i]);
    return text + "}";
}

std::string RecordingGridBuilder::Outline() const
{
    std::string text;
    for (int root : ChildIndexes(-1))
        text += (text.empty() ? "" : " ") + OutlineOf(root);
    return text;
}

bool RecordingGridBuilder::IsUsable(int id) const
{
    const GridRow found = Find(id);
    if (!found.IsValid())
        return false;
    const RecordedRow* row = &At(found);
    if (!row->state.enabled)
        return false;
    // The walk starts at the row itself and climbs to its root. Ancestors count only through their
    // own flag; their shown state is not consulted.
    for (; row; row = row->parent < 0 ? nullptr : &m_rows[static_cast<size_t>(row->parent)]) {
        if (!row->ownEnabled)
            return false;
    }
    return true;
}

}
