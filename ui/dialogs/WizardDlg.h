#pragma once
// The measurement wizard: after a new single-shot or modulation-domain measurement is chosen, it walks the user
// through the few capture settings that matter most, one page at a time, and writes them into the current
// capture's settings on OK; Cancel puts back every setting changed while it was open.
#include <memory>

#include "framework/win32/ControlsBasic.h"
#include "framework/win32/Dialog.h"
#include "ui/dialogs/WizardModel.h"
#include "ui/dialogs/WizardPages.h"

class CSettingsBase;

class CWizardDlg : public CDialog {
public:
    // The wizard for a capture mode, on the current capture's settings; the global settings hold its switch.
    CWizardDlg(int mode, CSettingsBase& captureSettings, CSettingsBase& globalSettings, CWnd* parent = nullptr);
    ~CWizardDlg() override;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    void OnNext();
    void OnBack();
    void OnDontShowAgain();
    DECLARE_MESSAGE_MAP()

private:
    void ShowStep();
    CWizardStepDlg& PageOf(dialogs::WizardStep step);
    // A field being typed in hands its text to its setting when it loses the focus: before OK applies the pages,
    // or Cancel puts the settings back, the focus goes to the button pressed.
    void TakeFocus(int button);

    int m_mode;
    CSettingsBase& m_captureSettings;
    CSettingsBase& m_globalSettings;
    std::unique_ptr<dialogs::WizardModel> m_model;
    CWizardBasicParamsDlg m_basic;
    CWizardTimeParamsDlg m_time;
    CWizardInputParamsDlg m_inputA;
    CWizardInputParamsDlg m_inputB;
    CButton m_dontShowAgain;
};
