/*
 * Builds the main frame's bars and answers its commands. OnCreate makes the toolbar, status bar
 * and side bar, docks them and then restores the saved layout; OnClose writes that layout back
 * under the same profile keys. Command handlers count in the shared log or open dialogs, while the
 * update handlers derive menu and button states from the frame's current state. OnRunWorker shows
 * the progress bar while a second thread calls back into the interface.
 */
#include "framework/win32/tests/app/TestMainFrame.h"

#include "framework/core/UiThread.h"
#include "framework/win32/WinApp.h"
#include "framework/win32/tests/app/TestAppIds.h"
#include "framework/win32/tests/app/TestLog.h"
#include "framework/win32/tests/app/TestWorker.h"

namespace {
// The entry count is passed to SetButtons as a plain 8, so both must change together.
const UINT kToolbarButtons[] = {ID_FILE_NEW, ID_SEPARATOR, ID_EDIT_MARK_VIEW, ID_EDIT_TOGGLEABLE, ID_SEPARATOR,
                                ID_TOOLBAR_COMBO, ID_SEPARATOR, ID_APP_ABOUT};
// Four panes, matching the 4 given to SetIndicators; CreateStatusBar sets their styles and widths
// by index.
const UINT kPanes[] = {ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR};
// Zero-based, so this is the third pane; PlaceProgress lays the progress bar over it.
constexpr int kProgressPane = 2;
}

BEGIN_MESSAGE_MAP(CTestMainFrame, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_COMMAND(ID_TOOLS_FRAME_COMMAND, &CTestMainFrame::OnFrameCommand)
    ON_UPDATE_COMMAND_UI(ID_TOOLS_FRAME_COMMAND, &CTestMainFrame::OnUpdateFrameCommand)
    ON_COMMAND(ID_EDIT_TOGGLEABLE, &CTestMainFrame::OnToggleable)
    ON_UPDATE_COMMAND_UI(ID_EDIT_TOGGLEABLE, &CTestMainFrame::OnUpdateToggleable)
    ON_COMMAND(ID_VIEW_SIDEBAR, &CTestMainFrame::OnViewSideBar)
    ON_UPDATE_COMMAND_UI(ID_VIEW_SIDEBAR, &CTestMainFrame::OnUpdateViewSideBar)
    ON_COMMAND(ID_TOOLS_MODAL, &CTestMainFrame::OnModalDialog)
    ON_COMMAND(ID_TOOLS_MODELESS, &CTestMainFrame::OnModelessDialog)
    ON_COMMAND(ID_TOOLS_WORKER, &CTestMainFrame::OnRunWorker)
END_MESSAGE_MAP()

int CTestMainFrame::OnCreate(LPCREATESTRUCTW cs)
{
    // Returning -1 makes the window's creation fail, which CreateMainFrame sees as a failed
    // LoadFrame.
    if (CMDIFrameWnd::OnCreate(cs) == -1)
        return -1;
    if (!CreateToolBar() || !CreateStatusBar() || !CreateSideBar())
        return -1;
    // The frame has to allow docking before a bar can be docked in it.
    EnableDocking(CBRS_ALIGN_ANY);
    m_toolBar.EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_toolBar, AFX_IDW_DOCKBAR_TOP);
    m_sideBar.EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    DockControlBar(&m_sideBar, AFX_IDW_DOCKBAR_LEFT);
    // Saved states apply to bars that already exist and are docked, so loading comes after the
    // default docking above and overrides it.
    LoadBarState(kBarSection);
    m_sideBar.LoadState(kBarSection);
    RestorePlacement();
    return 0;
}

bool CTestMainFrame::CreateToolBar()
{
    if (!m_toolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_TOOLTIPS | CBRS_GRIPPER) ||
        !m_toolBar.LoadBitmap(IDB_TOOLBAR) || !m_toolBar.SetButtons(kToolbarButtons, 8))
        return false;
    // The combo box has no button of its own: its entry is turned into a separator 120 wide, and
    // the combo is created over that gap as a child of the toolbar.
    const int comboIndex = m_toolBar.CommandToIndex(ID_TOOLBAR_COMBO);
    m_toolBar.SetButtonInfo(comboIndex, ID_TOOLBAR_COMBO, TBBS_SEPARATOR, 120);
    RECT place{};
    m_toolBar.GetItemRect(comboIndex, &place);
    place.top += 1;
    // For a drop-down list the height given at creation includes the opened list, so 200 is room
    // for the choices and not the height of the closed box.
    place.bottom = place.top + 200;
    if (!m_combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, place, &m_toolBar,
                        ID_TOOLBAR_COMBO))
        return false;
    m_combo.SetFont(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
    for (const wchar_t* mode : {L"Single shot", L"Repetitive", L"Waveform"})
        m_combo.AddString(mode);
    m_combo.SetCurSel(0);
    m_toolBar.SetWindowText(L"Standard toolbar");
    return true;
}

bool CTestMainFrame::CreateStatusBar()
{
    if (!m_statusBar.Create(this) || !m_statusBar.SetIndicators(kPanes, 4))
        return false;
    m_statusBar.SetPaneInfo(0, ID_SEPARATOR, SBPS_NOBORDERS, 200);
    m_statusBar.SetPaneInfo(1, ID_SEPARATOR, SBPS_NORMAL, 200);
    // This pane takes the width the others leave, so its rectangle changes with the frame and the
    // progress bar must be moved along.
    m_statusBar.SetPaneInfo(kProgressPane, ID_SEPARATOR, SBPS_STRETCH, 0);
    m_statusBar.SetPaneInfo(3, ID_SEPARATOR, SBPS_NORMAL, 100);
    m_statusBar.SetPaneText(3, L"Off-line");
    // The progress bar shows only while work runs: an idle program shows an empty pane.
    const RECT empty{0, 0, 0, 0};
    if (!m_progress.Create(WS_CHILD | PBS_SMOOTH, empty, &m_statusBar, 0))
        return false;
    m_progress.SetRange32(0, 100);
    return true;
}

bool CTestMainFrame::CreateSideBar()
{
    if (!m_sideBar.Create(L"Side bar", this, IDC_SIDEBAR, WS_CHILD | WS_VISIBLE | CBRS_LEFT))
        return false;
    // With SCBS_SIZECHILD the bar sizes its child to fit, which is why the edit below can be
    // created with an empty rectangle.
    m_sideBar.SetSCBStyle(m_sideBar.GetSCBStyle() | SCBS_SIZECHILD | SCBS_SHOWEDGES);
    const RECT empty{0, 0, 0, 0};
    if (!m_sideText.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY, empty, &m_sideBar, IDC_SIDEBAR_LIST))
        return false;
    m_sideText.SetFont(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
    m_sideText.SetWindowText(L"Settings of the current capture appear here.");
    return true;
}

void CTestMainFrame::PlaceProgress()
{
    // A size message that comes before the progress bar exists is passed over.
    if (!m_progress.m_hWnd)
        return;
    RECT pane{};
    m_statusBar.GetItemRect(kProgressPane, &pane);
    m_progress.MoveWindow(pane);
}

void CTestMainFrame::OnSize(UINT type, int cx, int cy)
{
    // The base class handles the new size first, so that the pane is measured afterwards.
    CMDIFrameWnd::OnSize(type, cx, cy);
    PlaceProgress();
}

void CTestMainFrame::SavePlacement()
{
    WINDOWPLACEMENT placement{};
    GetWindowPlacement(&placement);
    // The normal position is the restored one, so a frame closed while maximized still saves its
    // ordinary rectangle.
    const RECT& r = placement.rcNormalPosition;
    CString text;
    text.Format(L"%d %d %d %d %u", static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right),
                static_cast<int>(r.bottom), placement.showCmd);
    AfxGetApp()->WriteProfileString(L"Window", L"Placement", text);
}

void CTestMainFrame::RestorePlacement()
{
    const CString text = AfxGetApp()->GetProfileString(L"Window", L"Placement");
    int left = 0, top = 0, right = 0, bottom = 0;
    unsigned show = 0;
    // A missing or damaged entry, or a rectangle without area, leaves the frame where it was
    // created. For example "10 20 810 620 1" passes and moves the frame to 10, 20 with a size of
    // 800 by 600.
    if (swscanf(text, L"%d %d %d %d %u", &left, &top, &right, &bottom, &show) != 5 || right <= left || bottom <= top)
        return;
    MoveWindow(left, top, right - left, bottom - top);
}

void CTestMainFrame::OnClose()
{
    // Placement and bar states are read from live windows, so they are saved before the base class
    // handles the close and may destroy them.
    SavePlacement();
    SaveBarState(kBarSection);
    m_sideBar.SaveState(kBarSection);
    CMDIFrameWnd::OnClose();
}

void CTestMainFrame::OnFrameCommand()
{
    ++Log().frameCommands;
}

void CTestMainFrame::OnUpdateFrameCommand(CCmdUI* cmdUI)
{
    CString text;
    text.Format(L"&Frame command (%d)", Log().frameCommands);
    cmdUI->SetText(text);
}

void CTestMainFrame::OnToggleable()
{
    ++Log().toggleableCommands;
}

void CTestMainFrame::OnUpdateToggleable(CCmdUI* cmdUI)
{
    cmdUI->Enable(m_toggleableEnabled);
}

void CTestMainFrame::OnViewSideBar()
{
    ShowControlBar(&m_sideBar, !m_sideBar.IsVisible());
}

void CTestMainFrame::OnUpdateViewSideBar(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(m_sideBar.IsVisible() ? 1 : 0);
}

void CTestMainFrame::OnModalDialog()
{
    CModalTestDialog dialog;
    dialog.DoModal();
}

void CTestMainFrame::OnModelessDialog()
{
    // The dialog is a member and is used again after it closes; while its window exists, a further
    // command does nothing.
    if (!m_modeless.m_hWnd)
        m_modeless.Open(this);
}

void CTestMainFrame::OnRunWorker()
{
    // The worker reaches the interface twice: through the hand-over queue and with a message sent to the status
    // bar. The frame waits for it meanwhile, so both must be served by the wait itself.
    HWND statusBar = m_statusBar.m_hWnd;
    m_progress.SetPos(0);
    m_progress.ShowWindow(SW_SHOW);
    // The outer function runs on the worker thread, the inner one is handed to the interface
    // thread, so the controls and the log are touched there. RunWorkerServingUi returns only after
    // joining the worker, which keeps the local handle valid for the whole body.
    RunWorkerServingUi([this, statusBar] {
        fw::InvokeOnUi([this] {
            m_statusBar.SetPaneText(1, L"Handed over by the worker");
            m_progress.SetPos(75);
            // True only if the frame and status bar are visible too, as IsWindowVisible also looks
            // at the parents.
            Log().progressShownByWorker = m_progress.IsWindowVisible();
            ++Log().workerHandOvers;
        });
        ::SendMessageW(statusBar, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Sent by the worker"));
    });
    m_progress.ShowWindow(SW_HIDE);
}
