#pragma once
// The tooltip that shows a value whose text the cell cuts off. It tracks: the grid places and shows it over the
// cell; it switches itself off when the pointer leaves it, and hands a click on it to the grid under it.
#include "framework/win32/ControlsToolTipCtrl.h"
#include "propgrid/TgxApi.h"

class TGX_API TGXValueToolTip : public CToolTipCtrl {
public:
    explicit TGXValueToolTip(CWnd* grid) : m_grid(grid) {}
    // Shows or hides the tip of the grid's one tool.
    void Track(bool on);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CWnd* m_grid;
    bool m_tracking = false;
    int m_x = 0, m_y = 0;
};
