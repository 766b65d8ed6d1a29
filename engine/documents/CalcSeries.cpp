/*
 * Moves samples and results between a document's series and the plain arrays and curves of the
 * numerical kernels. Names and units travel the same way, as one SeriesNames value.
 */
#include "engine/documents/CalcSeries.h"

#include <new>

#include "engine/data/IData.h"

RangeSamples CopyRange(const IData& series, analysis::SampleRange range)
{
    RangeSamples samples;
    samples.x.resize(range.count);
    samples.y.resize(range.count);
    for (size_t k = 0; k < range.count; ++k) {
        // The range is relative to the whole series, the arrays to the range: with begin 100, x[0]
        // is sample 100.
        const auto index = static_cast<unsigned>(range.begin + k);
        samples.x[k] = series.GetX(index);
        samples.y[k] = series.GetY(index);
    }
    return samples;
}

void AppendCurve(IData& series, const analysis::Curve& curve)
{
    for (const analysis::CurvePoint& point : curve) {
        // Add takes y before x. Points added before a failure stay in the series.
        if (!series.Add(point.y, point.x))
            throw std::bad_alloc();
    }
}

analysis::SeriesNames NamesOf(const IData& series)
{
    return {series.GetName(), series.GetUnitX(), series.GetUnitY()};
}

void SetNames(IData& series, const analysis::SeriesNames& names)
{
    series.SetName(names.name);
    series.SetUnitX(names.unitX);
    series.SetUnitY(names.unitY);
}
