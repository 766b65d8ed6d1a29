#pragma once
// The stability statistics of a phase (time error) series at one averaging factor, by their standard
// definitions. Frequency data are integrated to phase first, so both kinds of data share one estimator each.
// Every estimator costs O(N) whatever the factor.
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace analysis {

enum class DeviationKind {
    Allan,             // non-overlapped Allan deviation
    OverlappingAllan,  // fully overlapped Allan deviation
    ModifiedAllan,
    Time,              // time deviation, tau x MDEV / sqrt(3)
};

// Deviation at tau = m x tau0 of the phase samples x_0 .. x_(N-1); none when m is 0 or the series is too short
// for a single term (N < 2m + 1 for the Allan deviations, N < 3m for the modified and time deviations).
std::optional<double> PhaseDeviation(DeviationKind kind, std::span<const double> phase, std::size_t m, double tau0);

// The phase that frequency samples y_k accumulate: N + 1 points, x_0 = 0 and
// x_(k+1) = x_k + tau0 x (y_k - reference) x scale. With reference = mean and scale = 1 / mean this is the phase of
// the fractional frequency; the reference only removes a linear phase that no statistic here sees, and keeps the
// sums small.
std::vector<double> IntegrateFrequency(std::span<const double> frequency, double tau0, double reference, double scale);

}
