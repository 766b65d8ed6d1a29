#include "ui/dialogs/OptionsDlg.h"

#include "engine/settings/ZelvaneIIISettings.h"
#include "ui/ResourceIds.h"
#include "ui/panels/GridLayouts.h"

BEGIN_MESSAGE_MAP(COptionsDlg, CDialog)
    ON_BN_CLICKED(IDC_OPTIONS_SET_DEFAULTS, &COptionsDlg::OnSetDefaults)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

COptionsDlg::COptionsDlg(UINT help, CSettingsBase& settings, const IGridLayout& layout, const CString& title,
                         CWnd* parent)
    : CDialog(IDD_OPTIONS, parent), m_title(title), m_settings(settings), m_layout(layout)
{
    m_nIDHelp = help;
}

bool COptionsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_title);
    m_grid.SubclassDlgItem(IDC_OPTIONS_GRID, this);
    m_session.emplace(m_settings, m_layout, m_grid.Model());  // attaches the settings to the grid
    return true;
}

void COptionsDlg::OnOK()
{
    m_grid.CommitEdit();  // a value still being typed counts
    CDialog::OnOK();
}

void COptionsDlg::OnCancel()
{
    // A value still being typed goes in first, so that nothing changes after the values are put back.
    m_grid.CommitEdit();
    if (m_session)
        m_session->Cancel();
    CDialog::OnCancel();
}

void COptionsDlg::OnSetDefaults()
{
    if (m_session)
        m_session->SetDefaults();
}

void COptionsDlg::OnDestroy()
{
    // The grid is still there: its category states are saved before it goes.
    if (m_session)
        m_session->Close();
    m_session.reset();
    CDialog::OnDestroy();
}

CCalcOptionsDlg::CCalcOptionsDlg(CWnd* parent)
    : COptionsDlg(IDH_CALC_OPTIONS, g_settings, g_calcOptionsLayout, L"Calculations options", parent)
{
}

CGraphOptionsDlg::CGraphOptionsDlg(CWnd* parent)
    : COptionsDlg(IDH_GRAPH_OPTIONS, g_settings, g_graphOptionsLayout, L"Graph options", parent)
{
}
