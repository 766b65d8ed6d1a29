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

// A child page made from a template of its own, placed inside another dialog.
class CTestPage : public CDialog {};

class CModelessTestDialog : public CDialog {
public:
    bool Open(CWnd* parent);
    bool OnInitDialog() override;
    void OnCancel() override { DestroyWindow(); }

    CSwatchControl m_swatch;
    CTestPage m_page;
};
