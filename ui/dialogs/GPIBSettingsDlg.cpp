/*
 * Offers the entries of kTimeoutChoices in a combo box and, on OK, applies the chosen one to the
 * current instrument and stores it in the settings.
 */
#include "ui/dialogs/GPIBSettingsDlg.h"

#include "engine/instruments/Connection.h"
#include "engine/instruments/Instrument.h"
#include "engine/settings/ZelvaneIIISettings.h"
#include "ui/ResourceIds.h"
#include "ui/model/TimeoutChoice.h"

using ui::model::kTimeoutChoices;

CGPIBSettingsDlg::CGPIBSettingsDlg() : CDialog(IDD_TIMEOUT) {}

bool CGPIBSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.SubclassDlgItem(IDC_TIMEOUT_LIST, this);
    // The list index is later used as an index into kTimeoutChoices, so the entries must keep the
    // table's order.
    for (const ui::model::TimeoutChoice& choice : kTimeoutChoices)
        m_list.AddString(choice.text);
    unsigned stored = 1;  // without the setting
    g_settings.ExchangeUint(GPIBtimeout, &stored, false, false);
    m_list.SetCurSel(ui::model::ChooseTimeout(stored));
    CenterWindow();
    return true;
}

void CGPIBSettingsDlg::OnOK()
{
    // GetCurSel gives -1 without a selection; the first choice is used then.
    const int item = m_list.GetCurSel();
    unsigned ms = kTimeoutChoices[item < 0 ? 0 : static_cast<size_t>(item)].milliseconds;
    if (CInstrument* instrument = GetCurrentInstrument())
        instrument->SetTimeout(ms);
    g_settings.ExchangeUint(GPIBtimeout, &ms, true, true);
    CDialog::OnOK();
}
