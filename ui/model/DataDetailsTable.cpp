/*
 * Keeps the table's texts in one flat row-major list, with colours and name widths beside it.
 * SetTableSize has to come first, since SetCell ignores positions outside the current size; Text,
 * Colour and ColumnWidths then serve the list that shows the table.
 */
#include "ui/model/DataDetailsTable.h"

#include <algorithm>
#include <numeric>

namespace ui::model {

void DataDetailsTable::SetTableSize(int rows, int cells)
{
    Clear();
    m_rows = std::max(rows, 0);
    m_cells = std::max(cells, 0);
    m_nameWidths.assign(static_cast<size_t>(m_cells), 0);
    // Columns() is computed from m_cells, which must therefore already hold the new size.
    m_texts.assign(static_cast<size_t>(m_rows * Columns()), CString());
}

void DataDetailsTable::Clear()
{
    m_rows = 0;
    m_cells = 0;
    m_texts.clear();
}

void DataDetailsTable::SetCell(int row, int cell, const CString& name, const CString& value, COLORREF colour,
                               int nameWidth)
{
    if (!Contains(row, cell))
        return;
    // The width only grows: a name of 40 pixels makes it 55, and a shorter one later leaves it
    // there until the next SetTableSize.
    int& widest = m_nameWidths[static_cast<size_t>(cell)];
    widest = std::max(widest, nameWidth + kNamePadding);
    // With 3 cells a row has 6 columns, so row 1, cell 2 puts its name at 1 * 6 + 4 = 10 and its
    // value at 11.
    const size_t first = static_cast<size_t>(row * Columns() + 2 * cell);
    m_texts[first] = name;
    m_texts[first + 1] = value;
    m_colours[{row, 2 * cell}] = colour;
    m_colours[{row, 2 * cell + 1}] = colour;
}

void DataDetailsTable::BlankCells()
{
    for (int row = 0; row < m_rows; ++row)
        for (int cell = 0; cell < m_cells; ++cell) {
            const size_t first = static_cast<size_t>(row * Columns() + 2 * cell);
            m_texts[first].Empty();
            m_texts[first + 1].Empty();
            m_colours[{row, 2 * cell}] = 0;
            m_colours[{row, 2 * cell + 1}] = 0;
        }
}

CString DataDetailsTable::Text(int row, int column) const
{
    if (row < 0 || row >= m_rows || column < 0 || column >= Columns())
        return CString();
    return m_texts[static_cast<size_t>(row * Columns() + column)];
}

bool DataDetailsTable::Colour(int row, int column, COLORREF& out) const
{
    const auto found = m_colours.find({row, column});
    if (found == m_colours.end())
        return false;
    // Without an entry, out keeps the caller's value.
    out = found->second;
    return true;
}

std::vector<int> DataDetailsTable::ColumnWidths(int clientWidth) const
{
    std::vector<int> widths;
    // Also avoids dividing by zero below.
    if (m_cells == 0)
        return widths;
    const int names = std::accumulate(m_nameWidths.begin(), m_nameWidths.end(), 0);
    // At 400 pixels with name widths 55 and 65, each of two value columns gets (400 - 120) / 2 =
    // 140. At 130 it would be 5, so the minimum of 20 applies and the columns exceed the client
    // width.
    const int share = std::max((clientWidth - names) / m_cells, kMinimumValueWidth);
    for (int cell = 0; cell < m_cells; ++cell) {
        widths.push_back(m_nameWidths[static_cast<size_t>(cell)]);
        widths.push_back(share);
    }
    return widths;
}

}
