#pragma once
// Which samples a render pass visits and the drawing calls it makes for one series, written against a small
// drawing interface so that the same code draws on the screen, on paper and into a counting fake.
//
// Only the samples inside the shown x range, plus one on each side (so that the line reaches the border),
// are visited; both ends are found by binary search. In line mode each pixel column gets at most one
// vertical stroke over its y extent and one connecting line from the column before, whatever the number of
// samples in it: the columns' index ranges are found by galloping search on x and their extents by the
// series' own min/max scan. A dot is drawn at most once per pixel.
#include <cstdint>
#include <functional>
#include <vector>

#include "ui/graphs/PlotFrame.h"

class IData;

namespace graphs {

class IPlotSink {
public:
    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    // A dot: the square of the pass's dot size centred on the point.
    virtual void Dot(int x, int y) = 0;

protected:
    ~IPlotSink() = default;
};

struct SampleSpan {
    unsigned first = 0;
    unsigned last = 0;
    bool empty = true;
};

// The samples of a series of count samples (the count seen when the pass started) that a pass over
// [xMin, xMax] visits; an incremental pass starts at incrementalFrom (minus the one before it).
SampleSpan SamplesToVisit(const IData& series, unsigned count, double xMin, double xMax, unsigned incrementalFrom);

struct PlotOptions {
    double xMin = 0;
    double xMax = 0;
    unsigned incrementalFrom = 0;
    bool lines = true;
    bool dots = false;
    // Asked now and then; true stops the plot early.
    std::function<bool()> cancelled = nullptr;
};

// false when the plot stopped early because it was cancelled.
bool PlotSeries(IPlotSink& sink, const IData& series, unsigned count, const PlotFrame& frame,
                const PlotOptions& options);

// One bit per pixel of the plotting rectangle, its right and bottom edges included (the axis ends): which
// have received a dot in this pass.
class PixelSet {
public:
    explicit PixelSet(const PlotFrame& frame);
    // true the first time a pixel inside the rectangle is given; pixels outside are always new.
    bool Insert(int x, int y);

private:
    int m_left, m_top, m_width, m_height;
    std::vector<uint64_t> m_bits;
};

}
