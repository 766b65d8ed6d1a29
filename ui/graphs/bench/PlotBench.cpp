// What a redraw of a long series costs against a plain min/max scan of its values, counted against a fake
// drawing surface: line mode of the whole series (the autoscale's scan plus the plot), line mode zoomed in to
// 1 % of the x range, dots, and the incremental pass that adds one captured block.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

#include "ui/graphs/GraphModel.h"
#include "ui/graphs/tests/PlotTestSupport.h"

namespace {

using namespace graphs;
using namespace graphs::testing;

constexpr unsigned kSamples = 10'000'000;
constexpr int kPlotWidth = 1200;
constexpr int kPlotHeight = 700;
constexpr unsigned kCaptureBlock = 6399;

const CData_DoubleTS& Noise()
{
    static const auto series = [] {
        auto s = std::make_unique<CData_DoubleTS>();
        std::mt19937 random(1);
        std::normal_distribution<double> noise(0, 1);
        Fill(*s, kSamples, [&](unsigned i) { return std::sin(i * 1e-6) + 0.1 * noise(random); });
        return s;
    }();
    return *series;
}

// The visible samples' y range (as the autoscale computes it), then the plot; drawing calls as a counter.
void Redraw(benchmark::State& state, double visibleFraction, bool lines, bool dots, unsigned incrementalFrom = 0)
{
    const CData_DoubleTS& series = Noise();
    const double xMax = (kSamples - 1) * visibleFraction;
    uint64_t calls = 0;
    for (auto _ : state) {
        GraphModel model;
        model.SetData(const_cast<CData_DoubleTS*>(&series));
        model.State().xMin = 0;
        model.State().xMax = xMax;
        model.AutoScale();
        const PlotFrame frame = Frame(kPlotWidth, kPlotHeight, 0, xMax, model.State().yMin, model.State().yMax);
        CountingSink sink;
        PlotSeries(sink, series, kSamples, frame, PlotOptions{.xMin = 0, .xMax = xMax, .incrementalFrom = incrementalFrom, .lines = lines, .dots = dots});
        calls = sink.calls;
        benchmark::DoNotOptimize(calls);
    }
    state.counters["drawing_calls"] = static_cast<double>(calls);
}

void MinMaxScan(benchmark::State& state)
{
    const CData_DoubleTS& series = Noise();
    for (auto _ : state) {
        double low = 0, high = 0;
        series.GetYRange(0, kSamples - 1, &low, &high);
        benchmark::DoNotOptimize(low);
        benchmark::DoNotOptimize(high);
    }
}
BENCHMARK(MinMaxScan)->Unit(benchmark::kMillisecond);

void FullRedrawLines(benchmark::State& state) { Redraw(state, 1.0, true, false); }
BENCHMARK(FullRedrawLines)->Unit(benchmark::kMillisecond);

void ZoomedRedrawLines(benchmark::State& state) { Redraw(state, 0.01, true, false); }
BENCHMARK(ZoomedRedrawLines)->Unit(benchmark::kMillisecond);

void FullRedrawDots(benchmark::State& state) { Redraw(state, 1.0, false, true); }
BENCHMARK(FullRedrawDots)->Unit(benchmark::kMillisecond);

// One captured block added to the picture of everything before it: only the block's samples are visited.
void IncrementalBlock(benchmark::State& state)
{
    const CData_DoubleTS& series = Noise();
    const double xMax = kSamples - 1;
    const PlotFrame frame = Frame(kPlotWidth, kPlotHeight, 0, xMax, -2, 2);
    uint64_t calls = 0;
    for (auto _ : state) {
        CountingSink sink;
        PlotSeries(sink, series, kSamples, frame, PlotOptions{.xMin = 0, .xMax = xMax, .incrementalFrom = kSamples - kCaptureBlock});
        calls = sink.calls;
        benchmark::DoNotOptimize(calls);
    }
    state.counters["drawing_calls"] = static_cast<double>(calls);
}
BENCHMARK(IncrementalBlock)->Unit(benchmark::kMicrosecond);

}

BENCHMARK_MAIN();
