#pragma once
// The spin editor: an edit box with up and down arrows beside it. An arrow (or the Up and Down keys in the box)
// steps the value: an integer stops at the range the host gave the arrows, any other value is stepped by the
// control. Typing in the box commits as the one-line edit does.
#include "framework/win32/ControlsSpinButton.h"
#include "propgrid/win32/InPlaceCtrl.h"
#include "propgrid/win32/InPlaceEdit.h"

class TGX_API TGXInPlaceSpinEditCtrl : public CWnd, public TGXInPlaceCtrl {
public:
    TGXInPlaceSpinEditCtrl() : TGXInPlaceCtrl(gx::EditorKind::SpinEdit) {}
    ~TGXInPlaceSpinEditCtrl() override { DestroyWindow(); }
    bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetOwnerItem(const TGXDeepIterator& row) override;
    void LoadFromValue() override;
    // Steps the value as an arrow does (delta as the arrows report it).
    void Step(int delta);
    CSpinButtonCtrl& GetSpinButton() { return m_spin; }
    TGXInPlaceEditCtrl& GetEdit() { return m_edit; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool OnInnerEditMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Layout(int cx, int cy);

    CSpinButtonCtrl m_spin;
    TGXInPlaceEditCtrl m_edit;
    HFONT m_font = nullptr;
    bool m_begun = false;
};
