#pragma once
// A report list whose cells take their text colour from a data-details table (custom drawing); a cell the
// table has no colour for keeps the list's own.
#include "framework/win32/ControlsListCtrl.h"

namespace ui::model {
class DataDetailsTable;
}

class CListCtrlClr : public CListCtrl {
public:
    explicit CListCtrlClr(const ui::model::DataDetailsTable& colours) : m_colours(colours) {}

protected:
    void OnCustomDraw(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    const ui::model::DataDetailsTable& m_colours;
};
