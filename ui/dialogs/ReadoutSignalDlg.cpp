#include "ui/dialogs/ReadoutSignalDlg.h"

#include "engine/settings/TextConversion.h"
#include "ui/ResourceIds.h"
#include "ui/dialogs/ReadoutTexts.h"

namespace {
constexpr UINT kMsgReadoutResults = kWmApp + 0x1201;
}

BEGIN_MESSAGE_MAP(CReadoutSignalDlg, CDialog)
    ON_WM_DESTROY()
    ON_MESSAGE(kMsgReadoutResults, &CReadoutSignalDlg::OnResultsArrived)
END_MESSAGE_MAP()

CReadoutSignalDlg::CReadoutSignalDlg() : CDialog(IDD_SIGNAL_READOUT) {}

bool CReadoutSignalDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();
    g_readoutDoc.SetListener(this);
    SetDlgItemText(IDOK, L"STOP");
    // A run that cannot start (its reason already told) leaves nothing measured.
    if (!m_capture.StartReadout(&g_readoutDoc))
        WriteResults();
    // The fields are there to be read: the focus goes to the button.
    ::SetFocus(::GetDlgItem(m_hWnd, IDOK));
    return false;
}

void CReadoutSignalDlg::OnOK()
{
    if (m_capture.IsRunning())
        m_capture.Stop();
    else
        CDialog::OnOK();
}

void CReadoutSignalDlg::OnCancel()
{
    if (m_capture.IsRunning())
        m_capture.Stop();
    else
        CDialog::OnCancel();
}

void CReadoutSignalDlg::OnDestroy()
{
    // From here on the end of a run reaches no window.
    g_readoutDoc.SetListener(nullptr);
    CDialog::OnDestroy();
}

void CReadoutSignalDlg::ShowResults()
{
    // Called under the document's listener lock, which OnDestroy takes: the window is still there.
    ::PostMessageW(m_hWnd, kMsgReadoutResults, 0, 0);
}

LRESULT CReadoutSignalDlg::OnResultsArrived(WPARAM, LPARAM)
{
    WriteResults();
    return 0;
}

void CReadoutSignalDlg::ShowValue(int controlId, double value, const std::string& unit)
{
    SetDlgItemText(controlId, AnsiToCString(dialogs::SignalValueText(value, unit)));
}

void CReadoutSignalDlg::WriteResults()
{
    for (const dialogs::SignalField& field : dialogs::SignalFields(m_capture.GetValues(0), m_capture.GetValues(1)))
        ShowValue(field.controlId, field.value, field.unit);
    SetDlgItemText(IDOK, L"OK");
}
