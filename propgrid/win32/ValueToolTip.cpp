/*
 * Handles the tip's own mouse and tracking messages around the default tooltip procedure. A
 * position message is remembered, and a later activation checks the pointer against it. Leaving,
 * right-clicking or left-clicking the tip ends in Track(false).
 */
#include "propgrid/win32/ValueToolTip.h"

void TGXValueToolTip::Track(bool on) { TrackActivate(on, m_grid->m_hWnd, reinterpret_cast<UINT_PTR>(m_grid->m_hWnd)); }

LRESULT TGXValueToolTip::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEMOVE:
        // A leave request is good for one WM_MOUSELEAVE only, so the flag is cleared there and the
        // next move asks again.
        if (!m_tracking) {
            TRACKMOUSEEVENT leave{sizeof(leave), TME_LEAVE, m_hWnd, 0};
            m_tracking = ::TrackMouseEvent(&leave) != FALSE;
        }
        break;
    case WM_MOUSELEAVE:
        m_tracking = false;
        Track(false);
        return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        Track(false);
        return 0;
    case WM_LBUTTONDOWN: {
        // The click acts on the row under the tip.
        Track(false);
        // The click arrives in the tip's client coordinates and the grid expects its own.
        POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ::MapWindowPoints(m_hWnd, m_grid->m_hWnd, &at, 1);
        m_grid->SendMessage(WM_LBUTTONDOWN, wParam, MAKELPARAM(at.x, at.y));
        return 0;
    }
    case TTM_TRACKPOSITION:
        m_x = GET_X_LPARAM(lParam);
        m_y = GET_Y_LPARAM(lParam);
        break;
    default:
        break;
    }
    const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    // If the pointer is already outside the tip, no leave message would come to hide it. The
    // nested deactivation has a zero wParam, so it does not get here again.
    if (message == TTM_TRACKACTIVATE && wParam) {
        RECT tip{};
        GetWindowRect(&tip);
        POINT cursor{};
        ::GetCursorPos(&cursor);
        const RECT placed{m_x, m_y, m_x + (tip.right - tip.left), m_y + (tip.bottom - tip.top)};
        if (!::PtInRect(&placed, cursor))
            Track(false);
    }
    return result;
}
