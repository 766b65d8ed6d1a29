#pragma once
// The cells a graph view writes into the data-details table: the two cursors and their differences, the
// statistics of a measured series, and the values particular to a document type. Only texts and colours are
// decided here; the view hands the cells to the main window.
#include <string>
#include <vector>

#include "engine/analysis/RangeStatistics.h"
#include "engine/documents/CaptureResults.h"
#include "framework/core/WinTypes.h"

class IData;

namespace graphs {

constexpr COLORREF kReadoutRed = 0x0000FF;    // the left cursor's cells
constexpr COLORREF kReadoutGreen = 0x009600;  // the right cursor's cells
constexpr COLORREF kReadoutBlack = 0;

struct ReadoutCell {
    int row = 0;
    int column = 0;
    std::string name;
    std::string value;
    COLORREF colour = kReadoutBlack;

    bool operator==(const ReadoutCell&) const = default;
};
using ReadoutCells = std::vector<ReadoutCell>;

// 13 significant digits with an SI prefix before the unit; a dash for a value that is not finite (a slope
// between two cursors at the same x).
std::string ReadoutText(double value, const std::string& unit);
ReadoutCell Readout(int row, int column, const std::string& name, double value, const std::string& unit,
                    COLORREF colour = kReadoutBlack);

// Columns 0 and 1: each cursor's sample and the differences between them. The indices must be samples of
// the series.
ReadoutCells CursorReadouts(const IData& series, unsigned left, unsigned right);
// Column 2: minimum, maximum, their difference, mean, standard and Allan deviation.
ReadoutCells StatisticsReadouts(const analysis::RangeStatistics& statistics, const std::string& unitY);
// The statistics of the samples first to last (inclusive) of the series.
analysis::RangeStatistics SeriesStatistics(const IData& series, unsigned first, unsigned last);

// The readouts of the document types, in their column.
ReadoutCells BurstReadouts(const BurstResult& result);
ReadoutCells FmReadouts(const FmResult& result);
ReadoutCells FskReadouts(const FskResult& result);
ReadoutCells MdaReadouts(double rate);

// 1 / PRF, and 0 without a PRF.
double PulseRepetitionInterval(double prf);
// Two bits per clock period, rounded to whole bits per second.
double FskBitrate(double clockFrequency);
// The largest y among the samples 1 and up (the first of equal maxima; sample 0, the constant part of a
// spectrum, never counts); 0 with fewer than 2 samples or no positive value.
unsigned FindPeakIndex(const IData& series);

}
