#pragma once
// The window object. A CWnd owns one window handle: it makes the window (CreateEx, which attaches the object
// before the window's first message) or takes over an existing one (SubclassWindow, SubclassDlgItem). Messages
// reach its WindowProc, which offers them to the message map (handlers declared with the ON_WM_... and ON_...
// entries below) and otherwise to the window's original procedure (Default).
//
// Notifications that a control sends to its parent (WM_COMMAND, WM_NOTIFY, WM_DRAWITEM, WM_MEASUREITEM,
// WM_CTLCOLOR..., WM_HSCROLL/WM_VSCROLL of a control) are first reflected to the control's own object
// (OnChildNotify, ..._REFLECT entries); only when it does not handle them does the parent see them.
//
// When the window is gone (WM_NCDESTROY), the object is detached and PostNcDestroy runs: frames and views
// delete themselves there, other windows leave their object alone.
#include <tuple>
#include <type_traits>

#include "framework/core/FrameworkExport.h"
#include "framework/core/CString.h"
#include "framework/core/CmdTarget.h"
#include "framework/win32/Win32.h"

class CFrameWnd;
class CMenu;

class ZLFW_API CWnd : public CCmdTarget {
public:
    CWnd() = default;
    // Destroys a window still owned by this object.
    ~CWnd() override;

    HWND m_hWnd = nullptr;
    operator HWND() const { return m_hWnd; }
    HWND GetSafeHwnd() const { return m_hWnd; }

    // The object that owns handle, or (FromHandle) a temporary wrapper that lives until the next idle time.
    static CWnd* FromHandle(HWND handle);
    static CWnd* FromHandlePermanent(HWND handle);
    // Deletes the temporary wrappers of this thread (the application does it when idle).
    static void DeleteTempMap();

    // Wraps handle without taking over its messages.
    bool Attach(HWND handle);
    HWND Detach();
    // Takes over the messages of an existing window (for example a dialog's control); PreSubclassWindow runs.
    bool SubclassWindow(HWND handle);
    bool SubclassDlgItem(UINT id, CWnd* parent);
    HWND UnsubclassWindow();

    // A window class of the framework's module: DefWindowProc behind the object's WindowProc.
    static const wchar_t* RegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                                           HICON icon = nullptr);

    virtual bool Create(const wchar_t* className, const wchar_t* windowName, DWORD style, const RECT& rect,
                        CWnd* parent, UINT id);
    virtual bool CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* windowName, DWORD style,
                          const RECT& rect, CWnd* parent, UINT id, void* param = nullptr);
    bool CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* windowName, DWORD style, int x, int y,
                  int width, int height, HWND parent, HMENU menuOrId, void* param = nullptr);
    virtual bool DestroyWindow();

    // Chances to adjust the creation parameters, and to act when a window is taken over.
    virtual bool PreCreateWindow(CREATESTRUCTW& cs);
    virtual void PreSubclassWindow() {}
    virtual void PostNcDestroy() {}

    // Every message loop offers each message to the objects from its target window up to the top-level window
    // before it is dispatched; true consumes it.
    virtual bool PreTranslateMessage(MSG* msg);
    // Walks from msg's window through its parents to its top-level window (or stop), calling
    // PreTranslateMessage of each window that has an object.
    static bool WalkPreTranslateTree(HWND stop, MSG* msg);

    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The message map's turn; false when no handler took the message.
    virtual bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // What the window does with a message nobody handles: its original procedure.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The default handling of the message being dispatched now.
    LRESULT Default();
    static const MSG* GetCurrentMessage();

    // WM_COMMAND: reflected to a control first; a menu or accelerator command is dropped when its update
    // handler disables it; then routed through OnCmdMsg.
    virtual bool OnCommand(WPARAM wParam, LPARAM lParam);
    // WM_NOTIFY: reflected to the control first, then the map's ON_NOTIFY entries.
    virtual bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // A notification reflected from the parent; the ..._REFLECT entries of the map by default.
    virtual bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

    // Updates the command state of each child control (id = command) through target. With disableIfNoHandler,
    // buttons whose command nobody handles are disabled.
    void UpdateDialogControls(CCmdTarget* target, bool disableIfNoHandler);
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, bool deep = true);

    // Relations.
    CWnd* GetParent() const;
    CWnd* GetOwner() const;
    CFrameWnd* GetParentFrame() const;    // the nearest frame among the ancestors
    CFrameWnd* GetTopLevelFrame() const;  // the outermost frame of this window (itself when it is one)
    CWnd* GetTopLevelParent() const;
    CWnd* GetDlgItem(int id) const;
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    bool IsChild(const CWnd* window) const { return window && ::IsChild(m_hWnd, window->m_hWnd); }
    CWnd* GetWindow(UINT relation) const { return FromHandle(::GetWindow(m_hWnd, relation)); }
    static CWnd* GetFocus() { return FromHandle(::GetFocus()); }
    CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
    static CWnd* GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
    static CWnd* GetCapture() { return FromHandle(::GetCapture()); }
    CWnd* SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }

    // Style and state.
    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE)); }
    DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE)); }
    bool ModifyStyle(DWORD remove, DWORD add, UINT swpFlags = 0);
    bool ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags = 0);
    bool ShowWindow(int command) { return ::ShowWindow(m_hWnd, command) != FALSE; }
    bool IsWindowVisible() const { return ::IsWindowVisible(m_hWnd) != FALSE; }
    bool EnableWindow(bool enable = true) { return ::EnableWindow(m_hWnd, enable) != FALSE; }
    bool IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd) != FALSE; }
    bool IsIconic() const { return ::IsIconic(m_hWnd) != FALSE; }
    bool IsZoomed() const { return ::IsZoomed(m_hWnd) != FALSE; }

    // Geometry.
    void GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
    void GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }
    void ScreenToClient(LPPOINT point) const { ::ScreenToClient(m_hWnd, point); }
    void ScreenToClient(LPRECT rect) const;
    void ClientToScreen(LPPOINT point) const { ::ClientToScreen(m_hWnd, point); }
    void ClientToScreen(LPRECT rect) const;
    void MoveWindow(int x, int y, int width, int height, bool repaint = true);
    void MoveWindow(const RECT& rect, bool repaint = true);
    bool SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
    bool GetWindowPlacement(WINDOWPLACEMENT* placement) const;
    bool SetWindowPlacement(const WINDOWPLACEMENT* placement);
    void CenterWindow(CWnd* alternateOwner = nullptr);

    // Painting.
    void Invalidate(bool erase = true) { ::InvalidateRect(m_hWnd, nullptr, erase); }
    void InvalidateRect(const RECT* rect, bool erase = true) { ::InvalidateRect(m_hWnd, rect, erase); }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    bool RedrawWindow(const RECT* rect = nullptr, HRGN region = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    void SetRedraw(bool redraw = true) { SendMessage(WM_SETREDRAW, redraw, 0); }

    // Text and font.
    void SetWindowText(const wchar_t* text) { ::SetWindowTextW(m_hWnd, text); }
    void GetWindowText(CString& text) const;
    CString GetWindowText() const;
    int GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }
    void SetFont(HFONT font, bool redraw = true) { SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw); }
    HFONT GetFont() const { return reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)); }
    void SetDlgItemText(int id, const wchar_t* text) { ::SetDlgItemTextW(m_hWnd, id, text); }
    CString GetDlgItemText(int id) const;
    void CheckDlgButton(int id, UINT check) { ::CheckDlgButton(m_hWnd, id, check); }
    UINT IsDlgButtonChecked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id); }

    // Messages and timers.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    bool PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs, TIMERPROC proc = nullptr) { return ::SetTimer(m_hWnd, id, elapseMs, proc); }
    bool KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id) != FALSE; }

    // Menus.
    CMenu* GetMenu() const;
    bool SetMenu(CMenu* menu);
    void DrawMenuBar() { ::DrawMenuBar(m_hWnd); }
    CMenu* GetSystemMenu(bool revert) const;

    int MessageBox(const wchar_t* text, const wchar_t* caption = nullptr, UINT type = MB_OK);
    void DragAcceptFiles(bool accept = true);

    // Message handlers; each does the window's default handling. Derived classes list theirs in their map.
    int OnCreate(LPCREATESTRUCTW) { return static_cast<int>(Default()); }
    void OnDestroy() { Default(); }
    void OnClose() { Default(); }
    void OnSize(UINT, int, int) { Default(); }
    void OnMove(int, int) { Default(); }
    void OnTimer(UINT_PTR) { Default(); }
    void OnPaint() { Default(); }
    void OnNcPaint() { Default(); }
    LRESULT OnNcCalcSize(bool, NCCALCSIZE_PARAMS*) { return Default(); }
    LRESULT OnNcHitTest(POINT) { return Default(); }
    template <class DC> bool OnEraseBkgnd(DC*) { return Default() != 0; }
    void OnSetFocus(CWnd*) { Default(); }
    void OnKillFocus(CWnd*) { Default(); }
    void OnShowWindow(bool, UINT) { Default(); }
    void OnWindowPosChanged(WINDOWPOS*) { Default(); }
    void OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
    void OnActivate(UINT, CWnd*, bool) { Default(); }
    void OnMouseMove(UINT, POINT) { Default(); }
    void OnMouseLeave() { Default(); }
    void OnLButtonDown(UINT, POINT) { Default(); }
    void OnLButtonUp(UINT, POINT) { Default(); }
    void OnLButtonDblClk(UINT, POINT) { Default(); }
    void OnRButtonDown(UINT, POINT) { Default(); }
    void OnRButtonUp(UINT, POINT) { Default(); }
    void OnRButtonDblClk(UINT, POINT) { Default(); }
    bool OnMouseWheel(UINT, short, POINT) { return Default() != 0; }
    void OnCaptureChanged(CWnd*) { Default(); }
    bool OnSetCursor(CWnd*, UINT, UINT) { return Default() != 0; }
    void OnKeyDown(UINT, UINT, UINT) { Default(); }
    void OnKeyUp(UINT, UINT, UINT) { Default(); }
    void OnChar(UINT, UINT, UINT) { Default(); }
    void OnSysKeyDown(UINT, UINT, UINT) { Default(); }
    UINT OnGetDlgCode() { return static_cast<UINT>(Default()); }
    void OnContextMenu(CWnd*, POINT) { Default(); }
    void OnInitMenuPopup(CMenu*, UINT, bool) { Default(); }
    void OnMenuSelect(UINT, UINT, HMENU) { Default(); }
    void OnHScroll(UINT, UINT, CWnd*) { Default(); }
    void OnVScroll(UINT, UINT, CWnd*) { Default(); }
    void OnDrawItem(int, LPDRAWITEMSTRUCT) { Default(); }
    void OnMeasureItem(int, LPMEASUREITEMSTRUCT) { Default(); }
    template <class DC> HBRUSH OnCtlColor(DC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }
    void OnDropFiles(HDROP) { Default(); }
    void OnSysCommand(UINT, LPARAM) { Default(); }
    void OnSettingChange(UINT, const wchar_t*) { Default(); }

protected:
    DECLARE_MESSAGE_MAP()

    // Offers a notification to the control it concerns (its object's OnChildNotify); true when handled.
    static bool ReflectChildNotify(HWND child, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // Attaches this object to the window that makeWindow creates (through another window: an MDI client, a
    // dialog template), before that window's first message.
    HWND CreateAttached(HWND (*makeWindow)(void* context), void* context);
    // The procedure that was behind the window before the object took it over.
    WNDPROC m_superProc = nullptr;

private:
    friend LRESULT CALLBACK ZlWindowProc(HWND, UINT, WPARAM, LPARAM);
    friend struct WndCreation;
    void AttachPermanent(HWND handle);
    void DetachPermanent();
    LRESULT DispatchFromProc(UINT message, WPARAM wParam, LPARAM lParam);
    void FinishDestroy();
    bool IsTemporary() const { return m_temporary; }
    bool m_temporary = false;
};

// The handle of window, null for no window.
inline HWND HandleOf(const CWnd* window)
{
    return window ? window->m_hWnd : nullptr;
}

// A window class name of the framework; the same arguments give the same class.
inline const wchar_t* AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                                          HICON icon = nullptr)
{
    return CWnd::RegisterWndClass(classStyle, cursor, background, icon);
}

// The module whose resources (menus, dialogs, strings, bitmaps) the framework loads: the program's.
ZLFW_API HINSTANCE AfxGetInstanceHandle();
ZLFW_API HINSTANCE AfxGetResourceHandle();
ZLFW_API void AfxSetResourceHandle(HINSTANCE module);

// ---- message-map entries for window messages ----------------------------------------------------------------
namespace zl::msgmap {

template <class> struct HandlerArgs;
template <class C, class R, class... A> struct HandlerArgs<R (C::*)(A...)> {
    template <size_t i> using Arg = std::tuple_element_t<i, std::tuple<A...>>;
};
template <auto Fn, size_t i> using ArgOf = typename HandlerArgs<decltype(Fn)>::template Arg<i>;

// A point parameter of whatever point type the handler takes (POINT or a class built from x and y).
template <class P> P PointFrom(LPARAM lp)
{
    if constexpr (std::is_constructible_v<P, int, int>)
        return P(GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
    else
        return P{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
}
template <class W> W* WindowFrom(HWND handle) { return static_cast<W*>(CWnd::FromHandle(handle)); }
template <class W> W* WindowFrom(WPARAM handle) { return WindowFrom<W>(reinterpret_cast<HWND>(handle)); }
template <class W> W* WindowFrom(LPARAM handle) { return WindowFrom<W>(reinterpret_cast<HWND>(handle)); }

// Calls a handler that takes a device-context object (CDC*) for the message's device context.
template <auto Fn, class... Rest> auto CallWithDC(CCmdTarget* t, HDC hdc, Rest... rest)
{
    using DCClass = std::remove_pointer_t<ArgOf<Fn, 0>>;
    DCClass dc;
    dc.Attach(hdc);
    auto result = (Self<Fn>(t)->*Fn)(&dc, rest...);
    dc.Detach();
    return result;
}

template <auto Fn> void OnCreate(CCmdTarget* t, Call& c) { c.result = (Self<Fn>(t)->*Fn)(reinterpret_cast<LPCREATESTRUCTW>(c.lParam)); }
template <auto Fn> void NoArgs(CCmdTarget* t, Call&) { (Self<Fn>(t)->*Fn)(); }
template <auto Fn> void OnSize(CCmdTarget* t, Call& c) { (Self<Fn>(t)->*Fn)(static_cast<UINT>(c.wParam), LOWORD(c.lParam), HIWORD(c.lParam)); }
template <auto Fn> void OnMove(CCmdTarget* t, Call& c) { (Self<Fn>(t)->*Fn)(GET_X_LPARAM(c.lParam), GET_Y_LPARAM(c.lParam)); }
template <auto Fn> void OnTimer(CCmdTarget* t, Call& c) { (Self<Fn>(t)->*Fn)(static_cast<UINT_PTR>(c.wParam)); }
template <auto Fn> void OnNcCalcSize(CCmdTarget* t, Call& c)
{
    c.result = 0;
    if constexpr (std::is_void_v<decltype((Self<Fn>(t)->*Fn)(false, nullptr))>)
        (Self<Fn>(t)->*Fn)(c.wParam != 0, reinterpret_cast<NCCALCSIZE_PARAMS*>(c.lParam));
    else
        c.result = (Self<Fn>(t)->*Fn)(c.wParam != 0, reinterpret_cast<NCCALCSIZE_PARAMS*>(c.lParam));
}
template <auto Fn> void OnNcHitTest(CCmdTarget* t, Call& c) { c.result = (Self<Fn>(t)->*Fn)(PointFrom<ArgOf<Fn, 0>>(c.lParam)); }
template <auto Fn> void OnEraseBkgnd(CCmdTarget* t, Call& c) { c.result = CallWithDC<Fn>(t, reinterpret_cast<HDC>(c.wParam)) ? 1 : 0; }
template <auto Fn> void OnFocus(CCmdTarget* t, Call& c) { (Self<Fn>(t)->*Fn)(WindowFrom<CWnd>(c.wParam)); }
template <auto Fn> void OnShowWindow(CCmdTarget* t, Call& c) { (Self<Fn>(t)->*Fn)(c.wParam != 0, static_cast<UINT>(c.lParam)); }
template <auto Fn> void OnWindowPos(CCmdTarget* t, Call& c) { (Self<Fn>(t)->*Fn)(reinterpret_cast<WINDOWPOS*>(c.lParam)); }
template <auto Fn> void OnGetMinMaxInfo(CCmdTarget* t, Call& c) { (Self<Fn>(t)->*Fn)(reinterpret_cast<MINMAXINFO*>(c.lParam)); }
template <auto Fn> void OnActivate(CCmdTarget* t, Call& c)
{
    (Self<Fn>(t)->*Fn)(LOWORD(c.wParam), WindowFrom<CWnd>(c.lParam), HIWORD(c.wParam) != 0);
}
template <auto Fn> void OnMouse(CCmdTarget* t, Call& c) { (Self<Fn>(t)->*Fn)(static_cast<UINT>(c.wParam), PointFrom<ArgOf<Fn, 1>>(c.lParam)); }
template <auto Fn> void OnMouseWheel(CCmdTarget* t, Call& c)
{
    c.result = (Self<Fn>(t)->*Fn)(LOWORD(c.wParam), static_cast<short>(HIWORD(c.wParam)), PointFrom<ArgOf<Fn, 2>>(c.lParam)) ? 1 : 0;
}
template <auto Fn> void OnCaptureChanged(CCmdTarget* t, Call& c) { (Self<Fn>(t)->*Fn)(WindowFrom<CWnd>(c.lParam)); }
template <auto Fn> void OnSetCursor(CCmdTarget* t, Call& c)
{
    c.result = (Self<Fn>(t)->*Fn)(WindowFrom<CWnd>(c.wParam), LOWORD(c.lParam), HIWORD(c.lParam)) ? 1 : 0;
}
template <auto Fn> void OnKey(CCmdTarget* t, Call& c)
{
    (Self<Fn>(t)->*Fn)(static_cast<UINT>(c.wParam), LOWORD(c.lParam), HIWORD(c.lParam));
}
template <auto Fn> void OnGetDlgCode(CCmdTarget* t, Call& c) { c.result = (Self<Fn>(t)->*Fn)(); }
template <auto Fn> void OnContextMenu(CCmdTarget* t, Call& c) { (Self<Fn>(t)->*Fn)(WindowFrom<CWnd>(c.wParam), PointFrom<ArgOf<Fn, 1>>(c.lParam)); }
ZLFW_API CMenu* MenuFromHandle(HMENU menu);
template <auto Fn> void OnInitMenuPopup(CCmdTarget* t, Call& c)
{
    (Self<Fn>(t)->*Fn)(MenuFromHandle(reinterpret_cast<HMENU>(c.wParam)), LOWORD(c.lParam), HIWORD(c.lParam) != 0);
}
template <auto Fn> void OnMenuSelect(CCmdTarget* t, Call& c)
{
    (Self<Fn>(t)->*Fn)(LOWORD(c.wParam), HIWORD(c.wParam), reinterpret_cast<HMENU>(c.lParam));
}
template <auto Fn> void OnScroll(CCmdTarget* t, Call& c)
{
    using Bar = std::remove_pointer_t<ArgOf<Fn, 2>>;
    (Self<Fn>(t)->*Fn)(LOWORD(c.wParam), static_cast<short>(HIWORD(c.wParam)), WindowFrom<Bar>(c.lParam));
}
template <auto Fn> void OnDrawItem(CCmdTarget* t, Call& c)
{
    (Self<Fn>(t)->*Fn)(static_cast<int>(c.wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(c.lParam));
    c.result = TRUE;
}
template <auto Fn> void OnMeasureItem(CCmdTarget* t, Call& c)
{
    (Self<Fn>(t)->*Fn)(static_cast<int>(c.wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(c.lParam));
    c.result = TRUE;
}
template <auto Fn> void OnCtlColor(CCmdTarget* t, Call& c)
{
    const UINT kind = c.message - WM_CTLCOLORMSGBOX;
    c.result = reinterpret_cast<LRESULT>(CallWithDC<Fn>(t, reinterpret_cast<HDC>(c.wParam), WindowFrom<CWnd>(c.lParam), kind));
}
template <auto Fn> void OnDropFiles(CCmdTarget* t, Call& c) { (Self<Fn>(t)->*Fn)(reinterpret_cast<HDROP>(c.wParam)); }
template <auto Fn> void OnSysCommand(CCmdTarget* t, Call& c) { (Self<Fn>(t)->*Fn)(static_cast<UINT>(c.wParam), c.lParam); }
template <auto Fn> void OnSettingChange(CCmdTarget* t, Call& c)
{
    (Self<Fn>(t)->*Fn)(static_cast<UINT>(c.wParam), reinterpret_cast<const wchar_t*>(c.lParam));
}

// Reflected to the control: void DrawItem(LPDRAWITEMSTRUCT), void MeasureItem(LPMEASUREITEMSTRUCT),
// HBRUSH CtlColor(CDC*, UINT kind), void HScroll/VScroll(UINT code, UINT pos), void Handler() for
// WM_COMMAND codes, void Handler(NMHDR*, LRESULT*) for WM_NOTIFY codes.
template <auto Fn> void ReflectDrawItem(CCmdTarget* t, Call& c) { (Self<Fn>(t)->*Fn)(reinterpret_cast<LPDRAWITEMSTRUCT>(c.lParam)); c.result = TRUE; }
template <auto Fn> void ReflectMeasureItem(CCmdTarget* t, Call& c) { (Self<Fn>(t)->*Fn)(reinterpret_cast<LPMEASUREITEMSTRUCT>(c.lParam)); c.result = TRUE; }
template <auto Fn> void ReflectCtlColor(CCmdTarget* t, Call& c)
{
    const UINT kind = c.message - WM_CTLCOLORMSGBOX;
    c.result = reinterpret_cast<LRESULT>(CallWithDC<Fn>(t, reinterpret_cast<HDC>(c.wParam), kind));
}
template <auto Fn> void ReflectScroll(CCmdTarget* t, Call& c) { (Self<Fn>(t)->*Fn)(LOWORD(c.wParam), static_cast<short>(HIWORD(c.wParam))); }
template <auto Fn> void Notify(CCmdTarget* t, Call& c)
{
    (Self<Fn>(t)->*Fn)(static_cast<NMHDR*>(c.extra), reinterpret_cast<LRESULT*>(&c.result));
}
template <auto Fn> void NotifyRange(CCmdTarget* t, Call& c)
{
    (Self<Fn>(t)->*Fn)(c.id, static_cast<NMHDR*>(c.extra), reinterpret_cast<LRESULT*>(&c.result));
}

constexpr Entry NotifyEntry(int code, UINT first, UINT last, Thunk thunk) { return Entry{Kind::Notify, 0, code, first, last, nullptr, thunk}; }
constexpr Entry NotifyReflectEntry(int code, Thunk thunk) { return Entry{Kind::NotifyReflect, 0, code, 0, 0, nullptr, thunk}; }
constexpr Entry CommandReflectEntry(int code, Thunk thunk) { return Entry{Kind::CommandReflect, 0, code, 0, 0, nullptr, thunk}; }
constexpr Entry MessageReflectEntry(UINT message, Thunk thunk) { return Entry{Kind::MessageReflect, message, 0, 0, 0, nullptr, thunk}; }

}

#define ZL_ON_WM(message, cracker, fn) ::zl::msgmap::MessageEntry(message, &::zl::msgmap::cracker<&ThisClass::fn>),
#define ON_WM_CREATE() ZL_ON_WM(WM_CREATE, OnCreate, OnCreate)
#define ON_WM_DESTROY() ZL_ON_WM(WM_DESTROY, NoArgs, OnDestroy)
#define ON_WM_CLOSE() ZL_ON_WM(WM_CLOSE, NoArgs, OnClose)
#define ON_WM_SIZE() ZL_ON_WM(WM_SIZE, OnSize, OnSize)
#define ON_WM_MOVE() ZL_ON_WM(WM_MOVE, OnMove, OnMove)
#define ON_WM_TIMER() ZL_ON_WM(WM_TIMER, OnTimer, OnTimer)
#define ON_WM_PAINT() ZL_ON_WM(WM_PAINT, NoArgs, OnPaint)
#define ON_WM_NCPAINT() ZL_ON_WM(WM_NCPAINT, NoArgs, OnNcPaint)
#define ON_WM_NCCALCSIZE() ZL_ON_WM(WM_NCCALCSIZE, OnNcCalcSize, OnNcCalcSize)
#define ON_WM_NCHITTEST() ZL_ON_WM(WM_NCHITTEST, OnNcHitTest, OnNcHitTest)
#define ON_WM_ERASEBKGND() ZL_ON_WM(WM_ERASEBKGND, OnEraseBkgnd, OnEraseBkgnd)
#define ON_WM_SETFOCUS() ZL_ON_WM(WM_SETFOCUS, OnFocus, OnSetFocus)
#define ON_WM_KILLFOCUS() ZL_ON_WM(WM_KILLFOCUS, OnFocus, OnKillFocus)
#define ON_WM_SHOWWINDOW() ZL_ON_WM(WM_SHOWWINDOW, OnShowWindow, OnShowWindow)
#define ON_WM_WINDOWPOSCHANGED() ZL_ON_WM(WM_WINDOWPOSCHANGED, OnWindowPos, OnWindowPosChanged)
#define ON_WM_GETMINMAXINFO() ZL_ON_WM(WM_GETMINMAXINFO, OnGetMinMaxInfo, OnGetMinMaxInfo)
#define ON_WM_ACTIVATE() ZL_ON_WM(WM_ACTIVATE, OnActivate, OnActivate)
#define ON_WM_MOUSEMOVE() ZL_ON_WM(WM_MOUSEMOVE, OnMouse, OnMouseMove)
#define ON_WM_MOUSELEAVE() ZL_ON_WM(WM_MOUSELEAVE, NoArgs, OnMouseLeave)
#define ON_WM_LBUTTONDOWN() ZL_ON_WM(WM_LBUTTONDOWN, OnMouse, OnLButtonDown)
#define ON_WM_LBUTTONUP() ZL_ON_WM(WM_LBUTTONUP, OnMouse, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() ZL_ON_WM(WM_LBUTTONDBLCLK, OnMouse, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() ZL_ON_WM(WM_RBUTTONDOWN, OnMouse, OnRButtonDown)
#define ON_WM_RBUTTONUP() ZL_ON_WM(WM_RBUTTONUP, OnMouse, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() ZL_ON_WM(WM_RBUTTONDBLCLK, OnMouse, OnRButtonDblClk)
#define ON_WM_MOUSEWHEEL() ZL_ON_WM(WM_MOUSEWHEEL, OnMouseWheel, OnMouseWheel)
#define ON_WM_CAPTURECHANGED() ZL_ON_WM(WM_CAPTURECHANGED, OnCaptureChanged, OnCaptureChanged)
#define ON_WM_SETCURSOR() ZL_ON_WM(WM_SETCURSOR, OnSetCursor, OnSetCursor)
#define ON_WM_KEYDOWN() ZL_ON_WM(WM_KEYDOWN, OnKey, OnKeyDown)
#define ON_WM_KEYUP() ZL_ON_WM(WM_KEYUP, OnKey, OnKeyUp)
#define ON_WM_CHAR() ZL_ON_WM(WM_CHAR, OnKey, OnChar)
#define ON_WM_SYSKEYDOWN() ZL_ON_WM(WM_SYSKEYDOWN, OnKey, OnSysKeyDown)
#define ON_WM_GETDLGCODE() ZL_ON_WM(WM_GETDLGCODE, OnGetDlgCode, OnGetDlgCode)
#define ON_WM_CONTEXTMENU() ZL_ON_WM(WM_CONTEXTMENU, OnContextMenu, OnContextMenu)
#define ON_WM_INITMENUPOPUP() ZL_ON_WM(WM_INITMENUPOPUP, OnInitMenuPopup, OnInitMenuPopup)
#define ON_WM_MENUSELECT() ZL_ON_WM(WM_MENUSELECT, OnMenuSelect, OnMenuSelect)
#define ON_WM_HSCROLL() ZL_ON_WM(WM_HSCROLL, OnScroll, OnHScroll)
#define ON_WM_VSCROLL() ZL_ON_WM(WM_VSCROLL, OnScroll, OnVScroll)
#define ON_WM_DRAWITEM() ZL_ON_WM(WM_DRAWITEM, OnDrawItem, OnDrawItem)
#define ON_WM_MEASUREITEM() ZL_ON_WM(WM_MEASUREITEM, OnMeasureItem, OnMeasureItem)
#define ON_WM_DROPFILES() ZL_ON_WM(WM_DROPFILES, OnDropFiles, OnDropFiles)
#define ON_WM_SYSCOMMAND() ZL_ON_WM(WM_SYSCOMMAND, OnSysCommand, OnSysCommand)
#define ON_WM_SETTINGCHANGE() ZL_ON_WM(WM_SETTINGCHANGE, OnSettingChange, OnSettingChange)
#define ON_WM_CTLCOLOR()                                                                          \
    ZL_ON_WM(WM_CTLCOLORMSGBOX, OnCtlColor, OnCtlColor) ZL_ON_WM(WM_CTLCOLOREDIT, OnCtlColor, OnCtlColor) \
    ZL_ON_WM(WM_CTLCOLORLISTBOX, OnCtlColor, OnCtlColor) ZL_ON_WM(WM_CTLCOLORBTN, OnCtlColor, OnCtlColor) \
    ZL_ON_WM(WM_CTLCOLORDLG, OnCtlColor, OnCtlColor) ZL_ON_WM(WM_CTLCOLORSCROLLBAR, OnCtlColor, OnCtlColor) \
    ZL_ON_WM(WM_CTLCOLORSTATIC, OnCtlColor, OnCtlColor)

// Notifications from child controls: ON_NOTIFY void(NMHDR*, LRESULT*), ON_NOTIFY_RANGE void(UINT, NMHDR*,
// LRESULT*), and the common WM_COMMAND notifications as ON_CONTROL entries (void()).
#define ON_NOTIFY(code, id, fn) ::zl::msgmap::NotifyEntry(code, id, id, &::zl::msgmap::Notify<fn>),
#define ON_NOTIFY_RANGE(code, first, last, fn) ::zl::msgmap::NotifyEntry(code, first, last, &::zl::msgmap::NotifyRange<fn>),
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ON_CONTROL(BN_DOUBLECLICKED, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)
#define ON_CBN_SELENDOK(id, fn) ON_CONTROL(CBN_SELENDOK, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(EN_KILLFOCUS, id, fn)
#define ON_LBN_SELCHANGE(id, fn) ON_CONTROL(LBN_SELCHANGE, id, fn)

// Reflected back to the control object that caused them.
#define ON_NOTIFY_REFLECT(code, fn) ::zl::msgmap::NotifyReflectEntry(code, &::zl::msgmap::Notify<fn>),
#define ON_CONTROL_REFLECT(code, fn) ::zl::msgmap::CommandReflectEntry(code, &::zl::msgmap::CommandThunk<fn>),
#define ON_BN_CLICKED_REFLECT(fn) ON_CONTROL_REFLECT(BN_CLICKED, fn)
#define ON_EN_CHANGE_REFLECT(fn) ON_CONTROL_REFLECT(EN_CHANGE, fn)
#define ON_WM_DRAWITEM_REFLECT() \
    ::zl::msgmap::MessageReflectEntry(WM_DRAWITEM, &::zl::msgmap::ReflectDrawItem<&ThisClass::DrawItem>),
#define ON_WM_MEASUREITEM_REFLECT() \
    ::zl::msgmap::MessageReflectEntry(WM_MEASUREITEM, &::zl::msgmap::ReflectMeasureItem<&ThisClass::MeasureItem>),
#define ON_WM_HSCROLL_REFLECT() \
    ::zl::msgmap::MessageReflectEntry(WM_HSCROLL, &::zl::msgmap::ReflectScroll<&ThisClass::HScroll>),
#define ON_WM_VSCROLL_REFLECT() \
    ::zl::msgmap::MessageReflectEntry(WM_VSCROLL, &::zl::msgmap::ReflectScroll<&ThisClass::VScroll>),
#define ON_WM_CTLCOLOR_REFLECT()                                                                          \
    ::zl::msgmap::MessageReflectEntry(WM_CTLCOLOREDIT, &::zl::msgmap::ReflectCtlColor<&ThisClass::CtlColor>),    \
    ::zl::msgmap::MessageReflectEntry(WM_CTLCOLORLISTBOX, &::zl::msgmap::ReflectCtlColor<&ThisClass::CtlColor>), \
    ::zl::msgmap::MessageReflectEntry(WM_CTLCOLORBTN, &::zl::msgmap::ReflectCtlColor<&ThisClass::CtlColor>),     \
    ::zl::msgmap::MessageReflectEntry(WM_CTLCOLORSTATIC, &::zl::msgmap::ReflectCtlColor<&ThisClass::CtlColor>),  \
    ::zl::msgmap::MessageReflectEntry(WM_CTLCOLORSCROLLBAR, &::zl::msgmap::ReflectCtlColor<&ThisClass::CtlColor>),
