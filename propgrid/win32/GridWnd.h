#pragma once
// The grid window: the child window of the control that shows the rows. Layout and scrolling are its
// platform-free half (gx::GridView); this half is the window: painting through the painting style, the font and
// its measures, the scroll bar, the column splitter, the value tooltip.
#include "framework/win32/ControlsImageList.h"
#include "framework/win32/GdiObjects.h"
#include "framework/win32/Wnd.h"
#include "propgrid/core/GridView.h"
#include "propgrid/win32/DrawManagers.h"
#include "propgrid/win32/ValueToolTip.h"

class TGX_API TGXGridWnd : public CWnd, public gx::GridView {
public:
    explicit TGXGridWnd(gx::GridOwner* owner = nullptr);
    ~TGXGridWnd() override;

    // A child window (id 1 in the control) with its own window class.
    bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void PreSubclassWindow() override;
    virtual void CalcItemHeight();

    void SetCtrlFont(HFONT font);
    CFont* GetCtrlFont() override;
    void SetCustomDrawManager(TGXCustomDrawManager* manager);
    TGXCustomDrawManager* GetCustomDrawManager() const override { return m_drawManager; }
    void SetImageList(CImageList* images);
    bool DrawImage(int index, CDC* dc, int x, int y) override;
    void AllowToolTips(bool allow);
    TGXValueToolTip* GetToolTip();

    CRect GetGridRect() const override;
    HWND ControlWindow() const override { return ::GetParent(m_hWnd); }
    bool FocusInControl() const override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    bool HasWindow() const override { return m_hWnd != nullptr; }
    void Repaint() override;
    void AllowWindowUpdates(bool allow) override;
    void ScrollStateChanged(bool shownChanged) override;
    int TextWidth(const CString& text) override;
    bool FocusInsideGrid() const override;
    void FocusGrid() override;
    void TellDeletedToEditor(TGXPropertyItem* row) override;

private:
    void Paint();
    void PaintNonClient();
    void OnLeftButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    bool SetCursorFor(CPoint point);
    void ShowValueTip(CPoint point);
    void MeasureEditMargin();

    CFont* m_font = nullptr;
    TGXCustomDrawManager* m_drawManager;
    CImageList* m_images = nullptr;
    TGXValueToolTip* m_toolTip = nullptr;
    bool m_toolTipsAllowed = false;
    bool m_splitterDrag = false;
    bool m_applyingScroll = false;
};
