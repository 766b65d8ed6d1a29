/*
 * Runs a program from start to exit code around one application object, which its constructor
 * records in g_app for the free functions. AfxWinMain names the program, installs the thread pump
 * and the dialog handlers, then calls InitInstance and Run, and takes the handlers down again at
 * the end. Run alternates between pumping messages and idle work. The remaining methods serve the
 * standard commands, passing document work to the document manager and settings to the current
 * profile. The recent-file list exists only after LoadStdProfileSettings, so its users test for
 * null.
 */
#include "framework/win32/WinApp.h"

#include <shellapi.h>

#include "framework/core/CDocTemplate.h"
#include "framework/core/Profile.h"
#include "framework/core/UiHooks.h"
#include "framework/core/UiThread.h"
#include "framework/win32/CmdUI.h"
#include "framework/win32/CommonDialogs.h"
#include "framework/win32/DocManager.h"
#include "framework/win32/FrameWnd.h"
#include "framework/win32/FrameworkIds.h"
#include "framework/win32/HtmlHelp.h"
#include "framework/win32/Menu.h"
#include "framework/win32/Print.h"
#include "framework/win32/ProfileRecentFileList.h"
#include "framework/win32/ProfileRecentFileMenu.h"
#include "framework/win32/ProfileRegistry.h"
#include "framework/win32/UiThreadPump.h"
#include "framework/win32/Wnd.h"

namespace {

CWinApp* g_app = nullptr;
// Owns the profile whose raw pointer SetRegistryKey hands to fw::SetAppProfile, so it has to live
// as long as that pointer is in use.
std::unique_ptr<CRegistryProfile> g_registryProfile;

constexpr UINT kAppTitleStringId = AFX_IDS_APP_TITLE;
constexpr UINT kSystemTimerMessage = 0x0118;  // the caret's blink timer

// The string of resource id in module, read in place; empty when the module has none.
CString LoadStringOf(HINSTANCE module, UINT id)
{
    const wchar_t* text = nullptr;
    // With a buffer size of 0, LoadStringW stores a pointer to the resource itself and returns its
    // length. That text need not end in a null, so the length must go into the CString.
    const int length = ::LoadStringW(module, id, reinterpret_cast<LPWSTR>(&text), 0);
    return length > 0 && text ? CString(text, length) : CString();
}

CString ProgramFileTitle()
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    CString name = path;
    // For C:\Tools\Editor.exe this leaves Editor.exe, and the next step Editor. Without a
    // backslash ReverseFind gives -1, so Mid(0) keeps the whole name; a dot at position 0 is not
    // taken for an extension.
    name = name.Mid(name.ReverseFind(L'\\') + 1);
    if (const int dot = name.ReverseFind(L'.'); dot > 0)
        name = name.Left(dot);
    return name;
}

}

void CCommandLineInfo::ParseParam(const wchar_t* param, bool flag, bool)
{
    // The first parameter that is not a flag wins: for "/x a.txt b.txt" the result is FileOpen
    // with a.txt. Flags are ignored here, so a program with its own switches overrides this
    // method.
    if (flag || !m_strFileName.IsEmpty())
        return;
    m_strFileName = param;
    m_nShellCommand = FileOpen;
}

// The whole recent-file range shares one command handler, but only its first id has an update
// handler, because that one call rebuilds all the recent items of the menu.
BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, &CWinApp::OnFileOpen)
    ON_COMMAND(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup)
    ON_COMMAND(ID_APP_EXIT, &CWinApp::OnAppExit)
    ON_COMMAND(ID_DEFAULT_HELP, &CWinApp::OnHelpFinder)
    ON_COMMAND(ID_HELP_FINDER, &CWinApp::OnHelpFinder)
    ON_COMMAND(ID_HELP_INDEX, &CWinApp::OnHelpFinder)
    ON_COMMAND_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, &CWinApp::OnOpenRecentFile)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, &CWinApp::OnUpdateRecentFileMenu)
END_MESSAGE_MAP()

CWinApp::CWinApp(const wchar_t* appName) : m_pDocManager(new CDocManager)
{
    // A null appName leaves m_appName empty, and AfxWinMain fills it in before InitInstance.
    g_app = this;
    if (appName)
        m_appName = appName;
}

CWinApp::~CWinApp()
{
    // The handler captures this object, so it must be withdrawn before the object goes. It was set
    // only if the list exists.
    if (m_recentFiles)
        fw::SetRecentFileHandler({});
    delete m_pDocManager;
    if (g_app == this)
        g_app = nullptr;
}

CWinApp* AfxGetApp()
{
    return g_app;
}

CWnd* AfxGetMainWnd()
{
    return g_app ? g_app->m_pMainWnd : nullptr;
}

CString AfxLoadString(UINT id)
{
    return LoadStringOf(AfxGetResourceHandle(), id);
}

namespace fw {

HINSTANCE FrameworkModule()
{
    // The module is looked up from the address of this function, which gives the one containing
    // this code rather than the program's. The reference count stays unchanged, so nobody has to
    // free the handle, and the static keeps the first result.
    static const HINSTANCE module = [] {
        HMODULE found = nullptr;
        ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                             reinterpret_cast<LPCWSTR>(&FrameworkModule), &found);
        return found;
    }();
    return module;
}

CString LoadFrameworkString(UINT id)
{
    return LoadStringOf(FrameworkModule(), id);
}

}

HWND AfxGetSafeOwner(HWND parent)
{
    HWND owner = parent;
    if (!owner && g_app && g_app->m_pMainWnd)
        owner = g_app->m_pMainWnd->m_hWnd;
    if (!owner)
        return nullptr;
    // Ownership belongs to top-level windows, so a child is first replaced by its root. With a
    // dialog open over the main window, the dialog is the last active pop-up and becomes the
    // owner; a disabled pop-up is passed over for the root itself.
    owner = ::GetAncestor(owner, GA_ROOT);
    HWND popup = ::GetLastActivePopup(owner);
    return popup && ::IsWindowEnabled(popup) ? popup : owner;
}

HICON AfxGetAppIcon(bool smallSize)
{
    HMODULE module = g_app && g_app->m_hInstance ? g_app->m_hInstance : ::GetModuleHandleW(nullptr);
    LPWSTR first = nullptr;
    ::EnumResourceNamesW(module, RT_GROUP_ICON,
                         [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found) -> BOOL {
                             *reinterpret_cast<LPWSTR*>(found) = name;
                             return FALSE;  // the first is the program's
                         },
                         reinterpret_cast<LONG_PTR>(&first));
    if (!first)
        return nullptr;
    const int size = ::GetSystemMetrics(smallSize ? SM_CXSMICON : SM_CXICON);
    return static_cast<HICON>(::LoadImageW(module, first, IMAGE_ICON, size, size, LR_SHARED));
}

void AfxSetAppIcon(HWND window)
{
    // A size without an icon sends nothing, so the window keeps the icon it has for that size.
    if (HICON big = AfxGetAppIcon(false))
        ::SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    if (HICON little = AfxGetAppIcon(true))
        ::SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(little));
}

int AfxMessageBox(const wchar_t* text, UINT type, UINT)
{
    // This is the answer if the call is never run. The lambda writes to locals of this function,
    // so it relies on InvokeOnUi not returning while the call is still to run.
    int answer = IDCANCEL;
    const CString message = text ? text : L"";
    fw::InvokeOnUi([&] {
        const CString caption = g_app ? g_app->m_appName : CString();
        answer = fw::MessageBoxOnOwner(AfxGetSafeOwner(nullptr), message,
                                       caption.IsEmpty() ? nullptr : caption.GetString(), type);
    });
    return answer;
}

int AfxMessageBox(UINT stringId, UINT type, UINT helpId)
{
    // The default helpId of UINT(-1) stands for the string's own id.
    return AfxMessageBox(AfxLoadString(stringId), type, helpId == UINT(-1) ? stringId : helpId);
}

int CWinApp::ExitInstance()
{
    if (m_recentFiles)
        m_recentFiles->WriteList();
    // WM_QUIT carries the exit code in wParam. If the last message pumped was another one, or no
    // loop has run because InitInstance failed, the result is 0.
    return static_cast<int>(m_currentMessage.message == WM_QUIT ? m_currentMessage.wParam : 0);
}

bool CWinApp::IsIdleMessage(const MSG* msg)
{
    // Windows can send mouse moves while the pointer rests. Of two moves at (200, 150) after
    // another position, the first counts and the second does not; otherwise such messages would
    // restart the idle work again and again.
    if (msg->message == WM_MOUSEMOVE || msg->message == WM_NCMOUSEMOVE) {
        const bool moved = msg->pt.x != m_lastMousePoint.x || msg->pt.y != m_lastMousePoint.y;
        m_lastMousePoint = msg->pt;
        return moved;
    }
    // Idle work may itself cause repainting, so a paint that counted could keep the loop from
    // coming to rest.
    return msg->message != WM_PAINT && msg->message != kSystemTimerMessage;
}

bool CWinApp::PreTranslateMessage(MSG* msg)
{
    HWND main = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    // A true result means the message is used up: PumpMessage then neither translates nor
    // dispatches it.
    if (CWnd::WalkPreTranslateTree(main, msg))
        return true;
    // Keys of a modeless window outside the main frame still reach the main frame's accelerators, unless a
    // modal window has disabled it.
    if (main && msg->hwnd && ::GetAncestor(msg->hwnd, GA_ROOT) != main && ::IsWindowEnabled(main))
        return m_pMainWnd->PreTranslateMessage(msg);
    return false;
}

bool CWinApp::PumpMessage()
{
    if (!::GetMessageW(&m_currentMessage, nullptr, 0, 0)) {
        ::PostQuitMessage(static_cast<int>(m_currentMessage.wParam));
        // m_currentMessage still holds the WM_QUIT, from which ExitInstance takes the exit code.
        return false;
    }
    if (!PreTranslateMessage(&m_currentMessage)) {
        ::TranslateMessage(&m_currentMessage);
        ::DispatchMessageW(&m_currentMessage);
    }
    return true;
}

bool CWinApp::OnIdle(LONG count)
{
    if (count <= 0) {
        if (m_pMainWnd && m_pMainWnd->m_hWnd) {
            m_pMainWnd->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
            m_pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE);
        }
        // True asks for another call with the next count, so the cleanup at count 1 gets its turn.
        return true;
    }
    if (count == 1) {
        // Temporary wrappers can vanish whenever the queue runs empty, so code must not keep
        // pointers to them from one message to a later one.
        CWnd::DeleteTempMap();
        CMenu::DeleteTempMap();
    }
    return false;
}

int CWinApp::Run()
{
    bool idle = true;
    LONG idleCount = 0;
    MSG peeked;
    for (;;) {
        // On an empty queue OnIdle(0) answers true and OnIdle(1) false, which clears idle, and
        // PumpMessage then blocks until something arrives. A message arriving between the two
        // steps stops the idle work; unless it counts as an idle message, idleCount stays and the
        // work resumes at step 1.
        while (idle && !::PeekMessageW(&peeked, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(idleCount++))
                idle = false;
        }
        // The queue is drained completely before idle work is considered again.
        do {
            if (!PumpMessage()) {
                // Take the quit message off again: the loop is over.
                ::PeekMessageW(&peeked, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
                return ExitInstance();
            }
            if (IsIdleMessage(&m_currentMessage)) {
                idle = true;
                idleCount = 0;
            }
        } while (::PeekMessageW(&peeked, nullptr, 0, 0, PM_NOREMOVE));
    }
}

void CWinApp::SetRegistryKey(const wchar_t* key)
{
    m_registryKey = key;
    // m_appName is read here, so it must be filled already. AfxWinMain sees to that before
    // InitInstance, but in a constructor it may still be empty.
    g_registryProfile = std::make_unique<CRegistryProfile>(key, m_appName);
    fw::SetAppProfile(g_registryProfile.get());
}

CString CWinApp::GetProfileString(const wchar_t* section, const wchar_t* entry, const wchar_t* defaultValue)
{
    return fw::AppProfile().GetString(section, entry, defaultValue ? defaultValue : L"");
}

UINT CWinApp::GetProfileInt(const wchar_t* section, const wchar_t* entry, int defaultValue)
{
    // Negative values wrap: -1 comes back as 4294967295, and a cast to int restores it.
    return static_cast<UINT>(fw::AppProfile().GetInt(section, entry, defaultValue));
}

bool CWinApp::WriteProfileString(const wchar_t* section, const wchar_t* entry, const wchar_t* value)
{
    // A null value is passed on as an empty string.
    return fw::AppProfile().WriteString(section, entry, value ? value : L"");
}

bool CWinApp::WriteProfileInt(const wchar_t* section, const wchar_t* entry, int value)
{
    return fw::AppProfile().WriteInt(section, entry, value);
}

void CWinApp::LoadStdProfileSettings(UINT maxRecentFiles)
{
    if (maxRecentFiles == 0)
        return;
    // The list works with the profile current at this moment, so SetRegistryKey has to come before
    // this call.
    m_recentFiles = std::make_unique<CRecentFileList>(fw::AppProfile(), static_cast<int>(maxRecentFiles));
    m_recentFiles->ReadList();
    // From here on, paths reported through the handler reach the list. The destructor withdraws
    // it, since it captures this object.
    fw::SetRecentFileHandler([this](const CString& path) { AddToRecentFileList(path); });
}

void CWinApp::AddToRecentFileList(const wchar_t* pathName)
{
    if (!m_recentFiles || !pathName || !*pathName)
        return;
    m_recentFiles->Add(pathName);
    m_recentFiles->WriteList();
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* cmdUI)
{
    auto* menuState = dynamic_cast<CMenuCmdUI*>(cmdUI);
    if (!m_recentFiles || !menuState) {
        // Asked before a chosen item runs (not for a menu): the first entry opens when there is one.
        cmdUI->Enable(m_recentFiles && !(*m_recentFiles)[0].IsEmpty());
        return;
    }
    UpdateRecentFileMenu(menuState->m_pMenu->m_hMenu, *m_recentFiles, ID_FILE_MRU_FILE1);
    // The items were rebuilt: the menu update goes on after the last of them.
    const int count = menuState->m_pMenu->GetMenuItemCount();
    menuState->m_nIndexMax = static_cast<UINT>(count);
    // The last recent item found sets the position. In a menu of 12 items with recent files at 5
    // to 8, m_nIndexMax becomes 12 and m_nIndex 8; with no such item m_nIndex is left alone.
    for (int i = 0; i < count; ++i) {
        const UINT id = menuState->m_pMenu->GetMenuItemID(i);
        if (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_FILE16)
            menuState->m_nIndex = static_cast<UINT>(i);
    }
    cmdUI->m_bEnableChanged = true;
}

void CWinApp::OnOpenRecentFile(UINT id)
{
    if (!m_recentFiles)
        return;
    const int index = static_cast<int>(id - ID_FILE_MRU_FILE1);
    // The path is copied out before opening, because a successful open may add to the list and
    // reorder it. The id ID_FILE_MRU_FILE1 + 2 gives index 2, the third entry.
    const CString path = (*m_recentFiles)[index];
    if (path.IsEmpty())
        return;
    if (!OpenDocumentFile(path)) {
        // Written at once, as an added entry is, so the dead entry does not come back after a crash.
        m_recentFiles->Remove(index);
        m_recentFiles->WriteList();
    }
}

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate)
{
    m_pDocManager->AddDocTemplate(docTemplate);
}

const std::vector<CDocTemplate*>& CWinApp::GetDocTemplates() const
{
    return m_pDocManager->GetTemplates();
}

CDocument* CWinApp::OpenDocumentFile(const wchar_t* pathName)
{
    return m_pDocManager->OpenDocumentFile(pathName);
}

bool CWinApp::SaveAllModified()
{
    return m_pDocManager->SaveAllModified();
}

void CWinApp::CloseAllDocuments(bool)
{
    m_pDocManager->CloseAllDocuments();
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info)
{
    int count = 0;
    LPWSTR* arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!arguments)
        return;
    // Index 0 is the program itself. For "/p a.txt" the calls are ParseParam("p", true, false) and
    // then ParseParam("a.txt", false, true). The strings lie in the block freed below, so an
    // override must copy what it keeps.
    for (int i = 1; i < count; ++i) {
        const wchar_t* argument = arguments[i];
        const bool flag = argument[0] == L'/' || argument[0] == L'-';
        info.ParseParam(flag ? argument + 1 : argument, flag, i == count - 1);
    }
    ::LocalFree(arguments);
}

bool CWinApp::ProcessShellCommand(CCommandLineInfo& info)
{
    // Only FileOpen can report failure. FileNew is the default when no document was named, and it
    // gives true whatever OnFileNew did.
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        OnFileNew();
        return true;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(info.m_strFileName) != nullptr;
    case CCommandLineInfo::FileNothing:
        return true;
    }
    return true;
}

void CWinApp::OnFileNew()
{
    const std::vector<CDocTemplate*>& templates = GetDocTemplates();
    // The template added first decides the type of a new document; without templates the command
    // does nothing.
    if (!templates.empty())
        templates.front()->OpenDocumentFile(CString(), true);
}

void CWinApp::OnFileOpen()
{
    // The document types' filters, then every file.
    CString filter;
    for (CDocTemplate* docTemplate : GetDocTemplates()) {
        CString name, extension;
        // A template takes part only if it has both strings. The extension must include its dot:
        // "Text files" and ".txt" become "Text files|*.txt|".
        if (docTemplate->GetDocString(name, CDocTemplate::filterName) &&
            docTemplate->GetDocString(extension, CDocTemplate::filterExt))
            filter += name + L"|*" + extension + L"|";
    }
    filter += fw::LoadFrameworkString(IDS_FW_ALL_FILES_FILTER);
    CFileDialog dialog(true, nullptr, nullptr, OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_ENABLESIZING,
                       filter);
    if (dialog.DoModal() == IDOK)
        OpenDocumentFile(dialog.GetPathName());
}

void CWinApp::OnFilePrintSetup()
{
    DoPrintSetup(m_pMainWnd);
}

void CWinApp::OnAppExit()
{
    // The window is asked to close rather than destroyed, so its own close handling runs and can
    // refuse.
    if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

void CWinApp::HtmlHelp(DWORD_PTR data, UINT command)
{
    CString file = m_helpFilePath;
    if (file.IsEmpty()) {
        wchar_t path[MAX_PATH] = {};
        ::GetModuleFileNameW(nullptr, path, MAX_PATH);
        file = path;
        // C:\Apps\Editor.exe becomes C:\Apps\Editor.chm. The comparison with the last backslash
        // keeps a dot in a folder name, as in C:\v1.2\Editor, from being taken for the extension.
        if (const int dot = file.ReverseFind(L'.'); dot > file.ReverseFind(L'\\'))
            file = file.Left(dot);
        file += L".chm";
    }
    ShowHtmlHelp(AfxGetSafeOwner(nullptr), file, command, data);
}

void CWinApp::OnHelpFinder()
{
    HtmlHelp(0, kHelpDisplayTopic);
}

int AfxWinMain(HINSTANCE instance, LPWSTR, int showCommand)
{
    // The object must have been constructed before this call, which is why programs make it
    // static; without one the exit code is -1.
    CWinApp* app = AfxGetApp();
    if (!app)
        return -1;
    app->m_hInstance = instance;
    app->m_nCmdShow = showCommand;
    if (app->m_appName.IsEmpty())
        app->m_appName = AfxLoadString(kAppTitleStringId);
    if (app->m_appName.IsEmpty())
        app->m_appName = ProgramFileTitle();
    // The calling thread becomes the user-interface thread here. This comes before InitInstance,
    // which may already show messages or start workers, and before the handlers, which hand their
    // work over through InvokeOnUi.
    fw::InstallUiThreadPump();
    fw::SetMessageBoxHandler([](const CString& text, unsigned type) { return AfxMessageBox(text, type); });
    fw::SetSavePathHandler([](const fw::SaveDialogRequest& request, CString& path) {
        bool chosen = false;
        fw::InvokeOnUi([&] { chosen = RunSaveDialog(request, path); });
        return chosen;
    });
    int result = 0;
    if (app->InitInstance()) {
        result = app->Run();
    } else {
        // InitInstance may have created the main window before it failed. ExitInstance runs on
        // this path too, so its cleanup must cope with a partial start.
        if (app->m_pMainWnd)
            app->m_pMainWnd->DestroyWindow();
        result = app->ExitInstance();
    }
    // The handlers go before the pump they depend on.
    fw::SetSavePathHandler({});
    fw::SetMessageBoxHandler({});
    fw::RemoveUiThreadPump();
    return result;
}
