// The bands of the property-grid control without a window: their rectangles, the comments height and its
// bounds, the splitter drag and the hover frames of the mode buttons.
#include <gtest/gtest.h>

#include "propgrid/core/ControlBands.h"
#include "propgrid/core/GridView.h"

namespace {

const CRect kClient(0, 0, 300, 100);

TEST(ControlBands, CommentsHeightKeepsTheGridRoom) {
    struct Case { bool buttons; CRect client; int asked; int stored; };
    const Case cases[] = {
        {false, kClient, 10, 25},   {true, kClient, 90, 47},  {false, kClient, 90, 75},
        {false, kClient, 60, 60},   {true, CRect(0, 0, 300, 40), 30, 25},  // the lower bound wins
        {false, CRect(), 500, 500},  // no window yet: only the lower bound
    };
    for (const Case& c : cases) {
        gx::ControlBands bands;
        bands.ShowButtons(c.buttons);
        bands.SetCommentsHeight(c.asked, c.client);
        EXPECT_EQ(bands.CommentsHeight(), c.stored) << c.asked;
    }
    gx::ControlBands bands;
    EXPECT_EQ(bands.CommentsHeight(), 40);
    EXPECT_FALSE(bands.SetCommentsHeight(40, kClient));
}

TEST(ControlBands, RectanglesOfTheBands) {
    gx::ControlBands bands;
    EXPECT_EQ(bands.GridRect(kClient), kClient);
    bands.ShowButtons(true);
    bands.ShowComments(true);
    bands.SetCommentsHeight(30, kClient);
    EXPECT_EQ(bands.ButtonsRect(kClient), CRect(0, 0, 300, 28));
    EXPECT_EQ(bands.GridRect(kClient), CRect(0, 28, 300, 70));
    EXPECT_EQ(bands.CommentsRect(kClient), CRect(0, 70, 300, 100));
    EXPECT_EQ(bands.HitTest(CPoint(5, 70), kClient), gx::kHitCommentsSplitter);
    EXPECT_EQ(bands.HitTest(CPoint(5, 75), kClient), gx::kHitCommentsSplitter);
    EXPECT_EQ(bands.HitTest(CPoint(5, 76), kClient), gx::kHitNone);
    EXPECT_EQ(bands.HitTest(CPoint(5, 69), kClient), gx::kHitNone);
    bands.ShowComments(false);
    EXPECT_EQ(bands.HitTest(CPoint(5, 72), kClient), gx::kHitNone);
}

TEST(ControlBands, DraggingTheSplitterSetsTheCommentsHeight) {
    gx::ControlBands bands;
    bands.ShowComments(true);
    bands.ShowButtons(true);
    bands.SetCommentsHeight(30, kClient);
    // A press beside the splitter starts nothing.
    EXPECT_FALSE(bands.ButtonDown(CPoint(50, 60), kClient).capture);
    EXPECT_FALSE(bands.MouseMove(CPoint(50, 40), kClient).relayout);
    EXPECT_EQ(bands.CommentsHeight(), 30);

    EXPECT_TRUE(bands.ButtonDown(CPoint(50, 72), kClient).capture);
    struct Step { int y; bool relayout; int height; };
    const Step steps[] = {
        {60, true, 40}, {60, false, 40}, {5, true, 47},   // at most what leaves the grid its room
        {-50, false, 47}, {95, true, 25}, {300, false, 25},  // at least the minimum, also below the window
    };
    for (const Step& s : steps) {
        EXPECT_EQ(bands.MouseMove(CPoint(50, s.y), kClient).relayout, s.relayout) << s.y;
        EXPECT_EQ(bands.CommentsHeight(), s.height) << s.y;
    }
    EXPECT_TRUE(bands.ButtonUp().release);
    EXPECT_FALSE(bands.Dragging());
    EXPECT_FALSE(bands.MouseMove(CPoint(50, 50), kClient).relayout);
    EXPECT_FALSE(bands.ButtonUp().release);
}

TEST(ControlBands, HoverFramesFollowThePointerAndTheButtonsActOnThem) {
    const CRect categorized = gx::ControlBands::kCategorizedButton;
    gx::ControlBands bands;
    // Without the band nothing is hovered.
    EXPECT_EQ(bands.MouseMove(CPoint(10, 10), kClient).repaintCount, 0);
    EXPECT_EQ(bands.ButtonDown(CPoint(10, 10), kClient).displayMode, 0);
    bands.ShowButtons(true);

    struct Step { CPoint at; bool categorizedHot, sortedHot; int repaints; bool track, cancel; };
    const Step steps[] = {
        {{60, 10}, false, false, 0, false, false},
        {{10, 10}, true, false, 1, true, false},
        {{12, 12}, true, false, 0, false, false},   // still on it: nothing new
        {{40, 10}, false, true, 2, true, false},    // straight onto the other: the leave request stays
        {{27, 10}, false, false, 1, false, true},   // between the buttons: the last frame goes
        {{26, 10}, false, false, 0, false, false},  // the right edge is outside
    };
    for (const Step& s : steps) {
        const gx::BandsReaction r = bands.MouseMove(s.at, kClient);
        EXPECT_EQ(bands.CategorizedHovered(), s.categorizedHot) << s.at.x;
        EXPECT_EQ(bands.SortedHovered(), s.sortedHot) << s.at.x;
        EXPECT_EQ(r.repaintCount, s.repaints) << s.at.x;
        EXPECT_EQ(r.trackLeave, s.track) << s.at.x;
        EXPECT_EQ(r.cancelLeave, s.cancel) << s.at.x;
    }
    // A press acts on the hovered button, not on the press point.
    EXPECT_EQ(bands.ButtonDown(CPoint(40, 10), kClient).displayMode, 0);
    bands.MouseMove(CPoint(40, 10), kClient);
    EXPECT_EQ(bands.ButtonDown(CPoint(10, 10), kClient).displayMode, gx::kDisplayFlatSorted);
    bands.MouseMove(CPoint(5, 5), kClient);
    EXPECT_EQ(bands.ButtonDown(CPoint(5, 5), kClient).displayMode, gx::kDisplayCategorized);

    const gx::BandsReaction left = bands.MouseLeave();
    ASSERT_EQ(left.repaintCount, 1);
    EXPECT_EQ(left.repaint[0], categorized);
    EXPECT_FALSE(bands.CategorizedHovered());
    EXPECT_EQ(bands.ButtonDown(CPoint(5, 5), kClient).displayMode, 0);
    bands.MouseMove(CPoint(30, 5), kClient);
    bands.ShowButtons(false);
    EXPECT_FALSE(bands.SortedHovered());
}

}
