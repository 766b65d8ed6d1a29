// How the grid keeps what it shows in step with its values: a shown editor reloads when a value changes from
// code but keeps the user's typing through a relayout, an image list puts the view back to categorized, and a
// bit set's bits and its check-box sub-values follow each other.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "propgrid/core/BitVector.h"
#include "propgrid/core/GridView.h"
#include "propgrid/core/PropertyValue.h"
#include "propgrid/core/ValueFactories.h"
#include "propgrid/tests/BuiltInValuesSuite.h"

namespace {

// Records what the grid asks of its shown editor.
struct EditorGrid : gx::GridView {
    using gx::GridView::GridView;
    std::vector<std::wstring> editor;
    bool shown = true;
    void HideInPlaceCtrl() override { if (shown) editor.push_back(L"hide"); shown = false; }
    void ShowInPlaceCtrl(TGXVisibleDeepIterator) override { shown = true; }
    bool HasShownEditor() const override { return shown; }
    void RepaintInPlaceCtrl() override { editor.push_back(L"repaint"); }
    void ReloadInPlaceCtrl() override { editor.push_back(L"reload"); }
};

class GridUpkeep : public BuiltInValuesSuite {
protected:
    void SetUp() override
    {
        grid.SetLineHeight(20);
        grid.SetClientSize(200, 60);
        for (int c = 0; c < 2; ++c) {
            TGXDeepIterator category = grid.AddRootCategory(c, c ? L"B" : L"A", -1);
            for (int r = 0; r < 3; ++r)
                rows.push_back(grid.AddPropertyUnderCategory(category, 10 * (c + 1) + r, L"row", TGXPropertyValue::INT,
                                                             &numbers[3 * c + r], L""));
        }
        grid.RefreshLayout();
        grid.editor.clear();
    }
    EditorGrid grid;
    int numbers[6] = {};
    std::vector<TGXDeepIterator> rows;
};

TEST_F(GridUpkeep, ACodeChangeReloadsTheEditorARelayoutOnlyRepaintsIt) {
    (*rows[1])->GetValue()->SetStringValue(L"7");
    EXPECT_EQ(numbers[1], 7);
    EXPECT_EQ(grid.editor, std::vector<std::wstring>{L"reload"});
    grid.editor.clear();
    grid.ExpandProperty(grid.FindItem(0), false);
    grid.RecalcScroll();
    for (const std::wstring& asked : grid.editor)
        EXPECT_NE(asked, L"reload");
}

TEST_F(GridUpkeep, AnImageListPutsTheViewBackToCategorized) {
    grid.SetDisplayMode(gx::kDisplayFlatSorted);
    TGXVisibleDeepIterator last = grid.FindItem(21);  // the row "b1" of the flat list
    grid.SelectIterItem(last);
    grid.EnsureVisible(last);
    ASSERT_TRUE(grid.Scroll().shown);
    ASSERT_GT(grid.Scroll().pos, 0);
    grid.ShowInPlaceCtrl(grid.GetSelectedIterItem());
    grid.editor.clear();

    grid.ResetForImages();
    EXPECT_EQ(grid.GetDisplayMode(), gx::kDisplayCategorized);
    EXPECT_EQ(grid.editor.front(), L"hide");
    // The selection stays, now in the tree, and in view.
    EXPECT_EQ(grid.GetSelectedIterItem(), TGXVisibleDeepIterator(rows[4]));
    EXPECT_NE(grid.GetItemRect(rows[4]), CRect(-1, -1, -1, -1));
    EXPECT_EQ(grid.Scroll().pos, 4);
}

class Bitset : public BuiltInValuesSuite {
protected:
    void SetUp() override
    {
        value.reset(gx::FactoryRegistry::Create(1, TGXPropertyValue::BITSET, &bits));
        for (bool& flag : flags)
            value->AddRestrictedValue(TGXPropertyValue::BOOL, &flag, L"flag");
    }
    std::wstring Text() { return value->GetStringValue(nullptr).str(); }

    gx::BitVector bits;
    bool flags[4] = {true, false, true, false};
    std::unique_ptr<TGXPropertyValue> value;
};

TEST_F(Bitset, TheBitsFollowTheirSubValues) {
    EXPECT_EQ(Text(), L"0101");
    value->GetRestrictedValue(1)->UpdateStringValue(L"True");
    value->GetRestrictedValue(0)->SetStringValue(L"False");
    EXPECT_TRUE(bits.test(1));
    EXPECT_FALSE(bits.test(0));
    EXPECT_EQ(Text(), L"0110");
    // Text that names no choice changes neither.
    value->GetRestrictedValue(1)->SetStringValue(L"maybe");
    EXPECT_TRUE(bits.test(1));
}

TEST_F(Bitset, TheSubValuesFollowTheBits) {
    value->SetStringValue(L"1");
    EXPECT_EQ(Text(), L"0001");
    EXPECT_TRUE(flags[0]);
    EXPECT_FALSE(flags[2]);
    value->SetStringValue(L"1010");
    EXPECT_EQ((std::vector<bool>(flags, flags + 4)), (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(value->GetRestrictedValue(3)->GetStringValue(nullptr), L"True");
}

}
