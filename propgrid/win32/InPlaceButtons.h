#pragma once
// The editors of values that are picked rather than typed: the button beside the value (the host's dialog or
// list behind it) and the check box.
#include "framework/win32/GdiObjects.h"
#include "propgrid/win32/InPlaceChoices.h"
#include "propgrid/win32/InPlaceCtrl.h"
#include "propgrid/win32/InPlaceEdit.h"

class TGX_API TGXInPlaceButtonCtrl : public CWnd, public TGXInPlaceCtrl {
public:
    TGXInPlaceButtonCtrl(bool withEdit, bool popup);
    ~TGXInPlaceButtonCtrl() override;
    bool Create(const wchar_t* text, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetOwnerItem(const TGXDeepIterator& row) override;
    void LoadFromValue() override;
    CRect GetButtonRect() const;
    virtual void OnButtonClicked();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint();
    void LayoutInnerEdit();

    bool m_withEdit;
    bool m_popup;
    bool m_pressed = false;
    int m_pendingKey = 0;
    HFONT m_font = nullptr;
    TGXInPlaceEditCtrl m_edit;
};

// One box, ticked as the row's value reads, with the value's label; a press or Space ticks or unticks it.
class TGX_API TGXInPlaceCheckBoxCtrl : public TGXInPlaceChoiceLinesCtrl {
public:
    TGXInPlaceCheckBoxCtrl() : TGXInPlaceChoiceLinesCtrl(gx::EditorKind::CheckBox, 0) {}
    void Toggle();

protected:
    int LineCount() const override { return Value() ? 1 : 0; }
    CString LineText(int line) override;
    void DrawMark(TGXCustomDrawManager& style, CDC* dc, CRect& mark, int line, bool enabled) override;
    void OnLinePressed(int) override { Toggle(); }
    void OnKey(UINT key) override;
    int FocusLineOnGain() override { return 0; }
};
