// The property-grid control as a host uses it: its bands, its feels by name, and its notifications, driven by
// real messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "propgrid/core/PropertyLook.h"
#include "propgrid/core/PropertyValue.h"
#include "propgrid/tests/host/ControlSuite.h"

namespace {

// These tests drive a property-grid control inside the suite's shared frame with clicks, posted
// typing and sent messages, then check what reached the host. RecordingCtrl overrides two of the
// control's virtual hooks and appends a line to events for each call, so order and number of
// notifications are compared in one go. Rows are bound to local variables by address: an edit must
// show up in the variable as well as in events. Each test creates its own control and destroys its
// window at the end.
class RecordingCtrl : public TGXPropertiesCtrl {
public:
    std::vector<std::wstring> events;
    // The entry carries the row's name, not its value, so the value has to be checked in the bound
    // variable.
    void OnPropertyChanged(TGXDeepIterator row) override { events.push_back(L"changed " + (*row)->GetName().str()); }
    void Initialize() override { events.push_back(L"initialize"); }
};

class PropertiesCtrl : public ControlSuite {};

TEST_F(PropertiesCtrl, BandsFeelsAndNotifications) {
    RecordingCtrl control;
    CRect client;
    frame.GetClientRect(&client);
    ASSERT_TRUE(control.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, client, &frame, 1035));
    // Initialize has already run, exactly once, when Create returns, before any row exists.
    EXPECT_EQ(control.events, std::vector<std::wstring>{L"initialize"});
    control.ShowButtons(true);
    control.ShowComments(true);
    // The call returns the height really taken, held between two limits: 10 is raised to 25, and
    // 5000 is cut so that 28 for the button band and 25 for the grid remain.
    EXPECT_EQ(control.SetCommentsHeight(10), 25);
    EXPECT_EQ(control.SetCommentsHeight(5000), client.Height() - 28 - 25);
    EXPECT_EQ(control.SetCommentsHeight(60), 60);
    EXPECT_EQ(control.GetGridRect(), CRect(0, 28, client.Width(), client.Height() - 60));

    TGXGridWnd& grid = *control.GetGridWindow();
    CString name = L"Counter";
    int count = 3;
    TGXDeepIterator category = grid.AddRootCategory(1, L"Input", -1);
    TGXDeepIterator nameRow = grid.AddPropertyUnderCategory(category, 2, L"Name", TGXPropertyValue::CSTRING, &name, L"What the counter is called.");
    TGXDeepIterator countRow = grid.AddPropertyUnderCategory(category, 3, L"Count", TGXPropertyValue::INT, &count, L"Readings.");
    TGXPropertyFeel* edit = control.GetRegisteredFeel(L"edit");
    ASSERT_NE(edit, nullptr);
    (*nameRow)->SetFeel(edit);
    // A feel registered again under its name replaces it for lookups; rows keep the one they hold.
    auto* replacement = new TGXPropertyEditFeel(false);
    replacement->SetChildId(40);
    control.RegisterFeel(L"edit", replacement);
    EXPECT_EQ(control.GetRegisteredFeel(L"edit"), replacement);
    (*countRow)->SetFeel(replacement);

    // The name row still holds the first feel and the count row the replacement, so the loop shows
    // that both can open an editor and commit. The same typed text ends as a string in one
    // variable and as a number in the other.
    for (TGXDeepIterator row : {nameRow, countRow}) {
        auto* editor = ClickValue(grid, row);
        ASSERT_NE(editor, nullptr);
        gridtest::PostTypedOver(editor->m_hWnd, L"42");
        Pump();
    }
    EXPECT_EQ(name, L"42");
    EXPECT_EQ(count, 42);
    EXPECT_EQ(control.events, (std::vector<std::wstring>{L"initialize", L"changed Name", L"changed Count"}));
    Pump();
    Picture(L"control");

    // The sorted button of the band, pointed at, then pressed.
    control.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(40, 12));
    // The height of 12 lies within the 28-pixel button band, above the grid.
    control.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 12));
    control.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(40, 12));
    EXPECT_EQ(control.GetDisplayMode(), int{TGXPropertiesCtrl::DISPLAYMODE_FLATSORTED});
    Pump();
    Picture(L"control-sorted");
    // The window goes while name and count still exist; declared after control, they would
    // otherwise be destroyed before it, with rows still bound to their addresses.
    control.DestroyWindow();
}

TEST_F(PropertiesCtrl, APasswordRowKeepsItsPasswordAndNeverCopiesIt) {
    RecordingCtrl control;
    CRect client;
    frame.GetClientRect(&client);
    ASSERT_TRUE(control.Create(WS_CHILD | WS_VISIBLE, client, &frame, 1));
    TGXGridWnd& grid = *control.GetGridWindow();
    CString secret = L"opensesame";
    TGXDeepIterator category = grid.AddRootCategory(1, L"Access", -1);
    TGXDeepIterator row = grid.AddPropertyUnderCategory(category, 2, L"Password", TGXPropertyValue::CSTRING, &secret, L"");
    (*row)->SetFeel(control.GetRegisteredFeel(L"editpwd"));
    (*row)->GetValue()->SetLook(new TGXPropertyPasswordLook);
    // This row is there for the picture at the end; its variable is not checked.
    bool armed = true;
    TGXDeepIterator armedRow = grid.AddPropertyUnderCategory(category, 3, L"Armed", TGXPropertyValue::BOOL, &armed, L"");
    (*armedRow)->GetValue()->SetLook(new TGXPropertyCheckboxLook);
    (*armedRow)->GetValue()->SetLabel(L"Armed at start");
    (*armedRow)->SetFeel(control.GetRegisteredFeel(L"checkbox"));
    // The cell and the tip show the mask, one character per character.
    const CString mask = (*row)->GetValue()->GetDisplayString();
    EXPECT_EQ(mask.GetLength(), 10);
    // The password begins with an o, so finding one in the mask would mean that a real character
    // shows.
    EXPECT_EQ(mask.Find(L'o'), -1);
    EXPECT_EQ((*row)->GetValue()->GetTooltipString(0), mask);
    auto* editor = ClickValue(grid, row);
    ASSERT_NE(editor, nullptr);
    EXPECT_NE(editor->GetStyle() & ES_PASSWORD, 0u);
    EXPECT_EQ(editor->GetWindowText(), L"opensesame");  // masked on the screen by the edit itself
    // Copy from the grid's keys hands nothing to the clipboard.
    ::OpenClipboard(nullptr);
    ::EmptyClipboard();
    ::CloseClipboard();
    // The clipboard was emptied just before, so text found on it now could only come from this
    // command.
    editor->SendMessage(WM_COMMAND, MAKEWPARAM(ID_EDIT_COPY, 0), reinterpret_cast<LPARAM>(grid.m_hWnd));
    EXPECT_FALSE(::IsClipboardFormatAvailable(CF_UNICODETEXT));
    // Leaving without typing writes nothing back.
    grid.SetFocus();
    Pump();
    EXPECT_EQ(secret, L"opensesame");
    // Opening the editor and leaving it must not count as a change, so the list still holds the
    // first entry alone.
    EXPECT_EQ(control.events, std::vector<std::wstring>{L"initialize"});
    grid.SelectIterItem(grid.vend());
    Pump();
    Picture(L"looks");
    control.DestroyWindow();
}

}
