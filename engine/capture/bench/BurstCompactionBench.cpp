// Removing the readings taken outside the bursts from a burst capture of 3.8 M samples (one in five off-burst,
// as back-to-back readings of a fifth of the burst length leave them), beside a plain copy of the same
// samples: the removal is one linear pass under one write lock.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "engine/capture/Burst.h"
#include "engine/data/CData_DoubleTS.h"
#include "engine/data/Sample.h"

namespace {

constexpr unsigned kSamples = 3'800'000;
using Samples = std::vector<Sample<double, double>>;

const Samples& BurstSamples()
{
    static const Samples samples = [] {
        Samples s(kSamples);
        for (unsigned i = 0; i < kSamples; ++i)
            s[i] = {i * 2e-5 + i / 5 * 9e-4, i % 5 == 4 ? 2e6 : 1e7 + (i % 7)};
        return s;
    }();
    return samples;
}

void Fill(IData& series, const Samples& samples)
{
    std::memcpy(series.GetBuffer(static_cast<unsigned>(samples.size())), samples.data(),
                samples.size() * sizeof samples[0]);
    series.UpdateBounds();
}

void BM_PlainCopy(benchmark::State& state)
{
    const Samples& samples = BurstSamples();
    Samples copy(samples.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), samples.data(), samples.size() * sizeof samples[0]);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}

void BM_RemoveOffBurstSamples(benchmark::State& state)
{
    const Samples& samples = BurstSamples();
    CBurst burst(nullptr);
    CData_DoubleTS series;
    for (auto _ : state) {
        state.PauseTiming();
        Fill(series, samples);
        state.ResumeTiming();
        burst.RemoveOffBurstSamples(series);
        benchmark::DoNotOptimize(series.GetCount());
    }
    if (series.GetCount() != kSamples / 5 * 4)
        state.SkipWithError("wrong number of samples kept");
    state.SetItemsProcessed(state.iterations() * kSamples);
}

}

BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveOffBurstSamples)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
