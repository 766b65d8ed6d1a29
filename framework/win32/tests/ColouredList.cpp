/*
 * Colours single list cells while the control paints: each paint stage answers with a request for
 * the next finer one, until the sub-item stage looks up the cell's text colour.
 */
#include "framework/win32/tests/ColouredList.h"

BEGIN_MESSAGE_MAP(ColouredList, CListCtrl)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &ColouredList::OnCustomDraw)
END_MESSAGE_MAP()

void ColouredList::OnCustomDraw(NMHDR* header, LRESULT* result) {
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
    *result = CDRF_DODEFAULT;
    if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
        *result = CDRF_NOTIFYITEMDRAW;
    } else if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        *result = CDRF_NOTIFYSUBITEMDRAW;
    } else if (draw->nmcd.dwDrawStage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM)) {
        ++subItemPaints;
        // A cell without an entry gets black explicitly.
        const auto found = m_colours.find({static_cast<int>(draw->nmcd.dwItemSpec), draw->iSubItem});
        draw->clrText = found == m_colours.end() ? RGB(0, 0, 0) : found->second;
    }
}
