#pragma once
// A grid builder that keeps every row it is told about, in a tree, so tests can read back what a layout or a
// parameter view made of the grid.
#include <string>
#include <vector>

#include "ui/panels/GridBuilder.h"

namespace panels::testing {

struct RecordedRow {
    int id = 0;
    int parent = -1;  // index of the parent row, -1 for a root
    bool category = false;
    CString caption;
    RowValue value = RowValue::Text;
    RowFeel feel = RowFeel::None;
    RowState state;
    bool ownEnabled = true;  // the row's own flag (EnableRow on a category)
    bool expanded = true;
};

class RecordingGridBuilder : public IGridBuilder {
public:
    void Clear() override { m_rows.clear(); }
    GridRow AddRootCategory(int id, const CString& caption) override;
    GridRow AddSubCategory(GridRow parent, int id, const CString& caption) override;
    GridRow AddProperty(GridRow parent, int id, const CString& caption, RowValue value) override;
    void SetFeel(GridRow row, RowFeel feel) override { At(row).feel = feel; }
    void ShowState(GridRow row, const RowState& state) override { At(row).state = state; }
    void EnableRow(GridRow row, bool enable) override { At(row).ownEnabled = enable; }
    void SetExpanded(GridRow row, bool expanded) override { At(row).expanded = expanded; }
    bool IsExpanded(GridRow row) const override { return At(row).expanded; }
    void AdjustLabelColumn() override {}
    std::vector<GridRow> Rows() const override;
    std::vector<GridRow> Children(GridRow row) const override;
    int RowId(GridRow row) const override { return At(row).id; }
    int RowUserData(GridRow row) const override { return At(row).state.userData; }
    CString RowCaption(GridRow row) const override { return At(row).caption; }
    CString RowText(GridRow row) const override { return At(row).state.text; }
    COLORREF RowColour(GridRow row) const override { return At(row).state.colour; }
    void SetRowText(GridRow row, const CString& text) override { At(row).state.text = text; }
    void SetRowColour(GridRow row, COLORREF colour) override { At(row).state.colour = colour; }

    // The first row of the id, depth first; invalid when none.
    GridRow Find(int id) const;
    RecordedRow& Row(int id);
    // The tree as ids: a category is "id{children}", a property its id, separated by blanks.
    std::string Outline() const;
    // Whether the row can be used: its own state, its flag and every ancestor's flag.
    bool IsUsable(int id) const;
    // What the user does: types or chooses a text in a row.
    void Type(int id, const CString& text) { Row(id).state.text = text; }

private:
    GridRow Add(int parent, int id, const CString& caption, bool category, RowValue value);
    RecordedRow& At(GridRow row) { return m_rows.at(static_cast<size_t>(row.handle)); }
    const RecordedRow& At(GridRow row) const { return m_rows.at(static_cast<size_t>(row.handle)); }
    std::string OutlineOf(int index) const;
    std::vector<int> ChildIndexes(int parent) const;

    std::vector<RecordedRow> m_rows;
};

}
