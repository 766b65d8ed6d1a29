#pragma once
// Summary numbers of a sample range, as the readouts show them and the other analyses use them.
#include <limits>
#include <span>

namespace analysis {

struct RangeStatistics {
    // Only samples whose value lies within [lowLimit, highLimit] are counted (NaN never is).
    double lowLimit = std::numeric_limits<double>::lowest();
    double highLimit = std::numeric_limits<double>::max();

    double min = std::numeric_limits<double>::max();
    double max = std::numeric_limits<double>::lowest();
    double mean = 0;    // 0 when no sample is counted
    double stdDev = 0;  // population standard deviation
    // Two-sample deviation of adjacent values relative to the mean: sqrt(sum d^2 / (2 m)) / |mean| over the m
    // differences of counted samples to their predecessor; 0 when there is no difference or the mean is 0.
    double allanDev = 0;

    void Compute(std::span<const double> values);

private:
    bool Counts(double value) const { return value >= lowLimit && value <= highLimit; }
};

}
