/*
 * Copies a series into plain vectors of times and values and passes them to the analysis classes.
 * Every call copies afresh and keeps no state, so a result does not follow later changes of the
 * series.
 */
#include "engine/capture/SeriesAnalysis.h"

#include "engine/analysis/CalcParams.h"
#include "engine/data/CData_DoubleTS.h"

namespace capture {

namespace {
constexpr int kNoWindow = 0;
}

std::vector<double> ValuesOf(const IData& series)
{
    // The count is read once and fixes the length of the copy, which is why the series must not
    // shrink during the loop.
    std::vector<double> values(series.GetCount());
    for (unsigned i = 0; i < values.size(); ++i)
        values[i] = series.GetY(i);
    return values;
}

std::vector<double> TimesOf(const IData& series)
{
    std::vector<double> times(series.GetCount());
    for (unsigned i = 0; i < times.size(); ++i)
        times[i] = series.GetX(i);
    return times;
}

analysis::RangeStatistics StatisticsOf(const IData& series)
{
    analysis::RangeStatistics statistics;
    statistics.Compute(ValuesOf(series));
    return statistics;
}

analysis::Curve SpectrumOf(const IData& series)
{
    analysis::Curve spectrum;
    analysis::CalcParams(TimesOf(series), ValuesOf(series), spectrum).FftSpectrum(kNoWindow, true, 0);
    return spectrum;
}

bool SmoothInto(const IData& series, std::size_t window, CData_DoubleTS& result)
{
    // Cleared before the analysis, so a refused window leaves no points of an earlier result
    // behind.
    result.Clear();
    analysis::Curve smoothed;
    if (!analysis::CalcParams(TimesOf(series), ValuesOf(series), smoothed).MovingAverage(window))
        return false;
    // Add takes the value first and the time second.
    for (const analysis::CurvePoint& point : smoothed)
        result.Add(point.y, point.x);
    return true;
}

}
