#pragma once
// The about box: the program's version and the maker's notice.
#include "framework/win32/Dialog.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();
    bool OnInitDialog() override;
};
