// The parameter edit box on a real window: it shows the parameter, hands typed text back when the focus moves
// on, and leaves the value alone when the user only passes through.
#include <gtest/gtest.h>

#include <memory>

#include "engine/settings/NumberParameters.h"
#include "engine/settings/TextConversion.h"
#include "framework/win32/FrameWnd.h"
#include "ui/dialogs/EditParam.h"

namespace {

constexpr int kDelayId = 7;

void PumpMessages() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Keystrokes as the keyboard sends them: each character replaces the selection.
void Type(HWND edit, const wchar_t* text) {
    ::SendMessageW(edit, EM_SETSEL, 0, -1);
    for (const wchar_t* c = text; *c; ++c)
        ::SendMessageW(edit, WM_CHAR, *c, 1);
}

class EditParamTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // One top-level window for the whole program: taking one down costs Wine seconds.
        s_frame = new CFrameWnd;
        const wchar_t* windowClass = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
        ASSERT_TRUE(s_frame->CreateEx(0, windowClass, L"Edit test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 300,
                                      160, nullptr, nullptr));
        s_other = new CEdit;
        ASSERT_TRUE(s_other->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, RECT{10, 50, 200, 72}, s_frame, 2));
    }
    static void TearDownTestSuite() {
        delete s_other;
        s_frame->DestroyWindow();
        PumpMessages();
    }

    void SetUp() override {
        settings.AddParameter(std::make_unique<CPDouble>(kDelayId, L"Delay", 1.0, "s", 0.0, 10.0, ":DEL"));
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, RECT{10, 10, 200, 32}, s_frame, 1));
        edit.Bind(&settings, kDelayId);
    }
    void TearDown() override {
        edit.DestroyWindow();
        PumpMessages();
    }

    CPDouble& Delay() { return *static_cast<CPDouble*>(settings.GetParameter(kDelayId)); }
    // The focus enters the box and leaves it for the other control, as the tab key would move it.
    void PassFocusThrough() {
        edit.SetFocus();
        s_other->SetFocus();
        PumpMessages();
    }

    static inline CFrameWnd* s_frame = nullptr;
    static inline CEdit* s_other = nullptr;
    CSettingsBase settings;
    CEditParam edit;
};

TEST_F(EditParamTest, CreatesASunkenEmptyEditBoxInTheGuiFont) {
    wchar_t className[16] = {};
    ::GetClassNameW(edit, className, 16);
    EXPECT_STREQ(className, L"Edit");
    EXPECT_TRUE(edit.GetExStyle() & WS_EX_CLIENTEDGE);
    EXPECT_EQ(edit.GetWindowText(), L"");
    EXPECT_EQ(edit.GetFont(), static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
}

TEST_F(EditParamTest, RefreshShowsTheDisplayText) {
    Delay().SetValue(0.0025, false);
    edit.Refresh();
    EXPECT_EQ(edit.GetWindowText(), L"2.5 ms");
    EXPECT_TRUE(edit.IsWindowEnabled());
}

TEST_F(EditParamTest, TypedTextSetsTheParameterWhenTheFocusMovesOn) {
    struct Case {
        const wchar_t* typed;
        double value;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {L"2.5 ms", 0.0025, L"2.5 ms"},
        {L"3", 3.0, L"3 s"},
        {L"50", 10.0, L"10 s"},     // clamped to the maximum
        {L"-1", 0.0, L"0 s"},       // clamped to the minimum
        {L"none", 0.0, L"0 s"},     // no number: the value stays and the box shows it again
    };
    edit.Refresh();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "typed " << CStringToAnsi(c.typed));
        edit.SetFocus();
        Type(edit, c.typed);
        s_other->SetFocus();
        PumpMessages();
        EXPECT_DOUBLE_EQ(Delay().GetValue(), c.value);
        EXPECT_EQ(edit.GetWindowText(), c.shown);
    }
}

TEST_F(EditParamTest, PassingThroughLeavesAPreciseValueAlone) {
    const double precise = 1.23456789012;
    Delay().SetValue(precise, false);
    edit.Refresh();
    ASSERT_EQ(edit.GetWindowText(), L"1.23457 s");
    PassFocusThrough();
    PassFocusThrough();
    EXPECT_EQ(Delay().GetValue(), precise);
}

TEST_F(EditParamTest, PassingThroughAfterAnEditKeepsTheEditedValue) {
    edit.Refresh();
    edit.SetFocus();
    Type(edit, L"4.123456789");
    s_other->SetFocus();
    PumpMessages();
    ASSERT_EQ(Delay().GetValue(), 4.123456789);
    PassFocusThrough();
    EXPECT_EQ(Delay().GetValue(), 4.123456789);
}

TEST_F(EditParamTest, AnUnboundBoxIsEmptyAndDisabledAndIgnoresTyping) {
    CEditParam unbound;
    ASSERT_TRUE(unbound.Create(WS_CHILD | WS_VISIBLE, RECT{10, 80, 200, 102}, s_frame, 3));
    unbound.SetWindowText(L"5");
    unbound.Refresh();
    EXPECT_EQ(unbound.GetWindowText(), L"");
    EXPECT_FALSE(unbound.IsWindowEnabled());
    unbound.EnableWindow(true);
    unbound.SetFocus();
    Type(unbound, L"5");
    s_other->SetFocus();
    PumpMessages();
    EXPECT_EQ(unbound.GetWindowText(), L"5");
}

TEST_F(EditParamTest, ABoxBoundToAnUnknownIdIsEmptyAndDisabled) {
    edit.Refresh();
    ASSERT_EQ(edit.GetWindowText(), L"1 s");
    edit.Bind(&settings, kDelayId + 1);
    edit.Refresh();
    EXPECT_EQ(edit.GetWindowText(), L"");
    EXPECT_FALSE(edit.IsWindowEnabled());
    EXPECT_EQ(Delay().GetValue(), 1.0);
}

}
