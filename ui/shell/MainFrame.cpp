/*
 * Puts the main window where the last run left it, fills it with its bars and takes it down again.
 * PreCreateWindow turns the stored placement into the creation rectangle, OnCreate builds the bars
 * and then loads their state, and OnClose writes both back before the window goes. Loading and
 * saving must use the same section and entry names, or the layout is lost between runs. The
 * message map also routes commands whose handlers live in the other MainFrame files. The Calculate
 * menu is refilled from the active document when it opens.
 */
#include "ui/shell/MainFrame.h"

#include "engine/appservices/AppServices.h"
#include "engine/documents/CDocBase.h"
#include "engine/documents/IDoc.h"
#include "engine/settings/LangStrings.h"
#include "framework/win32/Menu.h"
#include "framework/win32/WinApp.h"
#include "ui/ResourceIds.h"
#include "ui/model/CalculateMenu.h"
#include "ui/model/WindowPlacement.h"
#include "ui/shell/DocumentTypes.h"
#include "ui/shell/ThemeHelper.h"

namespace {

constexpr const wchar_t* kPlacementSection = L"Window";
constexpr const wchar_t* kPlacementEntry = L"MainWndPos";
// The side panel's width until the user sizes it: the longest captions beside values such as "Frequency BtB".
constexpr int kSidePanelWidth = 350;

// EnumDisplayMonitors calls this once for each screen, with the list passed through areas. It
// returns TRUE even for a screen it can't read, because FALSE would end the enumeration and drop
// the screens still to come.
BOOL CALLBACK AddWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM areas)
{
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!::GetMonitorInfoW(monitor, &info))
        return TRUE;
    auto& list = *reinterpret_cast<std::vector<ui::model::ScreenRect>*>(areas);
    const ui::model::ScreenRect work{info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};
    // The primary screen goes to the front whenever it turns up: screens met as B, A (primary), C
    // give B, then A B, then A B C.
    if (info.dwFlags & MONITORINFOF_PRIMARY)
        list.insert(list.begin(), work);
    else
        list.push_back(work);
    return TRUE;
}

// The work areas of every screen, the primary one first.
std::vector<ui::model::ScreenRect> WorkAreas()
{
    std::vector<ui::model::ScreenRect> areas;
    ::EnumDisplayMonitors(nullptr, nullptr, &AddWorkArea, reinterpret_cast<LPARAM>(&areas));
    return areas;
}

// Stores the normal rectangle, not the current one, so a window closed while maximized keeps the
// size it restores to. If the placement can't be read, the entry from an earlier run stays.
void SaveWindowPlacement(CWnd& window, const wchar_t* section, const wchar_t* entry)
{
    WINDOWPLACEMENT placement{};
    // GetWindowPlacement needs the length set beforehand.
    placement.length = sizeof(placement);
    if (!window.GetWindowPlacement(&placement))
        return;
    const RECT& r = placement.rcNormalPosition;
    ui::model::PlacementRecord record;
    record.normal = {r.left, r.top, r.right, r.bottom};
    record.flags = placement.flags;
    record.showCommand = placement.showCmd;
    AfxGetApp()->WriteProfileString(section, entry, ui::model::FormatPlacement(record).c_str());
}

ui::model::PlacementRecord LoadWindowPlacement(const wchar_t* section, const wchar_t* entry)
{
    return ui::model::ParsePlacement(AfxGetApp()->GetProfileString(section, entry).str());
}

}

CMainFrame* GetMainFrame()
{
    // The cast also gives null when the main window is of another class, so callers have to test
    // the result.
    return dynamic_cast<CMainFrame*>(AfxGetMainWnd());
}

// A range entry takes in every id number between its two ends, so the numbering in
// ui/ResourceIds.h matters: a command gets its state from OnUpdateRuledCommand only if its id lies
// in one of the two ruled ranges.
BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_INITMENUPOPUP()
    ON_MESSAGE(WM_CAPTURE_NO_DATA, &CMainFrame::OnCaptureNoData)
    ON_MESSAGE(WM_REFRESH_SETTINGS_GRID, &CMainFrame::OnRefreshSettingsGrid)
    ON_COMMAND(ID_FILE_NEW, &CMainFrame::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, &CMainFrame::OnFileOpen)
    ON_COMMAND(ID_FILE_EXPORT_CAPTURE_SETTINGS, &CMainFrame::OnExportCaptureSettings)
    ON_COMMAND(ID_FILE_IMPORT_CAPTURE_SETTINGS, &CMainFrame::OnImportCaptureSettings)
    ON_COMMAND(ID_FILE_CLOSE_ALL, &CMainFrame::OnFileCloseAllWithoutSaving)
    ON_COMMAND(ID_ACQUIRE_START, &CMainFrame::OnAcquireStart)
    ON_COMMAND(ID_ACQUIRE_ABORT, &CMainFrame::OnAcquireAbort)
    ON_COMMAND(ID_ACQUIRE_CONTINUOUS, &CMainFrame::OnContinuousCapture)
    ON_COMMAND(ID_ACQUIRE_SET_DEFAULTS, &CMainFrame::OnAcquireSetDefaults)
    ON_COMMAND(ID_ACQUIRE_AUTO_SET, &CMainFrame::OnAcquireAutoSet)
    ON_COMMAND_RANGE(ID_CHECK_SIGNAL_CONTINUOUS, ID_CHECK_SIGNAL_NEVER, &CMainFrame::OnCheckSignalMode)
    ON_COMMAND(ID_INSTRUMENT_CONNECT, &CMainFrame::OnInstrumentConnect)
    ON_COMMAND(ID_INSTRUMENT_TIMEOUT, &CMainFrame::OnInstrumentTimeout)
    ON_COMMAND(ID_VIEW_SIDE_PANEL, &CMainFrame::OnViewSidePanel)
    ON_COMMAND(ID_VIEW_DATA_DETAILS, &CMainFrame::OnViewDataDetails)
    ON_COMMAND(ID_CALCULATE_OPTIONS, &CMainFrame::OnCalculateOptions)
    ON_COMMAND(ID_HELP_TOPICS, &CMainFrame::OnHelpTopics)
    ON_COMMAND(ID_HELP_SEND_FEEDBACK, &CMainFrame::OnHelpSendFeedback)
    // The commands with a state of their own come before the ranges ruled by the command table.
    ON_UPDATE_COMMAND_UI(ID_INSTRUMENT_CONNECT, &CMainFrame::OnUpdateInstrumentConnect)
    ON_UPDATE_COMMAND_UI(ID_TOOLBAR_MODE, &CMainFrame::OnUpdateModeList)
    ON_UPDATE_COMMAND_UI_RANGE(ID_CHECK_SIGNAL_CONTINUOUS, ID_CHECK_SIGNAL_NEVER, &CMainFrame::OnUpdateCheckSignalMode)
    ON_UPDATE_COMMAND_UI(ID_ACQUIRE_CONTINUOUS, &CMainFrame::OnUpdateContinuousCapture)
    ON_UPDATE_COMMAND_UI(ID_VIEW_SIDE_PANEL, &CMainFrame::OnUpdateViewSidePanel)
    ON_UPDATE_COMMAND_UI(ID_VIEW_DATA_DETAILS, &CMainFrame::OnUpdateViewDataDetails)
    ON_UPDATE_COMMAND_UI_RANGE(ID_FILE_NEW, ID_FILE_PRINT_PREVIEW, &CMainFrame::OnUpdateRuledCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_SIDE_PANEL, ID_FILE_IMPORT_CAPTURE_SETTINGS, &CMainFrame::OnUpdateRuledCommand)
END_MESSAGE_MAP()

bool CMainFrame::PreCreateWindow(CREATESTRUCTW& cs)
{
    if (!CMDIFrameWnd::PreCreateWindow(cs))
        return false;
    const ui::model::PlacementRecord stored = LoadWindowPlacement(kPlacementSection, kPlacementEntry);
    // A screen may have gone since the last run: the window comes back onto one that is there.
    const ui::model::ScreenRect place = ui::model::BringOntoScreen(stored.normal, WorkAreas());
    // The structure wants a size, not the far corner: a place of 100, 50, 900, 650 gives x 100, y
    // 50, cx 800 and cy 600.
    cs.x = place.left;
    cs.y = place.top;
    cs.cx = place.Width();
    cs.cy = place.Height();
    return true;
}

// Returning -1 makes Windows give up creating the window, so a bar that fails in CreateBars stops
// the whole frame.
int CMainFrame::OnCreate(LPCREATESTRUCTW cs)
{
    if (CMDIFrameWnd::OnCreate(cs) == -1)
        return -1;
    g_themeHelper.OpenButtonTheme(m_hWnd);
    if (!CreateBars())
        return -1;
    // The stored state comes last because it applies to bars that exist, over the default docking
    // and width from CreateBars.
    LoadBarState(kBarSection);
    m_sidePanel.LoadState(kBarSection);
    m_dataDetails.LoadState(kBarSection);
    return 0;
}

bool CMainFrame::CreateBars()
{
    if (!m_toolBar.CreateToolbar(this) || !m_statusBar.Create(this))
        return false;
    m_statusBar.SetConnectionPaneWidth(100);
    m_statusBar.SetStatusPaneWidth(250);
    m_statusBar.ShowProgress(false);
    // Docking has to be enabled on the bar and on the frame before DockControlBar is called.
    m_toolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_toolBar);
    if (!m_sidePanel.Create(L"Side panel", this, IDC_SIDE_PANEL_BAR, WS_CHILD | CBRS_TOP))
        return false;
    // SetBarStyle replaces the whole style, so the new bits are joined to the present ones;
    // otherwise CBRS_TOP from Create would be lost.
    m_sidePanel.SetBarStyle(m_sidePanel.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    m_sidePanel.EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    DockControlBar(&m_sidePanel, AFX_IDW_DOCKBAR_LEFT);
    m_sidePanel.SetDockedThickness(kSidePanelWidth);
    if (!m_dataDetails.Create(L"Data details", this, IDC_DATA_DETAILS_BAR, WS_CHILD | CBRS_TOP))
        return false;
    m_dataDetails.SetBarStyle(m_dataDetails.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    m_dataDetails.EnableDocking(CBRS_ALIGN_BOTTOM);
    DockControlBar(&m_dataDetails, AFX_IDW_DOCKBAR_BOTTOM);
    return true;
}

void CMainFrame::OnClose()
{
    // A running capture or calculation still calls into this window through IGUI, so closing is
    // refused until it has ended.
    if (IsBusy()) {
        AppMessageBox(L"Can't close while measuring or calculating", kMbOk | kMbIconExclamation);
        return;
    }
    // The save questions come first: a Cancel leaves the program as it was, still connected.
    CWinApp* app = AfxGetApp();
    if (!app->SaveAllModified())
        return;
    // Saved while the window and its bars still exist, and before disconnecting, so nothing the
    // steps below do to the bars reaches the stored layout.
    SaveWindowState();
    SetConnected(false);
    app->CloseAllDocuments(false);
    DestroyWindow();
}

void CMainFrame::SaveWindowState()
{
    SaveWindowPlacement(*this, kPlacementSection, kPlacementEntry);
    m_sidePanel.SaveState(kBarSection);
    m_dataDetails.SaveState(kBarSection);
    SaveBarState(kBarSection);
}

CDocBase* CMainFrame::GetActiveDoc()
{
    // Null also when the active document is not a CDocBase.
    return dynamic_cast<CDocBase*>(GetActiveDocument());
}

// The posted pointer is only compared, and not used until it is found among the open documents.
// The sender must put an IDoc* into lParam: the address of another base of the same object might
// not match.
LRESULT CMainFrame::OnCaptureNoData(WPARAM, LPARAM lParam)
{
    // The document was posted from the capture thread: the user may have closed it since.
    auto* posted = reinterpret_cast<IDoc*>(lParam);
    for (CDocument* open : GetOpenDocuments()) {
        auto* document = dynamic_cast<IDoc*>(open);
        if (document != posted)
            continue;
        AppMessageBox(L"No data has been captured...", kMbOk | kMbIconInformation);
        // The message box runs a message loop, in which the document can be closed, so it is
        // looked up again before the call.
        if (IsDocumentOpen(open))
            document->CloseDocument();
        break;
    }
    return 0;
}

// Lets a worker ask for a refresh through PostToMainWindow without waiting for it.
LRESULT CMainFrame::OnRefreshSettingsGrid(WPARAM, LPARAM)
{
    RefreshSettingsValues();
    return 0;
}

void CMainFrame::OnInitMenuPopup(CMenu* popup, UINT index, bool systemMenu)
{
    // The Calculate pop-up is known by its first item, so the rebuilt menu must keep Options in
    // first place or the next opening would not refill it. The refill precedes the base call,
    // which updates the states of the items it finds.
    if (!systemMenu && popup && popup->GetMenuItemCount() > 0 && popup->GetMenuItemID(0) == ID_CALCULATE_OPTIONS)
        BuildCalculateMenu(popup);
    CMDIFrameWnd::OnInitMenuPopup(popup, index, systemMenu);
}

void CMainFrame::BuildCalculateMenu(CMenu* popup)
{
    CDocBase* document = GetActiveDoc();
    if (!document)
        return;
    std::vector<UINT> commands;
    document->GetAnalysisCommands(commands);
    const std::vector<unsigned> analyses(commands.begin(), commands.end());
    // The items move up after each deletion, so position 0 is always the next one. DeleteMenu also
    // destroys a pop-up attached to the item, which frees the data range pop-up of the previous
    // opening.
    while (popup->GetMenuItemCount() > 0)
        popup->DeleteMenu(0, MF_BYPOSITION);
    for (const ui::model::CalculateMenuItem& item :
         ui::model::BuildCalculateMenu(analyses, [](unsigned command) { return GetCommandName(command); })) {
        switch (item.kind) {
        case ui::model::CalculateMenuItem::Options:
            popup->AppendMenu(MF_STRING, ID_CALCULATE_OPTIONS, L"&Options...");
            break;
        case ui::model::CalculateMenuItem::DataRange: {
            CMenu ranges;
            if (ranges.LoadMenu(IDR_DATA_RANGE)) {
                // Text and handle are read while the pop-up is still item 0 of the loaded menu.
                // RemoveMenu detaches it without destroying it; left in place, it would be
                // destroyed together with ranges and the Calculate menu would hold a dead handle.
                const CString text = ranges.GetMenuString(0, MF_BYPOSITION);
                HMENU items = ::GetSubMenu(ranges, 0);
                ::RemoveMenu(ranges, 0, MF_BYPOSITION);  // the pop-up moves into the Calculate menu
                popup->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(items), text);
            }
            break;
        }
        case ui::model::CalculateMenuItem::Separator:
            popup->AppendMenu(MF_SEPARATOR);
            break;
        case ui::model::CalculateMenuItem::Analysis:
            popup->AppendMenu(MF_STRING, item.command, item.text);
            break;
        }
    }
}
