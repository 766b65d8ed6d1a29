#pragma once
// What the settings grid needs of the property-grid control that shows it: categories, rows by id, what a row
// shows, and the user's edits read back. The layouts and parameter views speak only to this interface, so they
// run without a window; the property-grid control of the program implements it.
#include <cstdint>
#include <utility>
#include <vector>

#include "framework/core/CString.h"
#include "framework/core/WinTypes.h"

namespace panels {

// One row of the grid, as the builder that made it knows it; an invalid row is the control's end iterator.
struct GridRow {
    std::intptr_t handle = -1;
    bool IsValid() const { return handle >= 0; }
    friend bool operator==(GridRow a, GridRow b) { return a.handle == b.handle; }
};

// The kind of value a row holds: a text (typed, or chosen from a list) or a colour.
enum class RowValue { Text, Colour };

// How the user edits a row; None leaves it read-only.
enum class RowFeel { None, Edit, List, Button };

// Everything a row shows besides its caption.
struct RowState {
    int userData = 0;
    CString comment;
    bool enabled = true;
    CString text;
    COLORREF colour = 0;
    // The only values a list row offers, in order, each with its key; empty for a free text.
    std::vector<std::pair<CString, unsigned>> choices;
};

class IGridBuilder {
public:
    virtual ~IGridBuilder() = default;

    // Removes every row.
    virtual void Clear() = 0;
    virtual GridRow AddRootCategory(int id, const CString& caption) = 0;
    virtual GridRow AddSubCategory(GridRow parent, int id, const CString& caption) = 0;
    // A property row under a category.
    virtual GridRow AddProperty(GridRow parent, int id, const CString& caption, RowValue value) = 0;
    virtual void SetFeel(GridRow row, RowFeel feel) = 0;
    virtual void ShowState(GridRow row, const RowState& state) = 0;
    // A row's own flag; disabling a category greys its whole subtree.
    virtual void EnableRow(GridRow row, bool enable) = 0;
    virtual void SetExpanded(GridRow row, bool expanded) = 0;
    virtual bool IsExpanded(GridRow row) const = 0;
    // Widens the label column to the longest visible caption.
    virtual void AdjustLabelColumn() = 0;

    // Every row, depth first, in the order they show.
    virtual std::vector<GridRow> Rows() const = 0;
    // The rows directly under a row.
    virtual std::vector<GridRow> Children(GridRow row) const = 0;
    virtual int RowId(GridRow row) const = 0;
    virtual int RowUserData(GridRow row) const = 0;
    virtual CString RowCaption(GridRow row) const = 0;
    // The value as the user left it: the text typed or chosen, or the colour.
    virtual CString RowText(GridRow row) const = 0;
    virtual COLORREF RowColour(GridRow row) const = 0;
    virtual void SetRowText(GridRow row, const CString& text) = 0;
    virtual void SetRowColour(GridRow row, COLORREF colour) = 0;
};

}
