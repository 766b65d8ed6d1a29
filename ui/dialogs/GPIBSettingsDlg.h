#pragma once
// The bus time-out of the connected counter, chosen from four values and kept in the settings.
#include "framework/win32/ControlsBasic.h"
#include "framework/win32/Dialog.h"

class CGPIBSettingsDlg : public CDialog {
public:
    CGPIBSettingsDlg();
    bool OnInitDialog() override;
    void OnOK() override;

private:
    CComboBox m_list;
};
