// Layout, scrolling and row operations of the grid, and the geometry of each row kind, without a window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "propgrid/core/GridView.h"
#include "propgrid/core/PropertyValue.h"
#include "propgrid/core/ValueFactories.h"
#include "propgrid/tests/BuiltInValuesSuite.h"

namespace {

// The client height of 100 is an exact multiple of this, so a screen holds five whole rows and no
// partial one. The pixel and scroll numbers below depend on that.
constexpr int kLine = 20;

// Keeps notifications as text in the order they arrive, so a test can compare both the kind of
// event and the row it names.
struct Recorder : gx::GridOwner {
    std::vector<std::wstring> events;
    void OnSelectionChanged(TGXDeepIterator row) override { events.push_back(L"select " + Name(row)); }
    void OnPropertyExpanded(TGXDeepIterator row, bool on) override { events.push_back((on ? L"open " : L"close ") + Name(row)); }
    // An iterator that names no row dereferences to null and is written as "-", so a cleared
    // selection can be recorded without a crash.
    static std::wstring Name(const TGXDeepIterator& row) { return *row ? (*row)->GetName().str() : L"-"; }
};

// Three categories of four integer rows each: 15 one-line rows, five to a screen of 200 x 100.
class Grid : public BuiltInValuesSuite {
protected:
    void SetUp() override
    {
        // Sign, check box and label positions are worked out from this global, so it is fixed
        // before anything is measured.
        gx::g_editboxLeftMargin = 4;
        grid.SetLineHeight(kLine);
        grid.SetClientSize(200, 100);
        for (int c = 0; c < 3; ++c) {
            // Ids are not unique here: category B and row a1 both get 1. The tests therefore
            // address rows by iterator, not by id.
            TGXDeepIterator category = grid.AddRootCategory(c, CString(std::wstring(1, wchar_t(L'A' + c))), -1);
            categories.push_back(category);
            // The list is flat, so row r of category c is rows[4 * c + r]: rows[5] is b1 and
            // rows[10] is c2.
            for (int r = 0; r < 4; ++r)
                rows.push_back(grid.AddPropertyUnderCategory(category, 10 * c + r,
                                                             CString(std::wstring(1, wchar_t(L'a' + c)) + std::to_wstring(r)),
                                                             TGXPropertyValue::INT, nullptr, L"comment"));
        }
        grid.RefreshLayout();
    }
    std::wstring Top() const { return Recorder::Name(grid.GetFirstDisplayedItem()); }

    // Declared before the grid, which keeps a pointer to it. Members are destroyed in reverse
    // order, so the owner outlives the grid.
    Recorder owner;
    gx::GridView grid{&owner};
    std::vector<TGXDeepIterator> categories, rows;
};

TEST_F(Grid, RowsStackFromTheTopRow) {
    EXPECT_EQ(grid.GetVisibleItemCount(), 15);
    EXPECT_EQ(grid.GetItemRect(categories[0]), CRect(0, 0, 200, 20));
    // a3 is the fifth row after A, a0, a1 and a2, so its top is 4 * 20 = 80.
    EXPECT_EQ(grid.GetItemRect(rows[3]), CRect(0, 80, 200, 100));
    // A row outside the client area answers with -1 in all four fields, not with its would-be
    // position at 100.
    EXPECT_EQ(grid.GetItemRect(categories[1]), CRect(-1, -1, -1, -1));  // starts at the bottom edge
    EXPECT_EQ(grid.GetDisplayedItemCount(), 5);
    CRect rect;
    // 45 / 20 gives screen row 2, counted from 0: A, a0, then a1, which is rows[1]. The rectangle
    // comes back through the second argument.
    EXPECT_EQ(*grid.PropertyItemFromPoint(CPoint(50, 45), rect), *rows[1]);
    EXPECT_EQ(rect, CRect(0, 40, 200, 60));
    // The bottom edge is exclusive: y = 100 is already outside the last row, and the answer is the
    // end iterator.
    EXPECT_TRUE(grid.PropertyItemFromPoint(CPoint(50, 100), rect).IsEnd());
    EXPECT_EQ(grid.ScreenRows().size(), 5u);
}

TEST_F(Grid, TheScrollBarFollowsTheTopRow) {
    // A reference to the grid's live state, so the checks below see each scroll without fetching
    // it again.
    const gx::ScrollState& s = grid.Scroll();
    EXPECT_TRUE(s.shown);
    // The maximum is the index of the last row, 15 - 1. With a page of 5 the highest top row is 14
    // - 5 + 1 = 10.
    EXPECT_EQ(s.max, 14);
    EXPECT_EQ(s.page, 5);
    EXPECT_EQ(s.pos, 0);
    EXPECT_FALSE(s.upEnabled);
    grid.VScroll(gx::kScrollLineDown, 0);
    EXPECT_EQ(Top(), L"a0");
    EXPECT_EQ(s.pos, 1);
    // A page step is one row less than the page, so the last row of the old screen becomes the
    // first of the new one: from 1 to 1 + 4 = 5. Page up takes the same 4 back.
    grid.VScroll(gx::kScrollPageDown, 0);
    EXPECT_EQ(s.pos, 5);
    EXPECT_EQ(Top(), L"B");
    grid.VScroll(gx::kScrollPageUp, 0);
    EXPECT_EQ(s.pos, 1);
    grid.VScroll(gx::kScrollThumbTrack, 10);
    EXPECT_EQ(s.pos, 10);
    EXPECT_EQ(Top(), L"C");
    grid.VScroll(gx::kScrollLineDown, 0);  // the last page: no further
    EXPECT_EQ(s.pos, 10);
    EXPECT_FALSE(s.downEnabled);
    // The unclipped rectangle keeps counting above the screen: row 0 with row 10 on top starts at
    // (0 - 10) * 20 = -200.
    EXPECT_EQ(grid.GetItemRectUnclipped(categories[0]), CRect(0, -200, 200, -180));
    // One wheel notch is 120 and moves one row; a positive delta scrolls up. 240 is two notches,
    // so 10 becomes 8.
    grid.MouseWheel(240);
    EXPECT_EQ(s.pos, 8);
    grid.MouseWheel(-100);  // less than a notch
    EXPECT_EQ(s.pos, 8);
}

TEST_F(Grid, CollapsingPullsTheViewBackAndKeepsItFull) {
    grid.VScroll(gx::kScrollThumbTrack, 10);
    // rows[10] is c2, inside the category about to be closed.
    grid.SelectIterItem(TGXVisibleDeepIterator(rows[10]));
    // Closing C takes 4 of 15 rows away. The old top row 10 would leave a single row on screen, so
    // the top goes back to 11 - 5 = 6. The selection moves up to the category, which stays
    // visible.
    grid.ExpandCategory(categories[2], false);  // the selection and the top row were inside
    EXPECT_EQ(Recorder::Name(grid.GetSelectedIterItem()), L"C");
    EXPECT_EQ(grid.GetVisibleItemCount(), 11);
    // The view shows a full screen ending at the last row.
    EXPECT_EQ(grid.Scroll().pos, 6);
    EXPECT_EQ(grid.ScreenRows().back().rect.bottom, 100);
    EXPECT_EQ(owner.events.back(), L"close C");
    grid.ExpandCategory(categories[2], false);  // already closed: nothing
    EXPECT_EQ(owner.events.back(), L"close C");
}

TEST_F(Grid, DeletingTheSelectionSelectsWhatTookItsPlace) {
    grid.SelectIterItem(TGXVisibleDeepIterator(rows[1]));
    // The row after a1 takes over the selection, so it stays at the same place on screen.
    grid.DeleteProperty(rows[1]);
    EXPECT_EQ(Recorder::Name(grid.GetSelectedIterItem()), L"a2");
    EXPECT_EQ(grid.GetVisibleItemCount(), 14);
    // An iterator that names no row is accepted and deletes nothing.
    TGXDeepIterator none;
    grid.DeleteProperty(none);
    grid.Clear();
    EXPECT_TRUE(grid.GetSelectedIterItem().IsEnd());
    EXPECT_TRUE(grid.GetFirstDisplayedItem().IsEnd());
    EXPECT_EQ(grid.GetVisibleItemCount(), 0);
}

TEST_F(Grid, HidingMovesSelectionAndTopOutOfTheHiddenSubtree) {
    grid.SelectIterItem(TGXVisibleDeepIterator(rows[2]));
    // Hiding takes the category and its four rows out of view. Both the selection on a2 and the
    // top row A were inside, and both move to B, the next row still visible.
    grid.ShowItem(categories[0], false);
    EXPECT_EQ(Recorder::Name(grid.GetSelectedIterItem()), L"B");
    EXPECT_EQ(Top(), L"B");
    grid.ShowItem(categories[0], true);
    EXPECT_EQ(grid.GetVisibleItemCount(), 15);
}

TEST_F(Grid, SwappingNeedsTwoRowsOfOneLevel) {
    // A category and its own child stand on different levels, so the call leaves the order as it
    // was.
    grid.SwapSiblingProperties(categories[0], rows[0]);
    EXPECT_EQ(Recorder::Name(grid.dbegin()), L"A");
    grid.SwapSiblingProperties(rows[0], rows[3]);
    // Offsets from dbegin() count in pre-order with A at 0, so a0 and a3 started at 1 and 4.
    EXPECT_EQ(Recorder::Name(grid.dbegin() + 1), L"a3");
    EXPECT_EQ(Recorder::Name(grid.dbegin() + 4), L"a0");
}

TEST_F(Grid, DisablingReachesHiddenChildrenToo) {
    (*rows[5])->ShowItem(false);
    // b1 was hidden on the item itself. Enabling has to walk the whole subtree and not just its
    // visible rows, or b1 would come back later in a stale state.
    grid.EnableItem(categories[1], false);
    EXPECT_FALSE((*rows[5])->IsEnabled());
    grid.EnableItem(categories[1], true);
    EXPECT_TRUE((*rows[5])->IsEnabled());
}

TEST_F(Grid, ColumnsKeepUsableWidths) {
    // Requests outside the limits are clamped, not refused: 5 is raised to 20, and 500 is cut to
    // the client width less 36.
    grid.SetSecondColumnWidth(5);
    EXPECT_EQ(grid.GetSecondColumnWidth(), 20);
    grid.SetSecondColumnWidth(500);
    EXPECT_EQ(grid.GetSecondColumnWidth(), 200 - 36);
    // When the client is too narrow for the 20 pixel minimum, the column gives way: width 30
    // leaves it 7, and width 10 leaves it 0 instead of a negative number.
    grid.Resize(30, 100);
    EXPECT_EQ(grid.GetSecondColumnWidth(), 7);
    grid.Resize(10, 100);
    EXPECT_EQ(grid.GetSecondColumnWidth(), 0);
    grid.SetRefColor(0x0000FF, false);
    // COLORREF keeps red in the low byte. Red is already full at FF and stays, while green and
    // blue are lifted from 00 to 81, which gives a lighter red.
    EXPECT_EQ(grid.GetRefColor(), 0x8181FFu);
}

TEST_F(Grid, GroupedRowsSplitAndJoinTheirTexts) {
    int parts[3] = {};
    // The parent is a text row with no variable of its own; its text is made from its children.
    TGXDeepIterator parent = grid.AddPropertyUnderCategory(categories[0], 99, L"size", TGXPropertyValue::CSTRING, nullptr, L"");
    std::vector<TGXDeepIterator> children;
    for (int i = 0; i < 3; ++i) {
        // These rows are built by hand, so the test connects them itself. The value can be given
        // its own position only after the insert, because that is what returns the iterator.
        auto* row = new TGXPropertyItem(100 + i);
        row->SetValue(gx::FactoryRegistry::Create(100 + i, TGXPropertyValue::INT, &parts[i]));
        row->SetParentCtrl(&grid);
        children.push_back(grid.AddPropertyUnder(parent, row));
        (*children.back())->GetValue()->SetPropCtrl(&grid);
        (*children.back())->GetValue()->SetIterItem(children.back());
    }
    (*parent)->GetValue()->SetStringValue(L"1;2;  3");
    // Each part becomes one decimal digit, so 1 + 20 + 300 checks all three values and their order
    // at once.
    EXPECT_EQ(parts[0] + 10 * parts[1] + 100 * parts[2], 321);
    // Reading joins the children again with "; ", so the uneven spacing of the input is gone.
    EXPECT_EQ((*parent)->GetValue()->GetStringValue(nullptr).str(), L"1; 2; 3");
    (*children[1])->GetValue()->SetStringValue(L"7");
    // Changing one child shows up in the parent's text without the parent being set.
    EXPECT_EQ((*parent)->GetValue()->GetStringValue(nullptr).str(), L"1; 7; 3");
}

TEST_F(Grid, RowPartsFollowTheRowKindAndLevel) {
    gx::g_editboxLeftMargin = 4;  // step 13
    TGXDeepIterator sub = grid.AddSubCategoryUnderCategory(categories[0], 50, L"sub", -1);
    TGXDeepIterator leaf = grid.AddPropertyUnderCategory(sub, 51, L"leaf", TGXPropertyValue::INT, nullptr, L"");
    TGXDeepIterator parent = grid.AddPropertyUnderCategory(sub, 52, L"parent", TGXPropertyValue::INT, nullptr, L"");
    grid.AddPropertyUnderCategory(parent, 53, L"child", TGXPropertyValue::INT, nullptr, L"");
    CRect row(0, 40, 200, 60);
    EXPECT_EQ((*leaf)->GetTreeLevel(), 2);
    EXPECT_EQ((*leaf)->GetLabelShift(leaf), 13);    // one step: no sign to make room for
    // A row with children needs a second step for its sign: 2 * 13 = 26.
    EXPECT_EQ((*parent)->GetLabelShift(parent), 26);
    // The left edge is the border of 17 plus the shift of 13. The right edge is 17 plus the column
    // width of 150; x = 167 belongs to the column line, so the value starts at 168.
    EXPECT_EQ((*leaf)->GetLabelRect(&row, leaf), CRect(30, 40, 167, 60));
    EXPECT_EQ((*leaf)->GetValueRect(row), CRect(168, 40, 200, 60));
    // The sign is 9 pixels square and sits one margin into the row's indent: 17 + 13 + 4 = 34. A
    // category's sign skips the border and indent and starts at 4.
    EXPECT_EQ((*parent)->GetSignRect(row), CRect(34, 46, 43, 55));
    EXPECT_EQ((*categories[0])->GetSignRect(row), CRect(4, 46, 13, 55));
    EXPECT_EQ((*sub)->GetLabelShift(sub), 13);
    (*leaf)->SetManuallyDisabled(true, nullptr);
    // The box is 16 pixels square, centred in the line of 20, and one margin right of where the
    // label began.
    EXPECT_EQ((*leaf)->GetManuallyDisableRect(&row, leaf), CRect(34, 42, 50, 58));
    EXPECT_EQ((*leaf)->GetLabelRect(&row, leaf).left, 30 + 4 + 16);
    // A heading spans the row unless a value text or a column line stops it at the label column.
    auto* heading = static_cast<TGXCategoryItem*>(*categories[1]);
    EXPECT_EQ(heading->GetLabelRect(&row, categories[1]).right, 17 + 150);
    grid.ShowCategoryLine(false);
    EXPECT_EQ(heading->GetLabelRect(&row, categories[1]).right, 200);
    heading->SetValueText(L"value");
    EXPECT_EQ(heading->GetLabelRect(&row, categories[1]).right, 17 + 150);
    // A link never reaches left of its label, however long its name.
    TGXDeepIterator link = grid.AddHotLinkUnderCategory(categories[1], 60, L"link", L"");
    // The link is set against the right edge with 3 pixels to spare: 200 - 3 - 40 = 157. A width
    // of 900 would start at -703, so the left edge is held at 20.
    EXPECT_EQ(static_cast<TGXHotLinkItem*>(*link)->GetLinkRect(&row, link, 40), CRect(157, 40, 197, 60));
    EXPECT_EQ(static_cast<TGXHotLinkItem*>(*link)->GetLinkRect(&row, link, 900).left, 20);
}

}

namespace {
TEST_F(Grid, HitAreasOfTheRows) {
    // The column line is at x = 167, and one pixel to either side still catches it.
    EXPECT_EQ(grid.HitTest(CPoint(166, 30)), gx::kHitColumnSplitter);
    EXPECT_EQ(grid.HitTest(CPoint(168, 30)), gx::kHitColumnSplitter);
    EXPECT_EQ(grid.HitTest(CPoint(8, 10)), gx::kHitSign);
    EXPECT_EQ(grid.HitTest(CPoint(180, 30)), gx::kHitValue);
    EXPECT_EQ(grid.HitTest(CPoint(180, 10)), gx::kHitNone);  // a heading has no value
    EXPECT_EQ(grid.HitTest(CPoint(50, 30)), gx::kHitNone);
    EXPECT_EQ(grid.HitTest(CPoint(50, 120)), gx::kHitNone);
    grid.ShowCategoryLine(false);
    // Without its category line a heading has no splitter to grab, though the rows below keep
    // theirs.
    EXPECT_EQ(grid.HitTest(CPoint(166, 10)), gx::kHitNone);
    bool ticked = true;
    (*rows[0])->SetManuallyDisabled(true, &ticked);
    CRect row = grid.GetItemRect(rows[0]);
    const CRect box = (*rows[0])->GetManuallyDisableRect(&row, TGXVisibleDeepIterator(rows[0]));
    EXPECT_EQ(grid.HitTest(box.CenterPoint()), gx::kHitCheckBox);
    EXPECT_EQ(grid.HitTest(CPoint(180, 30)), gx::kHitNone);  // a row with a check box has no value hit
}
}

namespace {
// Counts the editors told that their row went.
struct TellingGrid : gx::GridView {
    using gx::GridView::GridView;
    std::vector<std::wstring> told;
    // Keeps the name and not the pointer, since the row is on its way out.
    void TellDeletedToEditor(TGXPropertyItem* row) override { told.push_back(row->GetName().str()); }
};

TEST(GridDeletion, EveryBusyEditorOfTheSubtreeHearsItsRowGo) {
    gx::FactoryRegistry::RegisterBuiltIns();
    {
        // The inner block destroys the grid and its rows before the value factories are released
        // below.
        TellingGrid grid;
        TGXDeepIterator category = grid.AddRootCategory(1, L"A", -1);
        TGXDeepIterator parent = grid.AddPropertyUnderCategory(category, 2, L"parent", TGXPropertyValue::INT, nullptr, L"");
        TGXDeepIterator child = grid.AddPropertyUnderCategory(parent, 3, L"child", TGXPropertyValue::INT, nullptr, L"");
        TGXDeepIterator other = grid.AddRootCategory(4, L"B", -1);
        // Any window stands for a busy editor here: the grid only passes it on.
        auto* busy = reinterpret_cast<CWnd*>(&grid);
        (*child)->SetInPlaceCtrlInAction(busy);
        (*other)->SetInPlaceCtrlInAction(busy);
        // The editor belongs to a grandchild of the deleted category, so the whole subtree must be
        // searched. The parent has no busy editor and is not reported; B is outside the subtree.
        grid.DeleteProperty(category);
        EXPECT_EQ(grid.told, std::vector<std::wstring>{L"child"});
        grid.Clear();
        // Clear reports B's editor and does not name the child a second time.
        EXPECT_EQ(grid.told, (std::vector<std::wstring>{L"child", L"B"}));
    }
    gx::FactoryRegistry::ReleaseBuiltIns();
}
}
