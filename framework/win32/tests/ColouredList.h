#pragma once
// A list view that colours the text of single cells by custom drawing, as the program's data table does.
#include <map>
#include <utility>

#include "framework/win32/ControlsListCtrl.h"

class ColouredList : public CListCtrl {
public:
    void SetCellColour(int row, int column, COLORREF colour) { m_colours[{row, column}] = colour; }
    int subItemPaints = 0;

protected:
    void OnCustomDraw(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    std::map<std::pair<int, int>, COLORREF> m_colours;
};
