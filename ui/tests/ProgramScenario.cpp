/*
 * Drives the whole program from inside a test process: one static application object is started in
 * demo mode, given commands and clicks as window messages, and shut down again, while helpers read
 * back its menus, documents and profile. The suite set-up has to come before StartDemo, because it
 * supplies the data folder, the instance handle and the message pump the program runs on. ShutDown
 * leaves the application object ready for another StartDemo in the same process.
 */
#include "ui/tests/ProgramScenario.h"

#include <filesystem>

#include "engine/appservices/AppServices.h"
#include "engine/data/IData.h"
#include "engine/documents/CDocBase.h"
#include "framework/core/CDocTemplate.h"
#include "framework/core/UiHooks.h"
#include "framework/win32/UiThreadPump.h"
#include "framework/win32/tests/Screenshot.h"
#include "framework/win32/tests/WindowTestSupport.h"
#include "ui/shell/DocumentTypes.h"

namespace scenario {
namespace {
CZelvaneIIIApp theApp;
}

// Test files bind this reference during static initialisation, perhaps before theApp is
// constructed, so its members must not be used until the tests run.
CZelvaneIIIApp& App()
{
    return theApp;
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs)
{
    return testing_support::PumpProgramUntil(theApp, done, timeoutMs);
}

void Command(CWnd* window, UINT id)
{
    // SendMessage returns only after the handler has finished, so a command that opens a modal
    // dialog needs its DialogAnswer in place beforehand.
    window->SendMessage(WM_COMMAND, id, 0);
}

void Shot(HWND window, const wchar_t* name)
{
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    // Wine hands what was painted to the display a little later: the picture is taken once it is there.
    for (int i = 0; i < 10; ++i) {
        // Ten rounds of pumping and sleeping 20 ms give the display at least 200 ms.
        testing_support::PumpMessages();
        ::Sleep(20);
    }
    EXPECT_FALSE(SaveScreenshot(window, name).IsEmpty()) << name;
}

int MenuState(CMainFrame* frame, UINT id)
{
    HMENU bar = ::GetMenu(frame->m_hWnd);
    for (int i = 0; i < ::GetMenuItemCount(bar); ++i) {
        HMENU popup = ::GetSubMenu(bar, i);
        frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(i, FALSE));
        // A bar entry without a pop-up gives a null handle, whose item count is -1, so this loop
        // is skipped. Only one level of nested pop-ups is brought up to date.
        for (int j = 0; j < ::GetMenuItemCount(popup); ++j)
            if (HMENU inner = ::GetSubMenu(popup, j))
                frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(inner), MAKELPARAM(j, FALSE));
    }
    return static_cast<int>(::GetMenuState(bar, id, MF_BYCOMMAND));
}

bool IsEnabledInMenu(CMainFrame* frame, UINT id)
{
    const int state = MenuState(frame, id);
    // A missing command fails the test here, even where the caller expects false.
    EXPECT_NE(state, -1) << "command " << id << " is not in the menu";
    return state != -1 && (state & (MF_GRAYED | MF_DISABLED)) == 0;
}

CString MenuText(CMainFrame* frame, UINT id)
{
    // Called only for its refresh, since the handlers may change the item's text.
    MenuState(frame, id);
    wchar_t text[64] = {};
    ::GetMenuStringW(::GetMenu(frame->m_hWnd), id, text, 64, MF_BYCOMMAND);
    return text;
}

void ExpectMenuStates(CMainFrame* frame, std::initializer_list<ExpectedState> states, const char* situation)
{
    SCOPED_TRACE(situation);
    for (const ExpectedState& expected : states)
        EXPECT_EQ(IsEnabledInMenu(frame, expected.id), expected.enabled) << "command " << expected.id;
}

void ClickToolbarButton(CToolBar& toolBar, UINT id)
{
    RECT item{};
    toolBar.GetItemRect(toolBar.CommandToIndex(id), &item);
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    toolBar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    toolBar.SendMessage(WM_LBUTTONUP, 0, at);
}

unsigned SampleCount(CDocBase* document)
{
    unsigned count = 0;
    if (document->LockRead()) {
        // The data is touched only under the read lock; a refused lock and a document without data
        // both count as 0.
        count = document->GetData() ? document->GetData()->GetCount() : 0;
        document->UnlockRead();
    }
    return count;
}

CDocBase* OnlyDocument()
{
    const std::vector<CDocument*> open = GetOpenDocuments();
    return open.size() == 1 ? dynamic_cast<CDocBase*>(open.front()) : nullptr;
}

CView* ActiveView(CMainFrame* frame)
{
    CMDIChildWnd* child = frame->MDIGetActive();
    return child ? child->GetActiveView() : nullptr;
}

CString ProfileText(const wchar_t* section, const wchar_t* entry)
{
    return theApp.GetProfileString(section, entry);
}

CMainFrame* StartDemo()
{
    // Has to exist before Start, which can show the dialog and not return until it is answered.
    testing_support::DialogAnswer startDialog([](HWND dialog) { testing_support::Press(dialog, IDCANCEL); });
    CCmdLineInfoEx commandLine;
    commandLine.ParseParam(L"demo", true, true);
    if (!theApp.Start(commandLine))
        return nullptr;
    // The program greets with the start dialog inside Start, or at an idle moment once the last document has
    // been closed; one that greeted earlier in this program and saw no document since does not come again.
    PumpUntil([] { return true; });
    return GetMainFrame();
}

void ShutDown()
{
    CMainFrame* frame = GetMainFrame();
    if (!frame)
        return;
    theApp.CloseAllDocuments(false);
    // The handle is copied because the frame object may be gone once its window is destroyed.
    HWND window = frame->m_hWnd;
    frame->PostMessage(WM_CLOSE);
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(window); }));
    theApp.m_pMainWnd = nullptr;
    EXPECT_EQ(theApp.ExitInstance(), 0);
}

void ProgramScenario::SetUpTestSuite()
{
    dataFolder = std::make_unique<TempFolder>();
    for (const char* file : {"CaptureParameters_default.xml", "CaptureParametersDependencies.xml", "inputs.xml",
                             "languages.xml"})
        std::filesystem::copy_file(std::filesystem::path(GetAppDataFolder()) / file, dataFolder->Path() / file);
    // Redirected only after the copying, which still needs GetAppDataFolder to name the supplied
    // folder.
    SetAppDataFolder(dataFolder->Text());
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Korvalis Instruments");
    theApp.m_hInstance = ::GetModuleHandleW(nullptr);
    theApp.m_nCmdShow = SW_SHOWNORMAL;
    fw::InstallUiThreadPump();
}

void ProgramScenario::TearDownTestSuite()
{
    fw::RemoveUiThreadPump();
    SetAppDataFolder("");
    dataFolder.reset();
}

void ProgramScenario::SetUp()
{
    fw::SetMessageBoxHandler([this](const CString& text, unsigned) {
        messages.push_back(text);
        return fw::kIdOk;
    });
}

void ProgramScenario::TearDown()
{
    // The handler captures this fixture, which is destroyed after the test, so it must not stay
    // installed.
    fw::SetMessageBoxHandler({});
    fw::SetSavePathHandler({});
}

}
