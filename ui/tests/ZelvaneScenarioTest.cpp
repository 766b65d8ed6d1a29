// The program with the simulated counter, driven as a user would: the start dialog, the menus' states with and
// without a counter and a document, a capture started from the toolbar, Save As, Close, the recent-file list,
// shut-down and the next start. Each window and dialog leaves a screenshot.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "engine/appservices/AppServices.h"
#include "engine/capture/CaptureModeManager.h"
#include "engine/capture/GridLayoutFactory.h"
#include "engine/capture/StartUp.h"
#include "engine/data/IData.h"
#include "engine/documents/CDocBase.h"
#include "engine/documents/DocTypes.h"
#include "engine/instruments/Connection.h"
#include "framework/core/CDocTemplate.h"
#include "framework/core/UiHooks.h"
#include "framework/win32/Menu.h"
#include "framework/win32/UiThreadPump.h"
#include "framework/win32/tests/Screenshot.h"
#include "framework/win32/tests/WindowTestSupport.h"
#include "engine/documents/AnalysisCommandIds.h"
#include "ui/ResourceIds.h"
#include "ui/graphs/ModeGraphViews.h"
#include "ui/shell/DocumentTypes.h"
#include "ui/shell/MainFrame.h"
#include "ui/shell/ZelvaneIIIApp.h"
#include "testing/TempFolder.h"
#include "ui/tests/ProgramScenario.h"

using namespace scenario;

namespace {

CZelvaneIIIApp& theApp = App();

TEST_F(ProgramScenario, ADemoSessionFromStartToShutDownAndTheNextStart)
{
    // Start with the simulated counter: the start dialog greets the user, a new measurement is possible.
    bool newMeasurementOffered = false;
    {
        DialogAnswer startDialog([&](HWND dialog) {
            newMeasurementOffered = ::IsWindowEnabled(::GetDlgItem(dialog, IDC_START_NEW)) != FALSE;
            Shot(dialog, L"zelvane-start-dialog");
            Press(dialog, IDCANCEL);
        });
        CCmdLineInfoEx bareWord;  // the bare word also names a file to open
        bareWord.ParseParam(L"demo", false, true);
        EXPECT_TRUE(bareWord.m_demo);
        EXPECT_EQ(bareWord.m_nShellCommand, CCommandLineInfo::FileOpen);
        CCmdLineInfoEx commandLine;
        commandLine.ParseParam(L"DEMO", true, true);
        ASSERT_TRUE(commandLine.m_demo);
        ASSERT_EQ(commandLine.m_nShellCommand, CCommandLineInfo::FileNothing);
        ASSERT_TRUE(theApp.Start(commandLine));
        EXPECT_TRUE(DialogAnswer::Answered());
    }
    EXPECT_TRUE(newMeasurementOffered);
    CMainFrame* frame = GetMainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(PumpUntil(
        [&] { return frame->m_statusBar.GetPaneText(CStatusBarEx::kConnectionPane) == CString(L"ZK-941 online"); }));
    EXPECT_EQ(frame->m_statusBar.GetPaneText(CStatusBarEx::kConnectionPane), CString(L"ZK-941 online"));
    // The start-up gave the capture modes their settings-grid layouts.
    IGridLayoutBase* layout = CreateGridLayout(CaptureModeSingleShot);
    EXPECT_NE(layout, nullptr);
    DeleteGridLayout(layout);
    EXPECT_GT(frame->m_toolBar.ModeList().GetCount(), 0);
    EXPECT_TRUE(frame->m_toolBar.ModeList().IsWindowEnabled());
    EXPECT_TRUE(frame->m_toolBar.AutoSetButton().IsWindowEnabled());
    EXPECT_EQ(MenuText(frame, ID_INSTRUMENT_CONNECT), CString(L"Disconnect"));
    ExpectMenuStates(frame,
                     {{ID_FILE_NEW, true}, {ID_FILE_OPEN, true}, {ID_FILE_EXPORT_CAPTURE_SETTINGS, true},
                      {ID_FILE_IMPORT_CAPTURE_SETTINGS, true}, {ID_FILE_PRINT_SETUP, true},
                      {ID_INSTRUMENT_CONNECT, true}, {ID_INSTRUMENT_TIMEOUT, true}, {ID_ACQUIRE_START, true},
                      {ID_ACQUIRE_ABORT, false}, {ID_ACQUIRE_AUTO_SET, true}, {ID_ACQUIRE_SET_DEFAULTS, true},
                      {ID_HELP_TOPICS, true}, {ID_HELP_SEND_FEEDBACK, true}, {ID_APP_ABOUT, true}},
                     "connected, no document");
    Shot(frame->m_hWnd, L"zelvane-main-window");

    // The small dialogs.
    CString version;
    {
        DialogAnswer about([&](HWND dialog) {
            wchar_t text[64] = {};
            ::GetDlgItemTextW(dialog, IDC_ABOUT_VERSION, text, 64);
            version = text;
            Shot(dialog, L"zelvane-about");
            Press(dialog, IDOK);
        });
        Command(frame, ID_APP_ABOUT);
    }
    EXPECT_EQ(version, CString(L"Zelvane III Version 3.0.0"));
    int timeoutChoice = -1;
    {
        DialogAnswer timeout([&](HWND dialog) {
            timeoutChoice = static_cast<int>(::SendDlgItemMessageW(dialog, IDC_TIMEOUT_LIST, CB_GETCURSEL, 0, 0));
            Shot(dialog, L"zelvane-timeout");
            Press(dialog, IDCANCEL);
        });
        Command(frame, ID_INSTRUMENT_TIMEOUT);
    }
    EXPECT_GE(timeoutChoice, 0);
    int modeButtons = 0;
    {
        auto selectSingleShot = [&](HWND dialog) {
            for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
                ++modeButtons;
            Shot(dialog, L"zelvane-select-mode");
            Press(dialog, IDC_MODE_FIRST + CaptureModeSingleShot);
        };
        // The measurement wizard follows the mode; cancelled, it leaves the settings as they were.
        const auto selectModeThenWizard =
            DialogSteps::OnePerDialog({selectSingleShot, [](HWND wizard) { Press(wizard, IDCANCEL); }});
        Command(frame, ID_FILE_NEW);
        EXPECT_EQ(DialogSteps::Done(), 2u);
    }
    EXPECT_EQ(modeButtons, frame->m_toolBar.ModeList().GetCount());
    EXPECT_EQ(GetCurrentCaptureMode(), CaptureModeSingleShot);

    // A single-shot capture from the toolbar ends in an open document window.
    ClickToolbarButton(frame->m_toolBar, ID_ACQUIRE_START);
    ASSERT_TRUE(PumpUntil(
        [] {
            CDocBase* document = OnlyDocument();
            return document && document->HasData() && !document->IsBusy() && !GetMainFrame()->IsBusy();
        },
        60000));
    CDocBase* captured = OnlyDocument();
    const unsigned samples = SampleCount(captured);
    EXPECT_GT(samples, 0u);
    EXPECT_EQ(captured->GetTitle().Left(11), CString(L"SingleShot "));
    EXPECT_EQ(samples, 10000u);
    // Its window shows the series in the graph view of its type, every sample in sight.
    auto* view = dynamic_cast<CSimpleGraphView*>(ActiveView(frame));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetDocument(), captured);
    EXPECT_TRUE(PumpUntil([&] {
        const CGraphWnd* graph = view->GetGraph();
        return graph->GetFirstVisibleIndex() == 0 && graph->GetLastVisibleIndex() + 1 == samples;
    }));
    ExpectMenuStates(frame,
                     {{ID_FILE_CLOSE, true}, {ID_FILE_SAVE, true}, {ID_FILE_SAVE_AS, true}, {ID_FILE_CLOSE_ALL, true},
                      {ID_ACQUIRE_START, true}, {ID_ACQUIRE_ABORT, false}, {ID_FILE_NEW, true}},
                     "connected, with a document");
    PumpUntil([] { return true; });  // the bars take the new state at idle time
    Shot(frame->m_hWnd, L"zelvane-main-document");

    // Graph > Axis range... opens the program's dialog over the graph's state; Cancel leaves the graph alone.
    bool axisRangeGrid = false;
    {
        DialogAnswer axisRange([&](HWND dialog) {
            axisRangeGrid = ::GetDlgItem(dialog, IDC_AXIS_RANGE_GRID) != nullptr;
            Shot(dialog, L"zelvane-axis-range");
            Press(dialog, IDCANCEL);
        });
        Command(frame, ID_GRAPH_AXIS_RANGE);
    }
    EXPECT_TRUE(axisRangeGrid);
    EXPECT_EQ(view->GetGraph()->GetLastVisibleIndex() + 1, samples);

    // The Calculate menu is rebuilt for the document: its options, the data range and its analyses.
    HMENU calculate = ::GetSubMenu(::GetMenu(frame->m_hWnd), 4);
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(calculate), MAKELPARAM(4, FALSE));
    ASSERT_GT(::GetMenuItemCount(calculate), 3);
    EXPECT_EQ(::GetMenuItemID(calculate, 0), static_cast<UINT>(ID_CALCULATE_OPTIONS));
    EXPECT_NE(::GetSubMenu(calculate, 1), nullptr);  // "Data range..."
    EXPECT_EQ(::GetMenuItemID(::GetSubMenu(calculate, 1), 1), static_cast<UINT>(ID_CALC_RANGE_CURSORS));
    EXPECT_EQ(::GetMenuItemID(calculate, 2), 0u);  // the separator before the analyses

    // An analysis from the Calculate menu opens its document in the graph view of its type.
    ASSERT_TRUE(IsEnabledInMenu(frame, ID_CALC_ADEV));
    Command(frame, ID_CALC_ADEV);
    CDocBase* adev = nullptr;
    ASSERT_TRUE(PumpUntil(
        [&] {
            for (CDocument* open : GetOpenDocuments())
                if (open != captured)
                    adev = dynamic_cast<CDocBase*>(open);
            return adev && adev->HasData() && !adev->IsBusy();
        },
        60000));
    EXPECT_EQ(adev->GetDocType(), DocTypeAdev);
    auto* adevView = dynamic_cast<CSimpleGraphViewLogXY*>(ActiveView(frame));
    ASSERT_NE(adevView, nullptr);
    EXPECT_EQ(adevView->GetDocument(), adev);
    const unsigned taus = SampleCount(adev);
    EXPECT_GT(taus, 1u);
    EXPECT_TRUE(PumpUntil([&] { return adevView->GetGraph()->GetLastVisibleIndex() + 1 == taus; }));
    PumpUntil([] { return true; });  // the bars take the new state at idle time
    Shot(frame->m_hWnd, L"zelvane-main-analysis");
    adev->OnCloseDocument();
    ASSERT_EQ(OnlyDocument(), captured);

    // A worker's status text and progress reach the bar through the hand-over, shown as they came.
    // So do the readouts of the data-details panel.
    std::thread worker([] {
        IGUI* gui = GetGUI();
        gui->SetStatusText("%s", (std::string(600, 'x') + "%d").c_str());
        gui->ShowProgress(true);
        gui->SetProgressRange(0, 10);
        gui->SetTableSize(8, 4);
        gui->SetCell(0, 0, L"Left cursor", L"1.5 ms", 0x0000FF);
        gui->SetCell(1, 3, L"dN", L"4", 0x009600);
        gui->AutoSizeColumns();
        gui->ShowDataDetails(true);
        gui->SetProgressPos(7);
    });
    ASSERT_TRUE(PumpUntil([&] { return frame->m_statusBar.Progress().GetPos() == 7; }));
    worker.join();
    EXPECT_EQ(frame->m_statusBar.GetStatusText().GetLength(), CStatusBarEx::kMaxText);
    EXPECT_TRUE(frame->m_statusBar.Progress().IsWindowVisible());
    EXPECT_TRUE(frame->m_dataDetails.IsWindowVisible());
    EXPECT_EQ(frame->m_dataDetails.List().GetColumnCount(), 8);
    EXPECT_EQ(frame->m_dataDetails.List().GetItemText(1, 7), CString(L"4"));
    CString name;
    frame->GetCellName(name, 0, 0);
    EXPECT_EQ(name, CString(L"Left cursor"));
    EXPECT_EQ(MenuState(frame, ID_VIEW_DATA_DETAILS) & MF_CHECKED, static_cast<int>(MF_CHECKED));
    PumpUntil([] { return true; });  // the bars take the new state at idle time
    Shot(frame->m_hWnd, L"zelvane-data-details");
    Command(frame, ID_VIEW_DATA_DETAILS);
    EXPECT_FALSE(frame->m_dataDetails.IsWindowVisible());
    GetGUI()->ShowProgress(false);

    // Save As ".zl3", close, and open again from the recent-file list.
    wchar_t folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    const CString path = CString(folder) + L"zelvane-scenario-" + CString(std::to_wstring(::GetTickCount()).c_str()) + L".zl3";
    fw::SetSavePathHandler([&](const fw::SaveDialogRequest&, CString& chosen) {
        chosen = path;
        return true;
    });
    Command(frame, ID_FILE_SAVE_AS);
    EXPECT_NE(::GetFileAttributesW(path), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(captured->IsModified());

    // File > Export writes the data as semicolon-separated text, one line a sample after the header.
    const CString csvPath = path + L".csv";
    fw::SetSavePathHandler([&](const fw::SaveDialogRequest&, CString& chosen) {
        chosen = csvPath;
        return true;
    });
    Command(frame, ID_FILE_EXPORT);
    FILE* csv = _wfopen(csvPath, L"rb");
    ASSERT_NE(csv, nullptr);
    int lines = 0;
    for (int c; (c = std::fgetc(csv)) != EOF;)
        lines += c == '\n';
    std::fclose(csv);
    EXPECT_GE(lines, static_cast<int>(samples));
    ::DeleteFileW(csvPath);
    {
        DialogAnswer startAgain([](HWND dialog) { Press(dialog, IDCANCEL); });
        Command(frame, ID_FILE_CLOSE);
        ASSERT_TRUE(PumpUntil([] { return GetOpenDocuments().empty() && DialogAnswer::Answered(); }));
    }
    EXPECT_NE(MenuText(frame, ID_FILE_MRU_FILE1).Find(L"zelvane-scenario-"), -1);
    Command(frame, ID_FILE_MRU_FILE1);
    ASSERT_TRUE(PumpUntil([] { return OnlyDocument() != nullptr; }));
    CDocBase* reopened = OnlyDocument();
    EXPECT_TRUE(IsSamePath(reopened->GetPathName(), path));
    EXPECT_EQ(SampleCount(reopened), samples);

    // The notice of a capture without samples closes its document, and ignores one that has gone.
    CDocBase* closedMeanwhile = CreateDocOfType(DocTypeRepetitive);
    ASSERT_NE(closedMeanwhile, nullptr);
    const auto gone = reinterpret_cast<LPARAM>(static_cast<IDoc*>(closedMeanwhile));
    closedMeanwhile->OnCloseDocument();
    frame->SendMessage(WM_CAPTURE_NO_DATA, 0, gone);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(OnlyDocument(), reopened);
    CDocBase* empty = CreateDocOfType(DocTypeRepetitive);
    ASSERT_NE(empty, nullptr);
    frame->SendMessage(WM_CAPTURE_NO_DATA, 0, reinterpret_cast<LPARAM>(static_cast<IDoc*>(empty)));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front(), CString(L"No data has been captured..."));
    EXPECT_EQ(OnlyDocument(), reopened);

    // Shut-down keeps the placement and the bars for the next start.
    Command(frame, ID_VIEW_STATUS_BAR);
    frame->MoveWindow(60, 40, 700, 450);
    HWND frameWindow = frame->m_hWnd;
    frame->PostMessage(WM_CLOSE);
    ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(frameWindow); }));
    EXPECT_EQ(GetCurrentInstrument(), nullptr);
    EXPECT_EQ(ProfileText(L"Window", L"MainWndPos").Left(14), CString(L"60 40 760 490 "));
    EXPECT_EQ(theApp.GetProfileInt(L"Capture", L"Mode", -1), static_cast<UINT>(CaptureModeSingleShot));

    // The next start: a new main frame, which the engine reaches from now on.
    RemoveStartUp();
    auto* next = new CMainFrame;
    ASSERT_TRUE(next->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
    theApp.m_pMainWnd = next;
    StartUpHooks hooks;
    hooks.uiPump = &fw::ServeUiForWorkers;
    hooks.gui = next;
    InstallStartUp(hooks);
    next->UpdateSidePanel(true);
    next->ShowWindow(SW_SHOWNORMAL);
    {
        // Without documents the start dialog greets the user again; offline it offers no new measurement.
        DialogAnswer startOffline([&](HWND dialog) {
            newMeasurementOffered = ::IsWindowEnabled(::GetDlgItem(dialog, IDC_START_NEW)) != FALSE;
            Press(dialog, IDCANCEL);
        });
        ASSERT_TRUE(PumpUntil([] { return DialogAnswer::Answered(); }));
    }
    EXPECT_FALSE(newMeasurementOffered);
    RECT place{};
    next->GetWindowRect(&place);
    EXPECT_EQ(place.left, 60);
    EXPECT_EQ(place.top, 40);
    EXPECT_EQ(place.right - place.left, 700);
    EXPECT_FALSE(next->m_statusBar.IsWindowVisible());

    // Offline now: nothing to capture with, connecting opens the instrument dialog.
    EXPECT_EQ(MenuText(next, ID_INSTRUMENT_CONNECT), CString(L"Connect"));
    ExpectMenuStates(next,
                     {{ID_FILE_NEW, false}, {ID_FILE_OPEN, true}, {ID_FILE_EXPORT_CAPTURE_SETTINGS, false},
                      {ID_INSTRUMENT_TIMEOUT, false}, {ID_ACQUIRE_START, false}, {ID_ACQUIRE_AUTO_SET, false},
                      {ID_INSTRUMENT_CONNECT, true}},
                     "offline, no document");
    EXPECT_FALSE(next->m_toolBar.ModeList().IsWindowEnabled());
    EXPECT_FALSE(next->m_toolBar.AutoSetButton().IsWindowEnabled());
    bool okOffered = true;
    {
        DialogAnswer instruments([&](HWND dialog) {
            okOffered = ::IsWindowEnabled(::GetDlgItem(dialog, IDOK)) != FALSE;
            Shot(dialog, L"zelvane-instruments");
            Press(dialog, IDCANCEL);
        });
        Command(next, ID_INSTRUMENT_CONNECT);
    }
    EXPECT_FALSE(okOffered);  // no counter on any bus here
    Command(next, ID_VIEW_STATUS_BAR);
    Shot(next->m_hWnd, L"zelvane-main-offline");
    theApp.CloseAllDocuments(false);
    next->DestroyWindow();
    EXPECT_EQ(theApp.ExitInstance(), 0);
    // The end of the program wrote the settings; the data folder is the build's, so the test takes them away.
    const std::string settings = GetAppDataFolder() + "Settings.xml";
    EXPECT_NE(::GetFileAttributesA(settings.c_str()), INVALID_FILE_ATTRIBUTES);
    ::DeleteFileA(settings.c_str());
    ::DeleteFileW(path);
}

TEST_F(ProgramScenario, StoredPlacementsComeBackOntoTheScreen)
{
    struct Case {
        const wchar_t* stored;
        POINT topLeft;  // {-1, -1}: in the bottom right corner of the primary screen's work area
        SIZE size;
    };
    const Case cases[] = {
        {L"100 100 900 700 0 1", {100, 100}, {800, 600}},
        {L"1 2 3 4 5", {0, 0}, {800, 500}},
        {L"5000 4000 5800 4500 0 1", {-1, -1}, {800, 500}},  // on a screen that has gone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        theApp.WriteProfileString(L"Window", L"MainWndPos", c.stored);
        auto* frame = new CMainFrame;
        ASSERT_TRUE(frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
        RECT place{};
        frame->GetWindowRect(&place);
        MONITORINFO screen{};
        screen.cbSize = sizeof(screen);
        ::GetMonitorInfoW(::MonitorFromWindow(frame->m_hWnd, MONITOR_DEFAULTTOPRIMARY), &screen);
        const POINT expected = c.topLeft.x < 0 ? POINT{screen.rcWork.right - c.size.cx, screen.rcWork.bottom - c.size.cy}
                                               : c.topLeft;
        EXPECT_EQ(place.left, expected.x);
        EXPECT_EQ(place.top, expected.y);
        EXPECT_EQ(place.right - place.left, c.size.cx);
        EXPECT_EQ(place.bottom - place.top, c.size.cy);
        frame->DestroyWindow();
    }
}

}
