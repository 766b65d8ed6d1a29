// The item tree and its four kinds of walk over a small tree:
//   A            (category)
//     a1
//     a2
//       a2x
//     a3         (hidden)
//   B            (category, collapsed)
//     b1
//   C            (category, no rows)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "propgrid/core/ItemTree.h"
#include "propgrid/core/PropertyItem.h"

namespace {

// Builds the tree drawn above afresh for each test, so tests may delete and hide rows freely.
class ItemTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        A = Add(tree.end(), new TGXCategoryItem(1, L"A", -1));
        // Ids follow the nesting: 12 is under 1, and 121 is under 12.
        a1 = Under(A, new TGXPropertyItem(11), L"a1");
        a2 = Under(A, new TGXPropertyItem(12), L"a2");
        a2x = Under(a2, new TGXPropertyItem(121), L"a2x");
        a3 = Under(A, new TGXPropertyItem(13), L"a3");
        (*a3)->ShowItem(false);
        B = Add(tree.end(), new TGXCategoryItem(2, L"B", -1));
        (*B)->Expand(false);
        // Inserted after B was collapsed: a closed row still takes children, and only the visible
        // walks leave them out.
        b1 = Under(B, new TGXPropertyItem(21), L"b1");
        C = Add(tree.end(), new TGXCategoryItem(3, L"C", -1));
    }
    TGXDeepIterator Add(TGXNodePos pos, TGXPropertyItem* row) { return tree.Insert(pos, row); }
    // The parent must name a row, since an iterator without one has no child collection. A row
    // without children still has an empty collection to insert into.
    TGXDeepIterator Under(const TGXDeepIterator& parent, TGXPropertyItem* row, const wchar_t* name)
    {
        row->SetName(name);
        return parent.GetChildren()->Insert(parent.GetChildren()->end(), row);
    }
    // Works for every kind of iterator. Each name is followed by a space, so expected texts end in
    // one.
    template <class It> static std::wstring Names(It from, const It& to)
    {
        std::wstring names;
        for (; from != to; ++from)
            names += (*from)->GetName().str() + L" ";
        return names;
    }
    // Steps back before reading, so it can start at the end position. Stepping back from the first
    // row gives the end again, which stops the loop.
    template <class It> static std::wstring NamesBack(It from, const It& to)
    {
        std::wstring names;
        for (--from; from != to; --from)
            names += (*from)->GetName().str() + L" ";
        return names;
    }

    // Declared before the iterators, so it is destroyed after them.
    TGXWrappedItemCollection tree;
    TGXDeepIterator A, a1, a2, a2x, a3, B, b1, C;
};

TEST_F(ItemTree, DeepWalksArePreOrderBothWays) {
    EXPECT_EQ(Names(tree.dbegin(), tree.dend()), L"A a1 a2 a2x a3 B b1 C ");
    EXPECT_EQ(NamesBack(TGXDeepIterator(tree.dend()), tree.dend()), L"C b1 B a3 a2x a2 a1 A ");
    EXPECT_EQ(*(tree.dend() - 1), *C);
    EXPECT_EQ(*(a2x + 1), *a3);  // from a nested last row to the next sibling of its parent
    EXPECT_EQ(a2x.GetDepth(), 2);
    EXPECT_EQ(*a2x.GetParentIterItem(), *a2);
    // A top-level row has no parent row, and the answer is the tree's end, not an empty iterator.
    EXPECT_TRUE(A.GetParentIterItem() == tree.dend());
    // A bounded walk of a child level stays in it.
    EXPECT_EQ(Names(A.GetChildren()->dbegin(true), A.GetChildren()->dend()), L"a1 a2 a2x a3 ");
    EXPECT_TRUE(a1 < a3);
    EXPECT_FALSE(a3 < a1);
    // The comparison is true for a row against itself but false for end against end. It is not a
    // strict order and must not be handed to algorithms that need one.
    EXPECT_TRUE(a2 < a2);
    EXPECT_FALSE(tree.dend() < tree.dend());
}

TEST_F(ItemTree, VisibleWalksSkipHiddenSubtreesAndCollapsedChildren) {
    // a3 is missing because it is hidden itself, b1 because its parent is closed. B stays, since
    // being closed does not hide it.
    EXPECT_EQ(Names(tree.vbegin(), tree.vend()), L"A a1 a2 a2x B C ");
    EXPECT_EQ(NamesBack(TGXVisibleDeepIterator(tree.vend()), tree.vend()), L"C B a2x a2 a1 A ");
    (*A)->ShowItem(false);
    // Hiding A takes its whole subtree along, so the first visible row is B.
    EXPECT_EQ(*tree.vbegin(), *B);
    // A visible iterator made at a hidden row moves on to the next visible one.
    EXPECT_EQ(*TGXVisibleDeepIterator(a3), *B);
}

TEST_F(ItemTree, SiblingWalksStayOnTheirLevel) {
    EXPECT_EQ(Names(tree.sbegin(), tree.send()), L"A B C ");
    TGXSiblingIterator first(a1);
    // A plain sibling walk includes the hidden a3 and does not go down into a2x.
    EXPECT_EQ(Names(first, A.GetChildren()->send()), L"a1 a2 a3 ");
    TGXVisibleSiblingIterator visible;
    // Assigning a plain sibling position to a visible one is allowed, and the walk then leaves out
    // a3.
    visible = A.GetChildren()->sbegin();
    EXPECT_EQ(Names(visible, A.GetChildren()->svend()), L"a1 a2 ");
    EXPECT_TRUE(--TGXSiblingIterator(a1) == A.GetChildren()->send());
    EXPECT_EQ(*first.GetParentIterItem(), *A);
}

TEST_F(ItemTree, EndAndEmptyIteratorsNameNoRowAndStayPut) {
    TGXWrappedItemCollection empty;
    EXPECT_TRUE(empty.dbegin() == empty.dend());
    EXPECT_TRUE(--TGXDeepIterator(empty.dend()) == empty.dend());
    TGXDeepIterator none;
    EXPECT_EQ(*none, nullptr);
    // Stepping an iterator that belongs to no tree leaves it as it is, in either direction.
    EXPECT_TRUE(++TGXDeepIterator() == none);
    EXPECT_TRUE(--TGXDeepIterator() == none);
    // An iterator without a tree and the end of a real tree are different positions, so one cannot
    // stand in for the other.
    EXPECT_FALSE(none == tree.dend());
    EXPECT_EQ(none.GetChildren(), nullptr);
    // The index counts top-level rows, here 0 to 2. Counted through the nested rows, 3 would have
    // been a2x.
    EXPECT_EQ(tree[3], nullptr);
    EXPECT_EQ(tree[-1], nullptr);
}

TEST_F(ItemTree, DeletingGivesTheRowThatNowFollowsTheOneBefore) {
    // The result is found from the row before the deleted one: normally what now follows it, that
    // row itself if nothing follows, and the new first row if nothing came before.
    TGXDeepIterator row = a2;
    EXPECT_EQ(*tree.Delete(row), *a3);  // a2 went with a2x
    row = a3;
    EXPECT_EQ(*tree.Delete(row), *B);   // what follows a1 in pre-order now
    row = C;
    EXPECT_EQ(*tree.Delete(row), *b1);  // the last row: the row before it
    row = A;
    EXPECT_EQ(*tree.Delete(row), *B);   // the first row: the new first row
    EXPECT_EQ(Names(tree.dbegin(), tree.dend()), L"B b1 ");

    TGXWrappedItemCollection single;
    TGXDeepIterator only = single.Insert(single.end(), new TGXPropertyItem(5));
    // With no row left the result is the end.
    EXPECT_TRUE(single.Delete(only) == single.dend());
}

TEST_F(ItemTree, SortingOrdersOneLevelByExactNames) {
    TGXWrappedItemCollection level;
    for (const wchar_t* name : {L"B", L"a", L"A"}) {
        auto* row = new TGXPropertyItem(0);
        row->SetName(name);
        level.Insert(level.end(), row);
    }
    level.sort();
    // Names compare by character code, so capitals come first: A, B, then a. A comparison that
    // ignores case would put both forms of a before B.
    EXPECT_EQ(Names(level.dbegin(), level.dend()), L"A B a ");
    // The search by id goes down into nested rows; an unknown id gives the end.
    EXPECT_EQ(tree.find(121) == a2x, true);
    EXPECT_TRUE(tree.find(999) == tree.dend());
}

TEST_F(ItemTree, RowsLiveUntilTheirLastNodeGoes) {
    // Counts its living objects through a pointer, so the count can still be read after the row is
    // gone.
    struct Counted : TGXPropertyItem {
        Counted(int* alive) : TGXPropertyItem(7), m_alive(alive) { ++*alive; }
        ~Counted() override { --*m_alive; }
        int* m_alive;
    };
    int alive = 0;
    // One row object placed in two collections. Deleting it from one must not destroy it while the
    // other still holds it.
    auto* shared = new Counted(&alive);
    TGXWrappedItemCollection flat;
    TGXDeepIterator inTree = Under(a1, shared, L"shared");
    TGXDeepIterator inFlat = flat.Insert(flat.end(), shared);
    tree.Delete(inTree);
    EXPECT_EQ(alive, 1);
    flat.Delete(inFlat);
    EXPECT_EQ(alive, 0);
}

TEST_F(ItemTree, EnablingKeepsAnUntickedCheckBoxOff) {
    // The row reads its check box from this variable, so false means it starts disabled.
    bool ticked = false;
    (*a1)->SetManuallyDisabled(true, &ticked);
    EXPECT_FALSE((*a1)->IsEnabled());
    (*a1)->Enable(a1, true, false, false);  // the parent is enabled again
    EXPECT_FALSE((*a1)->IsEnabled());
    (*a1)->Enable(a1, true, false, true);   // the row's own box is ticked
    EXPECT_TRUE((*a1)->IsEnabled());
    // Ticking the row's own box also writes the new state back to the variable.
    EXPECT_TRUE(ticked);
    (*a2x)->Enable(a2x, true, true, true);  // blocked: stays as it was
    (*a2)->Enable(a2, false, false, true);
    // a2 was just turned off through its own box, so its child a2x now has a disabled ancestor.
    EXPECT_TRUE(gx::IsAncestorManuallyDisabled(a2x));
    EXPECT_TRUE(gx::HasOneVisibleChild(a2));
    EXPECT_FALSE(gx::HasOneVisibleChild(a1));
}

}
