/*
 * Computes the preview's page rectangles by arithmetic alone. The margins come off the view first,
 * the tighter direction then sets one scale for both, and the extent outgrows the view once zoomed
 * pages need more room.
 */
#include "framework/win32/PrintPreviewLayout.h"

#include <algorithm>

namespace fw {

PreviewLayout LayOutPreview(CSize view, CSize page, int pagesShown, int zoom) {
    PreviewLayout layout;
    layout.extent = CSize(std::max<int>(view.cx, 0), std::max<int>(view.cy, 0));
    const int count = std::clamp(pagesShown, 1, 2);
    const int roomX = view.cx - kPreviewPageMargin * (count + 1);
    const int roomY = view.cy - kPreviewPageMargin * 2;
    if (page.cx <= 0 || page.cy <= 0 || roomX <= 0 || roomY <= 0)
        return layout;
    // A 100 x 200 page in a 432 x 432 view has 400 x 400 left after the margins, so fit is min(4,
    // 2) = 2: the page becomes 200 x 400 and starts at x = (432 - 232) / 2 + 16 = 116.
    const double fit = std::min(static_cast<double>(roomX) / (static_cast<double>(page.cx) * count),
                                static_cast<double>(roomY) / page.cy);
    const double scale = fit * (1 << std::clamp(zoom, 0, kPreviewMaxZoom));
    const int width = std::max(1, static_cast<int>(page.cx * scale));
    const int height = std::max(1, static_cast<int>(page.cy * scale));
    const int needX = width * count + kPreviewPageMargin * (count + 1);
    const int needY = height + kPreviewPageMargin * 2;
    layout.extent = CSize(std::max<int>(view.cx, needX), std::max<int>(view.cy, needY));
    int left = (layout.extent.cx - needX) / 2 + kPreviewPageMargin;
    const int top = (layout.extent.cy - needY) / 2 + kPreviewPageMargin;
    for (int i = 0; i < count; ++i) {
        layout.pages[i] = CRect(left, top, left + width, top + height);
        left += width + kPreviewPageMargin;
    }
    return layout;
}

}
