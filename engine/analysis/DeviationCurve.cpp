/*
 * Builds a curve of deviation against tau: it picks the averaging factors, derives the sample
 * spacing, turns frequency data into phase, then evaluates one factor after another. A failed
 * check returns early with its own status and no points. Only a cancel inside the factor loop can
 * leave a partial curve.
 */
#include "engine/analysis/DeviationCurve.h"

#include "engine/analysis/RangeStatistics.h"
#include "engine/analysis/SampleRange.h"

#include <algorithm>

namespace analysis {

std::vector<std::size_t> AveragingFactors(std::size_t count, const DeviationSettings& settings)
{
    std::vector<std::size_t> factors;
    if (count < MinDeviationSamples)
        return factors;
    const bool exact = count <= settings.exactCalculationLimit;
    // A density of 0 would divide by zero; 1 doubles the factor at each step.
    const std::size_t density = std::max(1u, settings.stepDensity);
    const std::size_t largest = count / 12;
    std::size_t step = 1;
    // Above the exact limit the step stays 1 until m reaches twice the density: 10 gives 19, 20,
    // 22, 24, 26, 28, 30, 33. The strict bound leaves largest to the push below, so it appears
    // once.
    for (std::size_t m = 1; largest > 1 && m < largest; m += step) {
        factors.push_back(m);
        if (!exact && m > density)
            step = m / density;
    }
    factors.push_back(largest);
    return factors;
}

CurveResult ComputeDeviationCurve(DeviationKind kind, std::span<const double> values, double xFirst, double xLast,
                                  bool frequencyData, const DeviationSettings& settings, CalcControl& control)
{
    CurveResult result;
    const std::vector<std::size_t> factors = AveragingFactors(values.size(), settings);
    if (factors.empty()) {
        result.status = CalcStatus::NotEnoughData;
        return result;
    }
    const auto tau0 = MeanSpacing(xFirst, xLast, values.size());
    if (!tau0) {
        result.status = CalcStatus::NoSpacing;
        return result;
    }

    // Declared at this level because phase may view it until the loop ends.
    std::vector<double> integrated;
    std::span<const double> phase = values;
    if (frequencyData) {
        RangeStatistics statistics;
        statistics.Compute(values);
        if (statistics.mean == 0) {
            result.status = CalcStatus::ZeroMean;
            return result;
        }
        integrated = IntegrateFrequency(values, *tau0, statistics.mean, 1 / statistics.mean);
        phase = integrated;
    }

    // Every factor costs one pass over the range; the integration costs about one more.
    WorkMeter meter(control, static_cast<double>(factors.size() + (frequencyData ? 1 : 0)));
    // The integration has already run, so its unit is credited afterwards.
    if (frequencyData && !meter.Advance(1)) {
        result.status = CalcStatus::Cancelled;
        return result;
    }
    result.points.reserve(factors.size());
    for (std::size_t m : factors) {
        if (meter.Cancelled()) {
            result.status = CalcStatus::Cancelled;
            return result;
        }
        if (const auto deviation = PhaseDeviation(kind, phase, m, *tau0))
            result.points.push_back({static_cast<double>(m) * *tau0, *deviation});
        // The result can be ignored: the next turn polls first, and a cancel after the last factor
        // still leaves a full curve marked Done.
        meter.Advance(1);
    }
    return result;
}

}
