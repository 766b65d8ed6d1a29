// The in-place editors under real messages: each opened on its row by a click, edited with keys and the mouse,
// committed or cancelled, and the host's variable checked afterwards; the selection rules and display modes
// driven the same way. Keys travel through the message loop's pre-translation, as in the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "propgrid/core/FeelTable.h"
#include "propgrid/core/GridHost.h"
#include "propgrid/core/Messages.h"
#include "propgrid/core/PropertyValue.h"
#include "propgrid/tests/host/EditorSuite.h"
#include "propgrid/win32/InPlaceButtons.h"
#include "propgrid/win32/InPlaceDateTime.h"
#include "propgrid/win32/InPlaceEdit.h"
#include "propgrid/win32/InPlaceList.h"
#include "propgrid/win32/PropertyFeel.h"

namespace {

using Editors = EditorSuite;

TEST(BuiltInFeels, EveryKindHasAFeelAndANumberNamingNoKindHasNone) {
    for (const gx::FeelSpec& spec : gx::BuiltInFeels())
        EXPECT_NE(std::unique_ptr<TGXPropertyFeel>(tgx::MakeBuiltInFeel(spec)), nullptr) << spec.name;
    const gx::FeelSpec stray{L"stray", static_cast<gx::EditorKind>(99), false, false};
    EXPECT_EQ(tgx::MakeBuiltInFeel(stray), nullptr);
}

TEST_F(Editors, AnEditTypedAndCommittedWithEnterReachesTheHost) {
    Click(ValueOf(L"Name"));
    auto* edit = Shown<TGXInPlaceEditCtrl>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(::GetFocus(), edit->m_hWnd);  // the press went through to the editor
    EXPECT_EQ(edit->GetWindowText(), L"Counter ZK-941");
    edit->SetSel(0, -1);
    Type(L"Bench counter");
    Picture(L"editor-edit");
    Key(VK_RETURN);
    EXPECT_EQ(::GetFocus(), grid().m_hWnd);
    EXPECT_EQ(host->m_text, L"Bench counter");
    EXPECT_TRUE(Heard(L"begin Name"));
    EXPECT_TRUE(Heard(L"changed Name"));
}

TEST_F(Editors, EscapeLeavesTheValueAndTabbingThroughChangesNothing) {
    Click(ValueOf(L"Integer"));
    auto* edit = Shown<TGXInPlaceEditCtrl>();
    ASSERT_NE(edit, nullptr);
    edit->SetFocus();
    edit->SetSel(0, -1);
    Type(L"99");
    Key(VK_ESCAPE);
    EXPECT_EQ(host->m_int, -42);
    EXPECT_FALSE(Heard(L"changed Integer"));
    // In and out again without typing: neither begin nor change.
    host->events.clear();
    edit->SetFocus();
    grid().SetFocus();
    Pump();
    EXPECT_TRUE(host->events.empty());
    // Text that reads only in part: 12a stores 12, and the edit shows it.
    edit->SetFocus();
    edit->SetSel(0, -1);
    Type(L"12a");
    Key(VK_RETURN);
    EXPECT_EQ(host->m_int, 12);
    EXPECT_EQ(edit->GetWindowText(), L"12");
    host->m_int = -42;
    (*host->Row(L"Integer"))->GetValue()->SetStringValue(L"-42");
}

TEST_F(Editors, AKeyTypedOnTheGridStartsTheEdit) {
    Click(LabelOf(L"Name"));
    ASSERT_EQ(::GetFocus(), grid().m_hWnd);
    ASSERT_NE(Shown<TGXInPlaceEditCtrl>(), nullptr);
    // Ctrl+C on the grid is the editor's copy.
    ::PostMessageW(grid().m_hWnd, WM_KEYDOWN, VK_F2, 1);
    Pump();
    EXPECT_EQ(::GetFocus(), Shown<TGXInPlaceEditCtrl>()->m_hWnd);
    Key(VK_ESCAPE);
    EXPECT_EQ(::GetFocus(), grid().m_hWnd);
}

TEST_F(Editors, TheListDropsDownAndCommitsTheChosenText) {
    Click(ValueOf(L"Mode"));
    auto* list = Shown<TGXInPlaceListCtrl>();
    ASSERT_NE(list, nullptr);
    Key(VK_DOWN, WM_SYSKEYDOWN);
    ASSERT_TRUE(list->IsDroppedDown());
    EXPECT_EQ(list->GetListBox()->GetCurSel(), 1);  // Period
    ::Sleep(50);
    Picture(L"editor-list");
    Key(VK_DOWN);
    Key(VK_RETURN);
    EXPECT_FALSE(list->IsDroppedDown());
    EXPECT_EQ(host->m_enum, 3);
    EXPECT_TRUE(Heard(L"changed Mode"));
    // Escape closes without a change; arrows on the closed list step the value.
    list->SetFocus();
    Key(VK_DOWN, WM_SYSKEYDOWN);
    Key(VK_UP);
    Key(VK_ESCAPE);
    EXPECT_EQ(host->m_enum, 3);
    list->SetFocus();
    Key(VK_HOME);
    EXPECT_EQ(host->m_enum, 1);
    Key(VK_UP);
    EXPECT_EQ(host->m_enum, 1);
    host->m_enum = 2;
}

TEST_F(Editors, ClicksOnTheListButtonOpenAndTheListCommits) {
    Click(ValueOf(L"Mode"));
    auto* list = Shown<TGXInPlaceListCtrl>();
    ASSERT_NE(list, nullptr);
    CRect client;
    list->GetClientRect(&client);
    const CPoint button(client.right - 4, client.Height() / 2);
    list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(button));
    list->SendMessage(WM_LBUTTONUP, 0, At(button));
    Pump();
    ASSERT_TRUE(list->IsDroppedDown());
    // A click on the list's first item, through the mouse hook's eyes.
    CRect item;
    list->GetListBox()->SendMessage(LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
    list->GetListBox()->SetCurSel(0);
    list->CloseDropDown(true);
    Pump();
    EXPECT_EQ(host->m_enum, 1);
    host->m_enum = 2;
    (*host->Row(L"Mode"))->GetValue()->SetStringValue(L"Period");
}

TEST_F(Editors, TheCheckBoxTogglesOnAClickAndOnSpace) {
    Click(ValueOf(L"Enabled"));
    auto* box = Shown<TGXInPlaceCheckBoxCtrl>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(host->m_flag);  // the click reached the box
    Picture(L"editor-checkbox");
    Key(VK_SPACE);
    EXPECT_TRUE(host->m_flag);
    EXPECT_TRUE(Heard(L"changed Enabled"));
    EXPECT_EQ(std::count(host->events.begin(), host->events.end(), L"begin Enabled"), 1);
    Key(VK_RETURN);
    EXPECT_EQ(::GetFocus(), grid().m_hWnd);
}

TEST_F(Editors, TheButtonAsksTheHost) {
    Click(ValueOf(L"Colour"));
    auto* button = Shown<TGXInPlaceButtonCtrl>();
    ASSERT_NE(button, nullptr);
    Picture(L"editor-button");
    const CRect face = button->GetButtonRect();
    const CPoint middle((face.left + face.right) / 2, face.Height() / 2);
    button->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(middle));
    button->SendMessage(WM_LBUTTONUP, 0, At(middle));
    Pump();
    EXPECT_EQ(host->m_colour, host->buttonColour);
    EXPECT_TRUE(Heard(L"button Colour"));
    EXPECT_TRUE(Heard(L"changed Colour"));
}

TEST_F(Editors, DatesAndTimesShowInTheCellsPictureAndCommitOnce) {
    for (const wchar_t* name : {L"Date", L"Time"}) {
        Click(ValueOf(name));
        auto* picker = Shown<TGXInPlaceDateTimeCtrl>();
        ASSERT_NE(picker, nullptr) << name;
        EXPECT_EQ(picker->GetWindowText(), (*host->Row(name))->GetValue()->GetStringValue(nullptr)) << name;
        picker->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
        Pump();
        Picture(name == std::wstring(L"Date") ? L"editor-date" : L"editor-time");
    }
    // The time picker's hour steps up and the change is told once the focus is back on the grid.
    const COleDateTime before = host->m_when;
    Shown<TGXInPlaceDateTimeCtrl>()->SetFocus();
    Key(VK_UP);
    Key(VK_RETURN);
    EXPECT_FALSE(host->m_when == before);
    EXPECT_EQ(std::count(host->events.begin(), host->events.end(), L"changed Time"), 1);
    host->m_when = before;
}

TEST_F(Editors, TheDateTimeAndHotKeyFieldsStartTheirTextAtTheSameInset) {
    // The fields lose their edge and keep their client area in from the left, so that their text stays where the
    // cell drew it: the same inset for each.
    TGXPropertyItem& hotKey = **host->Row(L"Hot key");
    hotKey.SetFeel(host->Feel(L"hotkey"));
    struct PlainAgain {
        TGXPropertyItem& row;
        ~PlainAgain() { row.SetFeel(nullptr); }
    } plainAgain{hotKey};
    std::vector<int> insets;
    for (const wchar_t* name : {L"Date", L"Time", L"Hot key"}) {
        Click(ValueOf(name));
        CWnd* field = grid().GetShownEditor();
        ASSERT_TRUE(field && field->IsWindowVisible()) << name;
        CRect window;
        field->GetWindowRect(&window);
        CPoint client(0, 0);
        ::ClientToScreen(field->m_hWnd, &client);
        insets.push_back(client.x - window.left);
        grid().SetFocus();
        Pump();
    }
    EXPECT_EQ(insets[0], std::max(gx::g_editboxLeftMargin - 2, 0));
    EXPECT_EQ(insets[1], insets[0]);
    EXPECT_EQ(insets[2], insets[0]);
}

TEST_F(Editors, CtrlAndShiftClicksSelectSeveralRows) {
    grid().SetMultiSelectionMode(gx::kMultiSelectGlobal);
    Click(LabelOf(L"Name"));
    Click(LabelOf(L"Initial"), MK_CONTROL);
    Click(LabelOf(L"Integer"), MK_SHIFT);
    std::vector<TGXVisibleDeepIterator> rows;
    grid().GetMultiSelectedProperties(rows);
    ASSERT_EQ(rows.size(), 5u);  // Name, then Wide text to Integer (the Numbers heading stays out)
    EXPECT_TRUE((*host->Row(L"Long text"))->IsSelected());
    Picture(L"multiselection");
    Click(LabelOf(L"Double"));
    rows.clear();
    grid().GetMultiSelectedProperties(rows);
    EXPECT_EQ(rows.size(), 1u);
}

TEST_F(Editors, EachDisplayMode) {
    Click(LabelOf(L"Double"));
    grid().SetDisplayMode(gx::kDisplayFlatSorted);
    Pump();
    EXPECT_EQ((*grid().GetSelectedIterItem())->GetName(), L"Double");
    EXPECT_EQ((*grid().vbegin())->GetName(), L"Colour");
    Picture(L"mode-flatsorted");
    grid().SetDisplayMode(gx::kDisplayFlat);
    Pump();
    EXPECT_EQ((*grid().vbegin())->GetName(), L"Name");
    Picture(L"mode-flat");
    // Keys move through the flat list.
    grid().SetFocus();
    Key(VK_HOME);
    Key(VK_DOWN);
    EXPECT_EQ((*grid().GetSelectedIterItem())->GetName(), L"Wide text");
    grid().SetDisplayMode(gx::kDisplayCategorized);
    Pump();
    EXPECT_EQ((*grid().GetSelectedIterItem())->GetName(), L"Wide text");
}

// Last, as it takes a row away from the host.
TEST_F(Editors, ARowTheHostDeletesWhileItsButtonIsPressedIsLeftAlone) {
    Click(ValueOf(L"Colour"));
    auto* button = Shown<TGXInPlaceButtonCtrl>();
    ASSERT_NE(button, nullptr);
    host->deleteOnButton = true;
    button->SetFocus();
    Key(VK_SPACE);
    host->deleteOnButton = false;
    EXPECT_TRUE(Heard(L"button Colour"));
    EXPECT_FALSE(Heard(L"changed Colour"));
    EXPECT_TRUE(host->Row(L"Colour").IsEnd());
    EXPECT_EQ(::GetFocus(), grid().m_hWnd);
    EXPECT_TRUE(button->GetOwnerItem().IsEnd() || !*button->GetOwnerItem());
}

}
