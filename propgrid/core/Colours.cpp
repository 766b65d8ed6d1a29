/*
 * Converts a COLORREF to hue, saturation and lightness and back, and cuts a rectangle into strips
 * of blended colour. WithLightness chains both conversions, so only the lightness differs;
 * HslToRgb asks HueToRgb once for each channel, with hues a third of a turn apart. Channels travel
 * as 0 .. 255 inside a COLORREF and as 0 .. 1 in the arithmetic, and no state is kept.
 */
#include "propgrid/core/Colours.h"

#include <algorithm>
#include <cmath>

namespace gx {
namespace {
unsigned Channel(COLORREF c, int shift) { return (c >> shift) & 0xFF; }
COLORREF Rgb(unsigned r, unsigned g, unsigned b) { return static_cast<COLORREF>(r | (g << 8) | (b << 16)); }
// Rounds to the nearest channel value: 0.5 gives 128. Nothing is clamped, so v must lie within 0
// .. 1.
unsigned ToChannel(double v) { return static_cast<unsigned>(std::floor(v * 255.0 + 0.5)); }
}

void RgbToHsl(COLORREF colour, double& hue, double& saturation, double& lightness)
{
    const double r = Channel(colour, 0) / 255.0, g = Channel(colour, 8) / 255.0, b = Channel(colour, 16) / 255.0;
    const double high = std::max({r, g, b}), low = std::min({r, g, b});
    lightness = (high + low) / 2;
    // A grey has no hue, and d below would be a zero divisor; HslToRgb tests for this saturation
    // of 0.
    if (high == low) {
        hue = saturation = 0;
        return;
    }
    const double d = high - low;
    saturation = lightness < 0.5 ? d / (high + low) : d / (2 - high - low);
    // The strongest channel picks the sector: pure blue gives 4, then 4 / 6 = 0.667. Red with more
    // blue than green comes out negative and is wrapped by adding 1.
    hue = r == high ? (g - b) / d : g == high ? 2 + (b - r) / d : 4 + (r - g) / d;
    hue /= 6;
    if (hue < 0)
        hue += 1;
}

double HueToRgb(double m1, double m2, double hue)
{
    // Wraps by one turn only, which covers the thirds HslToRgb adds and subtracts.
    if (hue < 0) hue += 1;
    if (hue > 1) hue -= 1;
    if (6 * hue < 1) return m1 + (m2 - m1) * 6 * hue;
    if (2 * hue < 1) return m2;
    if (3 * hue < 2) return m1 + (m2 - m1) * (2.0 / 3 - hue) * 6;
    return m1;
}

COLORREF HslToRgb(double hue, double saturation, double lightness)
{
    if (saturation == 0) {
        const unsigned grey = ToChannel(lightness);
        return Rgb(grey, grey, grey);
    }
    const double m2 = lightness <= 0.5 ? lightness * (1 + saturation) : lightness + saturation - lightness * saturation;
    const double m1 = 2 * lightness - m2;
    return Rgb(ToChannel(HueToRgb(m1, m2, hue + 1.0 / 3)), ToChannel(HueToRgb(m1, m2, hue)),
               ToChannel(HueToRgb(m1, m2, hue - 1.0 / 3)));
}

COLORREF WithLightness(COLORREF colour, double lightness)
{
    double hue = 0, saturation = 0, unused = 0;
    RgbToHsl(colour, hue, saturation, unused);
    return HslToRgb(hue, saturation, lightness);
}

std::vector<GradientBand> GradientBands(const CRect& area, COLORREF from, COLORREF to)
{
    std::vector<GradientBand> bands;
    const int width = area.Width();
    for (int i = 0; i < 64; ++i) {
        // Both edges use the same formula, so bands meet without gaps and the last ends at
        // area.right. A width of 100 puts band 1 at 1 .. 3.
        const int left = area.left + width * i / 64, right = area.left + width * (i + 1) / 64;
        if (left == right)
            continue;
        auto mix = [&](int shift) { return (Channel(from, shift) * (64 - i) + Channel(to, shift) * i) / 64; };
        bands.push_back({CRect(left, area.top, right, area.bottom), Rgb(mix(0), mix(8), mix(16))});
    }
    return bands;
}

}
