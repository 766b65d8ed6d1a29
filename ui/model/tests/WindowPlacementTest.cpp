#include <gtest/gtest.h>

#include "ui/model/WindowPlacement.h"

using namespace ui::model;

TEST(WindowPlacement, ReadsWhatItWritesNegativeCoordinatesIncluded)
{
    PlacementRecord record;
    record.normal = {-1200, -20, -300, 600};
    record.flags = 2;
    record.showCommand = 3;
    const std::wstring text = FormatPlacement(record);
    EXPECT_EQ(text, L"4294966096 4294967276 4294966996 600 2 3");
    const PlacementRecord back = ParsePlacement(text);
    EXPECT_EQ(back.normal, record.normal);
    EXPECT_EQ(back.flags, 2u);
    EXPECT_EQ(back.showCommand, 3u);
}

TEST(WindowPlacement, IncompleteOrEmptyValuesGiveTheDefaultRectangle)
{
    const ScreenRect fallback{0, 0, 800, 500};
    for (const wchar_t* text : {L"", L"1 2 3 4 5", L"100 100 900 x 0 1", L"100 100 50 700 0 1", L"garbage"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ParsePlacement(text).normal, fallback);
    }
    EXPECT_EQ(ParsePlacement(L"100 100 900 700 0 1").normal, (ScreenRect{100, 100, 900, 700}));
}

TEST(WindowPlacement, AWindowOffEveryScreenComesBackOntoThePrimaryOne)
{
    const std::vector<ScreenRect> screens{{0, 0, 1280, 1000}, {1280, 0, 2560, 1000}};
    // On the second screen, or hanging over an edge with its caption reachable: unchanged.
    for (ScreenRect kept : {ScreenRect{1400, 100, 2200, 600}, ScreenRect{-700, 500, 100, 1000}}) {
        EXPECT_EQ(BringOntoScreen(kept, screens), kept);
    }
    // Where a screen used to be, or with only its lower part visible above: moved back, size kept.
    EXPECT_EQ(BringOntoScreen({3000, 100, 3800, 600}, screens), (ScreenRect{480, 100, 1280, 600}));
    EXPECT_EQ(BringOntoScreen({100, -480, 900, 20}, screens), (ScreenRect{100, 0, 900, 500}));
    // Larger than the screen: made to fit it.
    EXPECT_EQ(BringOntoScreen({-5000, -5000, -1000, -2000}, screens), (ScreenRect{0, 0, 1280, 1000}));
}
