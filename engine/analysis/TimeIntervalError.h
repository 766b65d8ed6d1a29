#pragma once
// Time interval error with the frequency offset removed (RTIE), and the MTIE of it (MRTIE). x and y are the
// abscissae and values of one range, of equal length.
#include "engine/analysis/CalcControl.h"
#include "engine/analysis/Curve.h"

#include <span>
#include <vector>

namespace analysis {

// v_k - slope x X_k, where slope is the least-squares slope of v over X (0 when every X is equal). Only the slope
// is removed: the intercept stays, so a series whose x starts at 0 keeps its first value. (x and y of different
// lengths: the values unchanged.)
std::vector<double> RemoveLinearTrend(std::span<const double> x, std::span<const double> y);

// The RTIE series: the samples of the range with the offset-free values.
Curve ComputeRtie(std::span<const double> x, std::span<const double> y);

// MTIE of the RTIE series of the range.
CurveResult ComputeMrtie(std::span<const double> x, std::span<const double> y, CalcControl& control);

}
