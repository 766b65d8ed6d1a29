/*
 * Fits a least-squares line to the values over x and subtracts its slope part. RTIE pairs the
 * result with the original x, while MRTIE passes it on to ComputeMtie together with the first and
 * last x.
 */
#include "engine/analysis/TimeIntervalError.h"

#include "engine/analysis/Mtie.h"

#include <cmath>
#include <cstddef>

namespace analysis {

namespace {

double Mean(std::span<const double> values)
{
    double sum = 0;
    for (double v : values)
        sum += v;
    return sum / static_cast<double>(values.size());
}

double LeastSquaresSlope(std::span<const double> x, std::span<const double> y)
{
    const double meanX = Mean(x), meanY = Mean(y);
    double covariance = 0, varianceX = 0;
    for (std::size_t k = 0; k < x.size(); ++k) {
        const double dx = x[k] - meanX;
        covariance += dx * (y[k] - meanY);
        varianceX += dx * dx;
    }
    // Negated so that a NaN sum also ends here instead of reaching the division.
    if (!(varianceX > 0))
        return 0;  // every x equal: no slope to remove
    const double slope = covariance / varianceX;
    return std::isfinite(slope) ? slope : 0.0;
}

}

std::vector<double> RemoveLinearTrend(std::span<const double> x, std::span<const double> y)
{
    std::vector<double> result(y.begin(), y.end());
    if (y.empty() || x.size() != y.size())
        return result;
    const double slope = LeastSquaresSlope(x, y);
    // For x = 0, 1, 2 and y = 5, 7, 9 the slope is 2 and each value becomes 5.
    for (std::size_t k = 0; k < result.size(); ++k)
        result[k] -= slope * x[k];
    return result;
}

Curve ComputeRtie(std::span<const double> x, std::span<const double> y)
{
    if (x.size() != y.size())
        return {};
    const std::vector<double> detrended = RemoveLinearTrend(x, y);
    Curve curve(detrended.size());
    for (std::size_t k = 0; k < curve.size(); ++k)
        curve[k] = {x[k], detrended[k]};
    return curve;
}

CurveResult ComputeMrtie(std::span<const double> x, std::span<const double> y, CalcControl& control)
{
    // Must come before front() and back(), which need a non-empty span. The detrended temporary
    // lives until ComputeMtie returns.
    if (y.empty() || x.size() != y.size())
        return {CalcStatus::NotEnoughData, {}};
    return ComputeMtie(RemoveLinearTrend(x, y), x.front(), x.back(), control);
}

}
