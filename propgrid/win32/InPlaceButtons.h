#pragma once
// The editors of values that are picked rather than typed: the button beside the value (the host's dialog or
// list behind it) and the check box.
#include "framework/win32/GdiObjects.h"
#include "propgrid/core/ChoiceRules.h"
#include "propgrid/win32/InPlaceCtrl.h"
#include "propgrid/win32/InPlaceEdit.h"

class TGX_API TGXInPlaceButtonCtrl : public CWnd, public TGXInPlaceCtrl {
public:
    TGXInPlaceButtonCtrl(bool withEdit, bool popup);
    ~TGXInPlaceButtonCtrl() override;
    bool Create(const wchar_t* text, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetOwnerItem(const TGXDeepIterator& row) override;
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

class TGX_API TGXInPlaceCheckBoxCtrl : public CWnd, public TGXInPlaceCtrl {
public:
    TGXInPlaceCheckBoxCtrl() : TGXInPlaceCtrl(gx::EditorKind::CheckBox) {}
    ~TGXInPlaceCheckBoxCtrl() override { DestroyWindow(); }
    bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    bool PreTranslateMessage(MSG* msg) override;
    void Toggle();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint();

    HFONT m_font = nullptr;
    bool m_begun = false;
};

namespace tgx {
using gx::IsTicked;
using gx::TickText;
// The window class of the editors that paint themselves: no class style, cursor, brush or icon.
const wchar_t* PlainEditorClass();
}
