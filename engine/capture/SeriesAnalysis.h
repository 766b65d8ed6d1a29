#pragma once
// The analyses that the capture modes run on their own series: the values and times of a series, its
// range statistics, its amplitude spectrum and its moving average. The caller keeps other writers away from
// the series meanwhile (on the capture thread, the target is its own).
#include <cstddef>
#include <vector>

#include "engine/analysis/Curve.h"
#include "engine/analysis/RangeStatistics.h"

class IData;
class CData_DoubleTS;

namespace capture {

std::vector<double> ValuesOf(const IData& series);
std::vector<double> TimesOf(const IData& series);
analysis::RangeStatistics StatisticsOf(const IData& series);
// The single-sided amplitude spectrum (no window, the longest power-of-two length); empty when the series is
// too short or its time does not advance.
analysis::Curve SpectrumOf(const IData& series);
// The moving average of the series as a series of its own; false, with result empty, when the window is 0 or
// longer than the series.
bool SmoothInto(const IData& series, std::size_t window, CData_DoubleTS& result);

}
