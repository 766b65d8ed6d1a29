// Where the print preview puts its pages: whole pages fit the view with their proportions and margins, two pages
// sit side by side, each zoom level doubles them and then they need more room than the view (to scroll).
#include <gtest/gtest.h>

#include "framework/win32/PrintPreviewLayout.h"

namespace {

using fw::LayOutPreview;
using fw::PreviewLayout;

const CSize kA4(4961, 7016);
const CSize kView(700, 600);
constexpr int kMargin = fw::kPreviewPageMargin;

TEST(PrintPreviewLayout, OnePageFitsTheViewCentredWithItsProportions) {
    const PreviewLayout layout = LayOutPreview(kView, kA4, 1, 0);
    const CRect& page = layout.pages[0];
    EXPECT_EQ(layout.extent, kView);
    EXPECT_EQ(page.top, kMargin);
    EXPECT_EQ(page.bottom, kView.cy - kMargin);
    EXPECT_NEAR(static_cast<double>(page.Width()) / page.Height(), 4961.0 / 7016.0, 0.005);
    EXPECT_NEAR(page.left, kView.cx - page.right, 1);
    EXPECT_TRUE(layout.pages[1].IsRectEmpty());
}

TEST(PrintPreviewLayout, TwoPagesSitSideBySideWithinTheView) {
    // A wide view: the pages are as tall as the view allows; a narrow one: as wide.
    for (const CSize view : {CSize(1200, 500), CSize(500, 900)}) {
        const PreviewLayout layout = LayOutPreview(view, kA4, 2, 0);
        const CRect& first = layout.pages[0];
        const CRect& second = layout.pages[1];
        EXPECT_EQ(layout.extent, view);
        EXPECT_EQ(second.left - first.right, kMargin);
        EXPECT_EQ(first.Size(), second.Size());
        EXPECT_EQ(first.top, second.top);
        EXPECT_GE(first.left, kMargin);
        EXPECT_LE(second.right, view.cx - kMargin);
        EXPECT_GE(first.top, kMargin);
        EXPECT_LE(first.bottom, view.cy - kMargin);
        EXPECT_TRUE(first.left == kMargin || first.top == kMargin);  // one direction is filled
    }
}

TEST(PrintPreviewLayout, EachZoomLevelDoublesThePagesWhichThenNeedMoreRoomThanTheView) {
    const CSize whole = LayOutPreview(kView, kA4, 1, 0).pages[0].Size();
    for (int zoom = 1; zoom <= fw::kPreviewMaxZoom; ++zoom) {
        const PreviewLayout layout = LayOutPreview(kView, kA4, 1, zoom);
        EXPECT_NEAR(layout.pages[0].Height(), whole.cy << zoom, 1 << zoom);
        EXPECT_EQ(layout.extent.cy, layout.pages[0].Height() + 2 * kMargin);
        EXPECT_EQ(layout.pages[0].top, kMargin);
    }
    // Beyond the last level nothing grows.
    EXPECT_EQ(LayOutPreview(kView, kA4, 1, fw::kPreviewMaxZoom + 1).extent,
              LayOutPreview(kView, kA4, 1, fw::kPreviewMaxZoom).extent);
}

TEST(PrintPreviewLayout, NoRoomOrNoPageShowsNothing) {
    for (const auto& [view, page] : {std::pair{CSize(20, 20), kA4}, std::pair{kView, CSize(0, 7016)},
                                     std::pair{CSize(0, 0), kA4}}) {
        const PreviewLayout layout = LayOutPreview(view, page, 1, 0);
        EXPECT_TRUE(layout.pages[0].IsRectEmpty());
        EXPECT_EQ(layout.extent, view);
    }
}

}
