#pragma once
// What passes between a document's series and the numerical kernels: the samples of a range copied out as
// plain arrays, the points of a result appended to a series, and the names and units of both.
#include <vector>

#include "engine/analysis/Curve.h"
#include "engine/analysis/ResultNames.h"
#include "engine/analysis/SampleRange.h"

class IData;

struct RangeSamples {
    std::vector<double> x, y;
};

// The x and y of the range; the caller holds the series' read lock (the range lies within its samples).
RangeSamples CopyRange(const IData& series, analysis::SampleRange range);

// Appends every point to the series; throws std::bad_alloc when the series cannot grow.
void AppendCurve(IData& series, const analysis::Curve& curve);

analysis::SeriesNames NamesOf(const IData& series);
void SetNames(IData& series, const analysis::SeriesNames& names);
