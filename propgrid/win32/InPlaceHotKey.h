#pragma once
// The hot-key editor: the platform's hot-key field over the value cell. Every key goes straight to the field (no
// accelerator of the grid sees it); Enter and Escape hand the focus back and keep what was typed, as the value
// takes the field's keys when the focus leaves.
#include "framework/win32/ControlsHotKey.h"
#include "propgrid/win32/InPlaceCtrl.h"

class TGX_API TGXInPlaceHotKeyCtrl : public CHotKeyCtrl, public TGXInPlaceCtrl {
public:
    TGXInPlaceHotKeyCtrl() : TGXInPlaceCtrl(gx::EditorKind::HotKey) {}
    ~TGXInPlaceHotKeyCtrl() override { DestroyWindow(); }
    bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetOwnerItem(const TGXDeepIterator& row) override;
    bool PreTranslateMessage(MSG* msg) override;
    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void LoadFromValue() override;
    // The field's keys as the value keeps them.
    DWORD FieldKeys() const;
    void Commit(HWND newFocus);

    tgx::GridBackgroundBrush m_background;
    bool m_begun = false;
};
