/*
 * Lets the grid change its whole look by swapping one object: the window calls the virtual methods
 * of the manager in use, and a style overrides those it paints differently. SetPropCtrl ties a
 * manager to its control; InitializeXPTheme then prepares the theme for a window, and does so
 * again when the theme changes. Device context and rectangle come from the caller, while focus and
 * grid colour are asked from the control through the protected helpers. NcCalcSize and
 * DrawGridNonClientArea belong together, as the second paints the space that the first takes from
 * the client area.
 */
#pragma once
// The painting styles of the grid. Every background, line, sign, check box and text that is a matter of style
// goes through the control's one draw manager: the base draws the common parts, the default, ".NET-like" and
// light-colour styles change the backgrounds, frames and gradients.
#include "framework/win32/GdiGeometry.h"
#include "propgrid/core/GridHost.h"
#include "propgrid/core/Iterators.h"
#include "propgrid/win32/XPTheme.h"

class CDC;

// Supplies texts, signs, lines and buttons to every style. The empty methods paint nothing, so a
// style that leaves one of them alone keeps whatever is already on the surface there.
class TGX_API TGXCustomDrawManager {
public:
    TGXCustomDrawManager() = default;
    // Virtual because the grid deletes the manager in use through a pointer to this base.
    virtual ~TGXCustomDrawManager() = default;
    TGXCustomDrawManager(const TGXCustomDrawManager&) = delete;
    TGXCustomDrawManager& operator=(const TGXCustomDrawManager&) = delete;

    // Keeps a plain pointer, the control is not owned. With null, FocusInControl answers false and
    // GridColour a fixed colour.
    virtual void SetPropCtrl(gx::GridHost* control) { m_control = control; }
    virtual COLORREF GetBkgColor();
    virtual void DrawGridBackground(CDC* dc, CRect* rect) {}
    virtual void DrawGridNonClientArea(CDC* dc, CRect* rect) {}
    virtual void DrawLeftColumnBackground(CDC* dc, CRect* rect) {}
    virtual void DrawCommentsBackground(CDC* dc, CRect* rect) {}
    virtual void DrawCommentsGap(CDC* dc, CRect rect) {}
    virtual void DrawCommentText(CDC* dc, CRect rect, TGXVisibleDeepIterator row);
    virtual void DrawCategoryLabelBackground(CDC* dc, CRect rect, TGXVisibleDeepIterator row) {}
    virtual void DrawCategoryLabelText(CDC* dc, CRect& rect, TGXVisibleDeepIterator row);
    virtual void DrawCategoryValue(CDC* dc, CRect& rect, TGXVisibleDeepIterator row);
    virtual void DrawSubCategoryLabelBackground(CDC* dc, CRect rect, TGXVisibleDeepIterator row) {}
    virtual void DrawSubCategoryLabelText(CDC* dc, CRect& rect, TGXVisibleDeepIterator row);
    virtual void DrawSubCategoryValue(CDC* dc, CRect& rect, TGXVisibleDeepIterator row);
    virtual void DrawPropertyLabelText(CDC* dc, CRect& rect, TGXVisibleDeepIterator row);
    virtual void DrawPropertyLabelBackground(CDC* dc, CRect& rect, TGXVisibleDeepIterator row);
    virtual void DrawPlusMinusSign(CDC* dc, CRect& rowRect, TGXVisibleDeepIterator row);
    virtual void DrawSeparationLines(CDC* dc, CRect& rowRect, CRect& labelRect, TGXVisibleDeepIterator row);
    virtual void DrawCheckBox(CDC* dc, CRect& rect, bool checked, bool enabled);
    virtual void DrawRadioButton(CDC* dc, CRect& rect, bool checked, bool enabled);
    virtual void DrawButton(CDC* dc, CRect& rect, bool pressed);
    virtual void DrawDropDownArrow(CDC* dc, CRect& rect, bool pressed);
    // Gets the rectangle Windows proposes for the window and returns what is left for the client
    // area and the scroll bar. A style that returns less has to paint the strip it took in
    // DrawGridNonClientArea.
    virtual CRect NcCalcSize(CRect window) { return window; }
    virtual CRect GetGridRect();
    // client goes unused here, so the answer is that of GetGridRect whatever is passed.
    virtual CRect GetClientGridRect(CRect& client) { return GetGridRect(); }
    // A style that answers false goes without the column line on its root rows, see DrawGridLines.
    virtual bool AllowCategoryVerticalBar() { return true; }
    virtual void DrawButtonsBackground(CDC* dc, CRect rect) {}
    virtual void DrawButtonsGap(CDC* dc, CRect rect) {}
    virtual wchar_t GetPasswordChar() { return m_theme.GetPasswordChar(); }

    // Needs an existing window. Each manager has a theme object of its own, so the grid calls this
    // for every manager it takes on.
    void InitializeXPTheme(HWND window) { m_theme.InitializeTheme(window); }
    bool IsAppThemed() const { return m_theme.IsAppThemed(); }

protected:
    // The selection fill: the selected colour while the focus is in the control, else the grid colour; an
    // unselected row in the unselected colour given.
    void FillSelection(CDC* dc, const CRect& rect, TGXVisibleDeepIterator row, COLORREF unselected);
    // The theme's glyph for the row's sign, else the classic sign in colour with its frame in frame.
    void DrawSign(CDC* dc, CRect& rowRect, TGXVisibleDeepIterator row, COLORREF colour, COLORREF frame);
    // The column line (unless a root row of a style without one) and the row's bottom line from horizontalLeft.
    void DrawGridLines(CDC* dc, CRect& rowRect, CRect& labelRect, TGXVisibleDeepIterator row, int horizontalLeft);
    // The classic sign in colour, around the square of the row's sign rectangle.
    void DrawClassicSign(CDC* dc, const CRect& square, bool collapsed, COLORREF colour, COLORREF frame);
    void DrawHorizontalLine(CDC* dc, int left, int right, int y, COLORREF colour);
    void DrawVerticalLine(CDC* dc, int x, int top, int bottom, COLORREF colour);
    bool FocusInControl() const { return m_control && m_control->FocusInControl(); }
    // Without a control this is a light grey, with red, green and blue at 192 each.
    COLORREF GridColour() const { return m_control ? m_control->GetGridColor() : 0xC0C0C0; }

    gx::GridHost* m_control = nullptr;
    TGXXPTheme m_theme;
};

// Changes backgrounds and gaps only. NcCalcSize stays that of the base, so this style takes no
// frame of its own.
class TGX_API TGXDefaultDrawManager : public TGXCustomDrawManager {
public:
    void DrawGridBackground(CDC* dc, CRect* rect) override;
    void DrawLeftColumnBackground(CDC* dc, CRect* rect) override;
    void DrawCommentsBackground(CDC* dc, CRect* rect) override;
    void DrawCommentsGap(CDC* dc, CRect rect) override;
    void DrawCategoryLabelBackground(CDC* dc, CRect rect, TGXVisibleDeepIterator row) override;
    void DrawSubCategoryLabelBackground(CDC* dc, CRect rect, TGXVisibleDeepIterator row) override;
    void DrawButtonsBackground(CDC* dc, CRect rect) override;
    void DrawButtonsGap(CDC* dc, CRect rect) override;
};

// Has a frame of its own: NcCalcSize and DrawGridNonClientArea must agree on its width.
// DrawButtonsGap is not overridden, so nothing is painted there.
class TGX_API TGXDotNetDrawManager : public TGXCustomDrawManager {
public:
    // Only stores the switch; the caller has to repaint the grid for a change to show.
    void SetDrawSubCategoryBackground(bool draw) { m_drawSubCategoryBackground = draw; }
    void DrawGridBackground(CDC* dc, CRect* rect) override;
    void DrawGridNonClientArea(CDC* dc, CRect* rect) override;
    void DrawLeftColumnBackground(CDC* dc, CRect* rect) override;
    void DrawCommentsBackground(CDC* dc, CRect* rect) override;
    void DrawCommentsGap(CDC* dc, CRect rect) override;
    void DrawCommentText(CDC* dc, CRect rect, TGXVisibleDeepIterator row) override;
    void DrawCategoryLabelBackground(CDC* dc, CRect rect, TGXVisibleDeepIterator row) override;
    void DrawSubCategoryLabelBackground(CDC* dc, CRect rect, TGXVisibleDeepIterator row) override;
    CRect NcCalcSize(CRect window) override;
    CRect GetClientGridRect(CRect& client) override;
    bool AllowCategoryVerticalBar() override { return false; }
    void DrawButtonsBackground(CDC* dc, CRect rect) override;

private:
    bool m_drawSubCategoryBackground = true;
};

// Builds on the default style, so what it does not override, such as DrawGridBackground and
// DrawButtonsBackground, is painted as there.
class TGX_API TGXLightColorDrawManager : public TGXDefaultDrawManager {
public:
    TGXLightColorDrawManager();
    // Stores both ends of the category gradient; nothing is repainted here.
    void SetCategoryBkgColor(COLORREF from, COLORREF to) { m_categoryFrom = from; m_categoryTo = to; }
    void SetSubCategoryBkgColor(COLORREF from, COLORREF to) { m_subCategoryFrom = from; m_subCategoryTo = to; }
    void DrawGridNonClientArea(CDC* dc, CRect* rect) override;
    // Empty to switch off what the default style paints here: the column shows the grid's
    // background, which is drawn before it.
    void DrawLeftColumnBackground(CDC* dc, CRect* rect) override {}
    void DrawCommentsBackground(CDC* dc, CRect* rect) override;
    void DrawCommentsGap(CDC* dc, CRect rect) override;
    void DrawCategoryLabelBackground(CDC* dc, CRect rect, TGXVisibleDeepIterator row) override;
    void DrawCategoryLabelText(CDC* dc, CRect& rect, TGXVisibleDeepIterator row) override;
    void DrawCategoryValue(CDC* dc, CRect& rect, TGXVisibleDeepIterator row) override;
    void DrawSubCategoryLabelBackground(CDC* dc, CRect rect, TGXVisibleDeepIterator row) override;
    void DrawPropertyLabelBackground(CDC* dc, CRect& rect, TGXVisibleDeepIterator row) override;
    void DrawPlusMinusSign(CDC* dc, CRect& rowRect, TGXVisibleDeepIterator row) override;
    void DrawSeparationLines(CDC* dc, CRect& rowRect, CRect& labelRect, TGXVisibleDeepIterator row) override;
    CRect NcCalcSize(CRect window) override;
    bool AllowCategoryVerticalBar() override { return false; }
    void DrawButtonsGap(CDC* dc, CRect rect) override {}

protected:
    void FillGradient(CDC* dc, CRect rect, TGXVisibleDeepIterator row, COLORREF from, COLORREF to);

private:
    bool m_boldCategory = false;
    // The initializer belongs to m_categoryTo alone, and likewise in the next line. The from
    // colours need a value from the constructor before a gradient is drawn.
    COLORREF m_categoryFrom, m_categoryTo = 0xFFFFFF;
    COLORREF m_subCategoryFrom, m_subCategoryTo = 0xFFFFFF;
};
