/*
 * Checks the decisions behind the graph view as plain functions and small values, without creating
 * a window: menu contents, command enabling, analysis ranges, key steps, window layout, live
 * drawing and print geometry. Each test passes in numbers or flags and compares the result, so
 * only KeyStep carries state from one call to the next.
 */
#include "ui/graphs/GraphViewModel.h"

#include <gtest/gtest.h>

#include "ui/graphs/GraphViewCommands.h"

namespace {

TEST(GraphContextMenu, OrderSeparatorsAndThePanoramaItem)
{
    const auto menu = graphs::GraphContextMenu(true, true);
    std::vector<UINT> ids;
    for (const graphs::MenuItem& item : menu)
        ids.push_back(item.id);
    // An id of 0 stands for a separator. Separators count as entries, which puts the panorama item
    // at index 9.
    EXPECT_EQ(ids, (std::vector<UINT>{ID_GRAPH_OPTIONS, ID_GRAPH_AXIS_RANGE, ID_GRAPH_SAVE_PICTURE, 0,
                                      ID_GRAPH_ZOOM_IN, ID_GRAPH_ZOOM_OUT, ID_GRAPH_ZOOM_CURSORS, ID_GRAPH_ZOOM_FULL,
                                      0, ID_VIEW_PANORAMA, 0, ID_FILE_PROPERTIES}));
    EXPECT_EQ(menu[9], (graphs::MenuItem{ID_VIEW_PANORAMA, L"Panorama", false, true}));
    // The first argument decides whether the item is available, the second whether it is checked;
    // an unavailable item is never shown checked.
    EXPECT_TRUE(graphs::GraphContextMenu(false, true)[9].grayed);
    EXPECT_FALSE(graphs::GraphContextMenu(false, true)[9].checked);
    EXPECT_FALSE(graphs::GraphContextMenu(true, false)[9].checked);
    EXPECT_STREQ(menu[7].text, L"Zoom out full graph");
}

TEST(AnalysisCommands, EnabledOnlyWhenOfferedAllowedAndNoCalculationRuns)
{
    const std::vector<UINT> offered = {ID_CALC_SMOOTH, ID_CALC_FFT};
    EXPECT_TRUE(graphs::IsAnalysisCommandEnabled(offered, ID_CALC_FFT, false, true));
    EXPECT_FALSE(graphs::IsAnalysisCommandEnabled(offered, ID_CALC_ADEV, false, true));
    EXPECT_FALSE(graphs::IsAnalysisCommandEnabled(offered, ID_CALC_FFT, true, true));
    EXPECT_FALSE(graphs::IsAnalysisCommandEnabled(offered, ID_CALC_FFT, false, false));
}

TEST(AnalysisCommands, RangeBetweenCursorsOrAllData)
{
    auto range = graphs::AnalysisRange(1, 12, 40, 100);
    ASSERT_TRUE(range);
    EXPECT_EQ(range->first, 12u);
    EXPECT_EQ(range->last, 40u);
    range = graphs::AnalysisRange(0, 12, 40, 100);
    EXPECT_EQ(range->first, 0u);
    EXPECT_EQ(range->last, 99u);
    // Without samples there is no last index, and count - 1 would wrap, so the result is empty.
    EXPECT_FALSE(graphs::AnalysisRange(0, 0, 0, 0));
}

TEST(KeyStep, TenRepeatsMoveFiftyFiveSamplesAndAReleaseStartsOver)
{
    graphs::KeyStep step;
    unsigned moved = 0;
    for (int i = 0; i < 10; ++i)
        moved += step.Take();
    // Steps that grow by one on each repeat add up to 1 + 2 + ... + 10 = 55.
    EXPECT_EQ(moved, 55u);
    step.Reset();
    EXPECT_EQ(step.Take(), 1u);
}

TEST(LayOutGraphView, PanoramaTakesTheTopSeventh)
{
    graphs::ViewLayout layout = graphs::LayOutGraphView(700, 500, true);
    // 500 / 7 is cut to 71, and the graph gets the remaining 429, so the two heights fill the view
    // without a gap.
    EXPECT_EQ(layout.panorama, (graphs::WindowPlace{0, 0, 700, 71}));
    EXPECT_EQ(layout.graph, (graphs::WindowPlace{0, 71, 700, 429}));
    layout = graphs::LayOutGraphView(700, 500, false);
    EXPECT_EQ(layout.panorama, graphs::WindowPlace{});
    EXPECT_EQ(layout.graph, (graphs::WindowPlace{0, 0, 700, 500}));
}

TEST(NextLiveStep, NewSamplesAddToThePictureUntilTheAxisMustGrow)
{
    using Kind = graphs::LiveStep::Kind;
    EXPECT_EQ(graphs::NextLiveStep(10, 5, 0).kind, Kind::Redraw);
    // With 0 as the third argument the step is a redraw, even though 12 lies beyond the axis end
    // at 10.
    EXPECT_EQ(graphs::NextLiveStep(10, 12, 0).kind, Kind::Redraw);
    EXPECT_EQ(graphs::NextLiveStep(10, 10, 100).kind, Kind::AddSamples);
    const graphs::LiveStep grow = graphs::NextLiveStep(10, 12, 100);
    EXPECT_EQ(grow.kind, Kind::GrowAxis);
    // The axis grows to twice the latest position, 2 * 12, so that it need not grow again with
    // every block.
    EXPECT_EQ(grow.xMax, 24);
}

TEST(PrintLayout, GoldenRatioAreaMarginAndTableColumns)
{
    // 4800 / 1.618 gives 2966. The next page is only 2000 high, less than that, so its full height
    // is used.
    EXPECT_EQ(graphs::PrintArea(4800, 3000), (graphs::PrintRect{0, 0, 4800, 2966}));
    EXPECT_EQ(graphs::PrintArea(4800, 2000), (graphs::PrintRect{0, 0, 4800, 2000}));
    // The margin is 5 mm: 600 * 5 / 25.4 = 118.1, and at 96 per inch 18.9, rounded to 19.
    EXPECT_EQ(graphs::PrintMarginPixels(600), 118);
    EXPECT_EQ(graphs::PrintMarginPixels(96), 19);

    const auto columns = graphs::PrintTableColumns({100, 50}, {200, 150}, 10, 1000, 8);
    ASSERT_EQ(columns.size(), 2u);
    // Spacing (1000 - 500) / 2 = 250 between the columns.
    EXPECT_EQ(columns[0].nameX, 18);
    // The name starts at 10 + 8 = 18; its width of 100 and another 8 of padding lead to 126.
    EXPECT_EQ(columns[0].valueX, 126);
    EXPECT_EQ(columns[1].nameX, 18 + 300 + 250);
    EXPECT_EQ(columns[1].valueX, 568 + 58);
    // A table without columns (cleared) prints nothing instead of dividing by zero.
    EXPECT_TRUE(graphs::PrintTableColumns({}, {}, 0, 1000, 8).empty());
}

}
