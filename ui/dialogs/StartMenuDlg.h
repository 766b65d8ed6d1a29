#pragma once
// The start dialog that greets the user while no document is open: open a file, make a new measurement, help,
// or close the program. It ends with the id of the chosen button.
#include "framework/win32/Dialog.h"

class CStartMenuDlg : public CDialog {
public:
    explicit CStartMenuDlg(CWnd* parent);
    bool OnInitDialog() override;

protected:
    void OnChoice(UINT id);
    DECLARE_MESSAGE_MAP()
};
