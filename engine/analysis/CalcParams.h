#pragma once
// One call of the curve-to-curve analyses: the samples of a range in, points appended to a result.
#include "engine/analysis/CalcControl.h"
#include "engine/analysis/Curve.h"

#include <cstddef>
#include <span>

namespace analysis {

class CalcParams {
public:
    // x and y hold the abscissae and values of the range, of equal length (the histogram reads y only, so x may
    // be empty for it; the other analyses refuse a mismatch). A null control stands for NoControl().
    CalcParams(std::span<const double> x, std::span<const double> y, Curve& result, CalcControl* control = nullptr);

    // One point per window start k: the mean of y_k .. y_(k+w-1) at the midpoint of x_k and x_(k+w-1). O(N) for
    // any window. False (nothing added) when the window is 0 or longer than the range, or on cancel.
    bool MovingAverage(std::size_t window);

    // The single-sided amplitude spectrum, n / 2 points: x = k / (x_last - x_first), y = |X_k| / (n / 2), the DC
    // value halved. False (nothing added) when the range is too short, its x does not advance, or on cancel.
    bool FftSpectrum(int window, bool autoLength, std::size_t length);

    // Counts of the values in `bins` equal bins from the minimum to the maximum: a value goes to bin
    // floor((v - min) / w1), w1 = (max - min) / (bins - 1e-8), so the maximum falls into the last bin and a value
    // on an inner edge into the bin that the edge ends. Two points per bin (left edge, count) and (right edge,
    // count), the edges min + b (max - min) / bins, so the bins draw as steps. A series whose values are all equal counts every value in the first bin, whose edges are then
    // both that value. Values that are not finite are not counted. percent: counts relative to the range's
    // sample count. False when the range holds fewer than three samples, no finite value, or bins is 0.
    bool Histogram(std::size_t bins, bool percent);

private:
    std::span<const double> m_x, m_y;
    Curve& m_result;
    CalcControl& m_control;
};

}
