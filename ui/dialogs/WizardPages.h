#pragma once
// The pages of the measurement wizard: child dialogs of the wizard, each showing one step of the wizard's model
// and passing the user's choices in. The wizard makes them all when it opens and shows one at a time.
#include <functional>

#include "framework/win32/ControlsBasic.h"
#include "framework/win32/Dialog.h"
#include "ui/dialogs/EditParam.h"
#include "ui/dialogs/WizardModel.h"

class CSettingsBase;

class CWizardStepDlg : public CDialog {
public:
    CWizardStepDlg(UINT templateId, dialogs::WizardStep step);

    // Makes the page, hidden, at the wizard's client origin. Neither the wizard nor the model is owned.
    bool CreatePage(CDialog* wizard, dialogs::WizardModel& model);
    dialogs::WizardStep Step() const { return m_step; }
    CString GetTitle() const { return dialogs::WizardModel::StepTitle(m_step); }

    // An OK the page receives itself ends the wizard at once, nothing applied; a Cancel ends it as the wizard's
    // Cancel does, every setting put back.
    void OnOK() override;
    void OnCancel() override;

protected:
    // Fills a drop-down list with the choices of an enumerated setting and selects the one shown as "selected".
    static void FillList(CComboBox& list, const dialogs::WizardChoices& choices, const CString& selected);
    static CString SelectedText(const CComboBox& list);

    dialogs::WizardModel& Model() { return *m_model; }
    CDialog* Wizard() { return m_wizard; }

private:
    UINT m_template;
    dialogs::WizardStep m_step;
    CDialog* m_wizard = nullptr;
    dialogs::WizardModel* m_model = nullptr;
};

// The measurement function and the inputs. A choice of inputs (or a function, which brings its own inputs)
// changes the steps that follow; the wizard hears of it through the callback.
class CWizardBasicParamsDlg : public CWizardStepDlg {
public:
    CWizardBasicParamsDlg();
    bool OnInitDialog() override;
    std::function<void()> m_stepsChanged;

protected:
    void OnFunctionChanged();
    void OnInputsChanged();
    DECLARE_MESSAGE_MAP()

private:
    CComboBox m_function;
    CComboBox m_inputs;
};

// The sample interval and the measurement time, edited straight into the capture settings.
class CWizardTimeParamsDlg : public CWizardStepDlg {
public:
    explicit CWizardTimeParamsDlg(CSettingsBase& captureSettings);
    bool OnInitDialog() override;

private:
    CSettingsBase& m_settings;
    CEditParam m_sampleInterval;
    CEditParam m_measurementTime;
};

// The impedance and the low-pass filter of one input.
class CWizardInputParamsDlg : public CWizardStepDlg {
public:
    explicit CWizardInputParamsDlg(dialogs::WizardStep input);
    bool OnInitDialog() override;

protected:
    void OnImpedanceChanged();
    void OnFilterClicked();
    DECLARE_MESSAGE_MAP()

private:
    CComboBox m_impedance;
    CButton m_filter;
};
