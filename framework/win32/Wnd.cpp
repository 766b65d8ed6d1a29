#include "framework/win32/Wnd.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>

#include "framework/win32/CmdUI.h"
#include "framework/win32/FrameWnd.h"
#include "framework/win32/FrameworkIds.h"
#include "framework/win32/Menu.h"
#include "framework/win32/WinApp.h"

LRESULT CALLBACK ZlWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

namespace {

// The window's object is found through a window property, so every module (the program and the libraries on
// the framework) sees the same one.
const wchar_t kObjectProperty[] = L"ZlFrameworkWnd";

thread_local std::unordered_map<HWND, std::unique_ptr<CWnd>> t_temporaryWindows;
thread_local MSG t_currentMessage{};
thread_local CWnd* t_windowBeingCreated = nullptr;

HINSTANCE g_resourceHandle = nullptr;

// Windows that the system makes on its own inside the first window of a thread; they are not the one asked for.
bool IsSystemHelperWindow(HWND window)
{
    wchar_t className[32] = {};
    ::GetClassNameW(window, className, 32);
    return lstrcmpiW(className, L"IME") == 0 || lstrcmpiW(className, L"MSCTFIME UI") == 0;
}

LRESULT CALLBACK CreationHook(int code, WPARAM wParam, LPARAM lParam);

}

// Attaches the object to the window that CreateWindowEx (or an MDI or dialog creation) makes next on this
// thread, before that window's first message.
struct WndCreation {
    explicit WndCreation(CWnd* window) : m_previous(t_windowBeingCreated)
    {
        t_windowBeingCreated = window;
        m_hook = ::SetWindowsHookExW(WH_CBT, CreationHook, nullptr, ::GetCurrentThreadId());
    }
    ~WndCreation()
    {
        ::UnhookWindowsHookEx(m_hook);
        t_windowBeingCreated = m_previous;
    }
    WndCreation(const WndCreation&) = delete;
    WndCreation& operator=(const WndCreation&) = delete;

    static void OnWindowCreated(HWND window)
    {
        if (!t_windowBeingCreated || IsSystemHelperWindow(window))
            return;
        CWnd* object = t_windowBeingCreated;
        t_windowBeingCreated = nullptr;
        object->AttachPermanent(window);
        object->m_superProc = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ZlWindowProc)));
    }

private:
    CWnd* m_previous;
    HHOOK m_hook;
};

namespace {
LRESULT CALLBACK CreationHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND)
        WndCreation::OnWindowCreated(reinterpret_cast<HWND>(wParam));
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}
}

LRESULT CALLBACK ZlWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* object = CWnd::FromHandlePermanent(window);
    if (!object)
        return ::DefWindowProcW(window, message, wParam, lParam);
    return object->DispatchFromProc(message, wParam, lParam);
}

HINSTANCE AfxGetInstanceHandle()
{
    return ::GetModuleHandleW(nullptr);
}

HINSTANCE AfxGetResourceHandle()
{
    return g_resourceHandle ? g_resourceHandle : ::GetModuleHandleW(nullptr);
}

void AfxSetResourceHandle(HINSTANCE module)
{
    g_resourceHandle = module;
}

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd::~CWnd()
{
    if (m_temporary || !m_hWnd)
        return;
    // The window outlives the object: let it go without sending its messages to a half-destroyed object.
    HWND window = m_hWnd;
    const bool subclassed = m_superProc != nullptr;
    if (subclassed)
        UnsubclassWindow();
    else
        DetachPermanent();
    if (subclassed && ::IsWindow(window))
        ::DestroyWindow(window);
}

CWnd* CWnd::FromHandlePermanent(HWND handle)
{
    return handle ? static_cast<CWnd*>(::GetPropW(handle, kObjectProperty)) : nullptr;
}

CWnd* CWnd::FromHandle(HWND handle)
{
    if (!handle)
        return nullptr;
    if (CWnd* permanent = FromHandlePermanent(handle))
        return permanent;
    std::unique_ptr<CWnd>& slot = t_temporaryWindows[handle];
    if (!slot) {
        slot = std::make_unique<CWnd>();
        slot->m_hWnd = handle;
        slot->m_temporary = true;
    }
    return slot.get();
}

void CWnd::DeleteTempMap()
{
    t_temporaryWindows.clear();
}

void CWnd::AttachPermanent(HWND handle)
{
    m_hWnd = handle;
    ::SetPropW(handle, kObjectProperty, this);
    t_temporaryWindows.erase(handle);
}

void CWnd::DetachPermanent()
{
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this)
        ::RemovePropW(m_hWnd, kObjectProperty);
    m_hWnd = nullptr;
}

bool CWnd::Attach(HWND handle)
{
    if (m_hWnd || !handle || FromHandlePermanent(handle))
        return false;
    AttachPermanent(handle);
    return true;
}

HWND CWnd::Detach()
{
    HWND handle = m_hWnd;
    DetachPermanent();
    return handle;
}

bool CWnd::SubclassWindow(HWND handle)
{
    if (!Attach(handle))
        return false;
    PreSubclassWindow();
    m_superProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ZlWindowProc)));
    return true;
}

bool CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    HWND control = ::GetDlgItem(HandleOf(parent), static_cast<int>(id));
    return control && SubclassWindow(control);
}

HWND CWnd::UnsubclassWindow()
{
    if (!m_hWnd)
        return nullptr;
    if (m_superProc &&
        reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC)) == &ZlWindowProc)
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_superProc));
    m_superProc = nullptr;
    return Detach();
}

const wchar_t* CWnd::RegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon)
{
    static std::mutex mutex;
    static std::set<std::wstring> names;
    wchar_t name[96];
    swprintf(name, 96, L"ZlWnd:%x:%p:%p:%p", classStyle, static_cast<void*>(cursor), static_cast<void*>(background),
             static_cast<void*>(icon));
    std::lock_guard lock(mutex);
    auto [it, inserted] = names.insert(name);
    if (inserted) {
        WNDCLASSW wc{};
        wc.style = classStyle;
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = fw::FrameworkModule();
        wc.hCursor = cursor;
        wc.hbrBackground = background;
        wc.hIcon = icon;
        wc.lpszClassName = it->c_str();
        WNDCLASSW existing{};
        if (!::GetClassInfoW(wc.hInstance, wc.lpszClassName, &existing))
            ::RegisterClassW(&wc);
    }
    return it->c_str();
}

bool CWnd::Create(const wchar_t* className, const wchar_t* windowName, DWORD style, const RECT& rect, CWnd* parent,
                  UINT id)
{
    return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id);
}

bool CWnd::CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* windowName, DWORD style,
                    const RECT& rect, CWnd* parent, UINT id, void* param)
{
    return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, HandleOf(parent), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                    param);
}

bool CWnd::CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menuOrId, void* param)
{
    CREATESTRUCTW cs{};
    cs.dwExStyle = exStyle;
    cs.lpszClass = className;
    cs.lpszName = windowName;
    cs.style = style;
    cs.x = x;
    cs.y = y;
    cs.cx = width;
    cs.cy = height;
    cs.hwndParent = parent;
    cs.hMenu = menuOrId;
    cs.lpCreateParams = param;
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return false;
    }
    // Classes of the framework are registered for its module, the program's own for the program; a class of
    // another module names that module in PreCreateWindow.
    WNDCLASSW info{};
    if (!cs.hInstance) {
        const HINSTANCE framework = fw::FrameworkModule();
        cs.hInstance = ::GetClassInfoW(framework, cs.lpszClass, &info) ? framework : AfxGetInstanceHandle();
    }
    HWND window;
    {
        WndCreation creation(this);
        window = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx, cs.cy,
                                   cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    }
    return window != nullptr;
}

HWND CWnd::CreateAttached(HWND (*makeWindow)(void* context), void* context)
{
    WndCreation creation(this);
    return makeWindow(context);
}

bool CWnd::PreCreateWindow(CREATESTRUCTW& cs)
{
    if (!cs.lpszClass)
        cs.lpszClass = RegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                                        reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    return true;
}

bool CWnd::DestroyWindow()
{
    return m_hWnd && ::DestroyWindow(m_hWnd) != FALSE;
}

bool CWnd::PreTranslateMessage(MSG*)
{
    return false;
}

bool CWnd::WalkPreTranslateTree(HWND stop, MSG* msg)
{
    for (HWND window = msg->hwnd; window;) {
        CWnd* object = FromHandlePermanent(window);
        if (object && object->PreTranslateMessage(msg))
            return true;
        if (window == stop || !(::GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD))
            break;
        window = ::GetParent(window);
    }
    return false;
}

LRESULT CWnd::DispatchFromProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const MSG previous = t_currentMessage;
    t_currentMessage = MSG{m_hWnd, message, wParam, lParam, 0, {}};
    LRESULT result = 0;
    try {
        result = WindowProc(message, wParam, lParam);
    } catch (const std::exception& error) {
        // A failure inside a handler must not unwind through the system's code.
        CString text;
        text.Format(fw::LoadFrameworkString(IDS_FW_UNEXPECTED_ERROR), error.what());
        ::MessageBoxW(nullptr, text, nullptr, MB_OK | MB_ICONSTOP | MB_TASKMODAL);
    }
    t_currentMessage = previous;
    if (message == WM_NCDESTROY)
        FinishDestroy();
    return result;
}

void CWnd::FinishDestroy()
{
    if (!m_hWnd)
        return;
    // The end of the main window ends the program's message loop.
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    UnsubclassWindow();
    PostNcDestroy();
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_superProc)
        return ::CallWindowProcW(m_superProc, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    const MSG& current = t_currentMessage;
    return DefWindowProc(current.message, current.wParam, current.lParam);
}

const MSG* CWnd::GetCurrentMessage()
{
    return &t_currentMessage;
}

namespace {
// The control that a parent's notification concerns, or null when it comes from a menu or no control.
HWND NotifyingControl(HWND parent, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DRAWITEM: {
        auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        return item->CtlType == ODT_MENU ? nullptr : item->hwndItem;
    }
    case WM_MEASUREITEM: {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        return item->CtlType == ODT_MENU ? nullptr : ::GetDlgItem(parent, static_cast<int>(item->CtlID));
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_HSCROLL:
    case WM_VSCROLL:
        return reinterpret_cast<HWND>(lParam);
    default:
        (void)wParam;
        return nullptr;
    }
}
}

bool CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    switch (message) {
    case WM_COMMAND:
        if (!OnCommand(wParam, lParam))
            return false;
        *result = 0;
        return true;
    case WM_NOTIFY:
        return OnNotify(wParam, lParam, result);
    default:
        if (HWND control = NotifyingControl(m_hWnd, message, wParam, lParam)) {
            if (ReflectChildNotify(control, message, wParam, lParam, result))
                return true;
        }
        break;
    }
    zl::msgmap::Call call;
    call.message = message;
    call.wParam = wParam;
    call.lParam = lParam;
    if (!DispatchFromMap(zl::msgmap::Kind::Message, call))
        return false;
    *result = call.result;
    return true;
}

bool CWnd::ReflectChildNotify(HWND child, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    CWnd* control = FromHandlePermanent(child);
    return control && control->OnChildNotify(message, wParam, lParam, result);
}

bool CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    using zl::msgmap::Kind;
    zl::msgmap::Call call;
    call.message = message;
    call.wParam = wParam;
    call.lParam = lParam;
    Kind kind = Kind::MessageReflect;
    if (message == WM_COMMAND) {
        kind = Kind::CommandReflect;
        call.code = HIWORD(wParam);
    } else if (message == WM_NOTIFY) {
        kind = Kind::NotifyReflect;
        call.code = static_cast<int>(reinterpret_cast<NMHDR*>(lParam)->code);
        call.extra = reinterpret_cast<NMHDR*>(lParam);
    }
    if (!DispatchFromMap(kind, call))
        return false;
    const bool isColour = message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
    if (isColour && call.result == 0)
        return false;  // no brush: the parent decides the colours
    if (result)
        *result = call.result;
    return true;
}

bool CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    HWND control = reinterpret_cast<HWND>(lParam);
    int code = HIWORD(wParam);
    if (!control) {
        if (id == 0)
            return false;
        // A menu or accelerator command that its update handler disables is dropped.
        CCmdUI state;
        state.m_nID = id;
        OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr);
        if (!state.m_bEnabled)
            return true;
        code = CN_COMMAND;
    } else {
        LRESULT ignored = 0;
        if (ReflectChildNotify(control, WM_COMMAND, wParam, lParam, &ignored))
            return true;
    }
    return OnCmdMsg(id, code, nullptr, nullptr);
}

bool CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (ReflectChildNotify(header->hwndFrom, WM_NOTIFY, 0, lParam, result))
        return true;
    zl::msgmap::Call call;
    call.message = WM_NOTIFY;
    call.lParam = lParam;
    call.id = static_cast<UINT>(header->idFrom);
    call.code = static_cast<int>(header->code);
    call.extra = header;
    if (!DispatchFromMap(zl::msgmap::Kind::Notify, call))
        return false;
    *result = call.result;
    return true;
}

void CWnd::UpdateDialogControls(CCmdTarget* target, bool disableIfNoHandler)
{
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        const int id = ::GetDlgCtrlID(child);
        if (id <= 0 || id == 0xFFFF)
            continue;
        CWindowCmdUI state(child);
        state.m_nID = static_cast<UINT>(id);
        // Only push buttons stand for a command of their own; other controls keep their state.
        const LRESULT dialogCode = ::SendMessageW(child, WM_GETDLGCODE, 0, 0);
        const bool isPushButton = (dialogCode & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
        state.DoUpdate(target, disableIfNoHandler && isPushButton);
    }
}

namespace {
void SendToDescendants(HWND parent, UINT message, WPARAM wParam, LPARAM lParam, bool deep)
{
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        ::SendMessageW(child, message, wParam, lParam);
        if (deep && ::IsWindow(child))
            SendToDescendants(child, message, wParam, lParam, deep);
    }
}
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, bool deep)
{
    SendToDescendants(m_hWnd, message, wParam, lParam, deep);
}

CWnd* CWnd::GetParent() const
{
    return FromHandle(::GetParent(m_hWnd));
}

CWnd* CWnd::GetOwner() const
{
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    return FromHandle(owner ? owner : ::GetParent(m_hWnd));
}

CFrameWnd* CWnd::GetParentFrame() const
{
    for (HWND window = ::GetParent(m_hWnd); window; window = ::GetParent(window)) {
        if (auto* frame = dynamic_cast<CFrameWnd*>(FromHandlePermanent(window)))
            return frame;
    }
    return nullptr;
}

CFrameWnd* CWnd::GetTopLevelFrame() const
{
    CFrameWnd* frame = dynamic_cast<CFrameWnd*>(FromHandlePermanent(m_hWnd));
    if (!frame)
        frame = GetParentFrame();
    while (frame) {
        CFrameWnd* outer = frame->GetParentFrame();
        if (!outer)
            break;
        frame = outer;
    }
    return frame;
}

CWnd* CWnd::GetTopLevelParent() const
{
    return FromHandle(::GetAncestor(m_hWnd, GA_ROOT));
}

CWnd* CWnd::GetDlgItem(int id) const
{
    return FromHandle(::GetDlgItem(m_hWnd, id));
}

bool CWnd::ModifyStyle(DWORD remove, DWORD add, UINT swpFlags)
{
    const DWORD style = GetStyle();
    const DWORD changed = (style & ~remove) | add;
    if (changed == style)
        return false;
    ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(changed));
    if (swpFlags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | swpFlags);
    return true;
}

bool CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags)
{
    const DWORD style = GetExStyle();
    const DWORD changed = (style & ~remove) | add;
    if (changed == style)
        return false;
    ::SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, static_cast<LONG_PTR>(changed));
    if (swpFlags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | swpFlags);
    return true;
}

void CWnd::ScreenToClient(LPRECT rect) const
{
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(rect), 2);
}

void CWnd::ClientToScreen(LPRECT rect) const
{
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(rect), 2);
}

void CWnd::MoveWindow(int x, int y, int width, int height, bool repaint)
{
    ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

void CWnd::MoveWindow(const RECT& rect, bool repaint)
{
    MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
}

bool CWnd::SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    return ::SetWindowPos(m_hWnd, insertAfter, x, y, cx, cy, flags) != FALSE;
}

bool CWnd::GetWindowPlacement(WINDOWPLACEMENT* placement) const
{
    placement->length = sizeof(WINDOWPLACEMENT);
    return ::GetWindowPlacement(m_hWnd, placement) != FALSE;
}

bool CWnd::SetWindowPlacement(const WINDOWPLACEMENT* placement)
{
    return ::SetWindowPlacement(m_hWnd, placement) != FALSE;
}

void CWnd::CenterWindow(CWnd* alternateOwner)
{
    if (GetStyle() & WS_CHILD) {
        RECT area{};
        RECT own{};
        ::GetClientRect(::GetParent(m_hWnd), &area);
        ::GetWindowRect(m_hWnd, &own);
        const int left = (area.right - (own.right - own.left)) / 2;
        const int top = (area.bottom - (own.bottom - own.top)) / 2;
        ::SetWindowPos(m_hWnd, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    fw::CentreWindowOn(m_hWnd, alternateOwner ? alternateOwner->m_hWnd : nullptr);
}

void fw::CentreWindowOn(HWND window, HWND over)
{
    if (!over)
        over = ::GetWindow(window, GW_OWNER);
    MONITORINFO monitor{sizeof(MONITORINFO), {}, {}, 0};
    const bool onOwner = over && ::IsWindowVisible(over) && !::IsIconic(over);
    ::GetMonitorInfoW(::MonitorFromWindow(onOwner ? over : window, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT work = monitor.rcWork;
    RECT area = work;
    if (onOwner)
        ::GetWindowRect(over, &area);
    RECT own{};
    ::GetWindowRect(window, &own);
    const int width = own.right - own.left;
    const int height = own.bottom - own.top;
    // Inside the work area, with the top-left corner (and so the caption) winning when the window is larger.
    const int left = std::max<int>(work.left, std::min<int>((area.left + area.right - width) / 2, work.right - width));
    const int top = std::max<int>(work.top, std::min<int>((area.top + area.bottom - height) / 2, work.bottom - height));
    ::SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace {
// The owner of the message box this thread is opening; the box is centred on it when it is activated first.
thread_local HWND t_messageBoxOwner = nullptr;
thread_local HHOOK t_messageBoxHook = nullptr;

LRESULT CALLBACK CentreMessageBoxOnActivation(int code, WPARAM wParam, LPARAM lParam)
{
    const HHOOK hook = t_messageBoxHook;
    if (code == HCBT_ACTIVATE && hook) {
        HWND box = reinterpret_cast<HWND>(wParam);
        wchar_t name[16] = {};
        ::GetClassNameW(box, name, 16);
        if (lstrcmpW(name, L"#32770") == 0) {
            fw::CentreWindowOn(box, t_messageBoxOwner);
            ::UnhookWindowsHookEx(hook);
            t_messageBoxHook = nullptr;
        }
    }
    return ::CallNextHookEx(hook, code, wParam, lParam);
}
}

int fw::MessageBoxOnOwner(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type)
{
    // A box opened from inside another box's loop centres itself; the outer one is done by then.
    const HWND outerOwner = t_messageBoxOwner;
    const HHOOK outerHook = t_messageBoxHook;
    t_messageBoxOwner = owner;
    t_messageBoxHook =
        owner ? ::SetWindowsHookExW(WH_CBT, &CentreMessageBoxOnActivation, nullptr, ::GetCurrentThreadId()) : nullptr;
    const int answer = ::MessageBoxW(owner, text, caption, type);
    if (t_messageBoxHook)
        ::UnhookWindowsHookEx(t_messageBoxHook);
    t_messageBoxOwner = outerOwner;
    t_messageBoxHook = outerHook;
    return answer;
}

bool CWnd::RedrawWindow(const RECT* rect, HRGN region, UINT flags)
{
    return ::RedrawWindow(m_hWnd, rect, region, flags) != FALSE;
}

void CWnd::GetWindowText(CString& text) const
{
    const int length = ::GetWindowTextLengthW(m_hWnd);
    ::GetWindowTextW(m_hWnd, text.GetBuffer(length), length + 1);
    text.ReleaseBuffer();
}

CString CWnd::GetWindowText() const
{
    CString text;
    GetWindowText(text);
    return text;
}

CString CWnd::GetDlgItemText(int id) const
{
    HWND control = ::GetDlgItem(m_hWnd, id);
    return control ? CWnd::FromHandle(control)->GetWindowText() : CString();
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

bool CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessageW(m_hWnd, message, wParam, lParam) != FALSE;
}

CMenu* CWnd::GetMenu() const
{
    return CMenu::FromHandle(::GetMenu(m_hWnd));
}

bool CWnd::SetMenu(CMenu* menu)
{
    return ::SetMenu(m_hWnd, menu ? menu->m_hMenu : nullptr) != FALSE;
}

CMenu* CWnd::GetSystemMenu(bool revert) const
{
    return CMenu::FromHandle(::GetSystemMenu(m_hWnd, revert));
}

int CWnd::MessageBox(const wchar_t* text, const wchar_t* caption, UINT type)
{
    return fw::MessageBoxOnOwner(m_hWnd, text, caption, type);
}

void CWnd::DragAcceptFiles(bool accept)
{
    ModifyStyleEx(accept ? 0 : WS_EX_ACCEPTFILES, accept ? WS_EX_ACCEPTFILES : 0);
}
