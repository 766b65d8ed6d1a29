#pragma once
// The application object: start-up in its fixed order, the idle-time start dialog, analyses opened or reused
// for the active document, and the end of the program. The program's wWinMain makes the one object.
#include "framework/win32/WinApp.h"
#include "ui/model/StartMenuGate.h"

class CMainFrame;

// The framework's command line plus the word that connects the simulated counter (as "/demo" or "-demo", in
// any letter case; the bare word also names a file to open).
class CCmdLineInfoEx : public CCommandLineInfo {
public:
    CCmdLineInfoEx() { m_nShellCommand = FileNothing; }
    void ParseParam(const wchar_t* param, bool flag, bool last) override;

    bool m_demo = false;
};

class CZelvaneIIIApp : public CWinApp {
public:
    static constexpr const wchar_t* kRegistryRoot = L"Korvalis Instruments";

    CZelvaneIIIApp();

    bool InitInstance() override;
    bool OnIdle(LONG count) override;
    int ExitInstance() override;

    // Start-up after the command line is known: InitInstance parses it; tests hand in their own.
    bool Start(CCmdLineInfoEx& commandLine);
    // Shows the start dialog when no document is open and it has not been shown since; always true.
    bool ShowStartMenu(CMainFrame* frame);
    // Opens (or recalculates) the analysis of the command for the active document over [first, last].
    bool OpenAnalysisDoc(UINT command, unsigned first, unsigned last);

protected:
    void OnAppAbout();
    DECLARE_MESSAGE_MAP()

private:
    void ConnectToFoundCounter(CMainFrame& frame);

    ui::model::StartMenuGate m_startMenu;
    bool m_oleInitialised = false;
    bool m_startedUp = false;
};
