// Command controls and reflection on real windows, and the user-interface thread's waits that serve workers.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "framework/core/UiThread.h"
#include "framework/win32/UiThreadPump.h"
#include "framework/win32/Wnd.h"

namespace {

// A button whose own object hears its clicks (reflected from the parent), and a parent that counts the clicks
// that reach it.
class ReflectingButton : public CWnd {
public:
    int reflectedClicks = 0;
    void OnClicked() { ++reflectedClicks; }

protected:
    DECLARE_MESSAGE_MAP()
};
// The plain reflect entry consumes the click, so the parent's own entry for this button does not
// run.
BEGIN_MESSAGE_MAP(ReflectingButton, CWnd)
    ON_CONTROL_REFLECT(BN_CLICKED, &ReflectingButton::OnClicked)
END_MESSAGE_MAP()

constexpr UINT kHandledButton = 401;
constexpr UINT kDisabledButton = 402;
constexpr UINT kOrphanButton = 403;
constexpr UINT kReflectingButton = 404;
constexpr UINT kCombo = 405;

class ParentWindow : public CWnd {
public:
    int parentClicks = 0;
    void OnHandled() { ++parentClicks; }
    // Does nothing, but its map entry gives the command a handler, so the button is disabled by
    // the update rule and not for want of a handler.
    void OnDisabled() {}
    void OnUpdateDisabled(CCmdUI* cmdUI) { cmdUI->Enable(false); }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(ParentWindow, CWnd)
    ON_BN_CLICKED(kHandledButton, &ParentWindow::OnHandled)
    ON_BN_CLICKED(kReflectingButton, &ParentWindow::OnHandled)
    ON_COMMAND(kDisabledButton, &ParentWindow::OnDisabled)
    ON_UPDATE_COMMAND_UI(kDisabledButton, &ParentWindow::OnUpdateDisabled)
END_MESSAGE_MAP()

class ControlsOfAWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The parent must exist before its controls, which are created with its window handle. For
        // a child window the menu parameter carries the control id.
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
        for (UINT id : {kHandledButton, kDisabledButton, kOrphanButton, kReflectingButton})
            ::CreateWindowExW(0, L"BUTTON", L"b", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 40, 20, parent.m_hWnd,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
        ::CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 0, 0, 60, 80, parent.m_hWnd,
                          reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kCombo)), nullptr, nullptr);
        // Only this button gets a C++ object of its own. Subclassing needs the control to exist
        // already, and it routes the button's messages through ReflectingButton.
        ASSERT_TRUE(reflecting.SubclassDlgItem(kReflectingButton, &parent));
    }
    // Destroying the parent destroys its child controls too, while the reflecting member is still
    // alive to see its window go.
    void TearDown() override { parent.DestroyWindow(); }
    bool IsEnabled(UINT id) { return ::IsWindowEnabled(::GetDlgItem(parent.m_hWnd, static_cast<int>(id))) != FALSE; }
    // The message is sent, not posted, so the click and its notification to the parent are
    // finished on return and the counters can be read at once.
    void Click(UINT id) { ::SendMessageW(::GetDlgItem(parent.m_hWnd, static_cast<int>(id)), BM_CLICK, 0, 0); }

    ParentWindow parent;
    ReflectingButton reflecting;
};

TEST_F(ControlsOfAWindowTest, CommandControlsFollowTheirCommandsAndButtonsWithoutHandlerAreDisabled)
{
    // With true, buttons whose command has no handler are disabled, as kOrphanButton shows.
    parent.UpdateDialogControls(&parent, true);
    EXPECT_TRUE(IsEnabled(kHandledButton));
    EXPECT_FALSE(IsEnabled(kDisabledButton));
    EXPECT_FALSE(IsEnabled(kOrphanButton));
    EXPECT_TRUE(IsEnabled(kCombo));  // not a command button: left as it is
}

TEST_F(ControlsOfAWindowTest, AClickIsReflectedToTheControlsObjectBeforeTheParentSeesIt)
{
    Click(kHandledButton);
    Click(kReflectingButton);
    // Both buttons are mapped to OnHandled in the parent, so a click that was not held back by
    // reflection would make this 2.
    EXPECT_EQ(parent.parentClicks, 1);
    EXPECT_EQ(reflecting.reflectedClicks, 1);
}

TEST(UiThreadPumpTest, WaitingForAWorkerServesItsHandOversAndSentMessages)
{
    // The pump has to be in place before the worker starts, since InvokeOnUi relies on it to reach
    // this thread.
    fw::InstallUiThreadPump();
    // The window belongs to this thread, so the worker's SendMessageW blocks until this thread
    // handles sent messages.
    HWND target = ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    std::atomic<bool> handedOver{false};
    std::thread worker([&] {
        fw::InvokeOnUi([&] { handedOver = true; });
        ::SendMessageW(target, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"sent"));
    });
    // The worker cannot finish unless these waits serve both of its calls.
    for (int i = 0; i < 500 && !(handedOver && ::GetWindowTextLengthW(target) > 0); ++i)
        fw::WaitServingUi(nullptr, 10);
    // Joining serves no messages, so it comes after the loop has seen the effects of both calls.
    worker.join();
    EXPECT_TRUE(handedOver);
    wchar_t text[8] = {};
    ::GetWindowTextW(target, text, 8);
    EXPECT_STREQ(text, L"sent");
    ::DestroyWindow(target);
    // Removed only after the join, when the worker can no longer hand anything over.
    fw::RemoveUiThreadPump();
}

}
