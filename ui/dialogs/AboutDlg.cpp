#include "ui/dialogs/AboutDlg.h"

#include <cstring>

#include "engine/appservices/AppServices.h"
#include "engine/settings/TextConversion.h"
#include "ui/ResourceIds.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}

bool CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_ABOUT_VERSION,
                   L"Zelvane III Version " + AnsiToCString(GetVersionInfoString("", "ProductVersion")));
    // The notice ends with the year the program was built: the last four characters of the build date.
    const char* buildDate = __DATE__;
    const CString year = AnsiToCString(std::string(buildDate + std::strlen(buildDate) - 4));
    SetDlgItemText(IDC_ABOUT_NOTICE, L"Copyright (C) Korvalis Instruments " + year);
    CenterWindow();
    return true;
}
