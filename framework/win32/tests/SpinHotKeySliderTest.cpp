// The up-down, hot-key and slider wrappers on real controls, driven by the messages a user's clicks and keys
// make: what goes in comes back out, and the parent hears of each step.
#include <gtest/gtest.h>

#include <vector>

#include "framework/win32/ControlsHotKey.h"
#include "framework/win32/ControlsSlider.h"
#include "framework/win32/ControlsSpinButton.h"
#include "framework/win32/tests/TestFrame.h"
#include "framework/win32/tests/WindowTestSupport.h"

using namespace testing_support;

namespace {

// A plain child window that records the steps its up-down control announces and the slider codes it hears.
class Listener : public CWnd {
public:
    // Steps in order of arrival, each as the control gave it in iDelta.
    std::vector<int> deltas;
    std::vector<int> scrollCodes;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The message is tested first, because lParam points to an NMHDR only for WM_NOTIFY; the
        // && keeps other messages from being read through that cast.
        if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == UDN_DELTAPOS) {
            deltas.push_back(reinterpret_cast<NMUPDOWN*>(lParam)->iDelta);
            // Zero lets the up-down control carry out the step; a nonzero answer would hold its
            // position.
            return 0;
        }
        if (message == WM_HSCROLL) {
            // The low word is the slider's code; for thumb codes the high word carries a position,
            // so it is cut off.
            scrollCodes.push_back(LOWORD(wParam));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Puts a Listener inside the shared frame as the parent of each control under test, so that their
// notifications end up in its vectors.
class RangeControls : public testing::Test {
protected:
    void SetUp() override
    {
        TestFrame* frame = TestFrame::Shared(400, 300);
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(listener.CreateEx(0, CWnd::RegisterWndClass(0), nullptr, WS_CHILD | WS_VISIBLE,
                                      CRect(0, 0, 300, 100), frame, 1));
    }
    void TearDown() override
    {
        // The shared frame outlives the test, so the child window has to be taken down here.
        listener.DestroyWindow();
        PumpMessages();
    }
    static void ClickAt(CWnd& control, CPoint p)
    {
        // The release is sent before any message is pumped, so the repeat of a held arrow adds no
        // further steps.
        control.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        control.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
        PumpMessages();
    }
    Listener listener;
};

TEST_F(RangeControls, SpinButtonKeepsItsRangeAndTellsEachStepWithItsSign) {
    CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS, CRect(0, 0, 16, 40), &listener, 2));
    // The limits go past 16 bits (70000), run backwards (10 down to 0) and reach both ends of int.
    struct Case { int lower, upper; } cases[] = {{-5, 70000}, {10, 0}, {INT_MIN, INT_MAX}};
    for (const Case& c : cases) {
        spin.SetRange32(c.lower, c.upper);
        int lower = 0, upper = 0;
        spin.GetRange32(lower, upper);
        EXPECT_EQ(lower, c.lower);
        EXPECT_EQ(upper, c.upper);
    }
    // Starting at 50 leaves room on both sides, so no step is stopped at a limit: 51, 50, 51 gives
    // the deltas 1, -1, 1.
    spin.SetRange32(0, 100);
    spin.SendMessage(UDM_SETPOS32, 0, 50);
    ClickAt(spin, CPoint(8, 5));   // the upper arrow
    ClickAt(spin, CPoint(8, 35));  // the lower arrow
    // The control reacts to the arrow keys because it was created with UDS_ARROWKEYS.
    spin.SendMessage(WM_KEYDOWN, VK_UP, 1);
    spin.SendMessage(WM_KEYUP, VK_UP, 1);
    PumpMessages();
    EXPECT_EQ(listener.deltas, (std::vector<int>{1, -1, 1}));
}

TEST_F(RangeControls, HotKeyPacksTheKeyAndItsModifiersIntoOneWord) {
    CHotKeyCtrl field;
    ASSERT_TRUE(field.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 160, 22), &listener, 3));
    struct Case { WORD key, modifiers; } cases[] = {{'K', HOTKEYF_CONTROL | HOTKEYF_SHIFT}, {VK_F4, HOTKEYF_ALT},
                                                    {VK_DELETE, HOTKEYF_EXT}, {0, 0}};
    for (const Case& c : cases) {
        field.SetHotKey(c.key, c.modifiers);
        // The key is the low byte and the modifiers the high one: 'K' is 0x4B, control and shift
        // make 3, so the word is 0x034B.
        EXPECT_EQ(field.GetHotKey(), MAKEWORD(c.key, c.modifiers));
        // Starting from 0xFFFF shows that both values are really written, even in the case where 0
        // is expected.
        WORD key = 0xFFFF, modifiers = 0xFFFF;
        field.GetHotKey(key, modifiers);
        EXPECT_EQ(key, c.key);
        EXPECT_EQ(modifiers, c.modifiers);
    }
    // A key typed into the field replaces what it held.
    field.SetFocus();
    // A key message carries its scan code in bits 16 to 23 and the repeat count in the low word.
    const LPARAM scan = static_cast<LPARAM>(::MapVirtualKeyW('Q', MAPVK_VK_TO_VSC) & 0xFF) << 16;
    field.SendMessage(WM_KEYDOWN, 'Q', 1 | scan);
    // Bits 30 and 31 mark a key that was down and is now released.
    field.SendMessage(WM_KEYUP, 'Q', 1 | scan | 0xC0000000u);
    EXPECT_EQ(LOBYTE(field.GetHotKey()), 'Q');
}

TEST_F(RangeControls, SliderKeepsItsPositionInsideTheRangeAndEndsEachMoveWithEndTrack) {
    CSliderCtrl slider;
    // Without TBS_VERT the slider is horizontal and reports by WM_HSCROLL, the message Listener
    // records.
    ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE | TBS_BOTH | TBS_NOTICKS, CRect(0, 0, 200, 30), &listener, 4));
    slider.SetRange(-10, 40, true);
    EXPECT_EQ(slider.GetRangeMin(), -10);
    EXPECT_EQ(slider.GetRangeMax(), 40);
    // With the range -10 to 40, 25 stays, 99 is cut to 40 and -50 is raised to -10.
    struct Case { int set, expected; } cases[] = {{25, 25}, {99, 40}, {-50, -10}};
    for (const Case& c : cases) {
        slider.SetPos(c.set);
        EXPECT_EQ(slider.GetPos(), c.expected) << c.set;
    }
    slider.SetPos(0);
    slider.SetFocus();
    slider.SendMessage(WM_KEYDOWN, VK_RIGHT, 1);
    slider.SendMessage(WM_KEYUP, VK_RIGHT, 1u | 0xC0000000u);
    EXPECT_EQ(slider.GetPos(), 1);
    // front() and back() need at least one element, so an empty list must end the test here.
    ASSERT_FALSE(listener.scrollCodes.empty());
    EXPECT_EQ(listener.scrollCodes.front(), TB_LINEDOWN);
    EXPECT_EQ(listener.scrollCodes.back(), TB_ENDTRACK);
}

}
