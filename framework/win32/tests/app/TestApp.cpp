/*
 * Starts the test program and records what reaches the application object. InitInstance runs
 * Prepare and then CreateMainFrame. The order matters: the frame reads its saved bar states and
 * placement from the profile while it is being created, so the registry key must be set by then.
 */
#include "framework/win32/tests/app/TestApp.h"

#include "framework/win32/DocTemplate.h"
#include "framework/win32/tests/app/TestAppIds.h"
#include "framework/win32/tests/app/TestDocType.h"
#include "framework/win32/tests/app/TestDialogs.h"
#include "framework/win32/tests/app/TestLog.h"
#include "framework/win32/tests/app/TestMainFrame.h"

// Built on the first call and shared by the handlers, so the counters add up over the whole run
// unless a caller resets them.
TestLog& Log()
{
    static TestLog log;
    return log;
}

BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, &CTestApp::OnAbout)
END_MESSAGE_MAP()

bool CTestApp::InitInstance()
{
    Prepare();
    return CreateMainFrame() != nullptr;
}

void CTestApp::Prepare()
{
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES | ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
    CSwatchControl::RegisterClass();
    EnableHtmlHelp();
    SetRegistryKey(kTestRegistryRoot);
    LoadStdProfileSettings(4);
    AddDocTemplate(new CMultiDocTemplate(IDR_TESTDOC, RUNTIME_CLASS(CTestDocument), RUNTIME_CLASS(CTestChildFrame),
                                         RUNTIME_CLASS(CTestView)));
}

CTestMainFrame* CTestApp::CreateMainFrame()
{
    auto* frame = new CTestMainFrame;
    if (!frame->LoadFrame(IDR_MAINFRAME))
        return nullptr;  // the frame has deleted itself with its window
    m_pMainWnd = frame;
    frame->ShowWindow(m_nCmdShow);
    frame->UpdateWindow();
    return frame;
}

void CTestApp::HtmlHelp(DWORD_PTR data, UINT)
{
    m_lastHelpData = data;
}

void CTestApp::OnAbout()
{
    ++Log().appCommands;
}
