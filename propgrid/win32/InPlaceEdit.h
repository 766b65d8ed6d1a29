#pragma once
// The text editors shown over a value cell: the one-line edit (also for passwords, then loaded with the value's
// own text and masked by the platform) and the multi-line edit. Each commits when it loses the focus, and only
// text the user changed.
#include "framework/win32/ControlsBasic.h"
#include "propgrid/win32/InPlaceCtrl.h"

class TGX_API TGXInPlaceEditCtrl : public CEdit, public TGXInPlaceCtrl {
public:
    explicit TGXInPlaceEditCtrl(bool password = false, gx::EditorKind kind = gx::EditorKind::Edit);
    ~TGXInPlaceEditCtrl() override;

    void SetOwnerItem(const TGXDeepIterator& row) override;
    // Loads the value's text (the display text, or the value's own one behind a password mask).
    void LoadFromValue() override;
    bool PreTranslateMessage(MSG* msg) override;
    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual bool PreTranslateKey(MSG* msg);
    void Commit(HWND newFocus);
    void SetTextQuietly(const CString& text);
    void ReturnFocusToParent();
    // Whether the commit notifies before the text is reloaded (the one-line edit) or after (multi-line).
    virtual bool NotifiesBeforeReload() const { return true; }

    bool m_password;
    bool m_clicked = false;
    bool m_begun = false;
    bool m_settingText = false;
    CString m_loaded;
    tgx::GridBackgroundBrush m_background;
};

class TGX_API TGXInPlaceMultilineEditCtrl : public TGXInPlaceEditCtrl {
public:
    TGXInPlaceMultilineEditCtrl() : TGXInPlaceEditCtrl(false, gx::EditorKind::MultilineEdit) {}
    // The right margin of the last multi-line editor whose font was set.
    static int m_rightMargin;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool PreTranslateKey(MSG* msg) override;
    bool NotifiesBeforeReload() const override { return false; }
};
