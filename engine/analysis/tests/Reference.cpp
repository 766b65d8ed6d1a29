/*
 * Computes the expected values for the analysis tests straight from the definitions, trading speed
 * for plain sums in long double. The phase deviations share SecondDifference and differ in how far
 * the start moves and whether an inner sum is taken; the frequency versions work on the y values
 * themselves. Noise supplies repeatable input, and Accumulate turns steps into a walk. The
 * deviation functions do not check their input, so a caller must pass enough samples for at least
 * one term.
 */
#include "Reference.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace analysis::reference {

namespace {
using Real = long double;

// Each sample is widened before the arithmetic, so the subtraction of nearly equal values is not
// rounded to double. j + 2m must be a valid index.
Real SecondDifference(const std::vector<double>& x, std::size_t j, std::size_t m)
{
    return Real{x[j + 2 * m]} - 2 * Real{x[j + m]} + Real{x[j]};
}
}

// The start moves on by m, so terms do not overlap: 7 values with m = 2 give starts 0 and 2. m
// must be at least 1 or the loop stands still, and without any term 0 / 0 gives NaN.
double Adev(const std::vector<double>& x, std::size_t m, double tau0)
{
    Real sum = 0;
    std::size_t terms = 0;
    for (std::size_t j = 0; j + 2 * m < x.size(); j += m, ++terms)
        sum += SecondDifference(x, j, m) * SecondDifference(x, j, m);
    const Real tau = Real(m) * tau0;
    return static_cast<double>(std::sqrt(sum / (2 * terms * tau * tau)));
}

// The start moves by one sample, so 7 values with m = 2 give the three starts 0, 1 and 2, or N -
// 2m terms in general.
double Oadev(const std::vector<double>& x, std::size_t m, double tau0)
{
    Real sum = 0;
    std::size_t terms = 0;
    for (std::size_t j = 0; j + 2 * m < x.size(); ++j, ++terms)
        sum += SecondDifference(x, j, m) * SecondDifference(x, j, m);
    const Real tau = Real(m) * tau0;
    return static_cast<double>(std::sqrt(sum / (2 * terms * tau * tau)));
}

double Mdev(const std::vector<double>& x, std::size_t m, double tau0)
{
    Real sum = 0;
    std::size_t terms = 0;
    for (std::size_t j = 0; j + 3 * m <= x.size(); ++j, ++terms) {
        Real inner = 0;
        for (std::size_t i = j; i < j + m; ++i)
            inner += SecondDifference(x, i, m);
        sum += inner * inner;
    }
    const Real tau = Real(m) * tau0;
    // The inner sums were not divided by m, so their squares carry a factor m * m, which is taken
    // out here.
    return static_cast<double>(std::sqrt(sum / (2 * Real(m) * m * terms * tau * tau)));
}

double Tdev(const std::vector<double>& x, std::size_t m, double tau0)
{
    return static_cast<double>(m) * tau0 / std::sqrt(3.0) * Mdev(x, m, tau0);
}

// Averages whole blocks and drops an incomplete one at the end: 7 values with m = 2 give 3 means.
// At least 2m values are needed, because the divisor is the number of means less one.
double AdevOfFrequency(const std::vector<double>& y, std::size_t m)
{
    std::vector<Real> means;
    for (std::size_t start = 0; start + m <= y.size(); start += m) {
        Real sum = 0;
        for (std::size_t i = start; i < start + m; ++i)
            sum += y[i];
        means.push_back(sum / m);
    }
    Real sum = 0;
    for (std::size_t k = 1; k < means.size(); ++k)
        sum += (means[k] - means[k - 1]) * (means[k] - means[k - 1]);
    return static_cast<double>(std::sqrt(sum / (2 * (means.size() - 1))));
}

double OadevOfFrequency(const std::vector<double>& y, std::size_t m)
{
    Real sum = 0;
    std::size_t terms = 0;
    for (std::size_t j = 0; j + 2 * m <= y.size(); ++j, ++terms) {
        Real inner = 0;
        for (std::size_t i = j; i < j + m; ++i)
            inner += Real{y[i + m]} - Real{y[i]};
        sum += inner * inner;
    }
    return static_cast<double>(std::sqrt(sum / (2 * Real(m) * m * terms)));
}

double MdevOfFrequency(const std::vector<double>& y, std::size_t m)
{
    Real sum = 0;
    std::size_t terms = 0;
    // n frequency values correspond to n + 1 phase values, hence the + 1. With 6 values and m = 2
    // the starts are 0 and 1, and the highest index read is j + 3m - 2 = 5.
    for (std::size_t j = 0; j + 3 * m <= y.size() + 1; ++j, ++terms) {
        Real outer = 0;
        for (std::size_t i = j; i < j + m; ++i)
            for (std::size_t k = i; k < i + m; ++k)
                outer += Real{y[k + m]} - Real{y[k]};
        sum += outer * outer;
    }
    // outer sums m * m differences without averaging, so its square is too large by m to the
    // fourth.
    return static_cast<double>(std::sqrt(sum / (2 * Real(m) * m * m * m * terms)));
}

double Mtie(const std::vector<double>& x, std::size_t window)
{
    // Zero is a fit start, as a peak-to-peak value cannot be negative; it is also the answer when
    // the window is longer than the series.
    double largest = 0;
    for (std::size_t k = 0; k + window <= x.size(); ++k) {
        const auto [lo, hi] = std::minmax_element(x.begin() + k, x.begin() + k + window);
        largest = std::max(largest, *hi - *lo);
    }
    return largest;
}

std::vector<double> DftMagnitudes(const std::vector<double>& a)
{
    const std::size_t n = a.size();
    std::vector<double> magnitudes(n);
    for (std::size_t k = 0; k < n; ++k) {
        Real re = 0, im = 0;
        for (std::size_t j = 0; j < n; ++j) {
            // Whole turns are removed in integers before the angle is formed: j = 3, k = 5, n = 8
            // gives 7 instead of 15. This keeps the angle below one turn, where sine and cosine
            // lose least.
            const Real angle = -2 * std::numbers::pi_v<Real> * static_cast<Real>((j * k) % n) / n;
            re += a[j] * std::cos(angle);
            im += a[j] * std::sin(angle);
        }
        magnitudes[k] = static_cast<double>(std::hypot(re, im));
    }
    return magnitudes;
}

// The state advances by a fixed step and the mixing works on a copy, so a draw depends on the seed
// and its place in the sequence alone.
std::uint64_t Noise::Next()
{
    // splitmix64
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Two uniforms give two independent values; the second is kept and returned by the next call,
// which then draws nothing.
double Noise::Gaussian()
{
    if (m_hasSpare) {
        m_hasSpare = false;
        return m_spare;
    }
    // Box-Muller on two uniforms in (0, 1].
    const double u1 = (static_cast<double>(Next() >> 11) + 1) / 9007199254740992.0;
    // Zero is harmless here, as it is just an angle; u1 has the + 1 because its logarithm must
    // stay finite.
    const double u2 = static_cast<double>(Next() >> 11) / 9007199254740992.0;
    const double radius = std::sqrt(-2 * std::log(u1));
    m_spare = radius * std::sin(2 * std::numbers::pi * u2);
    m_hasSpare = true;
    return radius * std::cos(2 * std::numbers::pi * u2);
}

std::vector<double> Noise::White(std::size_t n, double sigma)
{
    std::vector<double> values(n);
    for (double& v : values)
        v = sigma * Gaussian();
    return values;
}

// The walk begins with its first step, not with 0.
std::vector<double> Noise::RandomWalk(std::size_t n, double sigma)
{
    return Accumulate(White(n, sigma));
}

std::vector<double> Accumulate(const std::vector<double>& steps)
{
    std::vector<double> sums(steps.size());
    Real sum = 0;
    // The running sum stays in long double and each output is rounded from it, so rounding to
    // double does not build up along the series.
    for (std::size_t i = 0; i < steps.size(); ++i)
        sums[i] = static_cast<double>(sum += steps[i]);
    return sums;
}

}
