#pragma once
// The main window: the MDI frame with its status bar, standard toolbar, side panel and data-details panel, the commands
// that belong to no single document, and the main window's interface for the engine (IGUI). Its command
// groups live in files of their own (MainFrame*Commands.cpp); MainFrameGui.cpp is the engine's way in.
//
// Threads: the engine's workers call IGUI from their own threads. Every operation that touches a window is
// handed to the user-interface thread and the worker waits for it (fw::InvokeOnUi); PostToMainWindow only
// posts. The user-interface thread's own waits for workers serve these hand-overs, so neither waits for the
// other.
#include <vector>

#include "engine/appservices/IGUI.h"
#include "framework/win32/MDIFrameWnd.h"
#include "ui/model/CommandRules.h"
#include "ui/panels/DataDetailsPanel.h"
#include "ui/panels/SidePanel.h"
#include "ui/shell/StandardToolbar.h"
#include "ui/shell/StatusBarEx.h"

class CDocBase;

class CMainFrame : public CMDIFrameWnd, public IGUI {
public:
    static constexpr const wchar_t* kBarSection = L"ControlBarsState";

    CMainFrame() = default;

    // The document of the active view of the active child window, or null.
    virtual CDocBase* GetActiveDoc();
    // true when every selected input carries a signal, or the user wants to go on without.
    virtual bool CheckSignalOrAsk();
    // As RefreshSidePanel; the panel is shown and the toolbar's controls enabled only with show.
    void UpdateSidePanel(bool show);
    // Connects through the instrument dialog, or disconnects (remembering the capture mode).
    void SetConnected(bool connect);
    // What the command rules look at, read from the engine now.
    ui::model::ProgramState CurrentState();

    bool PreCreateWindow(CREATESTRUCTW& cs) override;

    // IGUI
    void RefreshSidePanel() override;
    void RefreshSettingsValues() override;
    void EnableSettings(bool enable) override;
    void ShowDataDetails(bool show) override;
    void SetTableSize(int rows, int cells) override;
    void ClearTable() override;
    void SetCell(int row, int cell, const CString& name, const CString& value, COLORREF colour) override;
    void BlankCells() override;
    void AutoSizeColumns() override;
    int GetRowCount() override;
    int GetColumnCount() override;
    void GetCellName(CString& out, int row, int cell) override;
    void GetCellValue(CString& out, int row, int cell) override;
    void SetProgressRange(int low, int high) override;
    void SetProgressStep(int step) override;
    void SetProgressPos(int pos) override;
    void StepProgress() override;
    void ShowProgress(bool show) override;
    void SetStatusText(const char* format, ...) override;
    void SetConnectionText(const char* text) override;
    bool IsBusy() override;
    void PostToMainWindow(UINT message, WPARAM wParam, LPARAM lParam) override;

    CStatusBarEx m_statusBar;
    CStandardToolbar m_toolBar;
    CSidePanel m_sidePanel;
    CDataDetailsPanel m_dataDetails;

protected:
    int OnCreate(LPCREATESTRUCTW cs);
    void OnClose();
    void OnInitMenuPopup(CMenu* popup, UINT index, bool systemMenu);
    LRESULT OnCaptureNoData(WPARAM wParam, LPARAM lParam);
    LRESULT OnRefreshSettingsGrid(WPARAM wParam, LPARAM lParam);

    // File (MainFrameFileCommands.cpp).
    void OnFileNew();
    void OnFileOpen();
    void OnExportCaptureSettings();
    void OnImportCaptureSettings();
    void OnFileCloseAllWithoutSaving();
    // Capture (MainFrameCaptureCommands.cpp).
    void OnAcquireStart();
    void OnAcquireAbort();
    void OnContinuousCapture();
    void OnAcquireSetDefaults();
    void OnAcquireAutoSet();
    void OnCheckSignalMode(UINT id);
    void OnAcquireMeasurementReadout();
    void OnAcquireSignalReadout();
    // Instrument (MainFrameInstrumentCommands.cpp).
    void OnInstrumentConnect();
    void OnInstrumentTimeout();
    // View, Calculate and Help (MainFrameViewCommands.cpp).
    void OnViewSidePanel();
    void OnViewDataDetails();
    void OnCalculateOptions();
    void OnHelpTopics();
    void OnHelpSendFeedback();
    // Command states (MainFrameCommandStates.cpp).
    void OnUpdateRuledCommand(CCmdUI* cmdUI);
    void OnUpdateInstrumentConnect(CCmdUI* cmdUI);
    void OnUpdateModeList(CCmdUI* cmdUI);
    void OnUpdateCheckSignalMode(CCmdUI* cmdUI);
    void OnUpdateContinuousCapture(CCmdUI* cmdUI);
    void OnUpdateViewSidePanel(CCmdUI* cmdUI);
    void OnUpdateViewDataDetails(CCmdUI* cmdUI);
    DECLARE_MESSAGE_MAP()

private:
    bool CreateBars();
    void SaveWindowState();
    // The signal monitor's mode that a Check Signal command stands for.
    static int SignalModeOfCommand(UINT id);
    void BuildCalculateMenu(CMenu* popup);
};

// The application's main frame, or null while there is none.
CMainFrame* GetMainFrame();

// The stored capture mode becomes current (with the counter's own settings when fromInstrument).
void RestoreCaptureMode(bool fromInstrument);
