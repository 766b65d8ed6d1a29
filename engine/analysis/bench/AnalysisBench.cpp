// Speed of the analysis kernels at the lengths users load (10^6 and 10^7 samples). Pairs of benchmarks are meant
// to be compared within one run: the deviation per averaging factor at m = 10^4 and at m = 10, MTIE against one
// plain pass over the samples, the moving average with a window of 10^4 and of 1, and the spectrum at growing n.
#include "engine/analysis/CalcParams.h"
#include "engine/analysis/FftEngine.h"
#include "engine/analysis/Mtie.h"
#include "engine/analysis/PhaseDeviations.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <random>
#include <vector>

namespace analysis {
namespace {

// Time error of a counter input: a frequency offset, white phase noise and a random walk, in seconds.
const std::vector<double>& TimeErrors(std::size_t n)
{
    static std::map<std::size_t, std::vector<double>> cache;
    auto& values = cache[n];
    if (values.empty()) {
        std::mt19937_64 generator(1);
        std::normal_distribution<double> gaussian;
        values.resize(n);
        double walk = 0;
        for (std::size_t k = 0; k < n; ++k) {
            walk += 1e-12 * gaussian(generator);
            values[k] = 1e-3 + 2e-10 * static_cast<double>(k) + walk + 1e-11 * gaussian(generator);
        }
    }
    return values;
}

const std::vector<double>& Abscissae(std::size_t n)
{
    static std::map<std::size_t, std::vector<double>> cache;
    auto& values = cache[n];
    if (values.empty()) {
        values.resize(n);
        for (std::size_t k = 0; k < n; ++k)
            values[k] = 1e-3 * static_cast<double>(k);
    }
    return values;
}

// A time error whose frequency offset dominates its noise: nearly every sample is a new extreme, the hardest
// case for MTIE.
const std::vector<double>& SteadyDrift(std::size_t n)
{
    static std::map<std::size_t, std::vector<double>> cache;
    auto& values = cache[n];
    if (values.empty()) {
        std::mt19937_64 generator(2);
        std::normal_distribution<double> gaussian;
        values.resize(n);
        for (std::size_t k = 0; k < n; ++k)
            values[k] = 1e-9 * static_cast<double>(k) + 1e-13 * gaussian(generator);
    }
    return values;
}

void DeviationPerFactor(benchmark::State& state, DeviationKind kind)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    const auto m = static_cast<std::size_t>(state.range(1));
    const std::vector<double>& phase = TimeErrors(n);
    for (auto _ : state)
        benchmark::DoNotOptimize(PhaseDeviation(kind, phase, m, 1e-3));
}

void DeviationArguments(benchmark::internal::Benchmark* b)
{
    for (long n : {1000000L, 10000000L})
        for (long m : {10L, 10000L})
            b->Args({n, m});
    b->Unit(benchmark::kMillisecond);
}

void BM_AdevFactor(benchmark::State& state) { DeviationPerFactor(state, DeviationKind::Allan); }
void BM_OadevFactor(benchmark::State& state) { DeviationPerFactor(state, DeviationKind::OverlappingAllan); }
void BM_MdevFactor(benchmark::State& state) { DeviationPerFactor(state, DeviationKind::ModifiedAllan); }
void BM_TdevFactor(benchmark::State& state) { DeviationPerFactor(state, DeviationKind::Time); }
BENCHMARK(BM_AdevFactor)->Apply(DeviationArguments);
BENCHMARK(BM_OadevFactor)->Apply(DeviationArguments);
BENCHMARK(BM_MdevFactor)->Apply(DeviationArguments);
BENCHMARK(BM_TdevFactor)->Apply(DeviationArguments);

// The frequency forms work on the integrated phase: one pass per curve, then the phase estimator per factor.
void BM_IntegrateFrequency(benchmark::State& state)
{
    const std::vector<double>& frequency = TimeErrors(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(IntegrateFrequency(frequency, 1e-3, 1e-3, 1e3));
}
BENCHMARK(BM_IntegrateFrequency)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond);

// One plain pass over the samples: their peak-to-peak value, the work of the whole-range MTIE point.
void BM_LinearPass(benchmark::State& state)
{
    const std::vector<double>& tie = TimeErrors(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        double lo = tie[0], hi = tie[0];
        for (double v : tie) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        benchmark::DoNotOptimize(hi - lo);
    }
}
BENCHMARK(BM_LinearPass)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond);

void BM_Mtie(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::vector<double>& tie = TimeErrors(n);
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeMtie(tie, 0, 1e-3 * static_cast<double>(n - 1), NoControl()));
}
BENCHMARK(BM_Mtie)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond);

void BM_MtieSteadyDrift(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::vector<double>& tie = SteadyDrift(n);
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeMtie(tie, 0, 1e-3 * static_cast<double>(n - 1), NoControl()));
}
BENCHMARK(BM_MtieSteadyDrift)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond);

void BM_MovingAverage(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::vector<double>& y = TimeErrors(n);
    const std::vector<double>& x = Abscissae(n);
    Curve result;
    result.reserve(n);
    for (auto _ : state) {
        result.clear();
        benchmark::DoNotOptimize(CalcParams(x, y, result).MovingAverage(static_cast<std::size_t>(state.range(1))));
    }
}
BENCHMARK(BM_MovingAverage)
    ->Args({1000000, 1})
    ->Args({1000000, 10000})
    ->Args({10000000, 1})
    ->Args({10000000, 10000})
    ->Unit(benchmark::kMillisecond);

// Transform of n = 2^k points loaded as they are (n + 1 samples); per_n_log_n is the time per n log2 n.
void BM_FftSpectrum(benchmark::State& state)
{
    const std::size_t n = std::size_t{1} << state.range(0);
    const std::vector<double>& y = TimeErrors(n + 1);
    const std::vector<double>& x = Abscissae(n + 1);
    Curve result;
    for (auto _ : state) {
        result.clear();
        benchmark::DoNotOptimize(CalcParams(x, y, result).FftSpectrum(FftWindowHanning, true, 0));
    }
    state.counters["per_n_log_n"] =
        benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FftSpectrum)->DenseRange(16, 23, 1)->Unit(benchmark::kMillisecond);

}
}

BENCHMARK_MAIN();
