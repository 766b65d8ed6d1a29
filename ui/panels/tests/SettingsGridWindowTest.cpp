// The settings grid in a real window, driven by the mouse and the keyboard as a user drives it: typed values
// and list choices reaching the parameters, the rows greyed by the rules and by the grid's switch, closed
// categories built closed, an open edit committed on request, and a read-only grid that offers no editor.
#include <gtest/gtest.h>

#include <memory>

#include "engine/capture/CaptureMode.h"
#include "engine/settings/PlainParameters.h"
#include "engine/settings/ZelvaneIIISettings.h"
#include "engine/settings/TextConversion.h"
#include "framework/core/Profile.h"
#include "framework/win32/tests/Screenshot.h"
#include "framework/win32/tests/WindowTestSupport.h"
#include "propgrid/tests/host/GridUserInput.h"
#include "propgrid/tests/host/PreTranslatingPump.h"
#include "propgrid/win32/InPlaceButtons.h"
#include "propgrid/win32/InPlaceEdit.h"
#include "propgrid/win32/InPlaceList.h"
#include "testing/SuppliedSettings.h"
#include "ui/panels/GridLayouts.h"
#include "ui/panels/SettingsGrid.h"

namespace {

void Pump() { PumpPreTranslating(); }

void Key(UINT key, UINT message = WM_KEYDOWN)
{
    testing_support::PostKey(key, message);
    Pump();
}

void Type(const wchar_t* text)
{
    testing_support::PostText(text);
    Pump();
}

class SettingsGridWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        fw::SetAppProfile(&profile);
        frame = new CWnd;
        ASSERT_TRUE(frame->CreateEx(0, CWnd::RegisterWndClass(0, nullptr, ::GetSysColorBrush(COLOR_BTNFACE)),
                                    L"Settings", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40, 300, 760,
                                    nullptr, nullptr));
    }
    static void TearDownTestSuite()
    {
        delete frame;
        frame = nullptr;
        fw::SetAppProfile(nullptr);
    }
    void TearDown() override { grid.reset(); }

    // A grid of the given kind filling the window, showing single-shot settings.
    template <class Grid = CSettingsGrid> void Show()
    {
        settings = SuppliedSettings("SingleShot");
        ASSERT_TRUE(settings);
        MakeGrid<Grid>();
        grid->AttachSettings(settings.get(), &layout);
        Pump();
    }
    template <class Grid = CSettingsGrid> void MakeGrid()
    {
        grid = std::make_unique<Grid>();
        CRect client;
        frame->GetClientRect(&client);
        ASSERT_TRUE(grid->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, client, frame, 32807));
    }
    TGXGridWnd& Window() { return *grid->GetGridWindow(); }
    TGXDeepIterator RowOf(int id) { return grid->IteratorOf(grid->FindRow(id)); }
    // Clicks a row's value: the row is selected and its editor shown.
    void ClickValue(int id)
    {
        gridtest::SendValueClick(Window(), RowOf(id));
        Pump();
    }
    void TypeInto(int id, const wchar_t* text)
    {
        ClickValue(id);
        TGXInPlaceEditCtrl* edit = gridtest::FocusedEdit();
        ASSERT_NE(edit, nullptr) << id;
        edit->SetSel(0, -1);
        Type(text);
    }
    CString Shown(int id) { return grid->RowText(grid->FindRow(id)); }
    CString Held(int id) { return AnsiToCString(settings->GetParameter(id)->GetDisplayText()); }
    bool Usable(int id) { TGXDeepIterator row = RowOf(id); return Window().IsItemEnabled(row); }
    void Picture(const wchar_t* name)
    {
        ::RedrawWindow(frame->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        EXPECT_FALSE(SaveScreenshot(frame->m_hWnd, name).IsEmpty());
    }

    static inline fw::MemoryProfile profile;
    static inline CWnd* frame = nullptr;
    std::unique_ptr<CCaptureSettings> settings;
    CGridLayoutSingleShot layout;
    std::unique_ptr<CSettingsGrid> grid;
};

// Typed and committed with Enter, a value goes into its parameter; one out of range is clamped and one that
// is no number refused, and the row and its editor then show what the parameter holds.
TEST_F(SettingsGridWindow, TypedValuesShowWhatTheParameterTook)
{
    Show();
    const struct {
        int id;
        const wchar_t* typed;
        const wchar_t* shown;
    } edits[] = {{1204, L"2.5 ms", L"2.5 ms"}, {1204, L"5000", L"1000 s"}, {1204, L"fast", L"1000 s"}};
    for (const auto& e : edits) {
        TypeInto(e.id, e.typed);
        Key(VK_RETURN);
        EXPECT_EQ(Held(e.id), CString(e.shown)) << e.id << " typed " << CStringToAnsi(e.typed);
        EXPECT_EQ(Shown(e.id), CString(e.shown)) << e.id;
        ASSERT_NE(Window().GetShownEditor(), nullptr);
        EXPECT_EQ(Window().GetShownEditor()->GetWindowText(), CString(e.shown)) << e.id;
    }
    Picture(L"panels-settings-grid");

    // An edit left open is written when the host asks, as a dialog's OK does.
    TypeInto(1205, L"250");
    EXPECT_EQ(Held(1205), CString(L"10000"));
    grid->CommitEdit();
    Pump();
    EXPECT_EQ(Held(1205), CString(L"250"));

    // Rows built again while an edit is open drop it: the settings it was typed for may be gone.
    TypeInto(1205, L"77");
    std::unique_ptr<CCaptureSettings> other = SuppliedSettings("SingleShot");
    grid->AttachSettings(other.get(), &layout);
    Pump();
    EXPECT_EQ(Held(1205), CString(L"250"));
    EXPECT_EQ(other->GetParameter(1205)->GetDisplayText(), "10000");
    EXPECT_EQ(Shown(1205), CString(L"10000"));
    grid->AttachSettings(nullptr, nullptr);
}

// A choice from a list goes into its parameter and the rows its rules govern follow at once; the grid's
// switch greys everything and un-greying brings back each row's own state.
TEST_F(SettingsGridWindow, ListChoicesDriveTheRules)
{
    Show();
    grid->SetRowText(grid->FindRow(300), L"A");
    grid->OnPropertyChanged(RowOf(300));
    ClickValue(302);
    auto* list = dynamic_cast<TGXInPlaceListCtrl*>(Window().GetShownEditor());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(Held(302), CString(L"Off"));
    Key(VK_DOWN, WM_SYSKEYDOWN);
    ASSERT_TRUE(list->IsDroppedDown());
    Key(VK_DOWN);
    Key(VK_DOWN);
    Key(VK_RETURN);
    EXPECT_EQ(Held(302), CString(L"Events"));
    EXPECT_EQ(Shown(302), CString(L"Events"));
    EXPECT_FALSE(Usable(303));
    EXPECT_TRUE(Usable(304));

    grid->EnableSettingsGrid(false);
    for (int id : {-100, 1, 1204, 302, 304})
        EXPECT_FALSE(Usable(id)) << id;
    // A refresh while greyed (a capture re-reading its settings) leaves every row greyed.
    grid->RefreshItems();
    EXPECT_FALSE(Usable(1204));
    grid->EnableSettingsGrid(true);
    EXPECT_TRUE(Usable(1204));
    EXPECT_FALSE(Usable(303));
    EXPECT_TRUE(Usable(304));
}

// A category the profile holds closed is built closed; a read-only grid shows the values with no editor.
TEST_F(SettingsGridWindow, ClosedCategoriesAndReadOnlyGrid)
{
    profile.WriteString(panels::kCategoryStateSection, L"Settings-Input A-Category", L"0");
    Show<CSettingsGridLight>();
    EXPECT_FALSE((*RowOf(-93))->IsExpanded());
    EXPECT_TRUE((*RowOf(-92))->IsExpanded());
    EXPECT_TRUE(grid->IsReadOnly());
    for (TGXDeepIterator row = Window().dbegin(); !row.IsEnd(); ++row)
        EXPECT_EQ((*row)->GetFeel(), nullptr) << (*row)->GetID();
    ClickValue(1204);
    EXPECT_EQ(gridtest::FocusedEdit(), nullptr);
    EXPECT_EQ(Shown(1204), CString(L"100 us"));
    profile.WriteString(panels::kCategoryStateSection, L"Settings-Input A-Category", L"1");
}

// A colour row's button opens the colour dialog on the row's colour: a cancelled dialog changes nothing, a
// confirmed one sets the row and the setting.
TEST_F(SettingsGridWindow, TheColourButtonAsksTheColourDialog)
{
    ASSERT_TRUE(LoadSuppliedEnglish());
    CZelvaneIIISettings global;
    global.DefineSettings();
    MakeGrid();
    grid->AttachSettings(&global, &g_graphOptionsLayout);
    Pump();
    const COLORREF initial = static_cast<const CPColor*>(global.GetParameter(53))->GetValue();
    const struct {
        int button;
        COLORREF expected;
    } answers[] = {{IDCANCEL, initial}, {IDOK, RGB(10, 20, 30)}};
    for (const auto& a : answers) {
        ClickValue(53);
        auto* editor = dynamic_cast<TGXInPlaceButtonCtrl*>(Window().GetShownEditor());
        ASSERT_NE(editor, nullptr);
        COLORREF offered = CLR_INVALID;
        testing_support::DialogAnswer answer([&](HWND dialog) {
            offered = RGB(::GetDlgItemInt(dialog, 706, nullptr, FALSE), ::GetDlgItemInt(dialog, 707, nullptr, FALSE),
                          ::GetDlgItemInt(dialog, 708, nullptr, FALSE));
            ::SetDlgItemInt(dialog, 706, 10, FALSE);
            ::SetDlgItemInt(dialog, 707, 20, FALSE);
            ::SetDlgItemInt(dialog, 708, 30, FALSE);
            testing_support::Press(dialog, a.button);
        });
        const CRect face = editor->GetButtonRect();
        const CPoint middle((face.left + face.right) / 2, (face.top + face.bottom) / 2);
        editor->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(middle.x, middle.y));
        editor->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(middle.x, middle.y));
        Pump();
        EXPECT_TRUE(testing_support::DialogAnswer::Answered());
        EXPECT_EQ(offered, initial);
        EXPECT_EQ(static_cast<const CPColor*>(global.GetParameter(53))->GetValue(), a.expected) << a.button;
        EXPECT_EQ(grid->RowColour(grid->FindRow(53)), a.expected) << a.button;
    }
    grid->AttachSettings(nullptr, nullptr);
}

}
