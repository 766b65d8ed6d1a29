/*
 * Takes the program from its command line to its end. Start works through a fixed sequence: OLE
 * and registry key, document types and view services, main frame, engine hooks, language and
 * settings, and at last the instrument, a file to open and the start dialog. Two flags note
 * whether OLE and the engine's start-up were reached, and ExitInstance undoes only those. While
 * the program runs, idle time offers the start dialog again, and graph views reach OpenAnalysisDoc
 * through the services handed to them.
 */
#include "ui/shell/ZelvaneIIIApp.h"

#include <ole2.h>

#include "engine/capture/StartUp.h"
#include "engine/documents/AnalysisCommands.h"
#include "engine/documents/CDocCalc.h"
#include "engine/instruments/Connection.h"
#include "engine/lib488/Lib488.h"
#include "engine/lib488/demo/DemoConnection.h"
#include "engine/settings/LangStrings.h"
#include "engine/settings/ZelvaneIIISettings.h"
#include "framework/core/CDocTemplate.h"
#include "framework/win32/UiThreadPump.h"
#include "ui/ResourceIds.h"
#include "ui/dialogs/AboutDlg.h"
#include "ui/dialogs/AxisRangeDlg.h"
#include "ui/dialogs/DocPropertiesDlg.h"
#include "ui/dialogs/OptionsDlg.h"
#include "ui/dialogs/StartMenuDlg.h"
#include "ui/graphs/GraphView.h"
#include "ui/panels/GridLayouts.h"
#include "ui/model/FrameTexts.h"
#include "ui/shell/DocumentTypes.h"
#include "ui/shell/MainFrame.h"

void CCmdLineInfoEx::ParseParam(const wchar_t* param, bool flag, bool last)
{
    if (ui::model::IsDemoWord(param))
        m_demo = true;
    CCommandLineInfo::ParseParam(param, flag, last);
}

BEGIN_MESSAGE_MAP(CZelvaneIIIApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, &CZelvaneIIIApp::OnAppAbout)
    ON_COMMAND(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup)
END_MESSAGE_MAP()

CZelvaneIIIApp::CZelvaneIIIApp()
{
    EnableHtmlHelp();
}

bool CZelvaneIIIApp::InitInstance()
{
    CCmdLineInfoEx commandLine;
    ParseCommandLine(commandLine);
    return Start(commandLine);
}

bool CZelvaneIIIApp::Start(CCmdLineInfoEx& commandLine)
{
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
    // Driver libraries come from the program's folder or the system's, never from the current one.
    ::SetDllDirectoryW(L"");
    // S_FALSE, for OLE already initialised on this thread, is not a failure and needs its own
    // OleUninitialize as well, so the flag below is set for it too.
    if (FAILED(::OleInitialize(nullptr))) {
        AfxMessageBox(IDS_OLE_INIT_FAILED, MB_OK | MB_ICONSTOP);
        return false;
    }
    m_oleInitialised = true;

    // Has to come before the first profile access: it sends the profile calls to the registry
    // under this key.
    SetRegistryKey(kRegistryRoot);
    LoadStdProfileSettings(4);
    RegisterDocTypes(*this);
    // The views open analysis documents through the application and edit their graph options, axis ranges and
    // document properties in its dialogs.
    GraphViewServices services;
    services.openAnalysisDoc = [this](UINT command, unsigned first, unsigned last) {
        return OpenAnalysisDoc(command, first, last);
    };
    services.editAxisRange = &CAxisRangeDlg::EditState;
    services.editMdaAxisRange = &CAxisRangeDlg::EditMdaState;
    services.editGraphOptions = [](CWnd* parent) { return CGraphOptionsDlg(parent).DoModal() == IDOK; };
    services.editDocumentProperties = [](CWnd* parent, CDocBase& document) {
        CDocPropertiesDlg(document, parent).DoModal();
    };
    SetGraphViewServices(std::move(services));

    auto* frame = new CMainFrame;
    if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE))
        return false;  // the frame has deleted itself with its window
    // Set only once LoadFrame has succeeded; after a failure the pointer would refer to a deleted
    // frame.
    m_pMainWnd = frame;
    frame->DragAcceptFiles(true);
    // The framework has made the user-interface thread and put in the real message box and save dialog.
    StartUpHooks hooks;
    hooks.uiPump = &fw::ServeUiForWorkers;
    // The frame serves as the engine's GUI, so it has to exist before the hooks are installed.
    hooks.gui = frame;
    hooks.gridLayouts = panels::ModeGridLayoutFactory();
    InstallStartUp(hooks);
    m_startedUp = true;

    if (!LoadLanguage("English"))
        return false;
    // Defining creates the parameters with their default values; loading comes second, so that
    // stored values replace the defaults.
    g_settings.DefineSettings();
    g_settings.LoadSettings();

    // The simulated counter is connected only for the demo word, and the stored mode is restored
    // only if that connection succeeds.
    if (commandLine.m_demo && ConnectInstrument(CreateDemoConnection(), true))
        RestoreCaptureMode(false);
    frame->UpdateSidePanel(true);

    // The command line starts out as FileNothing, so this runs only when a file was named. If the
    // file cannot be opened, start-up ends here.
    if (commandLine.m_nShellCommand == CCommandLineInfo::FileOpen && !ProcessShellCommand(commandLine))
        return false;
    frame->ShowWindow(m_nCmdShow);
    frame->UpdateWindow();

    // The search is skipped when the simulated counter is already connected. It comes after the
    // window is shown, as it may open the connect dialog on top of it.
    if (!GetCurrentInstrument())
        ConnectToFoundCounter(*frame);
    return ShowStartMenu(frame);
}

void CZelvaneIIIApp::ConnectToFoundCounter(CMainFrame& frame)
{
    lib488::IManager* manager = GetBusManager();
    if (!manager)
        return;
    manager->FindDevices();
    // The search serves only to count: the number is taken before the list is cleared, and the
    // connecting itself is left to SetConnected and its dialog.
    const unsigned found = manager->GetDeviceCount();
    manager->ClearDevices();
    if (found > 0)
        frame.SetConnected(true);
}

bool CZelvaneIIIApp::OnIdle(LONG count)
{
    // Runs at every idle call, so it relies on the gate in ShowStartMenu to keep the dialog from
    // returning again and again.
    ShowStartMenu(GetMainFrame());
    return CWinApp::OnIdle(count);
}

bool CZelvaneIIIApp::ShowStartMenu(CMainFrame* frame)
{
    // The gate is asked last, only when there is a frame window that can own the dialog.
    if (!frame || !frame->m_hWnd || !m_startMenu.ShouldShow(GetOpenDocuments().size()))
        return true;
    CStartMenuDlg dialog(frame);
    switch (dialog.DoModal()) {
    case IDC_START_OPEN:
        // Sent as the menu command would be, so the file dialog has finished before this function
        // returns.
        frame->SendMessage(WM_COMMAND, ID_FILE_OPEN);
        break;
    case IDC_START_NEW:
        frame->SendMessage(WM_COMMAND, ID_FILE_NEW);
        break;
    case IDC_START_HELP:
        OnHelpFinder();
        break;
    case IDC_START_EXIT:
        // Not in the middle of idle processing: the frame closes from its own message.
        frame->PostMessage(WM_CLOSE);
        break;
    default:
        break;
    }
    return true;
}

bool CZelvaneIIIApp::OpenAnalysisDoc(UINT command, unsigned first, unsigned last)
{
    const int docType = CommandToDocType(command);
    CMainFrame* frame = GetMainFrame();
    CDocBase* source = frame ? frame->GetActiveDoc() : nullptr;
    if (!source)
        return false;
    // An analysis of this type already open for the source is used again; a new document is made
    // only when there is none.
    CDocCalc* analysis = FindAnalysisDoc(GetOpenDocuments(), *source, docType);
    // The cast gives null both when no document could be made and when the type is not a
    // calculation; the test below covers both.
    if (!analysis)
        analysis = dynamic_cast<CDocCalc*>(CreateDocOfType(docType));
    if (!analysis)
        return false;
    // The range is set before the source, so it is already in place when SetSource takes the
    // document.
    analysis->SetRange(first, last);
    return analysis->SetSource(source);
}

int CZelvaneIIIApp::ExitInstance()
{
    g_settings.SaveSettings();
    ForgetDocTypes();
    // The services hold a lambda with this object's pointer; emptying them keeps the views from
    // calling into it after the end.
    SetGraphViewServices({});
    if (m_startedUp)
        RemoveStartUp();
    // Cleared, like the OLE flag below, so that a second call would not undo the same step twice.
    m_startedUp = false;
    if (m_oleInitialised)
        ::OleUninitialize();
    m_oleInitialised = false;
    return CWinApp::ExitInstance();
}

void CZelvaneIIIApp::OnAppAbout()
{
    CAboutDlg dialog;
    dialog.DoModal();
}
