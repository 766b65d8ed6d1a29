#include "engine/documents/FskComputations.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/analysis/CalcParams.h"
#include "engine/analysis/RangeStatistics.h"
#include "engine/data/IData.h"

namespace {

constexpr std::size_t kIntervalBins = 55;
constexpr double kClusterThreshold = 0.1;  // of the largest bin count
constexpr unsigned kFoldedPeriods = 100;   // double clock periods

std::vector<double> Values(const IData& series)
{
    std::vector<double> values(series.GetCount());
    for (unsigned i = 0; i < values.size(); ++i)
        values[i] = series.GetY(i);
    return values;
}

// The times of the rising crossings of the level, each interpolated between the readings around it.
std::vector<double> RisingCrossings(const IData& series, const std::vector<double>& y, double level)
{
    std::vector<double> times;
    for (unsigned i = 1; i + 2 < y.size(); ++i) {
        if (y[i - 1] < level && y[i] < level && y[i + 1] > level && y[i + 2] > level) {
            const double x0 = series.GetX(i);
            times.push_back(x0 + (level - y[i]) / (y[i + 1] - y[i]) * (series.GetX(i + 1) - x0));
        }
    }
    return times;
}

// The bounds of the first cluster of the histogram (its points two per bin, left and right edge): from the
// first point whose count exceeds a tenth of the largest to the point before the first later one below it.
bool ClusterBounds(const analysis::Curve& histogram, double& low, double& high)
{
    if (histogram.size() < 2)
        return false;
    double largest = 0;
    for (const analysis::CurvePoint& point : histogram)
        largest = std::max(largest, point.y);
    const double threshold = kClusterThreshold * largest;
    const std::size_t scanned = histogram.size() - 1;
    std::size_t first = 0;
    while (first < scanned && !(histogram[first].y > threshold))
        ++first;
    if (first == scanned)
        return false;
    std::size_t last = first;
    while (last + 1 < scanned && !(histogram[last + 1].y < threshold))
        ++last;
    low = histogram[first].x;
    high = histogram[last].x;
    return true;
}

// The mean of the values strictly inside the bounds. When every value is the same the bounds are that value
// and nothing lies strictly inside: the values on the bounds then count.
double MeanWithin(const std::vector<double>& values, double low, double high)
{
    double sum = 0;
    std::size_t count = 0;
    for (double v : values) {
        if (low < v && v < high) {
            sum += v;
            ++count;
        }
    }
    if (count == 0) {
        for (double v : values) {
            if (low <= v && v <= high) {
                sum += v;
                ++count;
            }
        }
    }
    return count ? sum / static_cast<double>(count) : std::numeric_limits<double>::quiet_NaN();
}

}

void FskEstimateCarrierAndClock(const IData& source, double& carrier, double& clock)
{
    const std::vector<double> y = Values(source);
    analysis::RangeStatistics statistics;
    statistics.Compute(y);
    carrier = statistics.mean;

    const std::vector<double> crossings = RisingCrossings(source, y, carrier);
    std::vector<double> intervals;
    for (std::size_t k = 1; k < crossings.size(); ++k)
        intervals.push_back(crossings[k] - crossings[k - 1]);
    analysis::Curve histogram;
    analysis::CalcParams({}, intervals, histogram).Histogram(kIntervalBins, false);
    double low = 0, high = 0;
    if (!ClusterBounds(histogram, low, high))
        return;
    const double mean = MeanWithin(intervals, low, high);
    if (std::isfinite(mean) && mean > 0)
        clock = std::floor(1 / mean + 0.5);
}

double FskComputeSeparation(const IData& source, double carrier, double clock)
{
    const double period = 1 / clock;
    const double lowest = std::numeric_limits<double>::lowest();
    const double highest = std::numeric_limits<double>::max();
    double maxima = 0, minima = 0, periodMax = lowest, periodMin = highest;
    unsigned counted = 0;
    double k = 1;
    const unsigned count = source.GetCount();
    for (unsigned i = 0; i < count; ++i) {
        const double x = source.GetX(i);
        if (x > k * period) {
            if (periodMax > carrier && periodMin < carrier) {
                maxima += periodMax;
                minima += periodMin;
                ++counted;
            }
            // The next period is the one that holds this reading, whether or not the closed one counted.
            k = std::max(k + 1, std::ceil(x / period));
            periodMax = lowest;
            periodMin = highest;
        }
        const double y = source.GetY(i);
        periodMax = std::max(periodMax, y);
        periodMin = std::min(periodMin, y);
    }
    return counted ? (maxima - minima) / counted : std::numeric_limits<double>::quiet_NaN();
}

void FskFoldSeries(const IData& source, IData& result, double clock)
{
    const double period = 1 / clock;
    unsigned fold = 0;
    const unsigned count = source.GetCount();
    for (unsigned i = 0; i < count && fold < kFoldedPeriods; ++i) {
        const double x = source.GetX(i);
        // A gap longer than two periods moves on by as many as it spans.
        while (fold < kFoldedPeriods && x > 2 * (fold + 1) * period)
            ++fold;
        if (x > 2 * (fold + 1) * period)
            break;
        result.Add(source.GetY(i), x - 2 * fold * period);
    }
    result.SortByX();
}
