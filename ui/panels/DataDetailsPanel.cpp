/*
 * Shows a table of named values in a report list inside a docking bar. Two copies are kept in
 * step: the model holds texts, colours and name widths, and the list control displays them.
 * SetTableSize must come before SetCell, which ignores positions outside the current size. SetCell
 * does not adjust column widths; that takes a call of AutoSizeColumns or a resize of the panel.
 */
#include "ui/panels/DataDetailsPanel.h"

#include "ui/ResourceIds.h"

BEGIN_MESSAGE_MAP(CDataDetailsPanel, CSizingControlBarG)
    ON_WM_SIZE()
END_MESSAGE_MAP()

bool CDataDetailsPanel::Create(const wchar_t* caption, CWnd* parent, UINT id, DWORD style)
{
    // The bar's window must exist first because the list is created as its child.
    if (!CSizingControlBarG::Create(caption, parent, id, style))
        return false;
    SetSCBStyle((GetSCBStyle() & ~SCBS_EDGEALL) | SCBS_SIZECHILD | SCBS_SHOWEDGES);
    const RECT empty{0, 0, 0, 0};
    if (!m_list.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | LVS_REPORT | LVS_NOCOLUMNHEADER, empty, this,
                       IDC_DATA_DETAILS_LIST))
        return false;
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_GRIDLINES);
    m_list.SetFont(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
    return true;
}

void CDataDetailsPanel::SetTableSize(int rows, int cells)
{
    // Removes the old rows and columns, so the new ones go into an empty list.
    Clear();
    m_table.SetTableSize(rows, cells);
    for (int column = 0; column < m_table.Columns(); ++column)
        m_list.InsertColumn(column, L"", LVCFMT_LEFT);
    for (int row = 0; row < m_table.Rows(); ++row)
        m_list.InsertItem(row, L"");
}

void CDataDetailsPanel::Clear()
{
    m_list.DeleteAllItems();
    // The remaining columns move down after each deletion, so index 0 is the right one every time.
    for (int column = m_list.GetColumnCount(); column > 0; --column)
        m_list.DeleteColumn(0);
    m_table.Clear();
}

void CDataDetailsPanel::SetCell(int row, int cell, const CString& name, const CString& value, COLORREF colour)
{
    if (row < 0 || row >= m_table.Rows() || cell < 0 || cell >= m_table.Cells())
        return;
    // The name's width is measured here and stored, which lets the model compute column widths
    // without a window.
    m_table.SetCell(row, cell, name, value, colour, m_list.GetStringWidth(name));
    m_list.SetItemText(row, 2 * cell, name);
    m_list.SetItemText(row, 2 * cell + 1, value);
}

void CDataDetailsPanel::BlankCells()
{
    m_table.BlankCells();
    // Blanking changes only the model, so its rows are written to the list again.
    for (int row = 0; row < m_table.Rows(); ++row)
        ShowRow(row);
}

void CDataDetailsPanel::ShowRow(int row)
{
    for (int column = 0; column < m_table.Columns(); ++column)
        m_list.SetItemText(row, column, m_table.Text(row, column));
}

void CDataDetailsPanel::AutoSizeColumns()
{
    RECT client{};
    m_list.GetClientRect(&client);
    const std::vector<int> widths = m_table.ColumnWidths(client.right - client.left);
    for (size_t column = 0; column < widths.size(); ++column)
        m_list.SetColumnWidth(static_cast<int>(column), widths[column]);
}

void CDataDetailsPanel::OnSize(UINT type, int cx, int cy)
{
    CSizingControlBarG::OnSize(type, cx, cy);  // the bar sizes its list to the client area
    if (m_table.Cells() > 0)
        AutoSizeColumns();
}
