#include "engine/analysis/CalcParams.h"

#include "engine/analysis/FftEngine.h"
#include "engine/analysis/RangeStatistics.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace analysis {

namespace {

constexpr std::size_t ShortestChunk = std::size_t{1} << 16;  // moving-average samples between fresh sums

// The bins of a histogram: their edges, and the bin a value falls into. A value is placed with an index width
// marginally wider than the drawn width, (max - min) / (B - 1e-8), so that the maximum falls into the last bin;
// a value on a drawn edge therefore still belongs to the bin before it. Differences are taken of halves (exact),
// so that a span beyond the largest double stays finite.
class HistogramBins {
public:
    HistogramBins(double min, double max, std::size_t count)
        : m_min(min), m_count(count), m_halfWidth((max / 2 - min / 2) / static_cast<double>(count)),
          m_halfIndexWidth((max / 2 - min / 2) / (static_cast<double>(count) - 1e-8))
    {
    }

    double Left(std::size_t b) const
    {
        const double half = static_cast<double>(b) * m_halfWidth;
        return m_min + half + half;
    }
    double Right(std::size_t b) const { return Left(b) + m_halfWidth + m_halfWidth; }

    // The bin of a value, or m_count for a value that no bin counts (NaN included).
    std::size_t BinOf(double value) const
    {
        if (m_halfIndexWidth == 0)
            return value == m_min ? 0 : m_count;  // every value of a constant series in the first bin
        // Tested in double before it becomes an index.
        const double quotient = std::floor((value / 2 - m_min / 2) / m_halfIndexWidth);
        return quotient >= 0 && quotient < static_cast<double>(m_count) ? static_cast<std::size_t>(quotient) : m_count;
    }

private:
    double m_min;
    std::size_t m_count;
    double m_halfWidth, m_halfIndexWidth;
};

}

CalcParams::CalcParams(std::span<const double> x, std::span<const double> y, Curve& result, CalcControl* control)
    : m_x(x), m_y(y), m_result(result), m_control(control ? *control : NoControl())
{
}

bool CalcParams::MovingAverage(std::size_t window)
{
    const std::size_t count = m_y.size();
    if (window == 0 || count < window || m_x.size() != count)
        return false;
    // A running sum of the distances to the first value (precision with a large common offset), summed afresh
    // at the start of every chunk so that rounding cannot drift over millions of steps. The chunks are long
    // against the window, so the cost stays O(N) whatever the window.
    const std::size_t chunk = std::max(8 * window, ShortestChunk);
    const double reference = m_y[0];
    const double w = static_cast<double>(window);
    const std::size_t points = count - window + 1;
    const std::size_t oldSize = m_result.size();
    m_result.reserve(oldSize + points);
    WorkMeter meter(m_control, static_cast<double>(points));
    for (std::size_t begin = 0; begin < points; begin += chunk) {
        const std::size_t end = std::min(points, begin + chunk);
        double sum = 0;
        for (std::size_t i = begin; i < begin + window; ++i)
            sum += m_y[i] - reference;
        for (std::size_t k = begin;; ++k) {
            m_result.push_back({(m_x[k] + m_x[k + window - 1]) / 2, reference + sum / w});
            if (k + 1 == end)
                break;
            sum += (m_y[k + window] - reference) - (m_y[k] - reference);
        }
        if (!meter.Advance(static_cast<double>(end - begin))) {
            m_result.resize(oldSize);
            return false;
        }
    }
    return true;
}

bool CalcParams::FftSpectrum(int window, bool autoLength, std::size_t length)
{
    FftEngine engine;
    if (m_y.size() < 3 || m_x.size() != m_y.size() || !engine.SetLength(m_y.size(), autoLength, length) ||
        !engine.Run(m_x, m_y, window, m_control))
        return false;
    const std::size_t half = engine.Length() / 2;
    const double span = m_x.back() - m_x.front();
    m_result.reserve(m_result.size() + half);
    for (std::size_t k = 0; k < half; ++k) {
        const double amplitude = engine.GetMagnitude(k) / static_cast<double>(half);
        m_result.push_back({static_cast<double>(k) / span, k == 0 ? amplitude / 2 : amplitude});
    }
    return true;
}

bool CalcParams::Histogram(std::size_t bins, bool percent)
{
    if (m_y.size() < 3 || bins == 0)
        return false;
    RangeStatistics statistics;
    statistics.Compute(m_y);
    if (statistics.min > statistics.max)
        return false;  // no finite value
    const HistogramBins edges(statistics.min, statistics.max, bins);
    std::vector<std::size_t> counts(bins + 1);  // the last entry collects what no bin takes
    for (double value : m_y)
        ++counts[edges.BinOf(value)];

    const double total = static_cast<double>(m_y.size());
    m_result.reserve(m_result.size() + 2 * bins);
    for (std::size_t b = 0; b < bins; ++b) {
        const double c = percent ? static_cast<double>(counts[b]) / total * 100 : static_cast<double>(counts[b]);
        m_result.push_back({edges.Left(b), c});
        m_result.push_back({edges.Right(b), c});
    }
    return true;
}

}
