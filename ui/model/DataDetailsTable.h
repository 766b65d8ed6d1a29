#pragma once
// The data-details table: rows of cells, each cell a name and a value with one text colour. Cell c of a row
// fills list columns 2c (name) and 2c+1 (value). The panel shows it; this holds what it shows and the column
// widths.
#include <map>
#include <utility>
#include <vector>

#include "framework/core/CString.h"
#include "framework/core/WinTypes.h"

namespace ui::model {

class DataDetailsTable {
public:
    // The text padding added to the widest name of a cell.
    static constexpr int kNamePadding = 15;
    // The narrowest value column, where the names leave no room.
    static constexpr int kMinimumValueWidth = 20;

    // An empty table of that size; the name widths start at zero.
    void SetTableSize(int rows, int cells);
    // No rows and no cells; the name widths stay until the next SetTableSize.
    void Clear();
    // Ignored outside the table. nameWidth: the name's width in pixels in the list's font.
    void SetCell(int row, int cell, const CString& name, const CString& value, COLORREF colour, int nameWidth);
    // Every cell empty, in black.
    void BlankCells();

    int Rows() const { return m_rows; }
    int Cells() const { return m_cells; }
    int Columns() const { return 2 * m_cells; }
    CString Text(int row, int column) const;
    // The colour last written to that cell of the list, if any (kept across Clear).
    bool Colour(int row, int column, COLORREF& out) const;

    // The width of every list column for a list of that client width: each name column as wide as its widest
    // name, the value columns sharing what is left (never less than kMinimumValueWidth).
    std::vector<int> ColumnWidths(int clientWidth) const;

private:
    bool Contains(int row, int cell) const { return row >= 0 && row < m_rows && cell >= 0 && cell < m_cells; }

    int m_rows = 0;
    int m_cells = 0;
    std::vector<int> m_nameWidths;
    std::vector<CString> m_texts;  // row-major, Columns() per row
    std::map<std::pair<int, int>, COLORREF> m_colours;
};

}
