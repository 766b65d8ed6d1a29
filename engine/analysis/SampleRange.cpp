/*
 * Turns an inclusive index pair into a begin and count inside the series, and derives the spacing
 * of its samples.
 */
#include "engine/analysis/SampleRange.h"

#include <algorithm>
#include <cmath>

namespace analysis {

SampleRange ClampRange(std::size_t sampleCount, std::uint32_t first, std::uint32_t last)
{
    if (sampleCount == 0 || first > last || first >= sampleCount)
        return {};
    // Widened before adding 1, so with a 64-bit size_t 0xFFFFFFFF cannot wrap to 0.
    const std::size_t end = std::min<std::size_t>(std::size_t{last} + 1, sampleCount);
    return {first, end - first};
}

std::optional<double> MeanSpacing(double xFirst, double xLast, std::size_t count)
{
    if (count < 2)
        return std::nullopt;
    const double spacing = (xLast - xFirst) / static_cast<double>(count - 1);
    if (!std::isfinite(spacing) || spacing <= 0)
        return std::nullopt;
    return spacing;
}

}
