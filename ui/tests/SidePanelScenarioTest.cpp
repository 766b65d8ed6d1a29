// The side panel of the program with the simulated counter, driven as a user would: values typed and chosen in
// its grid reach the counter and come back as the counter holds them, the rules grey and un-grey rows, a capture
// greys the whole panel while it runs, the categories left closed stay closed, and every capture mode shows its
// settings (a screenshot of each).
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/capture/CaptureMode.h"
#include "engine/capture/CaptureModeManager.h"
#include "engine/lib488/demo/DemoConnection.h"
#include "engine/settings/LangStrings.h"
#include "engine/settings/TextConversion.h"
#include "framework/core/NumberText.h"
#include "framework/win32/tests/WindowTestSupport.h"
#include "propgrid/tests/host/GridUserInput.h"
#include "propgrid/win32/InPlaceEdit.h"
#include "propgrid/win32/InPlaceList.h"
#include "ui/ResourceIds.h"
#include "ui/tests/ProgramScenario.h"

using namespace scenario;

namespace {

CZelvaneIIIApp& theApp = App();

// Serves what is waiting, keys included.
void Settle()
{
    PumpUntil([] { return true; });
}

void Key(UINT key, UINT message = WM_KEYDOWN)
{
    testing_support::PostKey(key, message);
    Settle();
}

void Type(const wchar_t* text)
{
    testing_support::PostText(text);
    Settle();
}

// The number the simulated counter holds for a header; NaN when it holds none.
double CounterNumber(const char* header)
{
    double value = 0.0;
    return numtext::ParseDouble(LastDemoCounterSetting(header), value) ? value : std::numeric_limits<double>::quiet_NaN();
}

// The side panel's grid as the user sees it.
class PanelUser {
public:
    explicit PanelUser(CMainFrame* frame) : m_frame(frame), m_grid(frame->m_sidePanel.Grid()) {}

    TGXGridWnd& Window() { return *m_grid.GetGridWindow(); }
    TGXDeepIterator Row(int id) { return m_grid.IteratorOf(m_grid.FindRow(id)); }
    CString Shown(int id) { return m_grid.RowText(m_grid.FindRow(id)); }
    bool Usable(int id)
    {
        TGXDeepIterator row = Row(id);
        return *row && Window().IsItemEnabled(row);
    }
    bool IsOpen(int id) { return *Row(id) && (*Row(id))->IsExpanded(); }

    // Scrolls the row into sight, as the wheel would, and clicks its value.
    void ClickValue(int id)
    {
        ScrollIntoSight(id);
        gridtest::SendValueClick(Window(), Row(id));
        Settle();
    }
    void DoubleClickLabel(int id)
    {
        ScrollIntoSight(id);
        const CRect rect = Window().GetItemRect(Row(id));
        const CPoint point(Window().GetLeftBorder() + 30, (rect.top + rect.bottom) / 2);
        gridtest::SendClick(Window(), point);
        Window().SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(point.x, point.y));
        Window().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
        Settle();
    }
    // Types a text into a row's value and commits it with Enter.
    void Enter(int id, const wchar_t* text)
    {
        ClickValue(id);
        TGXInPlaceEditCtrl* edit = gridtest::FocusedEdit();
        ASSERT_NE(edit, nullptr) << "no edit in row " << id;
        edit->SetSel(0, -1);
        Type(text);
        Key(VK_RETURN);
    }
    // Drops a row's list down, moves steps entries down and takes the one reached.
    void Choose(int id, int steps)
    {
        ClickValue(id);
        auto* list = dynamic_cast<TGXInPlaceListCtrl*>(Window().GetShownEditor());
        ASSERT_NE(list, nullptr) << "no list in row " << id;
        list->SetFocus();
        Key(VK_DOWN, WM_SYSKEYDOWN);
        ASSERT_TRUE(list->IsDroppedDown()) << id;
        for (int i = 0; i < steps; ++i)
            Key(VK_DOWN);
        Key(VK_RETURN);
    }

    // Chooses a mode in the toolbar's list, as picking it there does.
    void SelectMode(int mode)
    {
        CComboBox& modes = m_frame->m_toolBar.ModeList();
        for (int item = 0; item < modes.GetCount(); ++item) {
            if (static_cast<int>(modes.GetItemData(item)) != mode)
                continue;
            modes.SetCurSel(item);
            ::SendMessageW(::GetParent(modes.m_hWnd), WM_COMMAND, MAKEWPARAM(ID_TOOLBAR_MODE, CBN_SELENDOK),
                           reinterpret_cast<LPARAM>(modes.m_hWnd));
            break;
        }
        Settle();
        ASSERT_EQ(GetCurrentCaptureMode(), mode);
    }

private:
    void ScrollIntoSight(int id)
    {
        TGXVisibleDeepIterator row = Row(id);
        Window().EnsureVisible(row);
        Settle();
    }

    CMainFrame* m_frame;
    CSettingsGrid& m_grid;
};

TEST_F(ProgramScenario, TheSidePanelSetsUpTheCounter)
{
    CMainFrame* frame = StartDemo();
    ASSERT_NE(frame, nullptr);
    PanelUser user(frame);
    user.SelectMode(CaptureModeSingleShot);
    ASSERT_TRUE(frame->m_sidePanel.IsWindowVisible());
    EXPECT_NE(MenuState(frame, ID_VIEW_SIDE_PANEL) & MF_CHECKED, 0);

    // A number typed into the grid is sent to the counter; the row shows what the counter holds, a value
    // out of range the clamped one.
    const struct {
        int id;
        const wchar_t* typed;
        const char* header;
        double sent;
        const wchar_t* shown;
    } typed[] = {{101, L"2", "inp:lev", 2.0, L"2 V"},
                 {101, L"75", "inp:lev", 50.0, L"50 V"},
                 {101, L"-75", "inp:lev", -50.0, L"-50 V"}};
    for (const auto& t : typed) {
        user.Enter(t.id, t.typed);
        EXPECT_DOUBLE_EQ(CounterNumber(t.header), t.sent) << CStringToAnsi(t.typed) << " sent as '" << LastDemoCounterSetting(t.header) << "'";
        EXPECT_EQ(user.Shown(t.id), CString(t.shown));
    }

    // A choice from a list is sent too, and the rows its rules govern follow at once.
    EXPECT_FALSE(user.Usable(302));
    user.Choose(300, 1);
    EXPECT_EQ(user.Shown(300), CString(L"A"));
    EXPECT_EQ(LastDemoCounterSetting("arm:sour"), "EXT1");
    EXPECT_TRUE(user.Usable(302));
    user.Choose(302, 2);
    EXPECT_EQ(user.Shown(302), CString(L"Events"));
    EXPECT_EQ(LastDemoCounterSetting("arm:del:type"), "EVEN");
    EXPECT_FALSE(user.Usable(303));
    EXPECT_TRUE(user.Usable(304));
    user.Enter(304, L"1");
    EXPECT_DOUBLE_EQ(CounterNumber("arm:del:even"), 2.0);
    EXPECT_EQ(user.Shown(304), CString(L"2"));
    user.Enter(304, L"40");
    EXPECT_DOUBLE_EQ(CounterNumber("arm:del:even"), 40.0);
    EXPECT_EQ(user.Shown(304), CString(L"40"));
    Shot(frame->m_sidePanel.m_hWnd, L"zelvane-side-panel-edited");

    // A category the user closed stays closed when the panel is built again for another mode and back.
    ASSERT_TRUE(user.IsOpen(-93));
    user.DoubleClickLabel(-93);
    EXPECT_FALSE(user.IsOpen(-93));
    user.SelectMode(CaptureModeRepetitive);
    user.SelectMode(CaptureModeSingleShot);
    EXPECT_FALSE(user.IsOpen(-93));
    EXPECT_TRUE(user.IsOpen(-92));
    user.DoubleClickLabel(-93);
    EXPECT_TRUE(user.IsOpen(-93));

    // A capture greys the panel while it runs; afterwards each row follows its own state again.
    ClickToolbarButton(frame->m_toolBar, ID_ACQUIRE_START);
    EXPECT_TRUE(PumpUntil([&] { return !user.Usable(-100) && !user.Usable(1204); }, 30000));
    Shot(frame->m_sidePanel.m_hWnd, L"zelvane-side-panel-capturing");
    EXPECT_TRUE(PumpUntil([&] { return !frame->IsBusy() && user.Usable(-100); }, 60000));
    EXPECT_TRUE(user.Usable(1204));
    EXPECT_TRUE(user.Usable(304));
    EXPECT_FALSE(user.Usable(303));

    // View > Side Panel hides and shows it, with its check mark.
    Command(frame, ID_VIEW_SIDE_PANEL);
    EXPECT_FALSE(frame->m_sidePanel.IsWindowVisible());
    EXPECT_EQ(MenuState(frame, ID_VIEW_SIDE_PANEL) & MF_CHECKED, 0);
    Command(frame, ID_VIEW_SIDE_PANEL);
    EXPECT_TRUE(frame->m_sidePanel.IsWindowVisible());
    ShutDown();
}

// Every capture mode of the counter shows its settings in the panel, captions and values side by side.
TEST_F(ProgramScenario, EveryCaptureModeShowsItsSettings)
{
    CMainFrame* frame = StartDemo();
    ASSERT_NE(frame, nullptr);
    PanelUser user(frame);
    CComboBox& modes = frame->m_toolBar.ModeList();
    ASSERT_EQ(modes.GetCount(), 8);
    for (int item = 0; item < modes.GetCount(); ++item) {
        const int mode = static_cast<int>(modes.GetItemData(item));
        user.SelectMode(mode);
        ASSERT_TRUE(frame->m_sidePanel.IsWindowVisible());
        const CString name = GetCaptureModeName(mode);
        EXPECT_EQ(user.Shown(-100), CString()) << CStringToAnsi(name);
        EXPECT_TRUE(user.Usable(-100)) << CStringToAnsi(name);
        EXPECT_TRUE(*user.Row(-97)) << CStringToAnsi(name);
        // The values keep room of their own beside the widest caption.
        CRect client;
        user.Window().GetClientRect(&client);
        EXPECT_GE(client.Width() - user.Window().GetLeftBorder() - user.Window().GetSecondColumnWidth(), 90)
            << CStringToAnsi(name);
        Shot(frame->m_sidePanel.m_hWnd, (L"zelvane-side-panel-" + name).GetString());
    }
    ShutDown();
}

}
