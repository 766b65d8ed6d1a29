/*
 * Colours single cells while the list paints: each stage asks the control for the next finer one,
 * from list to row to cell, where the table may replace the text colour.
 */
#include "ui/panels/ListCtrlClr.h"

#include "ui/model/DataDetailsTable.h"

BEGIN_MESSAGE_MAP(CListCtrlClr, CListCtrl)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CListCtrlClr::OnCustomDraw)
END_MESSAGE_MAP()

void CListCtrlClr::OnCustomDraw(NMHDR* header, LRESULT* result)
{
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
    switch (draw->nmcd.dwDrawStage) {
    // Without this answer the control sends no row stage.
    case CDDS_PREPAINT:
        *result = CDRF_NOTIFYITEMDRAW;
        return;
    case CDDS_ITEMPREPAINT:
        *result = CDRF_NOTIFYSUBITEMDRAW;
        return;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
        COLORREF colour = 0;
        if (m_colours.Colour(static_cast<int>(draw->nmcd.dwItemSpec), draw->iSubItem, colour))
            draw->clrText = colour;
        *result = CDRF_DODEFAULT;
        return;
    }
    default:
        *result = CDRF_DODEFAULT;
    }
}
