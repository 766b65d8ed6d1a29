#include "framework/win32/FrameWnd.h"

#include <algorithm>

#include "framework/core/CDocument.h"
#include "framework/win32/CmdUI.h"
#include "framework/win32/ControlBar.h"
#include "framework/win32/FrameworkIds.h"
#include "framework/win32/HtmlHelp.h"
#include "framework/win32/Menu.h"
#include "framework/win32/View.h"
#include "framework/win32/WinApp.h"

namespace {

// The side a bar is on, as a dock-bar id names it.
DWORD SideOfDockBar(UINT dockBarId)
{
    switch (dockBarId) {
    case AFX_IDW_DOCKBAR_TOP: return CBRS_ALIGN_TOP;
    case AFX_IDW_DOCKBAR_BOTTOM: return CBRS_ALIGN_BOTTOM;
    case AFX_IDW_DOCKBAR_LEFT: return CBRS_ALIGN_LEFT;
    case AFX_IDW_DOCKBAR_RIGHT: return CBRS_ALIGN_RIGHT;
    default: return 0;
    }
}

CString BarEntry(UINT id, const wchar_t* what)
{
    CString entry;
    entry.Format(L"Bar%u.%ls", id, what);
    return entry;
}

}

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_INITMENUPOPUP()
    ON_WM_MENUSELECT()
    ON_MESSAGE(WM_SETMESSAGESTRING, &CFrameWnd::OnSetMessageString)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CFrameWnd::OnIdleUpdateCmdUI)
    ON_COMMAND_EX_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, &CFrameWnd::OnBarCheck)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, &CFrameWnd::OnUpdateControlBarMenu)
    ON_COMMAND(ID_HELP, &CFrameWnd::OnHelp)
    ON_COMMAND(ID_CONTEXT_HELP, &CFrameWnd::OnHelp)
    ON_WM_DROPFILES()
END_MESSAGE_MAP()

CFrameWnd::~CFrameWnd()
{
    for (CControlBar* bar : m_bars)
        bar->m_pDockSite = nullptr;
    if (m_hMenuDefault)
        ::DestroyMenu(m_hMenuDefault);
}

bool CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    m_nIDResource = resourceId;
    m_nIDHelp = resourceId;
    m_frameStyle = style & FWS_ADDTOTITLE;
    HINSTANCE resources = AfxGetResourceHandle();
    CString title = AfxLoadString(resourceId);
    if (const int end = title.Find(L'\n'); end >= 0)
        title = title.Left(end);
    if (title.IsEmpty() && AfxGetApp())
        title = AfxGetApp()->m_appName;
    m_strTitle = title;
    m_hMenuDefault = ::LoadMenuW(resources, MAKEINTRESOURCEW(resourceId));
    m_hAccelTable = ::LoadAcceleratorsW(resources, MAKEINTRESOURCEW(resourceId));
    HICON icon = ::LoadIconW(resources, MAKEINTRESOURCEW(resourceId));
    const wchar_t* windowClass = RegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                                                  reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), icon);
    return CreateEx(0, windowClass, m_strTitle, style & ~FWS_ADDTOTITLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                    CW_USEDEFAULT, HandleOf(parent), m_hMenuDefault, context);
}

int CFrameWnd::OnCreate(LPCREATESTRUCTW cs)
{
    if (Default() == -1)
        return -1;
    if (!OnCreateClient(cs, CreateContextOf(cs)))
        return -1;
    // Once the bars exist (the derived frame makes them after this), the status bar shows "Ready".
    PostMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    return 0;
}

bool CFrameWnd::OnCreateClient(LPCREATESTRUCTW, CCreateContext* context)
{
    return CreateView(context);
}

bool CFrameWnd::CreateView(CCreateContext* context)
{
    if (!context || !context->m_createView)
        return true;
    CView* view = context->m_createView();
    if (!view)
        return false;
    const RECT empty{0, 0, 0, 0};
    return view->CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, empty, this, AFX_IDW_PANE_FIRST, context);
}

HWND CFrameWnd::GetClientWindow() const
{
    return ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST);
}

bool CFrameWnd::PreTranslateMessage(MSG* msg)
{
    if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST && m_hAccelTable)
        return ::TranslateAcceleratorW(m_hWnd, m_hAccelTable, msg) != 0;
    return false;
}

bool CFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (m_pViewActive && m_pViewActive->OnCmdMsg(id, code, extra, handlerInfo))
        return true;
    if (CWnd::OnCmdMsg(id, code, extra, handlerInfo))
        return true;
    // A frame inside another frame (an MDI child) leaves the application to the outer one.
    if (GetParentFrame())
        return false;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(id, code, extra, handlerInfo);
}

void CFrameWnd::SetActiveView(CView* view, bool notify)
{
    CView* previous = m_pViewActive;
    if (view == previous)
        return;
    m_pViewActive = view;
    if (notify && previous)
        previous->OnActivateView(false, view, previous);
    if (notify && view) {
        view->OnActivateView(true, view, previous);
        if (::GetFocus() != view->m_hWnd && ::IsChild(m_hWnd, view->m_hWnd))
            view->SetFocus();
    }
}

CDocument* CFrameWnd::GetActiveDocument()
{
    return m_pViewActive ? m_pViewActive->GetDocument() : nullptr;
}

void CFrameWnd::ActivateFrame(int cmdShow)
{
    if (cmdShow == -1)
        cmdShow = IsIconic() ? SW_RESTORE : SW_SHOW;
    ShowWindow(cmdShow);
    ::BringWindowToTop(m_hWnd);
}

void CFrameWnd::InitialUpdateFrame(CDocument* document, bool makeVisible)
{
    CView* first = nullptr;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        auto* view = dynamic_cast<CView*>(CWnd::FromHandlePermanent(child));
        if (!view || view->GetDocument() != document)
            continue;
        view->OnInitialUpdate();
        if (!first)
            first = view;
    }
    if (first && !m_pViewActive)
        SetActiveView(first, false);
    if (makeVisible) {
        ActivateFrame();
        if (first)
            SetActiveView(first, true);
    }
    OnUpdateFrameTitle(true);
}

void CFrameWnd::OnUpdateFrameTitle(bool addToTitle)
{
    CDocument* document = GetActiveDocument();
    if (addToTitle && (m_frameStyle & FWS_ADDTOTITLE) && document)
        UpdateFrameTitleForDocument(document->GetTitle());
    else
        UpdateFrameTitleForDocument(nullptr);
}

void CFrameWnd::UpdateFrameTitleForDocument(const wchar_t* documentName)
{
    CString text = m_strTitle;
    if (documentName && *documentName)
        text = text.IsEmpty() ? CString(documentName) : text + L" - " + documentName;
    if (GetWindowText() != text)
        SetWindowText(text);
}

void CFrameWnd::RecalcLayout(bool)
{
    if (!m_hWnd || IsIconic())
        return;
    RECT area{};
    GetClientRect(&area);
    // The status bar lies along the whole bottom edge, the other horizontal bars inside it, the vertical bars
    // between them.
    std::vector<CControlBar*> order;
    for (CControlBar* bar : m_bars)
        if (bar->GetDlgCtrlID() == static_cast<int>(AFX_IDW_STATUS_BAR))
            order.push_back(bar);
    for (CControlBar* bar : m_bars)
        if (bar->IsHorizontal() && bar->GetDlgCtrlID() != static_cast<int>(AFX_IDW_STATUS_BAR))
            order.push_back(bar);
    for (CControlBar* bar : m_bars)
        if (!bar->IsHorizontal())
            order.push_back(bar);
    for (CControlBar* bar : order) {
        if (!bar->IsVisible())
            continue;
        const DWORD side = bar->m_dwStyle & CBRS_ALIGN_ANY;
        const CSize size = bar->CalcFixedLayout(true, bar->IsHorizontal());
        RECT place = area;
        if (side & CBRS_ALIGN_TOP) {
            place.bottom = area.top = std::min(area.bottom, area.top + size.cy);
        } else if (side & CBRS_ALIGN_BOTTOM) {
            place.top = area.bottom = std::max(area.top, area.bottom - size.cy);
        } else if (side & CBRS_ALIGN_LEFT) {
            place.right = area.left = std::min(area.right, area.left + size.cx);
        } else if (side & CBRS_ALIGN_RIGHT) {
            place.left = area.right = std::max(area.left, area.right - size.cx);
        } else {
            continue;
        }
        bar->SetWindowPos(nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                          SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (HWND client = GetClientWindow())
        ::SetWindowPos(client, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
}

void CFrameWnd::AddControlBar(CControlBar* bar)
{
    if (std::find(m_bars.begin(), m_bars.end(), bar) == m_bars.end())
        m_bars.push_back(bar);
}

void CFrameWnd::RemoveControlBar(CControlBar* bar)
{
    m_bars.erase(std::remove(m_bars.begin(), m_bars.end(), bar), m_bars.end());
}

CControlBar* CFrameWnd::GetControlBar(UINT id) const
{
    for (CControlBar* bar : m_bars)
        if (bar->m_hWnd && bar->GetDlgCtrlID() == static_cast<int>(id))
            return bar;
    return nullptr;
}

void CFrameWnd::DockControlBar(CControlBar* bar, UINT dockBarId)
{
    const DWORD allowed = bar->m_dwDockStyle & m_dockSides;
    DWORD side = SideOfDockBar(dockBarId) & allowed;
    if (!side) {
        for (DWORD candidate : {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT})
            if (allowed & candidate) {
                side = candidate;
                break;
            }
    }
    if (side)
        bar->m_dwStyle = (bar->m_dwStyle & ~CBRS_ALIGN_ANY) | side;
    RecalcLayout();
}

void CFrameWnd::ShowControlBar(CControlBar* bar, bool show, bool)
{
    bar->ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
    RecalcLayout();
}

void CFrameWnd::SaveBarState(const wchar_t* section) const
{
    CWinApp* app = AfxGetApp();
    for (CControlBar* bar : m_bars) {
        const UINT id = static_cast<UINT>(bar->GetDlgCtrlID());
        if (!app || id == 0)
            continue;
        app->WriteProfileInt(section, BarEntry(id, L"Visible"), bar->IsVisible() ? 1 : 0);
        app->WriteProfileInt(section, BarEntry(id, L"Side"), static_cast<int>(bar->m_dwStyle & CBRS_ALIGN_ANY));
    }
}

void CFrameWnd::LoadBarState(const wchar_t* section)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    for (CControlBar* bar : m_bars) {
        const UINT id = static_cast<UINT>(bar->GetDlgCtrlID());
        if (id == 0)
            continue;
        const int side = static_cast<int>(app->GetProfileInt(section, BarEntry(id, L"Side"), 0));
        const DWORD allowed = bar->m_dwDockStyle & m_dockSides;
        if (side && (static_cast<DWORD>(side) & ~allowed) == 0 && (side & (side - 1)) == 0)
            bar->m_dwStyle = (bar->m_dwStyle & ~CBRS_ALIGN_ANY) | static_cast<DWORD>(side);
        const int visible = static_cast<int>(app->GetProfileInt(section, BarEntry(id, L"Visible"), -1));
        if (visible >= 0)
            bar->ShowWindow(visible ? SW_SHOWNOACTIVATE : SW_HIDE);
    }
    RecalcLayout();
}

void CFrameWnd::GetMessageString(UINT id, CString& text) const
{
    text = AfxLoadString(id);
    if (const int end = text.Find(L'\n'); end >= 0)
        text = text.Left(end);
    if (text.IsEmpty() && id == AFX_IDS_IDLEMESSAGE)
        text = fw::LoadFrameworkString(IDS_FW_READY);
}

void CFrameWnd::SetMessageText(const wchar_t* text)
{
    // Child frames show their prompts in the status bar of the frame around them.
    CFrameWnd* frame = GetTopLevelFrame();
    if (!frame)
        frame = this;
    if (CControlBar* bar = frame->GetControlBar(AFX_IDW_STATUS_BAR))
        bar->SetWindowText(text);
}

void CFrameWnd::SetMessageText(UINT id)
{
    CString text;
    GetMessageString(id, text);
    SetMessageText(text);
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    if (wParam)
        SetMessageText(static_cast<UINT>(wParam));
    else
        SetMessageText(reinterpret_cast<const wchar_t*>(lParam));
    return 0;
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    OnUpdateFrameTitle(true);
    return 0;
}

void CFrameWnd::OnClose()
{
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        if (!app->SaveAllModified())
            return;
        app->CloseAllDocuments(false);
        if (!m_hWnd)
            return;
    }
    DestroyWindow();
}

void CFrameWnd::OnDestroy()
{
    for (CControlBar* bar : m_bars)
        bar->m_pDockSite = nullptr;
    m_bars.clear();
    m_pViewActive = nullptr;
    // The menu still shown goes with the window.
    if (::GetMenu(m_hWnd) == m_hMenuDefault)
        m_hMenuDefault = nullptr;
    Default();
}

void CFrameWnd::OnSize(UINT type, int, int)
{
    if (type != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::OnSetFocus(CWnd*)
{
    if (m_pViewActive && m_pViewActive->m_hWnd)
        m_pViewActive->SetFocus();
    else
        Default();
}

void CFrameWnd::OnInitMenuPopup(CMenu* popup, UINT, bool systemMenu)
{
    Default();
    if (systemMenu || !popup)
        return;
    CMenuCmdUI state(popup, 0, static_cast<UINT>(popup->GetMenuItemCount()));
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = popup->GetMenuItemID(static_cast<int>(state.m_nIndex));
        // Separators, sub-menus, system commands and the window list keep their state.
        if (state.m_nID == 0 || state.m_nID == static_cast<UINT>(-1) || state.m_nID >= 0xF000)
            continue;
        state.DoUpdate(this, m_bAutoMenuEnable);
        // An update may have added or removed items (the recent-file list): carry on after them.
        const UINT count = static_cast<UINT>(popup->GetMenuItemCount());
        if (count < state.m_nIndexMax) {
            state.m_nIndex -= std::min(state.m_nIndex, state.m_nIndexMax - count);
            while (state.m_nIndex < count && popup->GetMenuItemID(static_cast<int>(state.m_nIndex)) == state.m_nID)
                ++state.m_nIndex;
        }
        state.m_nIndexMax = count;
    }
}

void CFrameWnd::OnMenuSelect(UINT item, UINT flags, HMENU menu)
{
    if (flags == 0xFFFF && !menu)
        SetMessageText(AFX_IDS_IDLEMESSAGE);
    else if (flags & (MF_SEPARATOR | MF_POPUP | MF_SYSMENU))
        SetMessageText(L"");
    else
        SetMessageText(item);
}

bool CFrameWnd::OnBarCheck(UINT id)
{
    CControlBar* bar = GetControlBar(id);
    if (!bar)
        return false;
    ShowControlBar(bar, !bar->IsVisible());
    return true;
}

void CFrameWnd::OnHelp()
{
    CWinApp* app = AfxGetApp();
    CFrameWnd* active = GetActiveFrame();
    if (app && active)
        app->HtmlHelp(kHelpIdBaseResource + active->m_nIDHelp, kHelpContext);
}

void CFrameWnd::OnDropFiles(HDROP drop)
{
    const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        const UINT length = ::DragQueryFileW(drop, i, nullptr, 0);
        CString path;
        ::DragQueryFileW(drop, i, path.GetBuffer(static_cast<int>(length)), length + 1);
        path.ReleaseBuffer();
        if (CWinApp* app = AfxGetApp())
            app->OpenDocumentFile(path);
    }
    ::DragFinish(drop);
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* cmdUI)
{
    if (CControlBar* bar = GetControlBar(cmdUI->m_nID))
        cmdUI->SetCheck(bar->IsVisible() ? 1 : 0);
    else
        cmdUI->ContinueRouting();
}
