// The looks' texts and rectangles: a data colour shown and read back, and where swatches, images and wrapped
// text stand in their cells.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "propgrid/core/LookLayout.h"
#include "propgrid/core/PropertyLook.h"
#include "propgrid/core/PropertyValue.h"
#include "propgrid/core/ValueFactories.h"
#include "propgrid/tests/BuiltInValuesSuite.h"

namespace {

class DataColourLook : public BuiltInValuesSuite {
protected:
    // A colour row's value bound to colour, with a data-colour look.
    std::unique_ptr<TGXPropertyValue> Make(bool hex)
    {
        std::unique_ptr<TGXPropertyValue> value(gx::FactoryRegistry::Create(1, TGXRGBPropertyValue::COLORRGB, &colour));
        value->SetLook(new TGXPropertyDataColorLook(hex));
        return value;
    }
    COLORREF colour = 0x0080FF;  // red 255, green 128, blue 0
};

TEST_F(DataColourLook, ShowsTheNumbersOrHex) {
    EXPECT_EQ(Make(false)->GetDisplayString(), L"255, 128, 0");
    EXPECT_EQ(Make(true)->GetDisplayString(), L"FF8000");
}

TEST_F(DataColourLook, TypedNumbersAreReadThenClampedIntoTheColour) {
    struct Case { const wchar_t* typed; COLORREF stored; };
    const Case cases[] = {
        {L"300; -5; 7", 0x0700FF},   // the second form reads all three, each clamped
        {L"1 2", 0x000201},          // fields not read are 0
        {L"10, 20, 30", 0x1E140A},
        {L"1, 2", 0x000201},         // a field an earlier form read stays
        {L"  +4 ;5;6", 0x000004},    // "4 ;" stops every form after the first field
        {L"99999999999999999999", 0x0000FF},
        {L"garbage", 0x0080FF},      // no number at all: the colour stays as it was
        {L"", 0x0080FF},
    };
    for (const Case& c : cases) {
        colour = 0x0080FF;
        Make(false)->UpdateStringValue(c.typed);
        EXPECT_EQ(colour, c.stored) << c.typed;
    }
}

TEST_F(DataColourLook, HexIsStoredAsTyped) {
    auto value = Make(true);
    EXPECT_EQ(value->GetLook()->TransformDisplayString(L"12ab34"), L"12ab34");
    value->UpdateStringValue(L"00FF");
    EXPECT_EQ(colour, COLORREF{0x00FF00});
}

TEST(LookGeometry, SwatchImageAndTextStandAfterTheMargin) {
    const CRect cell(100, 40, 300, 60);  // 20 high
    EXPECT_EQ(gx::DataColourSwatch(cell, 4), CRect(104, 42, 126, 57));
    EXPECT_EQ(gx::DataColourTextLeft(cell, 4), 135);
    EXPECT_EQ(gx::DataColourSwatch(CRect(0, 0, 50, 17), 3), CRect(3, 2, 21, 14));  // (17 - 5) x 3 / 2

    struct Case { bool bitmap; int width, height; int imageWidth; };
    const Case images[] = {
        {true, 32, 16, 40},   // a bitmap keeps its proportions at the cell's height
        {true, 20, 16, 25},
        {true, 16, 16, 20},
        {true, 16, 0, 0},     // a bitmap without height takes no room
        {false, 0, 0, 19},    // an icon is square, one pixel short of the cell
    };
    for (const Case& c : images)
        EXPECT_EQ(gx::IconImageRect(cell, 4, c.bitmap, c.width, c.height), CRect(104, 40, 104 + c.imageWidth, 60))
            << c.width << " x " << c.height;

    EXPECT_EQ(gx::MultilineTextArea(CRect(10, 0, 210, 60), 4, 3), CRect(14, 0, 207, 60));
}

}
