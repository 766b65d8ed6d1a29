#pragma once
// What every scenario of the program shares: the application object, serving its messages, commands and clicks
// as a user gives them, menu states, screenshots, and the fixture that runs the program in a copy of the
// supplied data folder with the simulated counter.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "framework/core/CString.h"
#include "framework/win32/ToolBar.h"
#include "framework/win32/tests/WindowTestSupport.h"
#include "testing/TempFolder.h"
#include "ui/shell/MainFrame.h"
#include "ui/shell/ZelvaneIIIApp.h"

class CDocBase;
class CView;

namespace scenario {

// The answers to the program's dialogs that every scenario gives.
using testing_support::DialogAnswer;
using testing_support::DialogSteps;
using testing_support::Press;

// The one application object of a scenario program.
CZelvaneIIIApp& App();

// Runs the program's message loop until done or the time is up.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000);
void Command(CWnd* window, UINT id);
// A picture of the window, as <build>/screenshots/<name>.png.
void Shot(HWND window, const wchar_t* name);

// Brings every pop-up of the menu bar up to date, as opening it would, and gives the state of a command:
// -1 when the menu does not hold it.
int MenuState(CMainFrame* frame, UINT id);
bool IsEnabledInMenu(CMainFrame* frame, UINT id);
CString MenuText(CMainFrame* frame, UINT id);
struct ExpectedState {
    UINT id;
    bool enabled;
};
void ExpectMenuStates(CMainFrame* frame, std::initializer_list<ExpectedState> states, const char* situation);
// A click on a toolbar button, as the mouse gives it.
void ClickToolbarButton(CToolBar& toolBar, UINT id);

unsigned SampleCount(CDocBase* document);
// The document when exactly one is open, else null.
CDocBase* OnlyDocument();
// The view of the active document window.
CView* ActiveView(CMainFrame* frame);
CString ProfileText(const wchar_t* section, const wchar_t* entry);

// Starts the program as "ZelvaneIII /demo" does, a start dialog that comes answered with Cancel; the main frame,
// or null.
CMainFrame* StartDemo();
// Ends the program as closing its main window does, every document closed unsaved first; the settings the end
// writes stay in the data folder, so that the next StartDemo reads them.
void ShutDown();

class ProgramScenario : public ::testing::Test {
protected:
    // The program works in a copy of the supplied data folder, so that no other test's saved settings
    // (CaptureParameters.xml, Settings.xml) change what it measures, and it leaves none behind.
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    // Questions are answered with their first button (Yes, OK) and remembered in messages.
    void SetUp() override;
    void TearDown() override;

    static inline std::unique_ptr<TempFolder> dataFolder;
    std::vector<CString> messages;
};

}
