// Appending to a series against copying the same bytes, and the read lock against the standard one.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <shared_mutex>
#include <vector>

#include "engine/data/CData_DoubleTS.h"

namespace {

constexpr unsigned kSamples = 10000000;
constexpr unsigned kBlock = 6400;  // samples the counter delivers at a time

// The samples of one capture, as the counter delivers them.
const std::vector<Sample<double, double>>& Source()
{
    static const std::vector<Sample<double, double>> samples = [] {
        std::vector<Sample<double, double>> s(kSamples);
        for (unsigned i = 0; i < kSamples; ++i)
            s[i] = {i * 1e-3, 1e7 + (i % 977) * 1e-3};
        return s;
    }();
    return samples;
}

void SetBytes(benchmark::State& state)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kSamples * 16);
}

// Every sample through the interface the capture engine uses, into a series that starts empty.
void BM_AppendToSeries(benchmark::State& state)
{
    const auto& source = Source();
    for (auto _ : state) {
        auto series = std::make_unique<CData_DoubleTS>();
        IData& data = *series;
        for (unsigned first = 0; first < kSamples; first += kBlock) {
            const unsigned end = std::min(first + kBlock, kSamples);
            for (unsigned i = first; i < end; ++i)
                data.Add(source[i].y, source[i].x);
        }
        benchmark::DoNotOptimize(data.GetCount());
    }
    SetBytes(state);
}
BENCHMARK(BM_AppendToSeries)->Unit(benchmark::kMillisecond);

// The same bytes copied block by block into memory that is already there.
void BM_MemcpySameBytes(benchmark::State& state)
{
    const auto& source = Source();
    std::vector<Sample<double, double>> target(kSamples);
    for (auto _ : state) {
        for (unsigned first = 0; first < kSamples; first += kBlock) {
            const unsigned count = std::min(kBlock, kSamples - first);
            std::memcpy(target.data() + first, source.data() + first, count * sizeof(Sample<double, double>));
        }
        benchmark::ClobberMemory();
    }
    SetBytes(state);
}
BENCHMARK(BM_MemcpySameBytes)->Unit(benchmark::kMillisecond);

void BM_ReadLockUnlock(benchmark::State& state)
{
    CReadWrite lock;
    for (auto _ : state) {
        lock.LockRead(kLockInfinite);
        lock.UnlockRead();
    }
}
BENCHMARK(BM_ReadLockUnlock);

void BM_SharedMutexReadLockUnlock(benchmark::State& state)
{
    std::shared_mutex mutex;
    for (auto _ : state) {
        mutex.lock_shared();
        mutex.unlock_shared();
    }
}
BENCHMARK(BM_SharedMutexReadLockUnlock);

}

BENCHMARK_MAIN();
