#pragma once
// The drawing calls of the graphs that do not plot a line through their samples: spectrum stems, burst
// bars and histogram bins. Each pixel is drawn at most once, giving the picture that drawing every sample
// would give: stems of one column are one stem up to the tallest, bars starting on one pixel one bar to the
// longest end, bins too narrow for a pixel of width one vertical line per column up to the highest count.
#include "ui/graphs/SeriesPlot.h"

namespace graphs {

// A stem from the plot's bottom up to each sample in [first, last].
void PlotStems(IPlotSink& sink, const IData& series, const PlotFrame& frame, unsigned first, unsigned last);

struct BurstBars {
    double measuringTime = 0;   // length in x of one bar
    double maximumGap = 2.2250738585072014e-308;
    bool joinBars = false;      // bars closer than 0.75 x the maximum gap reach the next one
};
// A horizontal bar from each sample to (its x + its length), never into the next sample's bar; with dots
// a dot at each bar's start as well.
void PlotBursts(IPlotSink& sink, const IData& series, const PlotFrame& frame, unsigned first, unsigned last,
                const BurstBars& bars, bool lines, bool dots);

// Bins of a histogram series: two samples per bin (its left and right edge, both at the bin's count). The
// sink's Dot is not used: each bin is a filled bar (FillBar) outlined by three lines.
class IBarSink : public IPlotSink {
public:
    virtual void FillBar(int left, int top, int right, int bottom) = 0;

protected:
    ~IBarSink() = default;
};
void PlotHistogram(IBarSink& sink, const IData& series, const PlotFrame& frame, unsigned first, unsigned last);

// The counts of the bins whose two samples both lie in [first, last], truncated; 0 when there is none.
unsigned SumHistogramCounts(const IData& series, unsigned first, unsigned last);
// The counts of every complete bin.
unsigned TotalHistogramCount(const IData& series);

}
