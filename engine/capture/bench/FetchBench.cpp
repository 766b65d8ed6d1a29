// Fetching a block capture of 10^7 samples from the simulated counter and decoding it into a series, beside
// decoding the very same bytes with no bus in between: what the fetch path costs beyond the decoding.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/capture/Singleshot.h"
#include "engine/data/CData_DoubleTS.h"
#include "engine/instruments/Instrument.h"
#include "engine/instruments/ZK940.h"
#include "engine/lib488/demo/DemoConnection.h"
#include "framework/core/NumberText.h"

namespace {

constexpr unsigned kSamples = 10'000'000;

// The simulated counter with the capture of the first model on it, which fetches a completed block in pieces.
struct Bench {
    CDemoConnectionZK941 link;
    CZK940 instrument{&link};
    CSingleshot940 capture{&instrument};
};

Bench& TheBench()
{
    static Bench bench;
    return bench;
}

// The replies the fetch gets, kept once.
const std::vector<std::string>& RecordedBlocks()
{
    static const std::vector<std::string> blocks = [] {
        std::vector<std::string> recorded;
        CInstrument& instrument = TheBench().instrument;
        const unsigned blockSize = TheBench().capture.GetMaxBlock();
        for (unsigned remaining = kSamples; remaining > 0;) {
            const unsigned k = std::min(remaining, blockSize);
            char* reply = nullptr;
            unsigned length = 0;
            instrument.Query((":FETCH:ARR? " + numtext::FormatUint(k)).c_str(), &reply, &length);
            recorded.emplace_back(reply, length);
            remaining -= k;
        }
        return recorded;
    }();
    return blocks;
}

void FetchThroughTheCounter(benchmark::State& state)
{
    Bench& bench = TheBench();
    for (auto _ : state) {
        CData_DoubleTS series;
        bench.capture.FetchAfterComplete(kSamples, &series);
        if (series.GetCount() != kSamples)
            state.SkipWithError("samples lost");
        benchmark::DoNotOptimize(series.GetCount());
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}

void DecodeTheSameBytes(benchmark::State& state)
{
    Bench& bench = TheBench();
    const std::vector<std::string>& blocks = RecordedBlocks();
    for (auto _ : state) {
        CData_DoubleTS series;
        series.SetTimeScale(bench.instrument.GetTimeResolution());
        for (const std::string& block : blocks)
            bench.instrument.DecodeBlock(block.data(), static_cast<unsigned>(block.size()), &series, &bench.capture);
        if (series.GetCount() != kSamples)
            state.SkipWithError("samples lost");
        benchmark::DoNotOptimize(series.GetCount());
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}

}

BENCHMARK(FetchThroughTheCounter)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(DecodeTheSameBytes)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
