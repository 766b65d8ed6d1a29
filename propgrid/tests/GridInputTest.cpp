// What the grid does with the user's keys and clicks, without a window: the keys each editor takes, the grid's
// dialog code, where a key press goes, the selection rules of plain, Ctrl- and Shift-clicks, the keyboard's
// moves and the display modes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "propgrid/core/FeelTable.h"
#include "propgrid/core/GridKeys.h"
#include "propgrid/core/GridView.h"
#include "propgrid/core/PropertyValue.h"
#include "propgrid/core/ValueFactories.h"
#include "propgrid/tests/BuiltInValuesSuite.h"

namespace {

using gx::EditorKind;
using gx::KeyRoute;

// One table covers the editor kinds, and a case can turn on the kind alone: Return is taken by a
// list and a check box but not by a plain button, and a bare Shift is refused by an edit but taken
// by a hot-key box.
TEST(EditorKeys, EachKindTakesItsKeys) {
    struct Case { EditorKind kind; int key; bool takes; };
    const Case cases[] = {
        {EditorKind::Edit, 'A', true},           {EditorKind::Edit, gx::kKeyShift, false},
        {EditorKind::Edit, gx::kKeyControl, false}, {EditorKind::SpinEdit, gx::kKeyTab, true},
        {EditorKind::List, gx::kKeyTab, true},   {EditorKind::List, gx::kKeyReturn, true},
        {EditorKind::List, 'A', false},          {EditorKind::EditList, 'A', true},
        {EditorKind::Button, gx::kKeyTab, true}, {EditorKind::Button, gx::kKeyReturn, false},
        {EditorKind::EditButton, 'A', true},     {EditorKind::CheckBox, gx::kKeyReturn, true},
        {EditorKind::RadioButtons, gx::kKeySpace, false}, {EditorKind::Slider, 'A', false},
        {EditorKind::SliderEdit, '5', true},     {EditorKind::HotKey, gx::kKeyShift, true},
    };
    // All cases share one expectation, so the message has to name the kind and the key of the case
    // that failed.
    for (const Case& c : cases)
        EXPECT_EQ(gx::EditorTakesKey(c.kind, c.key), c.takes) << int(c.kind) << " key " << c.key;
}

// The ids are pinned as plain numbers, so a change to the feel table that shifts one of these
// names fails here. The name "none" gives 0.
TEST(EditorKeys, TheFeelsStandInTheirOrder) {
    EXPECT_EQ(gx::BuiltInFeelId(L"list"), 1);
    EXPECT_EQ(gx::BuiltInFeelId(L"edit"), 4);
    EXPECT_EQ(gx::BuiltInFeelId(L"checkbox"), 14);
    EXPECT_EQ(gx::BuiltInFeelId(L"multilineedit"), 19);
    EXPECT_EQ(gx::BuiltInFeelId(L"none"), 0);
    // This reads the table by its zero-based position, not by a name lookup, so it also breaks if
    // an entry is inserted ahead of it.
    EXPECT_TRUE(gx::BuiltInFeels()[5].variant);  // editpwd
}

// Zero leaves the key to the dialog, while kDlgcWantAllKeys claims it for the grid. The second and
// fourth cases differ only in Shift: Tab stays in the grid when the editor takes it, but Shift+Tab
// goes to the dialog even then.
TEST(GridKeysRoute, DialogCode) {
    struct Case { bool esc, tab, shift, editorTakesTab; int code; };
    const Case cases[] = {
        {true, false, false, false, 0},  {false, true, true, true, 0},
        {false, false, false, false, gx::kDlgcWantAllKeys}, {false, true, false, true, gx::kDlgcWantAllKeys},
        {false, true, false, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gx::GridDialogCode(c.esc, c.tab, c.shift, c.editorTakesTab), c.code);
}

TEST(GridKeysRoute, KeysBeforeDispatch) {
    // The flags are positional: Ctrl, Shift, grid has the focus, editor shown, editor takes the
    // key, then the two optional ones. A fresh KeyState is built on each call, so no flag carries
    // over from one expectation to the next.
    auto route = [](int key, bool ctrl, bool shift, bool focus, bool shown, bool takes, bool control = false,
                    bool dialog = false) {
        gx::KeyState s;
        s.key = key; s.ctrl = ctrl; s.shift = shift; s.gridHasFocus = focus; s.editorShown = shown;
        s.editorTakesKey = takes; s.controlWantsKey = control; s.inDialog = dialog;
        return gx::RouteKeyDown(s);
    };
    // Copy is routed here although the grid lacks the focus; with an editor shown, the clipboard
    // keys do not depend on it.
    EXPECT_EQ(route('C', true, false, false, true, true), KeyRoute::Copy);
    EXPECT_EQ(route('V', true, false, true, true, true), KeyRoute::Paste);
    EXPECT_EQ(route('X', true, false, true, true, true), KeyRoute::Cut);
    EXPECT_EQ(route('C', true, false, true, false, false), KeyRoute::Dispatch);  // no editor: the grid's own
    // The editor is said to take this key, yet Down and Escape still go to the grid's own
    // handling, so the check for them has to come before the one for the editor.
    EXPECT_EQ(route(gx::kKeyDown, false, false, true, true, true), KeyRoute::Dispatch);
    EXPECT_EQ(route(gx::kKeyEscape, false, false, true, true, true), KeyRoute::Dispatch);
    // This call and the next differ only in controlWantsKey, which shows that the control's claim
    // wins over the editor's.
    EXPECT_EQ(route('A', false, false, true, true, true, true), KeyRoute::ToControl);
    EXPECT_EQ(route('A', false, false, true, true, true), KeyRoute::ToEditor);
    EXPECT_EQ(route('A', false, false, true, true, false), KeyRoute::Dispatch);
    EXPECT_EQ(route('A', false, false, false, true, true), KeyRoute::Dispatch);  // the editor has the focus
    EXPECT_EQ(route(gx::kKeyTab, false, false, true, true, true), KeyRoute::TabIntoEditor);
    // Shift+Tab leaves for the dialog only when there is one: the same key with inDialog false, on
    // the next line, goes into the editor.
    EXPECT_EQ(route(gx::kKeyTab, false, true, true, true, true, false, true), KeyRoute::TabToDialog);
    EXPECT_EQ(route(gx::kKeyTab, false, true, true, true, true), KeyRoute::TabIntoEditor);
}

// Two categories with three integer rows each (a0..a2, b0..b2), one line each, five lines to a screen.
struct Recorder : gx::GridOwner {
    // Holds the calls in the order they came, so a test can check the sequence as well as the
    // content.
    std::vector<std::wstring> events;
    // No row of the fixture has the id -1, so by default nothing is refused.
    int refuse = -1;  // the id of a row the multi-selection refuses
    void OnSelectionChanged(TGXDeepIterator row) override { events.push_back(L"select " + Name(row)); }
    void OnDisplayModeChanged() override { events.push_back(L"mode"); }
    // Returning false keeps the row out of the multi-selection. The first iterator is ignored; the
    // answer rests on the row's id alone.
    bool OnValidateMultiSelection(TGXVisibleDeepIterator, TGXVisibleDeepIterator row) override
    {
        return (*row)->GetID() != refuse;
    }
    // An iterator that stands on no row dereferences to null and gives "-", which is how a cleared
    // selection appears in the events.
    static std::wstring Name(const TGXDeepIterator& row) { return *row ? (*row)->GetName().str() : L"-"; }
};

// The rows of A are added as a2, a0, a1, so that tree order and name order differ and a test can
// tell which one the grid followed. Tests click through Row() and read the result through
// Selected().
class Selection : public BuiltInValuesSuite {
protected:
    void SetUp() override
    {
        // A global that other code can change, so it is set to a known value before the layout is
        // made.
        gx::g_editboxLeftMargin = 4;
        grid.SetLineHeight(20);
        grid.SetClientSize(200, 100);
        const wchar_t* names[2][3] = {{L"a2", L"a0", L"a1"}, {L"b0", L"b1", L"b2"}};
        for (int c = 0; c < 2; ++c) {
            TGXDeepIterator category = grid.AddRootCategory(c, c ? L"B" : L"A", -1);
            categories.push_back(category);
            // The id is 10 * (c + 1) + r, so a2, a0, a1 get 10, 11, 12 and b0, b1, b2 get 20, 21,
            // 22. Tests use these numbers with FindItem and refuse. The rows are bound to no
            // variable.
            for (int r = 0; r < 3; ++r)
                rows[names[c][r]] = grid.AddPropertyUnderCategory(category, 10 * (c + 1) + r, names[c][r],
                                                                  TGXPropertyValue::INT, nullptr, L"");
        }
        grid.RefreshLayout();
        // Drops whatever was reported while the rows were being built, so each test starts with an
        // empty record.
        owner.events.clear();
    }
    // The name must be one of the six: the map's operator[] would add an empty iterator for an
    // unknown one instead of failing.
    TGXVisibleDeepIterator Row(const wchar_t* name) { return rows[name]; }
    // Keeps the grid's own order, which the tests rely on: the selection itself comes first, then
    // the rows that joined it.
    std::vector<std::wstring> Selected() const
    {
        std::vector<TGXVisibleDeepIterator> all;
        grid.GetMultiSelectedProperties(all);
        std::vector<std::wstring> names;
        for (const auto& row : all)
            names.push_back(Recorder::Name(row));
        return names;
    }
    using Names = std::vector<std::wstring>;

    Recorder owner;
    // Declared after owner, whose address it is given, so the owner is built before the grid and
    // outlives it.
    gx::GridView grid{&owner};
    std::vector<TGXDeepIterator> categories;
    std::map<std::wstring, TGXDeepIterator> rows;
};

// The three flags of ClickRow start with Ctrl and then Shift. The plain click sets the selection,
// and the Ctrl-clicks append to it in click order, not in tree order.
TEST_F(Selection, CtrlClicksAddAndRemoveRows) {
    grid.SetMultiSelectionMode(gx::kMultiSelectGlobal);
    grid.ClickRow(Row(L"a2"), gx::kHitValue, false, false, false);
    grid.ClickRow(Row(L"a0"), gx::kHitValue, true, false, false);
    grid.ClickRow(Row(L"b1"), gx::kHitValue, true, false, false);
    EXPECT_EQ(Selected(), (Names{L"a2", L"a0", L"b1"}));
    grid.ClickRow(categories[1], gx::kHitValue, true, false, false);  // a category never joins
    EXPECT_EQ(Selected(), (Names{L"a2", L"a0", L"b1"}));
    // The id comes from 10 * (0 + 1) + 2, the third row added to A.
    owner.refuse = 12;  // a1
    grid.ClickRow(Row(L"a1"), gx::kHitValue, true, false, false);
    EXPECT_EQ(Selected(), (Names{L"a2", L"a0", L"b1"}));
    // Ctrl on the selection hands it to the first of the others, and the old one leaves.
    grid.ClickRow(Row(L"a2"), gx::kHitValue, true, false, false);
    EXPECT_EQ(Selected(), (Names{L"a0", L"b1"}));
    // The list and the row's own flag are checked separately, because a row could leave one and
    // stay in the other.
    EXPECT_FALSE((*Row(L"a2"))->IsSelected());
    // b1 is one of the additional rows, not the selection, so it just drops out and a0 keeps its
    // place.
    grid.ClickRow(Row(L"b1"), gx::kHitValue, true, false, false);
    EXPECT_EQ(Selected(), (Names{L"a0"}));
    EXPECT_FALSE((*Row(L"b1"))->IsSelected());
}

TEST_F(Selection, AValueClickKeepsTheMultiSelectionAndAPlainClickEndsIt) {
    grid.SetMultiSelectionMode(gx::kMultiSelectGlobal);
    grid.ClickRow(Row(L"a2"), gx::kHitValue, false, false, false);
    grid.ClickRow(Row(L"a0"), gx::kHitValue, true, false, false);
    grid.ClickRow(Row(L"a1"), gx::kHitValue, true, false, false);
    grid.ClickRow(Row(L"a0"), gx::kHitValue, false, false, false);
    // The list was a2, a0, a1. The clicked a0 moves to the front as the new selection, and the old
    // one, a2, goes behind the rest instead of leaving.
    EXPECT_EQ(Selected(), (Names{L"a0", L"a1", L"a2"}));
    EXPECT_TRUE((*Row(L"a2"))->IsSelected());
    // b0 is outside the set and the hit is not on a value, so the whole set gives way to this one
    // row.
    grid.ClickRow(Row(L"b0"), gx::kHitNone, false, false, false);
    EXPECT_EQ(Selected(), (Names{L"b0"}));
    EXPECT_FALSE((*Row(L"a1"))->IsSelected());
}

TEST_F(Selection, ShiftClicksSelectARunInTreeOrder) {
    grid.SetMultiSelectionMode(gx::kMultiSelectSameLevel);
    grid.ClickRow(Row(L"a0"), gx::kHitValue, false, false, false);
    // Same level: the run ends with the first category's rows.
    grid.ClickRow(Row(L"b1"), gx::kHitValue, false, true, false);
    // a2 is missing because it stands before a0 in the tree, and the run starts at the selection.
    EXPECT_EQ(Selected(), (Names{L"a0", L"a1"}));
    grid.SetMultiSelectionMode(gx::kMultiSelectGlobal);
    grid.ClickRow(Row(L"b1"), gx::kHitValue, false, true, false);
    // The run is measured from a0 again, not from the end of the previous run. It crosses the line
    // of category B without taking it in.
    EXPECT_EQ(Selected(), (Names{L"a0", L"a1", L"b0", L"b1"}));
    // Upwards, with the selection scrolled out of view.
    grid.ClickRow(Row(L"b2"), gx::kHitNone, false, false, false);
    grid.VScroll(gx::kScrollThumbTrack, 0);
    grid.ClickRow(Row(L"a1"), gx::kHitValue, false, true, false);
    // The names come in the order walked, from the selection upwards, so the selection is first
    // here too.
    EXPECT_EQ(Selected(), (Names{L"b2", L"b1", L"b0", L"a1"}));
    // With nothing selected, Shift selects the row as a plain click does.
    grid.SelectIterItem(grid.vend());
    grid.ClickRow(Row(L"a0"), gx::kHitValue, false, true, false);
    EXPECT_EQ(Selected(), (Names{L"a0"}));
}

// The second argument of KeyDown is Ctrl. Until a mode is set, the key leaves the single selection
// as it is.
TEST_F(Selection, CtrlASelectsWhatTheModeAllows) {
    grid.SelectIterItem(Row(L"a0"));
    grid.KeyDown('A', true);
    EXPECT_EQ(Selected(), (Names{L"a0"}));
    grid.SetMultiSelectionMode(gx::kMultiSelectSameLevel);
    grid.KeyDown('A', true);
    // The selection leads, and its siblings follow in tree order: a2, then a1.
    EXPECT_EQ(Selected(), (Names{L"a0", L"a2", L"a1"}));
    grid.SetMultiSelectionMode(gx::kMultiSelectGlobal);
    grid.KeyDown('A', true);
    // Eight lines are visible, but the two categories do not count.
    EXPECT_EQ(Selected().size(), 6u);
}

TEST_F(Selection, KeysMoveTheSelection) {
    EXPECT_FALSE(grid.KeyDown(gx::kKeyDown, false));  // nothing selected
    grid.SelectIterItem(categories[0]);
    struct Step { int key; const wchar_t* selected; const wchar_t* top; };
    const Step steps[] = {
        {gx::kKeyDown, L"a2", L"A"},   {gx::kKeyUp, L"A", L"A"},    {gx::kKeyUp, L"A", L"A"},
        {gx::kKeyLeft, L"A", L"A"},    // closes A
        {gx::kKeyDown, L"B", L"A"},    {gx::kKeyLeft, L"B", L"A"},  // closes B
        {gx::kKeyRight, L"B", L"A"},   // opens B again
        {gx::kKeyRight, L"b0", L"A"},  {gx::kKeyHome, L"A", L"A"},  {gx::kKeyAdd, L"A", L"A"},  // opens A
        {gx::kKeyEnd, L"b2", L"a1"},   {gx::kKeyHome, L"A", L"A"},
        {gx::kKeyNext, L"B", L"A"},    {gx::kKeyNext, L"b2", L"a1"}, {gx::kKeyPrior, L"a1", L"a1"},
        {gx::kKeyPrior, L"A", L"A"},
    };
    // Each step starts from the state the last one left, including which categories are open, so a
    // step added or removed changes the ones after it.
    for (const Step& s : steps) {
        grid.KeyDown(s.key, false);
        EXPECT_EQ(Recorder::Name(grid.GetSelectedIterItem()), s.selected) << "key " << s.key;
        EXPECT_EQ(Recorder::Name(grid.GetFirstDisplayedItem()), s.top) << "key " << s.key;
    }
}

// Return switches the row off and Space switches it on again, which shows both keys acting on the
// same box. Once category A is disabled, Return leaves the row disabled.
TEST_F(Selection, EnterTogglesACheckBoxOnlyUnderAnEnabledParent) {
    (*Row(L"a0"))->SetManuallyDisabled(true, nullptr);
    grid.SelectIterItem(Row(L"a0"));
    grid.KeyDown(gx::kKeyReturn, false);
    EXPECT_FALSE((*Row(L"a0"))->IsEnabled());
    grid.KeyDown(gx::kKeySpace, false);
    EXPECT_TRUE((*Row(L"a0"))->IsEnabled());
    TGXDeepIterator a = categories[0];
    grid.EnableItem(a, false);
    grid.SelectIterItem(Row(L"a0"));
    grid.KeyDown(gx::kKeyReturn, false);
    EXPECT_FALSE((*Row(L"a0"))->IsEnabled());
}

TEST_F(Selection, DisplayModesKeepTheSelectedRow) {
    grid.SelectIterItem(Row(L"b1"));
    owner.events.clear();
    grid.SetDisplayMode(gx::kDisplayFlatSorted);
    // The order matters to an owner: the selection is dropped first, then set to the same row in
    // the new list, and only then is the mode reported.
    EXPECT_EQ(owner.events, (Names{L"select -", L"select b1", L"mode"}));
    std::vector<std::wstring> order;
    for (TGXVisibleDeepIterator row = grid.vbegin(); !row.IsEnd(); ++row)
        order.push_back(Recorder::Name(row));
    // Sorted by name and without the categories, although a2 was added first; the plain flat mode
    // below starts with a2 again.
    EXPECT_EQ(order, (Names{L"a0", L"a1", L"a2", L"b0", L"b1", L"b2"}));
    grid.SetDisplayMode(gx::kDisplayFlat);
    EXPECT_EQ(Recorder::Name(grid.vbegin()), L"a2");
    owner.events.clear();
    grid.SetDisplayMode(gx::kDisplayCategorized);
    // Going back to the tree reports no change of selection, yet b1 is still the selected row.
    EXPECT_EQ(owner.events, (Names{L"mode"}));
    EXPECT_EQ(Recorder::Name(grid.GetSelectedIterItem()), L"b1");
    EXPECT_EQ(grid.GetVisibleItemCount(), 8);
}

TEST_F(Selection, LeavingAFlatModeForgetsItsMultiSelection) {
    grid.SetMultiSelectionMode(gx::kMultiSelectGlobal);
    grid.SetDisplayMode(gx::kDisplayFlat);
    // Rows are looked up by id because the iterators in rows were taken from the tree, before this
    // flat list was built. 10 is a2 and 21 is b1.
    grid.ClickRow(grid.FindItem(10), gx::kHitValue, false, false, false);
    grid.ClickRow(grid.FindItem(21), gx::kHitValue, true, false, false);
    grid.SetDisplayMode(gx::kDisplayCategorized);
    // Only the selection itself is carried over to the tree; b1, which had joined it, is let go
    // and its flag cleared.
    EXPECT_EQ(Selected(), (Names{L"a2"}));
    EXPECT_FALSE((*Row(L"b1"))->IsSelected());
    grid.SelectIterItem(Row(L"b0"));  // touches no row of the old flat list
    EXPECT_EQ(Selected(), (Names{L"b0"}));
}

}
