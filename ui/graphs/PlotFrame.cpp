/*
 * Turns lengths in millimetres into whole pixels, kept within 1 to 1048576.
 */
#include "ui/graphs/PlotFrame.h"

#include <cmath>

namespace graphs {

int MmToPixels(double mm, double pixelsPerMm)
{
    const double pixels = std::floor(mm * pixelsPerMm + 0.5);
    // The cap keeps the cast within int; NaN fails the comparison and gives 1.
    return pixels >= 1 ? static_cast<int>(std::fmin(pixels, 1 << 20)) : 1;
}

}
