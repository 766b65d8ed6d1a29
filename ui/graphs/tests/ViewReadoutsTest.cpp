/*
 * Checks the text cells shown beside the graphs: cursor positions and differences, range
 * statistics, and the results of the burst, FSK, FM and modulation domain modes. Each test builds
 * a small series or result by hand, passes it to the readout function and compares whole cells, or
 * looks one up by row and column with Find. The last tests cover the index of a peak and the event
 * count between two histogram cursors.
 */
#include "ui/graphs/ViewReadouts.h"

#include <gtest/gtest.h>

#include "engine/data/CData_DoubleTS.h"
#include "ui/graphs/ModePlots.h"

namespace graphs {
// Lives in the namespace of ReadoutCell because the test framework finds it through the argument's
// type; a failed comparison then prints fields instead of raw bytes.
void PrintTo(const ReadoutCell& cell, std::ostream* out)
{
    *out << "(" << cell.row << ", " << cell.column << ", " << cell.name << ", " << cell.value << ", " << cell.colour
         << ")";
}
}

namespace {

using graphs::ReadoutCell;

// The pairs are written x first, while Add wants y first, hence the swap.
void Fill(CData_DoubleTS& series, std::initializer_list<std::pair<double, double>> xy)
{
    series.SetUnitX("s");
    series.SetUnitY("Hz");
    for (const auto& [x, y] : xy)
        series.Add(y, x);
}

// Returns null when no cell has that position. The pointer refers into cells, so it is valid only
// as long as they are; a temporary list lasts just for the expression it is used in.
const ReadoutCell* Find(const graphs::ReadoutCells& cells, int row, int column)
{
    for (const ReadoutCell& cell : cells)
        if (cell.row == row && cell.column == column)
            return &cell;
    return nullptr;
}

TEST(CursorReadouts, EachCursorInItsColourAndTheDifferencesInBlack)
{
    CData_DoubleTS series;
    Fill(series, {{0, 10}, {0.5, 12}, {1.0, 1500}, {2.0, 2000}});
    // The cursors are sample indices, here the points (0.5, 12) and (2, 2000). That gives dN 3 - 1
    // = 2, dX 1.5, dY 1988 and a slope of 1988 / 1.5 = 1325.33.
    const graphs::ReadoutCells cells = graphs::CursorReadouts(series, 1, 3);
    const std::vector<ReadoutCell> expected = {
        {0, 0, "Left cursor", "", graphs::kReadoutRed},
        {1, 0, "X", "500 ms", graphs::kReadoutRed},
        {2, 0, "Y", "12 Hz", graphs::kReadoutRed},
        {4, 0, "Right cursor", "", graphs::kReadoutGreen},
        {5, 0, "X", "2 s", graphs::kReadoutGreen},
        {6, 0, "Y", "2 kHz", graphs::kReadoutGreen},
        {0, 1, "dN", "2", 0},
        {1, 1, "dX", "1.5 s", 0},
        {2, 1, "dY", "1.988 kHz", 0},
        {3, 1, "dY/dX", "1325.333333333", 0},
    };
    EXPECT_EQ(cells, expected);
}

TEST(CursorReadouts, ASlopeWithoutAnXDifferenceShowsADash)
{
    CData_DoubleTS series;
    Fill(series, {{1, 5}, {1, 7}});
    // Two samples share x = 1, and below both cursors stand on one sample: either way dX is 0 and
    // the slope has no value.
    EXPECT_EQ(Find(graphs::CursorReadouts(series, 0, 1), 3, 1)->value, "-");
    EXPECT_EQ(Find(graphs::CursorReadouts(series, 0, 0), 3, 1)->value, "-");
}

TEST(Statistics, OfTheRangeInTheStatisticsColumn)
{
    CData_DoubleTS series;
    Fill(series, {{0, 1}, {1, 2}, {2, 3}, {3, 100}});
    // Both ends of the range count: samples 0 to 2 are 1, 2 and 3 with mean 2, and the 100 at
    // index 3 stays out.
    const analysis::RangeStatistics statistics = graphs::SeriesStatistics(series, 0, 2);
    EXPECT_EQ(statistics.min, 1);
    EXPECT_EQ(statistics.max, 3);
    EXPECT_DOUBLE_EQ(statistics.mean, 2);
    const graphs::ReadoutCells cells = graphs::StatisticsReadouts(statistics, "Hz");
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_EQ(*Find(cells, 2, 2), (ReadoutCell{2, 2, "Delta", "2 Hz", 0}));
    EXPECT_EQ(Find(cells, 6, 2)->name, "Allan dev.");
    // Row 4 of the column is left blank, so the six cells reach down to row 6.
    EXPECT_EQ(Find(cells, 4, 2), nullptr);
    // A range outside the series counts nothing rather than reading past it.
    EXPECT_EQ(graphs::SeriesStatistics(series, 2, 9).mean, 0);
}

TEST(ModeReadouts, BurstFmFskAndMdaValues)
{
    BurstResult burst;
    burst.averageFrequency = 10e6;
    burst.pulseRepetitionFrequency = 0;
    burst.burstLength = 25e-6;
    graphs::ReadoutCells cells = graphs::BurstReadouts(burst);
    // The interval is the inverse of the repetition frequency: 1000 Hz gives 1 ms, and a frequency
    // of 0 shows 0 s instead of a division by zero.
    EXPECT_EQ(*Find(cells, 2, 3), (ReadoutCell{2, 3, "PRI", "0 s", 0}));
    EXPECT_EQ(Find(cells, 3, 3)->value, "25 us");
    burst.pulseRepetitionFrequency = 1000;
    EXPECT_EQ(Find(graphs::BurstReadouts(burst), 2, 3)->value, "1 ms");

    FskResult fsk;
    fsk.clockFrequency = 1200.3;
    cells = graphs::FskReadouts(fsk);
    // The bit rate is twice the clock: 2 * 1200.3 = 2400.6, shown as 2.401 kbps.
    EXPECT_EQ(*Find(cells, 0, 2), (ReadoutCell{0, 2, "Bitrate", "2.401 kbps", 0}));
    EXPECT_EQ(Find(cells, 2, 2)->name, "Carrier frequency");

    FmResult fm;
    fm.modulationFrequency = 2500;
    EXPECT_EQ(*Find(graphs::FmReadouts(fm), 1, 3), (ReadoutCell{1, 3, "Modulation frequency", "2.5 kHz", 0}));
    EXPECT_EQ(graphs::MdaReadouts(50).front(), (ReadoutCell{0, 3, "Rate", "50 Hz", 0}));
}

TEST(FindPeakIndex, SkipsTheConstantPartAndTakesTheFirstOfEqualMaxima)
{
    struct Case {
        std::vector<double> y;
        unsigned peak;
    };
    // In the first case the 9 at index 0 is the constant part, so the 5 at index 2 wins. Index 0
    // comes back when there is no peak to find: no samples, only one, or nothing above zero after
    // the first.
    const Case cases[] = {
        {{9, 1, 5, 3}, 2}, {{0, 4, 4, 1}, 1}, {{7}, 0}, {{}, 0}, {{5, 0, 0}, 0}, {{5, -1, -2}, 0},
    };
    for (const Case& c : cases) {
        CData_DoubleTS series;
        for (size_t i = 0; i < c.y.size(); ++i)
            series.Add(c.y[i], static_cast<double>(i));
        EXPECT_EQ(graphs::FindPeakIndex(series), c.peak) << c.y.size();
    }
}

TEST(HistogramReadouts, CursorsOnTheEdgesOfOneBinCountItsEvents)
{
    // Each bin is two samples, its left and right edge, both at the bin's count.
    CData_DoubleTS bins;
    Fill(bins, {{0, 3}, {1, 3}, {1, 7}, {2, 7}, {2, 2}, {3, 2}});
    // Indices 2 and 3 are the two edges of the bin from x = 1 to 2. Its count of 7 is stored at
    // both but must be added once, not as 14.
    EXPECT_EQ(graphs::SumHistogramCounts(bins, 2, 3), 7u);
}

}
