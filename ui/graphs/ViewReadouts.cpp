/*
 * Turns numbers into table cells and computes a few of those numbers. The cell builders fix row,
 * column, caption and unit, and Readout() sends the value through ReadoutText(), so a result that
 * cannot be computed may be passed on as NaN and ends up as a dash. No state is kept between
 * calls.
 */
#include "ui/graphs/ViewReadouts.h"

#include <cmath>
#include <limits>

#include "engine/data/IData.h"
#include "engine/settings/SiPrefix.h"

namespace graphs {

std::string ReadoutText(double value, const std::string& unit)
{
    if (!std::isfinite(value))
        return "-";
    return FormatWithSiPrefix(value, 13, unit);
}

ReadoutCell Readout(int row, int column, const std::string& name, double value, const std::string& unit,
                    COLORREF colour)
{
    return {row, column, name, ReadoutText(value, unit), colour};
}

ReadoutCells CursorReadouts(const IData& series, unsigned left, unsigned right)
{
    const std::string unitX = series.GetUnitX();
    const std::string unitY = series.GetUnitY();
    const double xLeft = series.GetX(left), yLeft = series.GetY(left);
    const double xRight = series.GetX(right), yRight = series.GetY(right);
    // Right minus left, so both may be negative. dN converts the indices to double before
    // subtracting, since 4 - 10 in unsigned would wrap instead of giving -6.
    const double dX = xRight - xLeft, dY = yRight - yLeft;
    return {
        {0, 0, "Left cursor", "", kReadoutRed},
        Readout(1, 0, "X", xLeft, unitX, kReadoutRed),
        Readout(2, 0, "Y", yLeft, unitY, kReadoutRed),
        {4, 0, "Right cursor", "", kReadoutGreen},
        Readout(5, 0, "X", xRight, unitX, kReadoutGreen),
        Readout(6, 0, "Y", yRight, unitY, kReadoutGreen),
        Readout(0, 1, "dN", static_cast<double>(right) - static_cast<double>(left), ""),
        Readout(1, 1, "dX", dX, unitX),
        Readout(2, 1, "dY", dY, unitY),
        Readout(3, 1, "dY/dX", dX != 0 ? dY / dX : std::numeric_limits<double>::quiet_NaN(), ""),
    };
}

ReadoutCells StatisticsReadouts(const analysis::RangeStatistics& statistics, const std::string& unitY)
{
    return {
        Readout(0, 2, "Minimum", statistics.min, unitY),
        Readout(1, 2, "Maximum", statistics.max, unitY),
        Readout(2, 2, "Delta", statistics.max - statistics.min, unitY),
        Readout(3, 2, "Mean", statistics.mean, unitY),
        Readout(5, 2, "Std. dev.", statistics.stdDev, unitY),
        Readout(6, 2, "Allan dev.", statistics.allanDev, ""),
    };
}

analysis::RangeStatistics SeriesStatistics(const IData& series, unsigned first, unsigned last)
{
    std::vector<double> values;
    // A reversed span or one past the end leaves values empty, and Compute() gets no samples. As
    // last is below the count, ++i cannot wrap before the loop ends.
    if (first <= last && last < series.GetCount()) {
        values.reserve(last - first + 1);
        for (unsigned i = first; i <= last; ++i)
            values.push_back(series.GetY(i));
    }
    analysis::RangeStatistics statistics;
    statistics.Compute(values);
    return statistics;
}

ReadoutCells BurstReadouts(const BurstResult& result)
{
    return {
        Readout(0, 3, "Average frequency in burst", result.averageFrequency, "Hz"),
        Readout(1, 3, "PRF", result.pulseRepetitionFrequency, "Hz"),
        Readout(2, 3, "PRI", PulseRepetitionInterval(result.pulseRepetitionFrequency), "s"),
        Readout(3, 3, "Burst duration", result.burstLength, "s"),
    };
}

ReadoutCells FmReadouts(const FmResult& result)
{
    return {
        Readout(0, 3, "Carrier frequency", result.carrierFrequency, "Hz"),
        Readout(1, 3, "Modulation frequency", result.modulationFrequency, "Hz"),
        Readout(2, 3, "Frequency deviation", result.deviation, "Hz"),
    };
}

// These cells take column 2, where StatisticsReadouts() puts its first three rows; the other
// document types here use column 3.
ReadoutCells FskReadouts(const FskResult& result)
{
    return {
        Readout(0, 2, "Bitrate", FskBitrate(result.clockFrequency), "bps"),
        Readout(1, 2, "Frequency separation", result.separation, "Hz"),
        Readout(2, 2, "Carrier frequency", result.carrierFrequency, "Hz"),
    };
}

ReadoutCells MdaReadouts(double rate)
{
    return {Readout(0, 3, "Rate", rate, "Hz")};
}

double PulseRepetitionInterval(double prf)
{
    // Without the test a PRF of 0 would give infinity and so a dash in the table; 1000 gives
    // 0.001.
    return prf == 0 ? 0 : 1 / prf;
}

double FskBitrate(double clockFrequency)
{
    // Adding 0.5 before floor() rounds to the nearest: 1200.3 gives 2400.6, then 2401.1, then
    // 2401.
    return std::floor(2 * clockFrequency + 0.5);
}

unsigned FindPeakIndex(const IData& series)
{
    unsigned peak = 0;
    // min() is the smallest positive normal double, not the most negative one, so zero and
    // negative values cannot become the peak. The strict comparison below keeps the first of
    // equals and passes over NaN: for 5, 1, 3, 3 the result is 2.
    double largest = std::numeric_limits<double>::min();
    for (unsigned i = 1; i < series.GetCount(); ++i) {
        const double y = series.GetY(i);
        if (y > largest) {
            largest = y;
            peak = i;
        }
    }
    return peak;
}

}
