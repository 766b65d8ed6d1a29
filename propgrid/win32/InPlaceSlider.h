#pragma once
// The slider editor: a bar whose thumb sets an integer value as it moves, with (for "slideredit") an edit box
// on its left for typing the number. Each step of the thumb writes the value; the change is told when the move
// ends away from where it began.
#include "framework/win32/ControlsSlider.h"
#include "propgrid/win32/InPlaceCtrl.h"
#include "propgrid/win32/InPlaceEdit.h"

class TGXInPlaceSliderCtrl;

// The bar of the slider editor: it takes the grid's background and hands Tab, Enter and Escape to its editor.
class TGX_API TGXInPlaceSliderBar : public CSliderCtrl {
public:
    explicit TGXInPlaceSliderBar(TGXInPlaceSliderCtrl& editor) : m_editor(editor) {}
    ~TGXInPlaceSliderBar() override { DestroyWindow(); }
    void SetOwnerItem(const TGXDeepIterator& row) { m_row = row; }
    bool PreTranslateMessage(MSG* msg) override;
    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    TGXInPlaceSliderCtrl& m_editor;
    TGXDeepIterator m_row;
    tgx::GridBackgroundBrush m_background;
};

class TGX_API TGXInPlaceSliderCtrl : public CWnd, public TGXInPlaceCtrl {
public:
    explicit TGXInPlaceSliderCtrl(bool withEdit);
    ~TGXInPlaceSliderCtrl() override { DestroyWindow(); }
    bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetOwnerItem(const TGXDeepIterator& row) override;
    void LoadFromValue() override;
    // The room the value's number takes beside the bar: the wider of the range's ends, with margins.
    int GetEditWidth();
    // Moves *left right by that room; returns the room.
    int AddEditWidth(int* left);
    TGXInPlaceSliderBar& GetSliderBar() { return m_bar; }
    TGXInPlaceEditCtrl& GetEdit() { return m_edit; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    friend class TGXInPlaceSliderBar;
    bool OnChildMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnBarMoved(int code);
    void OnNextControl(bool backward);
    void FocusBar();
    void FocusEdit();
    void ReloadBar();
    int ValueNumber() const;
    void Layout(int cx, int cy);

    bool m_withEdit;
    TGXInPlaceEditCtrl m_edit;
    TGXInPlaceSliderBar m_bar{*this};
    HFONT m_font = nullptr;
    int m_pendingKey = 0;
    bool m_begun = false;
};
