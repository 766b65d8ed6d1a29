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

class TGXPropertyFeel;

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

    // The feels whose editors may stand on this grid (the control registers them; it keeps them).
    void KnowFeel(TGXPropertyFeel* feel);
    void ForgetFeel(TGXPropertyFeel* feel);
    CWnd* GetShownEditor() const { return m_shownEditor; }
    bool PreTranslateMessage(MSG* msg) override;
    bool OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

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
    void ActivateHotLink(TGXVisibleDeepIterator row) override;
    void UnbindEditors() override;
    void UnbindEditorsOf(TGXPropertyItem* row) override;
    void ShowInPlaceCtrl(TGXVisibleDeepIterator row) override;
    void HideInPlaceCtrl() override;
    void MoveInPlaceCtrl(const CRect& valueRect) override;
    void RepaintInPlaceCtrl() override;
    void ReloadInPlaceCtrl() override;
    bool HasShownEditor() const override { return m_shownEditor != nullptr; }

private:
    void Paint();
    void PaintNonClient();
    void OnLeftButtonDown(UINT flags, CPoint point);
    void OnDoubleClick(CPoint point);
    // Hands a press on the grid on to the editor that now stands under it.
    void ClickThrough(CPoint point);
    void OnSetFocus(HWND from);
    void OnKillFocus(HWND to);
    void OnNextDialogControl(WPARAM backward, LPARAM lParam);
    bool PreTranslateKeyDown(MSG* msg);
    // Lets an editor handle a message meant for the grid, with the keyboard focus.
    void RedirectToEditor(MSG* msg);
    bool EditorShown() const;
    bool EditorTakes(int key, bool handingOn) const;
    bool InDialog() const;
    // Answers the messages of the editors; false for any other message.
    bool OnEditorMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    CRect ValueCell(TGXVisibleDeepIterator row) const;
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
    CWnd* m_shownEditor = nullptr;
    std::vector<TGXPropertyFeel*> m_feels;
};
