#pragma once
// Maximum time interval error: for a window of n + 1 consecutive samples (tau = n x tau0), the largest
// peak-to-peak excursion of the time error over every position of the window. Evaluated for windows of
// 2, 4, 8, ... samples (tau = tau0, 3 tau0, 7 tau0, ...) and, when the range is not a power of two long, for
// the whole range at tau = (N - 1) x tau0. O(N log N) in all.
#include "engine/analysis/CalcControl.h"
#include "engine/analysis/Curve.h"

#include <cstddef>
#include <span>

namespace analysis {

// floor(log2 n); 0 for n below 2.
unsigned IntLog2(std::size_t n);

// MTIE of the time errors of a range whose first and last x give tau0 = (xLast - xFirst) / (N - 1). Progress is
// reported for every window length of every stretch of samples; a cancel keeps the window lengths completed so
// far and the whole-range point. A range holding a value that is not finite gives no points (NotFinite).
CurveResult ComputeMtie(std::span<const double> timeErrors, double xFirst, double xLast, CalcControl& control);

}
