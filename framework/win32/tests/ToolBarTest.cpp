// The toolbar in a frame: buttons from a toolbar resource, a separator that makes room for a child control,
// button states from the commands' update handlers, clicks reaching the frame, tool tips and fly-by prompts.
#include <gtest/gtest.h>

#include "framework/win32/ControlsBasic.h"
#include "framework/win32/StatusBar.h"
#include "framework/win32/ToolBar.h"
#include "framework/win32/tests/BarsTestIds.h"
#include "framework/win32/tests/TestFrame.h"
#include "framework/win32/tests/WindowTestSupport.h"

using namespace testing_support;

namespace {

// The buttons in the order of the resource, with 0 for a separator. Tests use the positions
// directly: Save is 3, the mode list 5 and About 7.
constexpr UINT kIds[] = {ID_TEST_NEW, ID_TEST_OPEN, 0, ID_TEST_SAVE, 0, ID_TEST_MODE_LIST, 0, ID_TEST_ABOUT};
constexpr UINT kOnePane[] = {ID_SEPARATOR};

// Puts a toolbar and a status bar into the shared frame for each test: the frame handles the
// commands, and the status bar shows its prompts.
class ToolBarTest : public testing::Test {
protected:
    void SetUp() override {
        frame = TestFrame::Shared(800, 300);
        ASSERT_NE(frame, nullptr);
        // CBRS_TOOLTIPS and CBRS_FLYBY turn on the tips and the status bar prompts that the later
        // tests look for.
        ASSERT_TRUE(bar.CreateEx(frame, TBSTYLE_FLAT,
                                 WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_FIXED));
        ASSERT_TRUE(bar.LoadToolBar(IDR_TEST_TOOLBAR));
        ASSERT_TRUE(status.Create(frame));
        status.SetIndicators(kOnePane, 1);
        // Neither bar has its final place until the frame has laid them out.
        frame->RecalcLayout();
        PumpMessages();
    }
    // Serves what is still waiting while both bars exist; they are destroyed with the fixture
    // afterwards.
    void TearDown() override { PumpMessages(); }

    CRect Item(int index) const {
        CRect rect;
        bar.GetItemRect(index, &rect);
        return rect;
    }
    // Both queries go to the control by command id, so they tell the state the button really has.
    bool Enabled(UINT id) const { return bar.SendMessage(TB_ISBUTTONENABLED, id) != 0; }
    bool Checked(UINT id) const { return bar.SendMessage(TB_ISBUTTONCHECKED, id) != 0; }

    TestFrame* frame = nullptr;
    CToolBar bar;
    CStatusBar status;
};

TEST_F(ToolBarTest, ButtonsAndSeparatorsComeFromTheResource) {
    ASSERT_EQ(bar.GetCount(), 8);
    for (int i = 0; i < 8; ++i) {
        UINT id = 0;
        UINT style = 0;
        int image = 0;
        bar.GetButtonInfo(i, id, style, image);
        EXPECT_EQ(id, kIds[i]) << i;
        EXPECT_EQ((style & TBBS_SEPARATOR) != 0, kIds[i] == 0) << i;
    }
    EXPECT_EQ(bar.CommandToIndex(ID_TEST_SAVE), 3);
    EXPECT_EQ(bar.GetItemID(7), static_cast<UINT>(ID_TEST_ABOUT));
    EXPECT_EQ(Item(0).Width(), 23);  // 16 x 16 images in buttons of 23 x 23
    EXPECT_EQ(Item(0).Height(), 23);
}

TEST_F(ToolBarTest, LiesAlongTheTopWithItsGripper) {
    CRect place;
    bar.GetWindowRect(&place);
    frame->ScreenToClient(&place);
    CRect client;
    frame->GetClientRect(&client);
    EXPECT_EQ(place.TopLeft(), CPoint(0, 0));
    EXPECT_EQ(place.right, client.right);
    EXPECT_EQ(place.Height(), bar.CalcFixedLayout(true, true).cy);
    // The bar's client origin less its window's left edge is the width of the non-client strip on
    // the left.
    POINT origin{0, 0};
    bar.ClientToScreen(&origin);
    CRect window;
    bar.GetWindowRect(&window);
    EXPECT_EQ(origin.x - window.left, 8);  // the gripper's room
}

TEST_F(ToolBarTest, SeparatorOfAWidthMakesRoomForAChildControl) {
    const int index = bar.CommandToIndex(ID_TEST_MODE_LIST);
    // Taken before the separator is widened, to show afterwards that About has moved to the right.
    const int aboutBefore = Item(7).left;
    // For a separator the last argument is a width in pixels instead of an image index.
    bar.SetButtonInfo(index, ID_TEST_MODE_LIST, TBBS_SEPARATOR, 120);
    const CRect item = Item(index);
    EXPECT_EQ(item.Width(), 120);
    EXPECT_GE(Item(7).left, item.right);
    EXPECT_GT(Item(7).left, aboutBefore);

    CComboBox modes;
    CRect place = item;
    place.top += 1;
    // The height given to a drop-down combo box includes its opened list; the closed box stays
    // shorter, so only its left, top and width are checked.
    place.bottom += 200;
    ASSERT_TRUE(modes.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | CBS_DROPDOWNLIST, place, &bar, ID_TEST_MODE_LIST));
    CRect shown;
    modes.GetWindowRect(&shown);
    bar.ScreenToClient(&shown);
    EXPECT_EQ(shown.left, item.left);
    EXPECT_EQ(shown.Width(), 120);
    EXPECT_LE(shown.top, item.top + 1);
}

TEST_F(ToolBarTest, ButtonsFollowTheirCommandsAndUnhandledOnesAreDisabled) {
    // No program loop runs here to send the idle update, so the test sends it. TRUE asks for
    // commands without a handler to be disabled.
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_TRUE(Enabled(ID_TEST_NEW));
    EXPECT_FALSE(Enabled(ID_TEST_OPEN));   // its update handler says so
    EXPECT_TRUE(Enabled(ID_TEST_SAVE));
    EXPECT_TRUE(Checked(ID_TEST_SAVE));
    EXPECT_FALSE(Enabled(ID_TEST_ABOUT));  // nobody handles it
}

TEST_F(ToolBarTest, AClickReachesTheFrame) {
    // The frame is shared, so clicks counted by an earlier test must be dropped first.
    frame->newCommands = 0;
    const CPoint centre = Item(0).CenterPoint();
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(centre.x, centre.y));
    PumpMessages();
    EXPECT_EQ(frame->newCommands, 1);
}

// Asks for a tip as the tool tip window would, with the command id in idFrom. The answer may come
// as a pointer or in the built-in buffer; as info starts zeroed, no answer reads as an empty
// string.
CString TipFor(CToolBar& bar, UINT id) {
    NMTTDISPINFOW info{};
    info.hdr.hwndFrom = reinterpret_cast<HWND>(bar.SendMessage(TB_GETTOOLTIPS));
    info.hdr.idFrom = id;
    info.hdr.code = TTN_GETDISPINFOW;
    bar.SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&info));
    return info.lpszText ? CString(info.lpszText) : CString(info.szText);
}

TEST_F(ToolBarTest, ToolTipIsTheTextAfterTheLineFeed) {
    ASSERT_NE(bar.SendMessage(TB_GETTOOLTIPS), 0);
    EXPECT_EQ(TipFor(bar, ID_TEST_NEW), L"New");
    EXPECT_EQ(TipFor(bar, ID_TEST_ABOUT), L"About");
    EXPECT_EQ(TipFor(bar, ID_TEST_MODE_LIST), L"");  // no string: no tip
}

TEST_F(ToolBarTest, HotButtonShowsItsPromptInTheStatusBar) {
    // Stands in for the toolbar's own notification, sent to the frame as its parent: the mouse
    // enters Save, with no button hot before.
    NMTBHOTITEM hot{};
    hot.hdr.hwndFrom = bar;
    hot.hdr.idFrom = static_cast<UINT_PTR>(bar.GetDlgCtrlID());
    hot.hdr.code = TBN_HOTITEMCHANGE;
    hot.idNew = ID_TEST_SAVE;
    hot.dwFlags = HICF_MOUSE;
    EXPECT_EQ(frame->SendMessage(WM_NOTIFY, hot.hdr.idFrom, reinterpret_cast<LPARAM>(&hot)), 0);
    EXPECT_EQ(status.GetPaneText(0), L"Save the active document");
    // The reverse step: Save is now the old button, and no new one follows, so the idle prompt
    // returns.
    hot.idOld = ID_TEST_SAVE;
    hot.idNew = 0;
    hot.dwFlags = HICF_LEAVING;
    frame->SendMessage(WM_NOTIFY, hot.hdr.idFrom, reinterpret_cast<LPARAM>(&hot));
    EXPECT_EQ(status.GetPaneText(0), L"Ready");
}

TEST_F(ToolBarTest, ResourceThatIsMissingFails) {
    CToolBar other;
    // The bar itself is created properly, so the failure below can only come from loading the
    // resource.
    ASSERT_TRUE(other.CreateEx(frame));
    EXPECT_FALSE(other.LoadToolBar(4711));
    EXPECT_EQ(other.GetCount(), 0);
}

TEST_F(ToolBarTest, HoveringTheMouseShowsTheTip) {
    // Shortens the wait before a tip appears to 50 ms, well inside the 3 seconds allowed below.
    HWND tips = reinterpret_cast<HWND>(bar.SendMessage(TB_GETTOOLTIPS));
    ::SendMessageW(tips, TTM_SETDELAYTIME, TTDT_INITIAL, 50);
    POINT centre = Item(1).CenterPoint();
    // The cursor is set in screen coordinates, at two points 2 pixels apart, so it moves at least
    // once wherever it stood before.
    bar.ClientToScreen(&centre);
    ::SetCursorPos(centre.x - 2, centre.y);
    ::SetCursorPos(centre.x, centre.y);
    const DWORD start = ::GetTickCount();
    // The unsigned difference stays right even when the tick count wraps round to zero.
    while (!::IsWindowVisible(tips) && ::GetTickCount() - start < 3000) {
        // The mouse messages and the tip's timer are served only while this thread pumps, so a
        // plain sleep would never bring up the tip.
        PumpMessages();
        ::Sleep(10);
    }
    ASSERT_TRUE(::IsWindowVisible(tips));
    wchar_t text[80] = {};
    ::GetWindowTextW(tips, text, 80);
    EXPECT_STREQ(text, L"Open");
    ::SetCursorPos(0, 0);
    // Serves the move away from the button now, so that it does not run into the next test.
    PumpMessages();
}

}
