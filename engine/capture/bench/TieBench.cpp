// Turning 10^7 event records into time-interval errors, beside a plain pass that copies the same records
// into a series: the exact ideal-time arithmetic should cost a few passes at most.
#include <benchmark/benchmark.h>

#include "engine/capture/TieArithmetic.h"
#include "engine/data/CData_DoubleTS.h"
#include "engine/data/CData_int64TS.h"

namespace {

constexpr unsigned kRecords = 10'000'000;

// Event counts of a 10 MHz signal every 100 us, with a few picoseconds of jitter on the time stamps.
const CData_int64TS& Records()
{
    static const CData_int64TS& raw = *[] {
        auto* records = new CData_int64TS;
        records->SetTimeScale(1e-12);
        for (unsigned i = 0; i < kRecords; ++i)
            records->AddTimestamped(5000.0 + 1000.0 * i, int64_t{100000000} * i + (i % 7) - 3);
        return records;
    }();
    return raw;
}

void BM_PlainPass(benchmark::State& state)
{
    const CData_int64TS& raw = Records();
    for (auto _ : state) {
        CData_DoubleTS target;
        target.SetTimeScale(1e-12);
        for (unsigned i = 0; i < kRecords; ++i)
            target.AddTimestamped(raw.GetY(i), raw.GetTicks(i));
        benchmark::DoNotOptimize(target.GetCount());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_TieConversion(benchmark::State& state)
{
    const CData_int64TS& raw = Records();
    CTieConverter converter;
    converter.SetNominal(10e6);
    converter.SetReference(5000.0);
    for (auto _ : state) {
        CData_DoubleTS target;
        target.SetTimeScale(1e-12);
        benchmark::DoNotOptimize(converter.ConvertAll(raw, target));
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

}

BENCHMARK(BM_PlainPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TieConversion)->Unit(benchmark::kMillisecond);
