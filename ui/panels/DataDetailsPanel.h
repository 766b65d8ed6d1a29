#pragma once
// The data-details panel docked at the bottom of the main frame: the active graph's readouts as a table of
// named values with coloured text. Only the user-interface thread touches it.
#include "framework/win32/SizingBar.h"
#include "ui/model/DataDetailsTable.h"
#include "ui/panels/ListCtrlClr.h"

class CDataDetailsPanel : public CSizingControlBarG {
public:
    CDataDetailsPanel() : m_list(m_table) {}

    bool Create(const wchar_t* caption, CWnd* parent, UINT id, DWORD style) override;

    void SetTableSize(int rows, int cells);
    void Clear();
    void SetCell(int row, int cell, const CString& name, const CString& value, COLORREF colour);
    void BlankCells();
    void AutoSizeColumns();

    int GetRowCount() const { return m_table.Rows(); }
    int GetColumnCount() const { return m_table.Cells(); }
    CString GetCellName(int row, int cell) const { return m_table.Text(row, 2 * cell); }
    CString GetCellValue(int row, int cell) const { return m_table.Text(row, 2 * cell + 1); }
    CListCtrlClr& List() { return m_list; }

protected:
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void ShowRow(int row);

    ui::model::DataDetailsTable m_table;
    CListCtrlClr m_list;
};
