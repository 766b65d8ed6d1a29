#include "engine/analysis/PhaseDeviations.h"

#include <cmath>

namespace analysis {

namespace {

// Second difference x_(i+2m) - 2 x_(i+m) + x_i, taken as a difference of first differences: neighbouring phase
// values share their offset, so each first difference is exact and only the last subtraction rounds.
inline double SecondDifference(const double* x, std::size_t i, std::size_t m)
{
    return (x[i + 2 * m] - x[i + m]) - (x[i + m] - x[i]);
}

// Sum of d_j^2 for j = first, first + stride, ... while j + 2m < N.
double SumOfSquaredSecondDifferences(std::span<const double> x, std::size_t m, std::size_t stride)
{
    const double* p = x.data();
    const std::size_t end = x.size() - 2 * m;  // one past the last j
    constexpr std::size_t Lanes = 4;           // independent sums, so the additions do not wait on each other
    double sum[Lanes] = {};
    std::size_t j = 0;
    for (; j + (Lanes - 1) * stride < end; j += Lanes * stride)
        for (std::size_t lane = 0; lane < Lanes; ++lane) {
            const double d = SecondDifference(p, j + lane * stride, m);
            sum[lane] += d * d;
        }
    for (; j < end; j += stride) {
        const double d = SecondDifference(p, j, m);
        sum[0] += d * d;
    }
    return (sum[0] + sum[1]) + (sum[2] + sum[3]);
}

// Sum of S_j^2 for j = 0 .. N - 3m, where S_j = d_j + ... + d_(j+m-1) is the window sum of m second
// differences. Each S follows from the previous one by adding the entering and removing the leaving d, which are
// computed alike, so the rounding of a d leaves the sum exactly as it entered. The starts are split into lanes
// that each begin with a directly summed S, so that several running sums advance side by side.
double SumOfSquaredWindowSums(std::span<const double> x, std::size_t m)
{
    const double* p = x.data();
    const std::size_t starts = x.size() - 3 * m + 1;
    constexpr std::size_t Lanes = 4;
    // Lanes x laneLength stays below starts: the lanes' last step computes an S that exists.
    const std::size_t laneLength = (starts - 1) / Lanes;

    auto windowSumAt = [&](std::size_t j) {
        double s = 0;
        for (std::size_t i = j; i < j + m; ++i)
            s += SecondDifference(p, i, m);
        return s;
    };
    double s[Lanes], sum[Lanes] = {};
    for (std::size_t lane = 0; lane < Lanes; ++lane)
        s[lane] = windowSumAt(lane * laneLength);

    for (std::size_t t = 0; t < laneLength; ++t)
        for (std::size_t lane = 0; lane < Lanes; ++lane) {
            const std::size_t j = lane * laneLength + t;
            sum[lane] += s[lane] * s[lane];
            s[lane] += SecondDifference(p, j + m, m) - SecondDifference(p, j, m);
        }
    // The last lane ended at the start Lanes x laneLength; it carries on over the remainder.
    double& tail = s[Lanes - 1];
    for (std::size_t j = Lanes * laneLength; j < starts; ++j) {
        sum[0] += tail * tail;
        if (j + 1 < starts)
            tail += SecondDifference(p, j + m, m) - SecondDifference(p, j, m);
    }
    return (sum[0] + sum[1]) + (sum[2] + sum[3]);
}

double TimeDeviation(std::span<const double> x, std::size_t m)
{
    const double starts = static_cast<double>(x.size() - 3 * m + 1);
    const double md = static_cast<double>(m);
    return std::sqrt(SumOfSquaredWindowSums(x, m) / (6 * md * md * starts));
}

}

std::optional<double> PhaseDeviation(DeviationKind kind, std::span<const double> phase, std::size_t m, double tau0)
{
    const std::size_t n = phase.size();
    if (m == 0)
        return std::nullopt;
    const double tau = static_cast<double>(m) * tau0;
    switch (kind) {
    case DeviationKind::Allan: {
        if (n < 2 * m + 1)
            return std::nullopt;
        const double terms = static_cast<double>((n - 1) / m - 1);
        return std::sqrt(SumOfSquaredSecondDifferences(phase, m, m) / (2 * terms)) / tau;
    }
    case DeviationKind::OverlappingAllan: {
        if (n < 2 * m + 1)
            return std::nullopt;
        const double terms = static_cast<double>(n - 2 * m);
        return std::sqrt(SumOfSquaredSecondDifferences(phase, m, 1) / (2 * terms)) / tau;
    }
    case DeviationKind::ModifiedAllan:
        if (n < 3 * m)
            return std::nullopt;
        return std::sqrt(3.0) * TimeDeviation(phase, m) / tau;
    case DeviationKind::Time:
        if (n < 3 * m)
            return std::nullopt;
        return TimeDeviation(phase, m);
    }
    return std::nullopt;
}

std::vector<double> IntegrateFrequency(std::span<const double> frequency, double tau0, double reference, double scale)
{
    std::vector<double> phase(frequency.size() + 1);
    // Compensated running sum: the phase of 10^7 samples keeps the precision of its last step.
    double sum = 0, compensation = 0;
    for (std::size_t k = 0; k < frequency.size(); ++k) {
        const double step = (frequency[k] - reference) * scale;
        const double corrected = step - compensation;
        const double next = sum + corrected;
        compensation = (next - sum) - corrected;
        sum = next;
        phase[k + 1] = sum * tau0;
    }
    return phase;
}

}
