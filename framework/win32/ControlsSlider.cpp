/*
 * Creates the system's trackbar and sets its range.
 */
#include "framework/win32/ControlsSlider.h"

bool CSliderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&classes);
    return CreateEx(0, TRACKBAR_CLASSW, nullptr, style, rect, parent, id);
}

void CSliderCtrl::SetRange(int minimum, int maximum, bool redraw)
{
    // The lower end is set without redrawing; redraw takes effect only with the upper end, once
    // both are in place.
    SendMessage(TBM_SETRANGEMIN, false, minimum);
    SendMessage(TBM_SETRANGEMAX, redraw, maximum);
}
