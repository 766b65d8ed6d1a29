#pragma once
// Where the print preview puts its pages: one page, or two side by side, as large as the view allows at the
// first zoom level and twice as large at each further level, centred while they are smaller than the view.
// Platform-free, so that it is tested natively as well.
#include "framework/core/FrameworkExport.h"
#include "framework/win32/GdiGeometry.h"

namespace fw {

constexpr int kPreviewMaxZoom = 2;     // zoom levels 0 (whole pages) to 2 (four times as large)
constexpr int kPreviewPageMargin = 16;  // around and between the pages

struct PreviewLayout {
    CSize extent;     // what the pages need with their margins, at least the view's size
    CRect pages[2];   // the pages shown, in the extent's coordinates; the second is empty for one page
};

// view: the area the pages are shown in; page: the paper's size in any unit (only its proportions count).
ZLFW_API PreviewLayout LayOutPreview(CSize view, CSize page, int pagesShown, int zoom);

}
