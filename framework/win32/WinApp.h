#pragma once
// The application object and its message loop. A program derives one class from CWinApp, makes one static
// object of it and starts it from its wWinMain with fw::RunApplication (AppMain.h).
//
// The loop: every message is offered to PreTranslateMessage, which walks from the message's window up through
// its parents (a dialog translates its keys there, a frame its accelerators) before it is dispatched. When the
// queue is empty, OnIdle runs with a rising count until it answers false: count 0 updates the command state
// of the bars and the frame title, count 1 frees the temporary window and menu wrappers. The loop ends when the
// main window is destroyed; ExitInstance's result is the program's exit code.
#include <memory>
#include <vector>

#include "framework/core/FrameworkExport.h"
#include "framework/core/CString.h"
#include "framework/core/CmdTarget.h"
#include "framework/win32/Win32.h"

class CDocManager;
class CDocTemplate;
class CDocument;
class CRecentFileList;
class CWnd;

// What the command line asks for: a parameter without a leading "/" or "-" names a document to open.
class ZLFW_API CCommandLineInfo {
public:
    enum ShellCommand { FileNew, FileOpen, FileNothing };
    virtual ~CCommandLineInfo() = default;
    // One parameter, without its "/" or "-" when flag is set; last for the final one.
    virtual void ParseParam(const wchar_t* param, bool flag, bool last);

    ShellCommand m_nShellCommand = FileNew;
    CString m_strFileName;
};

class ZLFW_API CWinApp : public CCmdTarget {
public:
    // The program's one application object; appName null takes the title string (resource 0xE000, else the
    // program's file name).
    explicit CWinApp(const wchar_t* appName = nullptr);
    ~CWinApp() override;

    virtual bool InitInstance() { return true; }
    virtual int ExitInstance();
    virtual int Run();
    virtual bool OnIdle(LONG count);
    virtual bool PreTranslateMessage(MSG* msg);
    // Whether a message ends an idle period (mouse moves that do not move and the caret's timer do not).
    virtual bool IsIdleMessage(const MSG* msg);
    // Takes one message off the queue and dispatches it; false when it was WM_QUIT (which is put back, so
    // that enclosing loops end as well).
    bool PumpMessage();

    // Profile: HKEY_CURRENT_USER\Software\<key>\<application name>.
    void SetRegistryKey(const wchar_t* key);
    CString GetProfileString(const wchar_t* section, const wchar_t* entry, const wchar_t* defaultValue = L"");
    UINT GetProfileInt(const wchar_t* section, const wchar_t* entry, int defaultValue);
    bool WriteProfileString(const wchar_t* section, const wchar_t* entry, const wchar_t* value);
    bool WriteProfileInt(const wchar_t* section, const wchar_t* entry, int value);
    // Reads the recent-file list of maxRecentFiles entries from the profile.
    void LoadStdProfileSettings(UINT maxRecentFiles = 4);
    virtual void AddToRecentFileList(const wchar_t* pathName);

    // Documents.
    void AddDocTemplate(CDocTemplate* docTemplate);  // the application owns it
    const std::vector<CDocTemplate*>& GetDocTemplates() const;
    virtual CDocument* OpenDocumentFile(const wchar_t* pathName);
    bool SaveAllModified();
    void CloseAllDocuments(bool endSession);
    CDocManager* m_pDocManager;

    void ParseCommandLine(CCommandLineInfo& info);
    // Carries out what the command line asked for; false when the document could not be opened.
    bool ProcessShellCommand(CCommandLineInfo& info);

    // Help: the HTML help file beside the program (<program>.chm) unless m_helpFilePath names another.
    void EnableHtmlHelp() { m_htmlHelp = true; }
    // Shows a help topic: HH_HELP_CONTEXT with a context id, HH_DISPLAY_TOPIC with 0 for the start page.
    virtual void HtmlHelp(DWORD_PTR data, UINT command);
    void WinHelp(DWORD_PTR data, UINT command) { HtmlHelp(data, command); }

    CWnd* m_pMainWnd = nullptr;
    HINSTANCE m_hInstance = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    CString m_appName;
    CString m_registryKey;
    CString m_helpFilePath;

    // Standard commands.
    void OnFileNew();
    void OnFileOpen();
    void OnFilePrintSetup();
    void OnAppExit();
    // The help file's start page.
    void OnHelpFinder();
    void OnOpenRecentFile(UINT id);
    void OnUpdateRecentFileMenu(CCmdUI* cmdUI);

protected:
    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<CRecentFileList> m_recentFiles;
    bool m_htmlHelp = false;
    MSG m_currentMessage{};
    POINT m_lastMousePoint{-1, -1};
};

ZLFW_API CWinApp* AfxGetApp();
ZLFW_API CWnd* AfxGetMainWnd();
// The message box of the program: owned by the active window of the program (which it disables meanwhile),
// captioned with the application name. Safe from any thread (it is handed to the user-interface thread).
ZLFW_API int AfxMessageBox(const wchar_t* text, UINT type = MB_OK, UINT helpId = 0);
ZLFW_API int AfxMessageBox(UINT stringId, UINT type = MB_OK, UINT helpId = UINT(-1));
// A string resource of the program, empty when missing.
ZLFW_API CString AfxLoadString(UINT id);
// The program's icon (the first icon of the application's module, the one the shell shows for the program) at
// the large or the small icon size; null when the program has none. It is shared: nobody destroys it.
ZLFW_API HICON AfxGetAppIcon(bool smallSize);
// Gives a top-level window of the program (a dialog, the print preview) the program's icon.
ZLFW_API void AfxSetAppIcon(HWND window);

namespace fw {
// The framework's own module, zlframework.dll, from which it loads its own resources (FrameworkIds.h).
ZLFW_API HINSTANCE FrameworkModule();
// One of the framework's own strings (an IDS_FW_ id).
ZLFW_API CString LoadFrameworkString(UINT id);
// Centres window on over (the window's owner when null), or on the work area of its monitor while that window is
// hidden or minimized; the window is kept inside the work area.
ZLFW_API void CentreWindowOn(HWND window, HWND over = nullptr);
// The system's message box, opened centred on its owner (the system puts it in the middle of the screen).
ZLFW_API int MessageBoxOnOwner(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type);
}

// The window that a new modal dialog or message box without a parent belongs to: the main window's last
// active pop-up (or the main window).
ZLFW_API HWND AfxGetSafeOwner(HWND parent);

// The framework's start: the user-interface thread and its hand-over pump, InitInstance, Run or, when
// InitInstance fails, ExitInstance.
ZLFW_API int AfxWinMain(HINSTANCE instance, LPWSTR commandLine, int showCommand);
