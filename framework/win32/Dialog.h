#pragma once
// Dialogs from dialog-template resources. DoModal runs the framework's own modal loop, so every message passes
// the pre-translation walk (controls such as an in-place editor of a grid see Tab and Enter before the dialog
// does) before the dialog's keyboard handling. A modal dialog without a parent belongs to the main window (the
// active pop-up of it), which is disabled while the dialog runs. Create makes a modeless dialog, or a child
// page of another window when the template has the child style.
#include "framework/core/FrameworkExport.h"
#include "framework/win32/Wnd.h"

class ZLFW_API CDialog : public CWnd {
public:
    CDialog() = default;
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);

    // Runs the dialog; the id it ended with (IDOK, IDCANCEL or what EndDialog gave), -1 when it could not be made.
    virtual INT_PTR DoModal();
    // A modeless dialog or child page; false when it could not be made.
    bool Create(UINT templateId, CWnd* parent = nullptr);
    // Ends a modal dialog with result (a modeless one is destroyed).
    void EndDialog(int result);
    bool IsModal() const { return m_modal; }

    // The controls exist; true lets the system give the focus to the first control.
    virtual bool OnInitDialog() { return true; }
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }

    bool PreTranslateMessage(MSG* msg) override;

    // The help context of the dialog: its template id unless set otherwise.
    UINT m_nIDHelp = 0;
    // The module holding the template (the program's resources when null).
    HINSTANCE m_resourceModule = nullptr;

protected:
    void OnHelpCommand();
    void OnOKCommand();
    LRESULT OnHelpInfo(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    bool CreateFromTemplate(HWND parent);
    void RunModalLoop();

    UINT m_templateId = 0;
    CWnd* m_pParent = nullptr;
    bool m_modal = false;
    bool m_endRequested = false;
    INT_PTR m_result = IDCANCEL;
};
