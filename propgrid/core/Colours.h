#pragma once
// Colour arithmetic of the painting styles: hue, saturation and lightness (each 0 .. 1), and the bands of a
// horizontal gradient.
#include <vector>

#include "framework/core/WinTypes.h"
#include "framework/win32/GdiGeometry.h"

namespace gx {

void RgbToHsl(COLORREF colour, double& hue, double& saturation, double& lightness);
COLORREF HslToRgb(double hue, double saturation, double lightness);
double HueToRgb(double m1, double m2, double hue);
// The colour with its lightness replaced.
COLORREF WithLightness(COLORREF colour, double lightness);

struct GradientBand {
    CRect area;
    COLORREF colour;
};
// 64 vertical bands from the colour "from" at the left to "to" at the right; empty bands are left out.
std::vector<GradientBand> GradientBands(const CRect& area, COLORREF from, COLORREF to);

}
