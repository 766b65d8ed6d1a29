#pragma once
// The list editor: the chosen value drawn in the cell with a drop button beside it, and the list of choices
// that drops down from it (TGXListBox, a window of its own so that it may reach beyond the grid). While a list
// is down, a mouse hook of this thread closes it on a press anywhere else; at most one list is down at a time.
#include "framework/win32/ControlsBasic.h"
#include "propgrid/win32/InPlaceCtrl.h"
#include "propgrid/win32/InPlaceEdit.h"

class TGX_API TGXListBox : public CListBox {
public:
    TGXListBox() = default;
    ~TGXListBox() override;
    void SetOwnerItem(const TGXDeepIterator& row) { m_row = row; }
    const TGXDeepIterator& GetOwnerItem() const { return m_row; }
    // Extra list-box styles of a host's own list.
    virtual DWORD GetCustomStyles() { return 0; }
    void SetGrid(TGXGridWnd* grid) { m_grid = grid; }
    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    TGXDeepIterator m_row;
    TGXGridWnd* m_grid = nullptr;
    tgx::GridBackgroundBrush m_background;
};

class TGX_API TGXInPlaceListCtrl : public CWnd, public TGXInPlaceCtrl {
public:
    TGXInPlaceListCtrl(bool withEdit, bool custom);
    ~TGXInPlaceListCtrl() override;
    static int m_dropButtonWidth;

    bool Create(const RECT& rect, CWnd* parent, UINT id);
    void SetOwnerItem(const TGXDeepIterator& row) override;
    void LoadFromValue() override;
    void CreateListBox();
    void DropDown();
    void CloseDropDown(bool commit);
    bool IsDroppedDown() const;
    TGXListBox* GetListBox() const { return m_list; }
    bool PreTranslateMessage(MSG* msg) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    static LRESULT CALLBACK MouseHook(int code, WPARAM wParam, LPARAM lParam);
    CRect DropButtonRect() const;
    void Paint();
    void OnKeyDown(UINT key);
    // Moves to the choice a key leads to and reports the change.
    void StepTo(int key);
    int MatchIndex() const;
    void FocusGrid();
    void LayoutInnerEdit(int cx, int cy);
    // Alt+Down opens the list, Alt+Up or Alt+Down closes an open one; false for any other key.
    bool OnAltArrow(WPARAM key);

    bool m_withEdit;
    bool m_custom;
    int m_rowLimit = -1;
    int m_pendingKey = 0;
    HFONT m_font = nullptr;
    bool m_buttonPressed = false;
    TGXListBox* m_list = nullptr;
    TGXInPlaceEditCtrl m_edit;

    static TGXInPlaceListCtrl* s_dropped;
    static HHOOK s_hook;
};
