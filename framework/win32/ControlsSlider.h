#pragma once
// The slider (trackbar): a thumb moved along a range by the mouse or the arrow keys; it tells its parent of every
// move with WM_HSCROLL (or WM_VSCROLL), TB_ENDTRACK last when the user lets go.
#include "framework/core/FrameworkExport.h"
#include "framework/win32/Wnd.h"

class ZLFW_API CSliderCtrl : public CWnd {
public:
    bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetRange(int minimum, int maximum, bool redraw = false);
    int GetRangeMin() const { return static_cast<int>(SendMessage(TBM_GETRANGEMIN)); }
    int GetRangeMax() const { return static_cast<int>(SendMessage(TBM_GETRANGEMAX)); }
    void SetPos(int position, bool redraw = true) { SendMessage(TBM_SETPOS, redraw, position); }
    int GetPos() const { return static_cast<int>(SendMessage(TBM_GETPOS)); }
};
