// Scenarios on the framework's test program, driven as a user would: commands by id, keys and the dialogs'
// own loops. Each saves a screenshot of what the program showed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include <shlobj.h>

#include "framework/core/UiHooks.h"
#include "framework/win32/CmdUI.h"
#include "framework/win32/DocManager.h"
#include "framework/win32/UiThreadPump.h"
#include "framework/win32/View.h"
#include "framework/win32/tests/Screenshot.h"
#include "framework/win32/tests/app/TestApp.h"
#include "framework/win32/tests/app/TestAppIds.h"
#include "framework/win32/tests/app/TestDocType.h"
#include "framework/win32/tests/app/TestLog.h"
#include "framework/win32/tests/app/TestMainFrame.h"
#include "framework/win32/tests/app/TestWorker.h"
#include "testing/TempFolder.h"

namespace {

CTestApp theApp;

class ProgramEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        theApp.m_hInstance = ::GetModuleHandleW(nullptr);
        theApp.m_nCmdShow = SW_SHOWNORMAL;
        fw::InstallUiThreadPump();
        theApp.Prepare();
    }
    void TearDown() override
    {
        fw::RemoveUiThreadPump();
    }
};
const auto* const environment = ::testing::AddGlobalTestEnvironment(new ProgramEnvironment);

// Runs the program's loop (pre-translation, dispatch, idle) until done or the time is up.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 3000)
{
    const ULONGLONG end = ::GetTickCount64() + timeoutMs;
    for (;;) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT)
                continue;  // a main frame of an earlier step has gone
            if (!theApp.PreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
        }
        theApp.OnIdle(0);
        theApp.OnIdle(1);
        if (done && done())
            return true;
        if (::GetTickCount64() >= end)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

void Pump(DWORD ms)
{
    PumpUntil(nullptr, ms);
}

void SendKey(WORD key, bool control)
{
    INPUT inputs[4] = {};
    int count = 0;
    auto add = [&](WORD vk, bool up) {
        inputs[count].type = INPUT_KEYBOARD;
        inputs[count].ki.wVk = vk;
        inputs[count].ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        ++count;
    };
    if (control)
        add(VK_CONTROL, false);
    add(key, false);
    add(key, true);
    if (control)
        add(VK_CONTROL, true);
    ::SendInput(static_cast<UINT>(count), inputs, sizeof(INPUT));
}

void Command(CWnd* window, UINT id)
{
    window->SendMessage(WM_COMMAND, id, 0);
}

// What the shell hands over when a file is dropped on a window.
HDROP MakeDroppedFile(const CString& path)
{
    const size_t bytes = sizeof(DROPFILES) + (static_cast<size_t>(path.GetLength()) + 2) * sizeof(wchar_t);
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    auto* files = static_cast<DROPFILES*>(::GlobalLock(memory));
    files->pFiles = sizeof(DROPFILES);
    files->fWide = TRUE;
    memcpy(reinterpret_cast<char*>(files) + sizeof(DROPFILES), path.GetString(),
           static_cast<size_t>(path.GetLength()) * sizeof(wchar_t));
    ::GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}

CPoint CentreOf(HWND window)
{
    CRect place;
    ::GetWindowRect(window, &place);
    return place.CenterPoint();
}

// How far the centres of two windows lie apart, in pixels along the farther axis.
int CentreDistance(HWND a, HWND b)
{
    const CPoint one = CentreOf(a);
    const CPoint two = CentreOf(b);
    return std::max(std::abs(one.x - two.x), std::abs(one.y - two.y));
}

// Whether the window shows an icon in its title bar and in the task switcher.
bool HasBothIcons(HWND window)
{
    return ::SendMessageW(window, WM_GETICON, ICON_BIG, 0) && ::SendMessageW(window, WM_GETICON, ICON_SMALL, 0);
}

bool IsGrayed(HMENU menu, UINT id)
{
    return (::GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED) != 0;
}

class ProgramScenario : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, CString(L"Software\\") + kTestRegistryRoot);
        Log() = TestLog{};
        // Questions ("Save changes ...?") are answered No and remembered.
        fw::SetMessageBoxHandler([this](const CString& text, unsigned) {
            question = text;
            return fw::kIdNo;
        });
        OpenFrame();
    }
    void TearDown() override
    {
        if (frame && theApp.m_pMainWnd == frame) {
            theApp.CloseAllDocuments(false);
            frame->DestroyWindow();
        }
        Pump(50);
        fw::SetMessageBoxHandler({});
        fw::SetSavePathHandler({});
    }
    void OpenFrame()
    {
        frame = theApp.CreateMainFrame();
        ASSERT_NE(frame, nullptr);
        ::SetForegroundWindow(frame->m_hWnd);
        Pump(200);
    }
    // The frame away from the middle of the screen, so that what is centred on it is not centred on the screen.
    void PlaceFrameOffCentre()
    {
        frame->MoveWindow(10, 10, 760, 560);
        Pump(100);
    }
    void Screenshot(const wchar_t* name) { EXPECT_FALSE(SaveScreenshot(frame->m_hWnd, name).IsEmpty()); }

    CTestMainFrame* frame = nullptr;
    CString question;
};

// These scenarios store bar state and window placements in the registry: they run in the Wine prefix of the
// tests, never in the one a person's run of a program uses, and there Wine leaves the windows unmanaged.
TEST(TestPrefix, IsTheTestsOwn)
{
    wchar_t value[8] = {};
    DWORD size = sizeof value;
    ASSERT_EQ(::RegGetValueW(HKEY_CURRENT_USER, L"Software\\Wine\\X11 Driver", L"Managed", RRF_RT_REG_SZ, nullptr,
                             value, &size),
              ERROR_SUCCESS);
    EXPECT_STREQ(value, L"N");
}

TEST_F(ProgramScenario, CommandsTravelFromTheViewToTheApplicationAndMenusFollowTheirHandlers)
{
    EXPECT_EQ(::GetMenuItemCount(::GetMenu(frame->m_hWnd)), 4);  // the frame's own menu
    Command(frame, ID_FILE_NEW);
    // The new window is listed with its title at once.
    ASSERT_NE(frame->MDIGetActive(), nullptr);
    EXPECT_EQ(::GetMenuItemCount(::GetMenu(frame->m_hWnd)), 6);  // the document's menu
    HMENU windowMenu = ::GetSubMenu(::GetMenu(frame->m_hWnd), 4);
    wchar_t listed[64] = {};
    ::GetMenuStringW(windowMenu, AFX_IDM_FIRST_MDICHILD, listed, 64, MF_BYCOMMAND);
    EXPECT_EQ(std::wstring(listed), std::wstring(L"&1 ") + frame->MDIGetActive()->GetWindowText().GetString());
    EXPECT_FALSE(frame->MDIGetActive()->GetWindowText().IsEmpty());
    EXPECT_EQ(frame->GetWindowText().Left(17), CString(L"Framework Test - "));

    Pump(100);
    EXPECT_TRUE(frame->m_toolBar.SendMessage(TB_ISBUTTONENABLED, ID_EDIT_MARK_VIEW));  // the view handles it

    Command(frame, ID_EDIT_MARK_VIEW);
    Command(frame, ID_EDIT_MARK_DOCUMENT);
    Command(frame, ID_TOOLS_FRAME_COMMAND);
    Command(frame, ID_APP_ABOUT);
    EXPECT_EQ(Log().viewCommands, 1);
    EXPECT_EQ(Log().documentCommands, 1);
    EXPECT_EQ(Log().frameCommands, 1);
    EXPECT_EQ(Log().appCommands, 1);

    HMENU edit = ::GetSubMenu(::GetMenu(frame->m_hWnd), 1);
    frame->m_toggleableEnabled = false;
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(edit), MAKELPARAM(1, FALSE));
    EXPECT_FALSE(IsGrayed(edit, ID_EDIT_MARK_VIEW));
    EXPECT_FALSE(IsGrayed(edit, ID_EDIT_MARK_DOCUMENT));
    EXPECT_TRUE(IsGrayed(edit, ID_EDIT_TOGGLEABLE));
    EXPECT_TRUE(IsGrayed(edit, ID_EDIT_NO_HANDLER));
    Pump(100);
    EXPECT_FALSE(frame->m_toolBar.SendMessage(TB_ISBUTTONENABLED, ID_EDIT_TOGGLEABLE));
    frame->m_toggleableEnabled = true;
    Pump(100);
    EXPECT_TRUE(frame->m_toolBar.SendMessage(TB_ISBUTTONENABLED, ID_EDIT_TOGGLEABLE));
    Screenshot(L"framework-commands");

    // Help on the active window: the document's frame, then (without a document) the main frame.
    Command(frame, ID_HELP);
    EXPECT_EQ(theApp.m_lastHelpData, 0x20000u + IDR_TESTDOC);

    // Without a document nothing handles the view's command any more.
    Command(frame, ID_FILE_CLOSE);
    ASSERT_TRUE(PumpUntil([&] { return frame->MDIGetActive() == nullptr; }));
    Command(frame, ID_EDIT_MARK_VIEW);
    EXPECT_EQ(Log().viewCommands, 1);
    EXPECT_EQ(::GetMenuItemCount(::GetMenu(frame->m_hWnd)), 4);
    EXPECT_EQ(frame->GetWindowText(), CString(L"Framework Test"));
    Command(frame, ID_HELP);
    EXPECT_EQ(theApp.m_lastHelpData, 0x20000u + IDR_MAINFRAME);
    Pump(100);
    EXPECT_FALSE(frame->m_toolBar.SendMessage(TB_ISBUTTONENABLED, ID_EDIT_MARK_VIEW));
}

TEST_F(ProgramScenario, MenuItemsShowTheTextAndCheckMarkThatTheirUpdateHandlersGive)
{
    HMENU menu = ::GetMenu(frame->m_hWnd);
    HMENU view = ::GetSubMenu(menu, 1);
    HMENU tools = ::GetSubMenu(menu, 2);
    Command(frame, ID_TOOLS_FRAME_COMMAND);
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(tools), MAKELPARAM(2, FALSE));
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(view), MAKELPARAM(1, FALSE));
    wchar_t text[64] = {};
    ::GetMenuStringW(tools, ID_TOOLS_FRAME_COMMAND, text, 64, MF_BYCOMMAND);
    EXPECT_STREQ(text, L"&Frame command (1)");
    EXPECT_TRUE(::GetMenuState(view, ID_VIEW_SIDEBAR, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(::GetMenuState(view, ID_VIEW_STATUS_BAR, MF_BYCOMMAND) & MF_CHECKED);
    Command(frame, ID_VIEW_STATUS_BAR);  // the framework's own bar command
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(view), MAKELPARAM(1, FALSE));
    EXPECT_FALSE(::GetMenuState(view, ID_VIEW_STATUS_BAR, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(frame->m_statusBar.IsVisible());
    Pump(100);
    Screenshot(L"framework-menu-states");
}

TEST_F(ProgramScenario, AWorkersMessageBoxBelongsToTheMainWindowAndAnswersTheWorker)
{
    // The program's own message box, answered by a timer of this thread as a user would answer it.
    fw::SetMessageBoxHandler([](const CString& text, unsigned type) { return AfxMessageBox(text, type); });
    static bool frameDisabledMeanwhile;
    static int distanceFromFrame;
    frameDisabledMeanwhile = false;
    distanceFromFrame = -1;
    PlaceFrameOffCentre();
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 200, [](HWND, UINT, UINT_PTR, DWORD) {
        HWND box = ::FindWindowW(L"#32770", L"Framework Test");
        if (!box || !::IsWindowVisible(box))
            return;
        frameDisabledMeanwhile = !::IsWindowEnabled(AfxGetMainWnd()->m_hWnd);
        distanceFromFrame = CentreDistance(box, AfxGetMainWnd()->m_hWnd);
        SaveScreenshot(AfxGetMainWnd()->m_hWnd, L"framework-message-box");
        ::PostMessageW(box, WM_COMMAND, IDNO, 0);
    });
    int answer = 0;
    // The box is shown by this thread while it waits for the worker.
    RunWorkerServingUi([&] { answer = fw::ShowMessageBox(L"Go on with the worker?", fw::kMbYesNo | fw::kMbIconQuestion); });
    ::KillTimer(nullptr, timer);
    EXPECT_EQ(answer, fw::kIdNo);
    EXPECT_TRUE(frameDisabledMeanwhile);
    EXPECT_GE(distanceFromFrame, 0);
    EXPECT_LE(distanceFromFrame, 2);  // centred on the frame, not on the screen
    EXPECT_TRUE(frame->IsWindowEnabled());
}

TEST_F(ProgramScenario, TheAcceleratorOfADisabledCommandIsDropped)
{
    Command(frame, ID_FILE_NEW);
    ASSERT_TRUE(PumpUntil([&] { return frame->MDIGetActive() != nullptr; }));
    frame->MDIGetActive()->GetActiveView()->SetFocus();
    frame->m_toggleableEnabled = false;
    SendKey('K', true);
    Pump(300);
    EXPECT_EQ(Log().toggleableCommands, 0);
    frame->m_toggleableEnabled = true;
    SendKey('K', true);
    ASSERT_TRUE(PumpUntil([] { return Log().toggleableCommands == 1; }));
    SendKey('M', true);
    EXPECT_TRUE(PumpUntil([] { return Log().viewCommands == 1; }));
    SendKey('D', true);  // an accelerator of the document type only
    EXPECT_TRUE(PumpUntil([] { return Log().documentCommands == 1; }));
    Screenshot(L"framework-accelerators");
}

TEST_F(ProgramScenario, TabReachesTheEditInsideAModalDialogWhichDisablesTheFrame)
{
    // The steps run inside the dialog's own loop, on a timer of the thread.
    struct Steps {
        int next = 0;
        bool frameEnabledMeanwhile = true;
        int focusAfterTab = 0;
        DWORD_PTR helpData = 0;
        int distanceFromFrame = -1;
        bool hasIcons = false;
        int focusAfterRound = 0;
        LRESULT defaultIdAfterRound = 0;
        LONG_PTR okStyleAfterRound = -1;
        LONG_PTR cancelStyleAfterRound = -1;
        CTestMainFrame* frame = nullptr;
    };
    static Steps steps;
    steps = Steps{};
    steps.frame = frame;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 150, [](HWND, UINT, UINT_PTR id, DWORD) {
        HWND dialog = ::FindWindowW(L"#32770", L"Modal test dialog");
        if (!dialog)
            return;
        switch (steps.next++) {
        case 0:
            steps.frameEnabledMeanwhile = steps.frame->IsWindowEnabled();
            steps.distanceFromFrame = CentreDistance(dialog, steps.frame->m_hWnd);
            steps.hasIcons = HasBothIcons(dialog);
            ::SetForegroundWindow(dialog);
            ::SetFocus(::GetDlgItem(dialog, IDC_MODAL_SWATCH));
            SendKey(VK_TAB, false);
            break;
        case 1:
            steps.focusAfterTab = ::GetDlgCtrlID(::GetFocus());
            ::SendMessageW(dialog, WM_HELP, 0, 0);
            steps.helpData = theApp.m_lastHelpData;
            // On through OK and Cancel, back to the swatch.
            for (int i = 0; i < 3; ++i)
                SendKey(VK_TAB, false);
            break;
        case 2:
            steps.focusAfterRound = ::GetDlgCtrlID(::GetFocus());
            steps.defaultIdAfterRound = ::SendMessageW(dialog, DM_GETDEFID, 0, 0);
            steps.okStyleAfterRound = ::GetWindowLongPtrW(::GetDlgItem(dialog, IDOK), GWL_STYLE) & BS_TYPEMASK;
            steps.cancelStyleAfterRound = ::GetWindowLongPtrW(::GetDlgItem(dialog, IDCANCEL), GWL_STYLE) & BS_TYPEMASK;
            SaveScreenshot(dialog, L"framework-modal-dialog");
            ::SendMessageW(dialog, WM_COMMAND, IDOK, 0);
            ::KillTimer(nullptr, id);
            break;
        }
    });
    PlaceFrameOffCentre();
    Command(frame, ID_TOOLS_MODAL);  // returns when the dialog has ended
    ::KillTimer(nullptr, timer);
    EXPECT_EQ(steps.next, 3);
    EXPECT_FALSE(steps.frameEnabledMeanwhile);
    EXPECT_TRUE(frame->IsWindowEnabled());
    EXPECT_EQ(steps.focusAfterTab, IDC_MODAL_EDIT);
    EXPECT_GT(Log().swatchKeysSeen, 0);  // the control saw the key before the dialog moved the focus
    EXPECT_EQ(steps.helpData, 0x20000u + IDD_MODAL);
    EXPECT_GE(steps.distanceFromFrame, 0);
    EXPECT_LE(steps.distanceFromFrame, 2);  // centred on the frame, not on the screen
    EXPECT_TRUE(steps.hasIcons);
    // Once the focus has passed the buttons, OK is the default again and shows it (Enter presses it).
    EXPECT_EQ(steps.focusAfterRound, IDC_MODAL_SWATCH);
    EXPECT_EQ(steps.defaultIdAfterRound, MAKELRESULT(IDOK, DC_HASDEFID));
    EXPECT_EQ(steps.okStyleAfterRound, BS_DEFPUSHBUTTON);
    EXPECT_EQ(steps.cancelStyleAfterRound, BS_PUSHBUTTON);
}

TEST_F(ProgramScenario, ThePrintPreviewCarriesTheProgramsIconAndClosesWithEscape)
{
    Command(frame, ID_FILE_NEW);
    ASSERT_NE(frame->MDIGetActive(), nullptr);
    static bool hasIcons;
    static bool frameDisabledMeanwhile;
    hasIcons = false;
    frameDisabledMeanwhile = false;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 150, [](HWND, UINT, UINT_PTR id, DWORD) {
        HWND preview = ::FindWindowW(nullptr, L"Print Preview");
        if (!preview || !::IsWindowVisible(preview))
            return;
        ::KillTimer(nullptr, id);
        hasIcons = HasBothIcons(preview);
        frameDisabledMeanwhile = !::IsWindowEnabled(AfxGetMainWnd()->m_hWnd);
        SaveScreenshot(preview, L"framework-print-preview-of-a-document");
        ::PostMessageW(preview, WM_KEYDOWN, VK_ESCAPE, 0);
    });
    Command(frame, ID_FILE_PRINT_PREVIEW);  // returns when the preview has closed
    ::KillTimer(nullptr, timer);
    EXPECT_TRUE(hasIcons);
    EXPECT_TRUE(frameDisabledMeanwhile);
    EXPECT_TRUE(frame->IsWindowEnabled());
}

TEST_F(ProgramScenario, AModelessDialogWithACustomControlLeavesTheFrameUsable)
{
    PlaceFrameOffCentre();
    Command(frame, ID_TOOLS_MODELESS);
    ASSERT_TRUE(PumpUntil([&] { return frame->m_modeless.m_hWnd && Log().swatchPaints > 0; }));
    EXPECT_TRUE(frame->m_modeless.IsWindowVisible());
    EXPECT_TRUE(frame->m_modeless.m_page.IsWindowVisible());
    EXPECT_LE(CentreDistance(frame->m_modeless.m_hWnd, frame->m_hWnd), 2);
    EXPECT_TRUE(frame->IsWindowEnabled());
    // Tab in the page's edit is the dialog's: the focus moves on to the dialog's first control.
    ::SetForegroundWindow(frame->m_modeless.m_hWnd);
    ::SetFocus(::GetDlgItem(frame->m_modeless.m_page.m_hWnd, IDC_PAGE_EDIT));
    SendKey(VK_TAB, false);
    EXPECT_TRUE(PumpUntil([&] { return ::GetDlgCtrlID(::GetFocus()) == IDC_MODELESS_SWATCH; }));
    Command(frame, ID_TOOLS_FRAME_COMMAND);
    EXPECT_EQ(Log().frameCommands, 1);
    Pump(100);
    Screenshot(L"framework-modeless-dialog");
    frame->m_modeless.SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(frame->m_modeless.m_hWnd, nullptr);
}

TEST_F(ProgramScenario, AWorkersHandOverIsServedWhileTheInterfaceWaitsForIt)
{
    EXPECT_FALSE(frame->m_progress.IsWindowVisible());  // nothing runs: no bar
    Command(frame, ID_TOOLS_WORKER);  // joins the worker: a deadlock would never return
    EXPECT_EQ(Log().workerHandOvers, 1);
    EXPECT_TRUE(Log().progressShownByWorker);
    EXPECT_FALSE(frame->m_progress.IsWindowVisible());
    EXPECT_EQ(frame->m_statusBar.GetPaneText(1), CString(L"Handed over by the worker"));
    EXPECT_EQ(frame->m_statusBar.GetPaneText(0), CString(L"Sent by the worker"));
    EXPECT_EQ(frame->m_progress.GetPos(), 75);
    Pump(100);
    Screenshot(L"framework-worker");
}

TEST_F(ProgramScenario, DocumentsAreSavedAskedAboutReopenedAndActivatedWhenOpenAlready)
{
    // In a folder of its own: another copy of the test may run in the same prefix.
    const TempFolder folder;
    const CString path = folder.PathOf(L"framework-scenario.ztt");
    fw::SetSavePathHandler([&](const fw::SaveDialogRequest&, CString& chosen) {
        chosen = path;
        return true;
    });
    Command(frame, ID_FILE_NEW);
    ASSERT_TRUE(PumpUntil([&] { return frame->MDIGetActive() != nullptr; }));
    Command(frame, ID_EDIT_MARK_DOCUMENT);
    Command(frame, ID_EDIT_MARK_DOCUMENT);
    Command(frame, ID_FILE_SAVE);  // no path yet: asks for one
    ASSERT_EQ(::GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES, true);
    Command(frame, ID_FILE_CLOSE);
    EXPECT_TRUE(question.IsEmpty());  // saved: no question

    frame->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDroppedFile(path)));  // opens it
    ASSERT_NE(frame->MDIGetActive(), nullptr);
    CDocument* opened = frame->MDIGetActive()->GetActiveDocument();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetPathName().Right(22), CString(L"framework-scenario.ztt"));
    EXPECT_EQ(static_cast<CTestDocument*>(opened)->m_marks, 2);
    Command(frame, ID_FILE_NEW);
    ASSERT_TRUE(PumpUntil([&] { return frame->MDIGetActive()->GetActiveDocument() != opened; }));
    // Named on the command line (after a flag), the open document's window comes to the front.
    CCommandLineInfo commandLine;
    commandLine.ParseParam(L"demo", true, false);
    commandLine.ParseParam(path, false, true);
    EXPECT_EQ(commandLine.m_nShellCommand, CCommandLineInfo::FileOpen);
    EXPECT_TRUE(theApp.ProcessShellCommand(commandLine));
    Pump(100);
    EXPECT_EQ(frame->MDIGetActive()->GetActiveDocument(), opened);
    EXPECT_EQ(theApp.m_pDocManager->GetOpenDocumentCount(), 2);

    // The opened file is the first of the recent files in the File menu.
    HMENU file = ::GetSubMenu(::GetMenu(frame->m_hWnd), 0);
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file), MAKELPARAM(0, FALSE));
    wchar_t recent[MAX_PATH] = {};
    ::GetMenuStringW(file, ID_FILE_MRU_FILE1, recent, MAX_PATH, MF_BYCOMMAND);
    EXPECT_NE(CString(recent).Find(L"framework-scenario.ztt"), -1) << recent;
    EXPECT_FALSE(IsGrayed(file, ID_FILE_MRU_FILE1));
    Screenshot(L"framework-documents");

    Command(frame, ID_EDIT_MARK_DOCUMENT);
    Command(frame, ID_FILE_CLOSE);
    EXPECT_EQ(question, CString(L"Save changes to framework-scenario.ztt?"));
    EXPECT_EQ(theApp.m_pDocManager->GetOpenDocumentCount(), 1);
    ::DeleteFileW(path);
}

TEST_F(ProgramScenario, BarStateAndWindowPlacementComeBackFromTheRegistry)
{
    frame->DockControlBar(&frame->m_sideBar, AFX_IDW_DOCKBAR_RIGHT);
    frame->ShowControlBar(&frame->m_statusBar, false);
    frame->MoveWindow(40, 30, 720, 520);
    Pump(100);
    frame->SendMessage(WM_CLOSE);
    Pump(100);
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    EXPECT_EQ(theApp.GetProfileInt(CTestMainFrame::kBarSection, L"Bar59393.Visible", -1), 0u);
    EXPECT_FALSE(theApp.GetProfileString(L"Window", L"Placement").IsEmpty());

    OpenFrame();
    EXPECT_TRUE(frame->m_sideBar.m_dwStyle & CBRS_ALIGN_RIGHT);
    EXPECT_TRUE(frame->m_sideBar.IsVisible());
    EXPECT_FALSE(frame->m_statusBar.IsVisible());
    RECT placed{};
    frame->GetWindowRect(&placed);
    EXPECT_EQ(placed.left, 40);
    EXPECT_EQ(placed.top, 30);
    EXPECT_EQ(placed.right - placed.left, 720);
    EXPECT_EQ(placed.bottom - placed.top, 520);
    Screenshot(L"framework-bars-restored");
}

}
