/*
 * Two passes over the values give the extremes, the mean and the standard deviation, and a third
 * over neighbouring pairs gives the Allan deviation. The limits must be set before Compute, which
 * resets its results first, so one object can serve several ranges. When nothing is counted, min
 * stays above max.
 */
#include "engine/analysis/RangeStatistics.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace analysis {

void RangeStatistics::Compute(std::span<const double> values)
{
    min = std::numeric_limits<double>::max();
    max = std::numeric_limits<double>::lowest();
    mean = stdDev = allanDev = 0;

    // Sums of the distances to the first counted value, so that values with a large common offset (a
    // frequency near 10 MHz) keep their small differences.
    std::size_t counted = 0;
    double reference = 0, sum = 0;
    for (double value : values) {
        if (!Counts(value))
            continue;
        if (counted == 0)
            reference = value;
        ++counted;
        min = std::min(min, value);
        max = std::max(max, value);
        sum += value - reference;
    }
    if (counted == 0)
        return;
    const double n = static_cast<double>(counted);
    const double meanOffset = sum / n;
    mean = reference + meanOffset;
    double sumSquares = 0;
    for (double value : values) {
        if (Counts(value)) {
            // Measured from the same reference as the first pass: 10000001 and 10000003 have
            // offsets 0 and 2, so meanOffset is 1 and the deviations are -1 and 1.
            const double deviation = (value - reference) - meanOffset;
            sumSquares += deviation * deviation;
        }
    }
    stdDev = std::sqrt(sumSquares / n);

    std::size_t differences = 0;
    double sumDifferences = 0;
    for (std::size_t i = 1; i < values.size(); ++i) {
        if (!Counts(values[i]))
            continue;
        const double d = values[i] - values[i - 1];
        sumDifferences += d * d;
        ++differences;
    }
    if (differences > 0 && mean != 0)
        allanDev = std::sqrt(0.5 * sumDifferences / static_cast<double>(differences)) / std::abs(mean);
}

}
