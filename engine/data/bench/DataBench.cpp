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

void AppendAll(IData& data, const std::vector<Sample<double, double>>& source)
{
    for (unsigned first = 0; first < kSamples; first += kBlock) {
        const unsigned end = std::min(first + kBlock, kSamples);
        for (unsigned i = first; i < end; ++i)
            data.Add(source[i].y, source[i].x);
    }
}

void CopyAll(Sample<double, double>* target, const std::vector<Sample<double, double>>& source)
{
    for (unsigned first = 0; first < kSamples; first += kBlock) {
        const unsigned count = std::min(kBlock, kSamples - first);
        std::memcpy(target + first, source.data() + first, count * sizeof(Sample<double, double>));
    }
}

// Every sample through the interface the capture engine uses, into a series whose block is already there
// (Erase keeps the block), against copying the same bytes into memory that is already there.
void BM_AppendToSeries(benchmark::State& state)
{
    const auto& source = Source();
    auto series = std::make_unique<CData_DoubleTS>();
    AppendAll(*series, source);
    for (auto _ : state) {
        series->Erase(0, series->GetCount() - 1);
        AppendAll(*series, source);
        benchmark::DoNotOptimize(series->GetCount());
    }
    SetBytes(state);
}
BENCHMARK(BM_AppendToSeries)->Unit(benchmark::kMillisecond);

void BM_MemcpySameBytes(benchmark::State& state)
{
    const auto& source = Source();
    std::vector<Sample<double, double>> target(kSamples);
    for (auto _ : state) {
        CopyAll(target.data(), source);
        benchmark::ClobberMemory();
    }
    SetBytes(state);
}
BENCHMARK(BM_MemcpySameBytes)->Unit(benchmark::kMillisecond);

// The same pair where every run starts with new memory: a new series that grows from empty, against
// copying into a newly allocated block of the final size.
void BM_AppendToNewSeries(benchmark::State& state)
{
    const auto& source = Source();
    for (auto _ : state) {
        auto series = std::make_unique<CData_DoubleTS>();
        AppendAll(*series, source);
        benchmark::DoNotOptimize(series->GetCount());
    }
    SetBytes(state);
}
BENCHMARK(BM_AppendToNewSeries)->Unit(benchmark::kMillisecond);

void BM_MemcpyToNewBlock(benchmark::State& state)
{
    const auto& source = Source();
    for (auto _ : state) {
        auto target = std::make_unique_for_overwrite<Sample<double, double>[]>(kSamples);
        CopyAll(target.get(), source);
        benchmark::DoNotOptimize(target.get());
    }
    SetBytes(state);
}
BENCHMARK(BM_MemcpyToNewBlock)->Unit(benchmark::kMillisecond);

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
