#pragma once
// The test program's main frame: an MDI frame with a toolbar holding a combo box, a status bar with a progress
// pane, a side bar that docks left or right, a modeless dialog, and a worker that hands calls over to it.
#include "framework/win32/ControlsBasic.h"
#include "framework/win32/MDIFrameWnd.h"
#include "framework/win32/SizingBar.h"
#include "framework/win32/StatusBar.h"
#include "framework/win32/ToolBar.h"
#include "framework/win32/tests/app/TestDialogs.h"

class CTestMainFrame : public CMDIFrameWnd {
public:
    static constexpr const wchar_t* kBarSection = L"ControlBarsState";

    // Whether the toggleable command is enabled (its update handler asks).
    bool m_toggleableEnabled = true;

    CStatusBar m_statusBar;
    CProgressCtrl m_progress;
    CToolBar m_toolBar;
    CComboBox m_combo;
    CSizingControlBarG m_sideBar;
    CEdit m_sideText;
    CModelessTestDialog m_modeless;

protected:
    int OnCreate(LPCREATESTRUCTW cs);
    void OnClose();
    void OnSize(UINT type, int cx, int cy);
    void OnFrameCommand();
    void OnUpdateFrameCommand(CCmdUI* cmdUI);
    void OnToggleable();
    void OnUpdateToggleable(CCmdUI* cmdUI);
    void OnViewSideBar();
    void OnUpdateViewSideBar(CCmdUI* cmdUI);
    void OnModalDialog();
    void OnModelessDialog();
    void OnRunWorker();
    DECLARE_MESSAGE_MAP()

private:
    bool CreateToolBar();
    bool CreateStatusBar();
    bool CreateSideBar();
    void PlaceProgress();
    void SavePlacement();
    void RestorePlacement();
};
