/*
 * Shows the start choices and ends with the chosen button's own control id, which the caller reads
 * as the dialog's result.
 */
#include "ui/dialogs/StartMenuDlg.h"

#include "engine/capture/CaptureModeManager.h"
#include "ui/ResourceIds.h"

BEGIN_MESSAGE_MAP(CStartMenuDlg, CDialog)
    ON_COMMAND_RANGE(IDC_START_OPEN, IDC_START_EXIT, &CStartMenuDlg::OnChoice)
END_MESSAGE_MAP()

CStartMenuDlg::CStartMenuDlg(CWnd* parent) : CDialog(IDD_START, parent) {}

bool CStartMenuDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // A new measurement needs a current capture, so the button is greyed without one.
    if (!GetCurrentCapture())
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_START_NEW), FALSE);
    CenterWindow();
    return true;
}

void CStartMenuDlg::OnChoice(UINT id)
{
    EndDialog(static_cast<int>(id));
}
