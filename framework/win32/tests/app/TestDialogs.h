#pragma once
// The test program's dialogs and the custom control they place from their templates.
#include "framework/win32/Dialog.h"

// A colour swatch of its own window class ("ZlTestSwatch"), subclassed from the dialogs' placeholders.
class CSwatchControl : public CWnd {
public:
    static void RegisterClass();
    bool PreTranslateMessage(MSG* msg) override;

protected:
    void OnPaint();
    UINT OnGetDlgCode() { return DLGC_WANTARROWS; }
    void OnLButtonDown(UINT, POINT) { SetFocus(); }
    DECLARE_MESSAGE_MAP()
};

class CModalTestDialog : public CDialog {
public:
    explicit CModalTestDialog(CWnd* parent = nullptr);
    bool OnInitDialog() override;

    CSwatchControl m_swatch;
};

class CModelessTestDialog : public CDialog {
public:
    bool Open(CWnd* parent);
    bool OnInitDialog() override;
    void OnCancel() override { DestroyWindow(); }

    CSwatchControl m_swatch;
};
