// Colour arithmetic of the painting styles.
#include <gtest/gtest.h>

#include "propgrid/core/Colours.h"

TEST(Colours, LightnessChangesKeepHueAndSaturation) {
    EXPECT_EQ(gx::WithLightness(0xC0C0C0, 128.0 / 255), 0x808080u);  // the grid frame of a grey grid
    EXPECT_EQ(gx::WithLightness(0xC0C0C0, 223.0 / 255), 0xDFDFDFu);  // the sub-category tint
    EXPECT_EQ(gx::WithLightness(0x0000FF, 192.0 / 255), 0x8181FFu);  // a red reference colour made light
    for (COLORREF c : {0x123456u, 0xFF0000u, 0x00FF80u, 0x808080u, 0u, 0xFFFFFFu}) {
        double h = 0, s = 0, l = 0;
        gx::RgbToHsl(c, h, s, l);
        EXPECT_EQ(gx::HslToRgb(h, s, l), c) << std::hex << c;
    }
}

TEST(Colours, GradientsFillOnlyBandsWithWidth) {
    const auto bands = gx::GradientBands(CRect(0, 0, 10, 5), 0x000000, 0xFFFFFF);
    ASSERT_EQ(bands.size(), 10u);
    EXPECT_EQ(bands.front().area, CRect(0, 0, 1, 5));
    EXPECT_EQ(bands.front().colour, 0x171717u);  // band 6 of 64 is the first with a width
    EXPECT_EQ(bands.back().area.right, 10);
    int left = 0;
    for (const auto& band : bands) {
        EXPECT_EQ(band.area.left, left);
        left = band.area.right;
    }
    EXPECT_EQ(gx::GradientBands(CRect(0, 0, 128, 1), 0, 0).size(), 64u);
}
