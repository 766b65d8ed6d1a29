#pragma once
// The framework's test program: one MDI document type, the main frame of TestMainFrame.h, and help requests
// recorded instead of shown.
#include "framework/win32/WinApp.h"

class CTestMainFrame;

class CTestApp : public CWinApp {
public:
    CTestApp() : CWinApp(L"Framework Test") {}
    bool InitInstance() override;
    // Everything of InitInstance but the main frame: controls, profile, document type.
    void Prepare();
    // Makes and shows a new main frame (the previous one must be gone).
    CTestMainFrame* CreateMainFrame();
    void HtmlHelp(DWORD_PTR data, UINT command) override;

    DWORD_PTR m_lastHelpData = 0;

protected:
    void OnAbout();
    DECLARE_MESSAGE_MAP()
};

constexpr const wchar_t* kTestRegistryRoot = L"Zelvane Framework Tests";
