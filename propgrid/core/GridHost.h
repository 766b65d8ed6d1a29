#pragma once
// What rows and values ask of the grid that holds them: the measures their geometry is made of, and the
// notifications of their changes. The grid window's platform-free half (gx::GridView) answers it.
#include "framework/core/WinTypes.h"
#include "framework/win32/GdiGeometry.h"
#include "propgrid/core/Iterators.h"

class CDC;
class CFont;
class TGXCustomDrawManager;
class TGXPropertyValue;

namespace gx {

// The left margin of a one-line edit box in the grid's font, plus 2: the unit of indentation and text insets
// everywhere. Measured whenever a grid's font is set; one for the whole process (the last font set wins).
TGX_API extern int g_editboxLeftMargin;

struct RowMetrics {
    int border = 16;          // the left border strip, -1 when hidden
    int labelWidth = 150;     // the label column
    int margin = 0;           // left margin of a one-line edit box in the grid's font, plus 2
    int lineHeight = -1;      // one line of a row, -1 until measured
    bool categorized = true;  // the tree display mode (else one of the flat ones)
    bool categoryLine = true;
    bool categoryVerticalBar = true;  // the painting style draws the column line through category rows
    int Step() const { return margin + 9; }  // one level of indentation
};

class GridHost {
public:
    virtual ~GridHost() = default;
    virtual RowMetrics Metrics() const = 0;
    // A row's enabled state was set (manual: by the host or the user, not passed down from a parent).
    virtual void OnEnableItem(TGXDeepIterator row, bool enable, bool manual) = 0;
    // A row's value text was set from outside an editor.
    virtual void NotifySetStringValue(TGXDeepIterator row) = 0;
    // A row's look changed (a repaint), and with countsStale its height too.
    virtual void RowChanged(bool countsStale) = 0;

    // What the painting styles read.
    virtual COLORREF GetBkgColor() const = 0;
    virtual COLORREF GetGridColor() const = 0;
    virtual COLORREF GetSelectedBkgColor() const = 0;
    virtual TGXVisibleDeepIterator GetSelectedIterItem() const = 0;
    // Whether the keyboard focus is in the control or one of its windows (the grid, an editor).
    virtual bool FocusInControl() const = 0;
#ifdef _WIN32
    virtual CRect GetGridRect() const = 0;
    virtual TGXCustomDrawManager* GetCustomDrawManager() const = 0;
    virtual CFont* GetCtrlFont() = 0;
    virtual bool DrawImage(int index, CDC* dc, int x, int y) = 0;
    // The control window, which hot links tell of their clicks.
    virtual HWND ControlWindow() const = 0;
#endif
};

}
