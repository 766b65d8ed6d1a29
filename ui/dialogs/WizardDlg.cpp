/*
 * Runs the wizard's window around a WizardModel: button clicks move the model, and ShowStep then
 * brings pages, buttons and caption into line with it. The model and the pages are made when the
 * dialog opens, the model first because the pages read it while they are being made. OK applies
 * the model and Cancel has it restore the settings, in both cases before the base class ends the
 * dialog.
 */
#include "ui/dialogs/WizardDlg.h"

#include "ui/ResourceIds.h"

using dialogs::WizardStep;

BEGIN_MESSAGE_MAP(CWizardDlg, CDialog)
    ON_BN_CLICKED(IDC_WIZARD_NEXT, &CWizardDlg::OnNext)
    ON_BN_CLICKED(IDC_WIZARD_BACK, &CWizardDlg::OnBack)
    ON_BN_CLICKED(IDC_WIZARD_DONT_SHOW, &CWizardDlg::OnDontShowAgain)
END_MESSAGE_MAP()

CWizardDlg::CWizardDlg(int mode, CSettingsBase& captureSettings, CSettingsBase& globalSettings, CWnd* parent)
    : CDialog(IDD_WIZARD, parent),
      m_mode(mode),
      m_captureSettings(captureSettings),
      m_globalSettings(globalSettings),
      m_time(captureSettings),
      m_inputA(WizardStep::InputA),
      m_inputB(WizardStep::InputB)
{
}

CWizardDlg::~CWizardDlg() = default;

bool CWizardDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The settings as they are now are what Cancel goes back to.
    m_model = std::make_unique<dialogs::WizardModel>(m_mode, m_captureSettings, m_globalSettings);
    m_dontShowAgain.SubclassDlgItem(IDC_WIZARD_DONT_SHOW, this);
    // Each page puts itself on top of the Z order when made, so making them last to first leaves
    // the Tab order Basic, Time, input A, input B.
    for (WizardStep step : {WizardStep::InputB, WizardStep::InputA, WizardStep::Time, WizardStep::Basic}) {
        if (!PageOf(step).CreatePage(this, *m_model)) {
            EndDialog(IDCANCEL);
            return true;
        }
    }
    // A choice on the Basic page can rebuild the step list, so the buttons and the caption have to
    // be worked out again.
    m_basic.m_stepsChanged = [this] { ShowStep(); };
    ShowStep();
    return true;
}

CWizardStepDlg& CWizardDlg::PageOf(WizardStep step)
{
    switch (step) {
    case WizardStep::Basic: return m_basic;
    case WizardStep::Time: return m_time;
    case WizardStep::InputA: return m_inputA;
    case WizardStep::InputB: return m_inputB;
    }
    return m_basic;
}

void CWizardDlg::ShowStep()
{
    const WizardStep shown = m_model->CurrentStep();
    // The pages lie at the same place, so the others are hidden before the current one appears.
    for (WizardStep step : {WizardStep::Basic, WizardStep::Time, WizardStep::InputA, WizardStep::InputB})
        if (step != shown)
            PageOf(step).ShowWindow(SW_HIDE);
    PageOf(shown).ShowWindow(SW_SHOW);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_WIZARD_BACK), m_model->IsBackEnabled());
    SetDlgItemText(IDC_WIZARD_NEXT, m_model->NextButtonText());
    SetWindowText(m_model->Caption());
}

void CWizardDlg::TakeFocus(int button)
{
    HWND target = ::GetDlgItem(m_hWnd, button);
    HWND focus = ::GetFocus();
    // The focus moves only if it is inside the wizard, which includes the fields of its pages, as
    // IsChild also finds windows nested deeper. A focus elsewhere is left alone.
    if (target && focus != target && focus && ::IsChild(m_hWnd, focus))
        ::SetFocus(target);
}

void CWizardDlg::OnNext()
{
    TakeFocus(IDC_WIZARD_NEXT);
    // True means the last step was already showing; the model has not moved, so there is no step
    // to show.
    if (m_model->Next()) {
        OnOK();
        return;
    }
    ShowStep();
}

void CWizardDlg::OnBack()
{
    TakeFocus(IDC_WIZARD_BACK);
    m_model->Back();
    ShowStep();
}

void CWizardDlg::OnOK()
{
    // The focus must leave the field before Apply, which works out the sample count from the time
    // settings. Coming from OnNext, the button normally has the focus already and this changes
    // nothing.
    TakeFocus(IDC_WIZARD_NEXT);
    m_model->Apply();
    CDialog::OnOK();
}

void CWizardDlg::OnCancel()
{
    TakeFocus(IDCANCEL);
    // The model does not exist until OnInitDialog has made it; before that there is nothing to put
    // back.
    if (m_model)
        m_model->Cancel();
    CDialog::OnCancel();
}

void CWizardDlg::OnDontShowAgain()
{
    m_model->OnDontShowAgain(m_dontShowAgain.GetCheck() == BST_CHECKED);
}
