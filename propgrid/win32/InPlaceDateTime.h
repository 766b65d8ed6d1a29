#pragma once
// The date and time editor: the platform's picker, in the cell's own picture, committing when it loses the
// focus. The change is told once the focus has settled, for the row that was edited (or not at all when that
// row went meanwhile).
#include "framework/win32/ControlsDateTime.h"
#include "propgrid/win32/InPlaceCtrl.h"

class TGX_API TGXInPlaceDateTimeCtrl : public CDateTimeCtrl, public TGXInPlaceCtrl {
public:
    TGXInPlaceDateTimeCtrl() : TGXInPlaceCtrl(gx::EditorKind::DateTime) {}
    ~TGXInPlaceDateTimeCtrl() override { DestroyWindow(); }
    bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetOwnerItem(const TGXDeepIterator& row) override;
    bool PreTranslateMessage(MSG* msg) override;
    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void LoadFromValue() override;
    void Commit(HWND newFocus);

    bool m_begun = false;
};
