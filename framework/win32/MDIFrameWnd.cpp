/*
 * Runs a multiple-document interface on top of the system's MDICLIENT window. The frame creates
 * that client window, and the children are created, activated and destroyed by messages to it.
 * Commands and accelerator keys are offered to the active child before the frame. When activation
 * moves, the child's handler switches the frame's menu and updates its title. A child needs its
 * m_pMDIFrame, set by LoadFrame, before its other methods run.
 */
#include "framework/win32/MDIFrameWnd.h"

#include "framework/core/CDocument.h"
#include "framework/win32/View.h"
#include "framework/win32/WinApp.h"

namespace {

// The pop-up that holds the window-arrangement commands: the system lists the children there.
HMENU FindWindowMenu(HMENU menu)
{
    if (!menu)
        return nullptr;
    const int count = ::GetMenuItemCount(menu);
    // Searched from the right, so when several pop-ups hold such a command the rightmost one is
    // taken. Only their direct items are looked at, not nested pop-ups.
    for (int i = count - 1; i >= 0; --i) {
        HMENU popup = ::GetSubMenu(menu, i);
        if (!popup)
            continue;
        const int items = ::GetMenuItemCount(popup);
        for (int j = 0; j < items; ++j) {
            const UINT id = ::GetMenuItemID(popup, j);
            if (id >= ID_WINDOW_NEW && id <= ID_WINDOW_TILE_VERT)
                return popup;
        }
    }
    return nullptr;
}

}

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
    ON_WM_DESTROY()
    ON_COMMAND_EX_RANGE(ID_WINDOW_ARRANGE, ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnMDIWindowCmd)
    ON_UPDATE_COMMAND_UI_RANGE(ID_WINDOW_ARRANGE, ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
END_MESSAGE_MAP()

bool CMDIFrameWnd::OnCreateClient(LPCREATESTRUCTW, CCreateContext*)
{
    // The system numbers the children's entries in the window menu upwards from
    // AFX_IDM_FIRST_MDICHILD, so command ids must stay clear of that range.
    CLIENTCREATESTRUCT client{FindWindowMenu(m_hMenuDefault), AFX_IDM_FIRST_MDICHILD};
    // For a child window the menu argument carries its id, here that of the frame's first pane. It
    // starts with no size.
    m_hWndMDIClient = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"MDICLIENT", nullptr,
                                        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL, 0, 0, 0, 0,
                                        m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)),
                                        AfxGetInstanceHandle(), &client);
    return m_hWndMDIClient != nullptr;
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Takes the place of the plain default procedure: it has the client window act on picks from
    // the list of children in the window menu, for example.
    return ::DefFrameProcW(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}

bool CMDIFrameWnd::PreTranslateMessage(MSG* msg)
{
    // The MDI system keys, such as Ctrl+F4 for closing the active child, come first.
    if (m_hWndMDIClient && ::TranslateMDISysAccel(m_hWndMDIClient, msg))
        return true;
    // The active document's accelerators come before the frame's own.
    const bool isKey = msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST;
    // The active child is only looked up for keyboard messages, which saves a message to the
    // client for all the others.
    CMDIChildWnd* child = isKey ? MDIGetActive() : nullptr;
    // A table the child shares with the frame is not tried here. The command goes to the frame's
    // window, not to the child's.
    if (child && child->m_hAccelTable && child->m_hAccelTable != m_hAccelTable &&
        ::TranslateAcceleratorW(m_hWnd, child->m_hAccelTable, msg))
        return true;
    return CFrameWnd::PreTranslateMessage(msg);
}

bool CMDIFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    // The child has the first say; the frame sees the command only when the child does not handle
    // it or none is active.
    if (CMDIChildWnd* child = MDIGetActive(); child && child->OnCmdMsg(id, code, extra, handlerInfo))
        return true;
    return CFrameWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(bool* maximized) const
{
    BOOL isMaximized = FALSE;
    HWND active = m_hWndMDIClient
                      ? reinterpret_cast<HWND>(::SendMessageW(m_hWndMDIClient, WM_MDIGETACTIVE, 0,
                                                              reinterpret_cast<LPARAM>(&isMaximized)))
                      : nullptr;
    // Null when no child is active or when the active one is not a CMDIChildWnd. The maximized
    // flag is then false too.
    auto* child = dynamic_cast<CMDIChildWnd*>(CWnd::FromHandlePermanent(active));
    if (maximized)
        *maximized = child && isMaximized;
    return child;
}

void CMDIFrameWnd::MDIActivate(CWnd* child)
{
    ::SendMessageW(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(HandleOf(child)), 0);
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* child = MDIGetActive();
    // Without an active child the frame itself is the active frame, so the result is never null.
    return child ? static_cast<CFrameWnd*>(child) : this;
}

CDocument* CMDIFrameWnd::GetActiveDocument()
{
    CMDIChildWnd* child = MDIGetActive();
    return child ? child->GetActiveDocument() : nullptr;
}

void CMDIFrameWnd::OnUpdateFrameTitle(bool addToTitle)
{
    // With a maximized child the system itself adds the child's caption to the frame's.
    bool maximized = false;
    MDIGetActive(&maximized);
    CFrameWnd::OnUpdateFrameTitle(addToTitle && !maximized);
}

// Shows the given menu, or the frame's default one for null, and moves the list of children to
// that menu's window pop-up. Nothing happens when the menu is already shown, so switching between
// children of one kind does not redraw the bar.
void CMDIFrameWnd::OnUpdateFrameMenu(HMENU menu)
{
    if (!menu)
        menu = m_hMenuDefault;
    if (!menu || ::GetMenu(m_hWnd) == menu)
        return;
    ::SendMessageW(m_hWndMDIClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(menu),
                   reinterpret_cast<LPARAM>(FindWindowMenu(menu)));
    ::SendMessageW(m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);  // lists the children in the new window menu
    // Replacing the menu does not repaint the bar by itself.
    DrawMenuBar();
}

void CMDIFrameWnd::OnDestroy()
{
    // The children's shared menus belong to their templates: the frame's own goes with the window.
    OnUpdateFrameMenu(nullptr);
    CFrameWnd::OnDestroy();
}

bool CMDIFrameWnd::OnMDIWindowCmd(UINT id)
{
    switch (id) {
    case ID_WINDOW_ARRANGE: MDIIconArrange(); return true;
    case ID_WINDOW_CASCADE: MDICascade(); return true;
    case ID_WINDOW_TILE_HORZ: MDITile(MDITILE_HORIZONTAL); return true;
    case ID_WINDOW_TILE_VERT: MDITile(MDITILE_VERTICAL); return true;
    default: return false;
    }
}

void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* cmdUI)
{
    cmdUI->Enable(MDIGetActive() != nullptr);
}

// ---- CMDIChildWnd ----------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_MESSAGE(WM_MDIACTIVATE, &CMDIChildWnd::OnMDIActivate)
END_MESSAGE_MAP()

namespace {
// Carries the client window and the creation data through the single pointer that CreateAttached
// hands to its callback.
struct MdiCreation {
    HWND client;
    MDICREATESTRUCTW create;
};
HWND CreateInClient(void* context)
{
    auto* creation = static_cast<MdiCreation*>(context);
    return reinterpret_cast<HWND>(
        ::SendMessageW(creation->client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&creation->create)));
}
}

bool CMDIChildWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    // The parent, or the main window when none is given, must be an MDI frame; otherwise loading
    // fails before anything is created.
    m_pMDIFrame = dynamic_cast<CMDIFrameWnd*>(parent ? parent : AfxGetMainWnd());
    if (!m_pMDIFrame)
        return false;
    m_nIDResource = resourceId;
    m_nIDHelp = resourceId;
    // Only this bit is kept; OnUpdateFrameTitle tests it before setting the child's caption.
    m_frameStyle = style & FWS_ADDTOTITLE;
    HICON icon = ::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(resourceId));
    const wchar_t* windowClass = RegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                                                  reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), icon);
    MdiCreation creation{m_pMDIFrame->m_hWndMDIClient, {}};
    creation.create.szClass = windowClass;
    creation.create.szTitle = L"";
    // The class is the framework's (registered for its module).
    HMODULE module = nullptr;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCWSTR>(&CreateInClient), &module);
    creation.create.hOwner = module;
    creation.create.x = creation.create.y = creation.create.cx = creation.create.cy = CW_USEDEFAULT;
    // FWS_ADDTOTITLE is the framework's own flag and must not reach the system as a window style.
    // WS_VISIBLE is taken out as well, the show state being chosen in ActivateFrame.
    creation.create.style = (style & ~(FWS_ADDTOTITLE | WS_VISIBLE)) | WS_CHILD;
    // CreateContextOf reads the context back from here.
    creation.create.lParam = reinterpret_cast<LPARAM>(context);
    return CreateAttached(&CreateInClient, &creation) != nullptr;
}

CCreateContext* CMDIChildWnd::CreateContextOf(LPCREATESTRUCTW cs)
{
    // For an MDI child the system passes the MDICREATESTRUCTW of the WM_MDICREATE message as
    // creation parameter, so the context lies one level deeper, in its lParam.
    auto* create = static_cast<MDICREATESTRUCTW*>(cs->lpCreateParams);
    return create ? reinterpret_cast<CCreateContext*>(create->lParam) : nullptr;
}

LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // MDI children need this default procedure for their maximized state and for activation.
    return ::DefMDIChildProcW(m_hWnd, message, wParam, lParam);
}

bool CMDIChildWnd::DestroyWindow()
{
    if (!m_hWnd)
        return false;
    // The MDI client takes its children down itself, so it keeps its window list and activation right.
    ::SendMessageW(::GetParent(m_hWnd), WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd), 0);
    return true;
}

void CMDIChildWnd::ActivateFrame(int cmdShow)
{
    bool maximized = false;
    CMDIChildWnd* active = m_pMDIFrame->MDIGetActive(&maximized);
    // With -1 the child follows the one active now: if another child is maximized, this one opens
    // maximized too, otherwise at normal size. The state is read before ShowWindow, which can
    // change it.
    if (cmdShow == -1)
        cmdShow = active && active != this && maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    ShowWindow(cmdShow);
    MDIActivate();
}

void CMDIChildWnd::OnUpdateFrameTitle(bool addToTitle)
{
    CDocument* document = GetActiveDocument();
    // The caption is compared first, so that the window menu is rebuilt only when the title has
    // really changed.
    if (addToTitle && (m_frameStyle & FWS_ADDTOTITLE) && document && GetWindowText() != document->GetTitle()) {
        SetWindowText(document->GetTitle());
        // The window menu lists the children by their titles, which the MDI client took when it listed them.
        ::SendMessageW(m_pMDIFrame->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
        m_pMDIFrame->DrawMenuBar();
    }
    m_pMDIFrame->OnUpdateFrameTitle(true);
}

void CMDIChildWnd::OnClose()
{
    CDocument* document = GetActiveDocument();
    if (!document) {
        DestroyWindow();
        return;
    }
    // Closing the document's last window closes the document, after asking to save it.
    bool otherWindows = false;
    for (IDocumentView* view : document->GetViews()) {
        auto* other = dynamic_cast<CView*>(view);
        // A view of this document in a different frame means that the document stays open, so only
        // this window goes and nothing is asked.
        if (other && other->GetParentFrame() != this)
            otherWindows = true;
    }
    if (otherWindows) {
        DestroyWindow();
        return;
    }
    // When SaveModified returns false, the window and its document stay open.
    if (document->SaveModified())
        document->OnCloseDocument();
}

LRESULT CMDIChildWnd::OnMDIActivate(WPARAM, LPARAM lParam)
{
    const LRESULT result = Default();
    // The message goes to both the child losing activation and the one gaining it; lParam names
    // the one gaining it.
    const bool activating = reinterpret_cast<HWND>(lParam) == m_hWnd;
    // In a switch from A to B, A finds B in lParam and leaves the menu alone, and B then sets its
    // own. This avoids showing the default menu in between. A child without a shared menu gets the
    // default one.
    if (activating)
        m_pMDIFrame->OnUpdateFrameMenu(m_hMenuShared);
    else if (!lParam)
        m_pMDIFrame->OnUpdateFrameMenu(nullptr);  // no child left active
    // The view is passed as the activated one when gaining and as the deactivated one when losing;
    // the other argument is null.
    if (CView* view = GetActiveView())
        view->OnActivateView(activating, activating ? view : nullptr, activating ? nullptr : view);
    OnUpdateFrameTitle(true);
    return result;
}

void CMDIChildWnd::OnSize(UINT type, int cx, int cy)
{
    // The system keeps the child's maximized state and caption; the frame then lays out its view.
    Default();
    CFrameWnd::OnSize(type, cx, cy);
}
