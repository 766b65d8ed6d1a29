/*
 * Connects the controls of each wizard page to the model. A page is filled from the model while
 * its window is being created, and its change handlers pass each selection back as display text,
 * the form in which the model keeps it. The Basic page also tells the wizard when its choice has
 * altered the steps. The time page goes past the model: its edit fields are bound to the capture
 * settings themselves.
 */
#include "ui/dialogs/WizardPages.h"

#include "engine/capturesettings/CaptureSettings.h"
#include "ui/ResourceIds.h"

using dialogs::WizardChoices;
using dialogs::WizardStep;

CWizardStepDlg::CWizardStepDlg(UINT templateId, WizardStep step) : CDialog(templateId), m_template(templateId), m_step(step) {}

bool CWizardStepDlg::CreatePage(CDialog* wizard, dialogs::WizardModel& model)
{
    // Both pointers must be set before Create, because OnInitDialog runs inside it and the pages
    // read Model() there.
    m_wizard = wizard;
    m_model = &model;
    if (!Create(m_template, wizard))
        return false;
    // Before the wizard's own controls in the Tab order, as the page stands above them.
    SetWindowPos(HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    return true;
}

void CWizardStepDlg::OnOK()
{
    m_wizard->EndDialog(IDOK);
}

void CWizardStepDlg::OnCancel()
{
    m_wizard->OnCancel();
}

void CWizardStepDlg::FillList(CComboBox& list, const WizardChoices& choices, const CString& selected)
{
    // Clearing the list also clears its selection, so when no choice matches the selected text the
    // list shows none.
    list.ResetContent();
    for (const auto& [text, key] : choices) {
        // The position comes from the list itself, which may place an entry elsewhere than at its
        // end if it sorts; the key and the selection are attached to that position.
        const int item = list.AddString(text);
        list.SetItemData(item, key);
        if (text == selected)
            list.SetCurSel(item);
    }
}

CString CWizardStepDlg::SelectedText(const CComboBox& list)
{
    CString text;
    // GetCurSel gives a negative number when nothing is selected, and the result is then an empty
    // text.
    if (const int item = list.GetCurSel(); item >= 0)
        list.GetLBText(item, text);
    return text;
}

BEGIN_MESSAGE_MAP(CWizardBasicParamsDlg, CWizardStepDlg)
    ON_CBN_SELCHANGE(IDC_WIZARD_FUNCTION, &CWizardBasicParamsDlg::OnFunctionChanged)
    ON_CBN_SELCHANGE(IDC_WIZARD_INPUTS, &CWizardBasicParamsDlg::OnInputsChanged)
END_MESSAGE_MAP()

CWizardBasicParamsDlg::CWizardBasicParamsDlg() : CWizardStepDlg(IDD_WIZARD_BASIC, WizardStep::Basic) {}

bool CWizardBasicParamsDlg::OnInitDialog()
{
    CWizardStepDlg::OnInitDialog();
    // The members must be attached to the template's controls before the lists can be filled
    // through them.
    m_function.SubclassDlgItem(IDC_WIZARD_FUNCTION, this);
    m_inputs.SubclassDlgItem(IDC_WIZARD_INPUTS, this);
    FillList(m_function, Model().FunctionChoices(), Model().FunctionText());
    FillList(m_inputs, Model().InputChoices(), Model().InputsText());
    m_function.EnableWindow(Model().IsFunctionListEnabled());
    // False tells Windows not to set the focus to a control of this page, so a page being made
    // does not draw it away from the wizard.
    return false;
}

void CWizardBasicParamsDlg::OnFunctionChanged()
{
    // The new function goes to the counter at once and brings its own choice of inputs.
    Model().OnFunctionChosen(SelectedText(m_function));
    // The list is filled again because the model has just read the inputs back for the new
    // function; the old entries and selection may no longer fit.
    FillList(m_inputs, Model().InputChoices(), Model().InputsText());
    if (m_stepsChanged)
        m_stepsChanged();
}

void CWizardBasicParamsDlg::OnInputsChanged()
{
    // The model must rebuild its steps before the callback runs, since the wizard redraws itself
    // from them.
    Model().OnInputsChosen(SelectedText(m_inputs));
    if (m_stepsChanged)
        m_stepsChanged();
}

CWizardTimeParamsDlg::CWizardTimeParamsDlg(CSettingsBase& captureSettings)
    : CWizardStepDlg(IDD_WIZARD_TIME, WizardStep::Time), m_settings(captureSettings)
{
}

bool CWizardTimeParamsDlg::OnInitDialog()
{
    CWizardStepDlg::OnInitDialog();
    m_sampleInterval.SubclassDlgItem(IDC_WIZARD_SAMPLE_INTERVAL, this);
    m_measurementTime.SubclassDlgItem(IDC_WIZARD_MEASUREMENT_TIME, this);
    // Each field is bound to its setting before Refresh, which needs the setting to show its
    // value. Because edits go straight to the settings, OK has only the sample count left to work
    // out for this page.
    m_sampleInterval.Bind(&m_settings, SampleInterval);
    m_measurementTime.Bind(&m_settings, MeasurementTime);
    m_sampleInterval.Refresh();
    m_measurementTime.Refresh();
    return false;
}

BEGIN_MESSAGE_MAP(CWizardInputParamsDlg, CWizardStepDlg)
    ON_CBN_SELCHANGE(IDC_WIZARD_IMPEDANCE, &CWizardInputParamsDlg::OnImpedanceChanged)
    ON_BN_CLICKED(IDC_WIZARD_FILTER, &CWizardInputParamsDlg::OnFilterClicked)
END_MESSAGE_MAP()

CWizardInputParamsDlg::CWizardInputParamsDlg(WizardStep input) : CWizardStepDlg(IDD_WIZARD_INPUT, input) {}

bool CWizardInputParamsDlg::OnInitDialog()
{
    CWizardStepDlg::OnInitDialog();
    m_impedance.SubclassDlgItem(IDC_WIZARD_IMPEDANCE, this);
    m_filter.SubclassDlgItem(IDC_WIZARD_FILTER, this);
    // One class serves both inputs: Step() tells the model which input's impedance and filter are
    // meant.
    FillList(m_impedance, Model().ImpedanceChoices(Step()), Model().ImpedanceText(Step()));
    m_filter.SetCheck(Model().IsFilterOn(Step()) ? BST_CHECKED : BST_UNCHECKED);
    return false;
}

void CWizardInputParamsDlg::OnImpedanceChanged()
{
    // Kept in the model until OK; the steps do not depend on the impedance or the filter, so the
    // wizard needs no call.
    Model().OnImpedanceChosen(Step(), SelectedText(m_impedance));
}

void CWizardInputParamsDlg::OnFilterClicked()
{
    Model().OnFilterChecked(Step(), m_filter.GetCheck() == BST_CHECKED);
}
