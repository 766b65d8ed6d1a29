// Every window-message entry of the message maps, with the handler signatures that windows of the program
// declare: each message reaches its handler with its parameters taken apart.
#include <gtest/gtest.h>

#include "framework/win32/GdiDC.h"
#include "framework/win32/GdiGeometry.h"
#include "framework/win32/Menu.h"
#include "framework/win32/Wnd.h"

namespace {

// Sends messages to real windows and checks what their handlers recorded. EveryMessageWindow
// stores the parameters it gets in public fields, and its message map ties each message to a
// handler. ReflectedControl sits inside such a window as a child and counts the notifications that
// come back to it from its parent. SendMessage returns only after the handler has run, so the
// tests read the fields straight away without pumping messages. The last two tests follow the tie
// between object and window when either of them goes first.
const UINT kRegisteredMessage = ::RegisterWindowMessageW(L"ZlFrameworkMessageMapTest");

// Handlers with an empty body record nothing; they are there so that their map entries are
// compiled against these signatures.
class EveryMessageWindow : public CWnd {
public:
    int created = 0, closes = 0, paints = 0, timers = 0, leaves = 0, ncPaints = 0, destroyed = 0;
    CSize size;
    CPoint moved, mouse, wheelPoint, contextPoint;
    UINT mouseFlags = 0, keyCode = 0, keyRepeat = 0, charCode = 0, dialogCodeAsked = 0;
    short wheelDelta = 0;
    bool erasedWithDC = false, focusGained = false, focusLost = false, shown = false, cursorAsked = false;
    UINT scrollCode = 0, scrollPosition = 0;
    LRESULT registeredAnswer = 0;
    HDROP dropped = nullptr;
    UINT menuItem = 0;

    // The base's answer is passed on because a result of -1 from WM_CREATE would cancel the
    // creation of the window.
    int OnCreate(LPCREATESTRUCTW cs) { ++created; return CWnd::OnCreate(cs); }
    void OnDestroy() { ++destroyed; Default(); }
    void OnClose() { ++closes; }
    void OnSize(UINT, int cx, int cy) { size = CSize(cx, cy); }
    void OnMove(int x, int y) { moved = CPoint(x, y); }
    void OnTimer(UINT_PTR) { ++timers; }
    // The paint DC is needed even though nothing is drawn: it validates the window, and without
    // that the system would keep asking for WM_PAINT.
    void OnPaint() { ++paints; CPaintDC dc(m_hWnd); }
    void OnNcPaint() { ++ncPaints; Default(); }
    LRESULT OnNcCalcSize(bool, NCCALCSIZE_PARAMS*) { return Default(); }
    LRESULT OnNcHitTest(CPoint) { return HTCLIENT; }
    // Both the wrapper and the handle inside it must be present. Returning true reports the
    // background as erased.
    bool OnEraseBkgnd(CDC* dc) { erasedWithDC = dc && dc->GetSafeHdc(); return true; }
    void OnSetFocus(CWnd*) { focusGained = true; }
    void OnKillFocus(CWnd*) { focusLost = true; }
    void OnShowWindow(bool show, UINT) { shown = show; }
    void OnWindowPosChanged(WINDOWPOS* pos) { CWnd::OnWindowPosChanged(pos); }
    void OnGetMinMaxInfo(MINMAXINFO*) {}
    void OnActivate(UINT, CWnd*, bool) {}
    void OnMouseMove(UINT flags, CPoint point) { mouseFlags = flags; mouse = point; }
    void OnMouseLeave() { ++leaves; }
    void OnLButtonDown(UINT flags, CPoint point) { OnMouseMove(flags, point); }
    void OnLButtonUp(UINT, CPoint) {}
    void OnLButtonDblClk(UINT, CPoint) {}
    void OnRButtonDown(UINT, CPoint) {}
    void OnRButtonUp(UINT, CPoint) {}
    void OnRButtonDblClk(UINT, CPoint) {}
    bool OnMouseWheel(UINT, short delta, CPoint point) { wheelDelta = delta; wheelPoint = point; return true; }
    void OnCaptureChanged(CWnd*) {}
    bool OnSetCursor(CWnd*, UINT, UINT) { cursorAsked = true; return true; }
    void OnKeyDown(UINT key, UINT repeat, UINT) { keyCode = key; keyRepeat = repeat; }
    void OnKeyUp(UINT, UINT, UINT) {}
    void OnChar(UINT ch, UINT, UINT) { charCode = ch; }
    void OnSysKeyDown(UINT, UINT, UINT) {}
    UINT OnGetDlgCode() { ++dialogCodeAsked; return DLGC_WANTALLKEYS; }
    void OnContextMenu(CWnd*, CPoint point) { contextPoint = point; }
    // Records how many items the popup has, or 0 when there is no popup.
    void OnInitMenuPopup(CMenu* popup, UINT, bool) { menuItem = popup ? static_cast<UINT>(popup->GetMenuItemCount()) : 0; }
    void OnMenuSelect(UINT, UINT, HMENU) {}
    void OnHScroll(UINT code, UINT position, CWnd*) { scrollCode = code; scrollPosition = position; }
    // Shares the fields of horizontal scrolling, so scrollCode shows either direction reaching
    // this window.
    void OnVScroll(UINT code, UINT position, CWnd*) { OnHScroll(code, position, nullptr); }
    void OnDrawItem(int, LPDRAWITEMSTRUCT) {}
    void OnMeasureItem(int, LPMEASUREITEMSTRUCT) {}
    HBRUSH OnCtlColor(CDC*, CWnd*, UINT) { return nullptr; }
    void OnDropFiles(HDROP drop) { dropped = drop; }
    void OnSysCommand(UINT command, LPARAM lParam) { CWnd::OnSysCommand(command, lParam); }
    void OnSettingChange(UINT, const wchar_t*) {}
    // The doubled value lets the sender tell this handler's answer from a default one.
    LRESULT OnRegistered(WPARAM wParam, LPARAM) { registeredAnswer = static_cast<LRESULT>(wParam) * 2; return registeredAnswer; }

protected:
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(EveryMessageWindow, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_MOVE()
    ON_WM_TIMER()
    ON_WM_PAINT()
    ON_WM_NCPAINT()
    ON_WM_NCCALCSIZE()
    ON_WM_NCHITTEST()
    ON_WM_ERASEBKGND()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_SHOWWINDOW()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_GETMINMAXINFO()
    ON_WM_ACTIVATE()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_RBUTTONDBLCLK()
    ON_WM_MOUSEWHEEL()
    ON_WM_CAPTURECHANGED()
    ON_WM_SETCURSOR()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_CHAR()
    ON_WM_SYSKEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_CONTEXTMENU()
    ON_WM_INITMENUPOPUP()
    ON_WM_MENUSELECT()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_WM_CTLCOLOR()
    ON_WM_DROPFILES()
    ON_WM_SYSCOMMAND()
    ON_WM_SETTINGCHANGE()
    ON_REGISTERED_MESSAGE(kRegisteredMessage, &EveryMessageWindow::OnRegistered)
END_MESSAGE_MAP()

// A control whose owner-drawing, colours and scrolling are reflected back to it.
class ReflectedControl : public CWnd {
public:
    int drawn = 0, measured = 0, scrolled = 0;
    // A stock brush belongs to the system, so nobody has to delete it.
    HBRUSH brush = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
    void DrawItem(LPDRAWITEMSTRUCT) { ++drawn; }
    void MeasureItem(LPMEASUREITEMSTRUCT) { ++measured; }
    HBRUSH CtlColor(CDC*, UINT) { return brush; }
    void HScroll(UINT, UINT) { ++scrolled; }
    void VScroll(UINT, UINT) { ++scrolled; }
    // 7 is merely a recognisable answer, to be found again as the result of WM_NOTIFY.
    void OnNotifyReflected(NMHDR*, LRESULT* result) { *result = 7; }

protected:
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ReflectedControl, CWnd)
    ON_WM_DRAWITEM_REFLECT()
    ON_WM_MEASUREITEM_REFLECT()
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_HSCROLL_REFLECT()
    ON_WM_VSCROLL_REFLECT()
    ON_NOTIFY_REFLECT(NM_CLICK, &ReflectedControl::OnNotifyReflected)
END_MESSAGE_MAP()

class MessageMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.CreateEx(0, nullptr, L"messages", WS_OVERLAPPEDWINDOW, 10, 10, 200, 150, nullptr, nullptr));
    }
    // Destroys the window while the object is still whole, so OnDestroy can still run on it.
    void TearDown() override { window.DestroyWindow(); }
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) { return window.SendMessage(message, wParam, lParam); }

    EveryMessageWindow window;
};

TEST_F(MessageMapTest, TheObjectSeesItsWindowsCreation)
{
    EXPECT_EQ(window.created, 1);
}

TEST_F(MessageMapTest, ParametersAreTakenApart)
{
    Send(WM_SIZE, SIZE_RESTORED, MAKELPARAM(120, 80));
    EXPECT_EQ(window.size, CSize(120, 80));
    // -5 travels as the 16-bit value 65531 and must be widened with its sign, as happens with a
    // captured mouse left of the window.
    Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(static_cast<WORD>(-5), 17));
    EXPECT_EQ(window.mouse, CPoint(-5, 17));
    EXPECT_EQ(window.mouseFlags, static_cast<UINT>(MK_LBUTTON));
    // The wheel distance is the signed high word of wParam; the low word holds the keys.
    Send(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), MAKELPARAM(30, 40));
    EXPECT_EQ(window.wheelDelta, -WHEEL_DELTA);
    EXPECT_EQ(window.wheelPoint, CPoint(30, 40));
    // The low word of lParam is the repeat count, here 3.
    Send(WM_KEYDOWN, VK_RIGHT, MAKELPARAM(3, 0));
    EXPECT_EQ(window.keyCode, static_cast<UINT>(VK_RIGHT));
    EXPECT_EQ(window.keyRepeat, 3u);
    // The low word is the scroll code and the high word the thumb position.
    Send(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 42), 0);
    EXPECT_EQ(window.scrollCode, static_cast<UINT>(SB_THUMBTRACK));
    EXPECT_EQ(window.scrollPosition, 42u);
    EXPECT_EQ(Send(WM_GETDLGCODE, 0, 0), DLGC_WANTALLKEYS);
    // 21 * 2 = 42 shows that wParam went in and the handler's result came back.
    EXPECT_EQ(Send(kRegisteredMessage, 21, 0), 42);
}

TEST_F(MessageMapTest, DrawingHandlersGetASurfaceAndHandledMessagesSkipTheDefault)
{
    HDC screen = ::GetDC(window.m_hWnd);
    // The 1 is the handler's true, handed back as the message result.
    EXPECT_EQ(Send(WM_ERASEBKGND, reinterpret_cast<WPARAM>(screen), 0), 1);
    ::ReleaseDC(window.m_hWnd, screen);
    EXPECT_TRUE(window.erasedWithDC);
    Send(WM_CLOSE, 0, 0);  // handled without the default, so the window stays
    EXPECT_EQ(window.closes, 1);
    EXPECT_TRUE(::IsWindow(window.m_hWnd));
}

TEST_F(MessageMapTest, NotificationsAreReflectedToTheControlBeforeTheParent)
{
    ReflectedControl control;
    // For a child window the menu argument carries the control's id, here 77.
    ASSERT_TRUE(control.CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, window.m_hWnd,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(77))));
    DRAWITEMSTRUCT draw{};
    draw.CtlType = ODT_BUTTON;
    draw.CtlID = 77;
    draw.hwndItem = control.m_hWnd;
    EXPECT_EQ(Send(WM_DRAWITEM, 77, reinterpret_cast<LPARAM>(&draw)), TRUE);
    MEASUREITEMSTRUCT measure{};
    measure.CtlType = ODT_LISTBOX;
    // A MEASUREITEMSTRUCT has no window handle, so the id is what leads to the control.
    measure.CtlID = 77;
    Send(WM_MEASUREITEM, 77, reinterpret_cast<LPARAM>(&measure));
    HDC screen = ::GetDC(nullptr);
    EXPECT_EQ(Send(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(screen), reinterpret_cast<LPARAM>(control.m_hWnd)),
              reinterpret_cast<LRESULT>(control.brush));
    ::ReleaseDC(nullptr, screen);
    // lParam names the control that scrolls; it would be zero for the window's own scroll bar.
    Send(WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(control.m_hWnd));
    // Notification codes such as NM_CLICK are negative, while the header's field is unsigned,
    // hence the cast.
    NMHDR header{control.m_hWnd, 77, static_cast<UINT>(NM_CLICK)};
    EXPECT_EQ(Send(WM_NOTIFY, 77, reinterpret_cast<LPARAM>(&header)), 7);
    EXPECT_EQ(control.drawn, 1);
    EXPECT_EQ(control.measured, 1);
    EXPECT_EQ(control.scrolled, 1);
    // SB_LINEDOWN is 1, so a parent that had handled the message would no longer hold 0 here.
    EXPECT_EQ(window.scrollCode, 0u);  // the parent never saw the control's scrolling
}

TEST(WindowObjectTest, TheObjectIsDetachedWhenItsWindowGoes)
{
    EveryMessageWindow window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"short-lived", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr));
    // Kept apart because the object's own handle is null once the window is gone.
    HWND handle = window.m_hWnd;
    ::DestroyWindow(handle);
    EXPECT_EQ(window.destroyed, 1);
    EXPECT_EQ(window.m_hWnd, nullptr);
    // The map from handles to objects must drop the entry too, or a later window with the same
    // handle value could be taken for this object.
    EXPECT_EQ(CWnd::FromHandlePermanent(handle), nullptr);
}

TEST(WindowObjectTest, AnExistingWindowIsTakenOverAndGivenBack)
{
    HWND edit = ::CreateWindowExW(0, L"EDIT", L"", WS_OVERLAPPED, 0, 0, 80, 20, nullptr, nullptr, nullptr, nullptr);
    // The edit control's own window procedure, to be compared after the object has let go.
    const LONG_PTR original = ::GetWindowLongPtrW(edit, GWLP_WNDPROC);
    {
        EveryMessageWindow window;
        // From here on the edit's messages pass through the object's message map first, so the
        // WM_CHAR below reaches OnChar.
        ASSERT_TRUE(window.SubclassWindow(edit));
        EXPECT_EQ(CWnd::FromHandlePermanent(edit), &window);
        ::SendMessageW(edit, WM_CHAR, L'x', 1);
        EXPECT_EQ(window.charCode, static_cast<UINT>(L'x'));
        EXPECT_EQ(window.UnsubclassWindow(), edit);
    }
    EXPECT_EQ(::GetWindowLongPtrW(edit, GWLP_WNDPROC), original);
    // The window existed before the object, so neither unsubclassing nor the end of the object may
    // destroy it.
    EXPECT_TRUE(::IsWindow(edit));
    ::DestroyWindow(edit);
}

}
