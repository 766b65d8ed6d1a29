#pragma once
// The curve of a stability statistic against the averaging time tau: one point (tau, deviation) per averaging
// factor, for phase data or for frequency data (whose result is relative to the mean frequency).
#include "engine/analysis/CalcControl.h"
#include "engine/analysis/Curve.h"
#include "engine/analysis/PhaseDeviations.h"

#include <cstddef>
#include <span>
#include <vector>

namespace analysis {

// The global settings that choose the averaging factors.
struct DeviationSettings {
    unsigned exactCalculationLimit = 20000;  // up to this many samples every factor is evaluated
    unsigned stepDensity = 10;               // above it, factors grow by about 1 / stepDensity of themselves
};

// Shortest range a deviation curve is computed for.
inline constexpr std::size_t MinDeviationSamples = 24;

// The averaging factors for a range of count samples, ascending, ending with floor(count / 12); empty below
// MinDeviationSamples.
std::vector<std::size_t> AveragingFactors(std::size_t count, const DeviationSettings& settings);

// The curve over the samples of a range, whose first and last x give tau0 = (xLast - xFirst) / (N - 1).
// Cancelling keeps the points computed so far and leaves out the final factor.
CurveResult ComputeDeviationCurve(DeviationKind kind, std::span<const double> values, double xFirst, double xLast,
                                  bool frequencyData, const DeviationSettings& settings, CalcControl& control);

}
