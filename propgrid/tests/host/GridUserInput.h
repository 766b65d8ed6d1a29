#pragma once
// What the mouse and the keyboard give a grid's rows and their editors, shared by the grid's own tests and the
// program's: sent or posted as a user's hand gives them, for the caller to serve with the loop it runs.
#include "framework/win32/Wnd.h"
#include "propgrid/win32/GridWnd.h"
#include "propgrid/win32/InPlaceEdit.h"

namespace gridtest {

// The point intoValue pixels into the value column, halfway down the row.
inline CPoint ValuePoint(TGXGridWnd& grid, const TGXDeepIterator& row, int intoValue = 20)
{
    const CRect rect = grid.GetItemRect(row);
    return CPoint(grid.GetLeftBorder() + grid.GetSecondColumnWidth() + intoValue, (rect.top + rect.bottom) / 2);
}

// The left button pressed and let go at the point.
inline void SendClick(TGXGridWnd& grid, CPoint point)
{
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
}

// A click on the row's value, which selects the row and opens its editor.
inline void SendValueClick(TGXGridWnd& grid, const TGXDeepIterator& row, int intoValue = 20)
{
    SendClick(grid, ValuePoint(grid, row, intoValue));
}

// The in-place edit that has the focus, or null.
inline TGXInPlaceEditCtrl* FocusedEdit()
{
    return dynamic_cast<TGXInPlaceEditCtrl*>(CWnd::FromHandlePermanent(::GetFocus()));
}

// Text typed over the whole of an editor's text, and Enter after it unless told otherwise (posted: the caller's
// loop serves them through the pre-translation, where the editor sees Enter before a dialog does).
inline void PostTypedOver(HWND editor, const wchar_t* text, bool commit = true)
{
    ::SendMessageW(editor, EM_SETSEL, 0, -1);
    for (const wchar_t* c = text; *c; ++c)
        ::PostMessageW(editor, WM_CHAR, *c, 1);
    if (commit)
        ::PostMessageW(editor, WM_KEYDOWN, VK_RETURN, 1);
}

}
