/*
 * Computes gated frequency and period readings in closed form instead of simulating a waveform.
 * For each reading the integral of the signal is taken at both ends of the gate, and the
 * difference divided by the gate gives the mean frequency. Time is a count of whole picoseconds
 * that Next carries from one reading to the next, so readings join without gaps or rounding drift.
 * The chosen signal is shared by the whole process, while the clock belongs to each bench object.
 */
#include "engine/lib488/demo/DemoBench.h"

#include "engine/lib488/TextUtil.h"
#include "engine/lib488/demo/DemoSampleBlock.h"
#include "framework/core/NumberText.h"

#include <atomic>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPsPerSecond = 1e12;
constexpr double kTwoPi = 2 * std::numbers::pi;

// Atomic, so that one thread may switch the signal while another takes readings.
std::atomic<DemoBenchSignal> g_benchSignal{DemoBenchSignal::Carrier};

double Seconds(int64_t ps) { return static_cast<double>(ps) / kPsPerSecond; }
int64_t Picoseconds(double s) { return std::llround(s * kPsPerSecond); }

// The integral of a sine modulation over [0, t], divided by the deviation.
double ModulationIntegral(const DemoModulation& modulation, double t)
{
    const double w = kTwoPi * modulation.rateHz;
    // The constant 1/w is left out: Next subtracts two of these values, and it cancels.
    return -std::cos(w * t) / w;
}

// The integral over [0, t] of the keying: +1 for the first half of every clock period, -1 for the second.
double KeyingIntegral(const DemoKeying& keying, double t)
{
    const double period = 1 / keying.clockHz;
    const double u = t - std::floor(t / period) * period;
    // The integral climbs for half a period and falls back to zero, so whole periods add nothing.
    // With a 100 us period, both 30 us and 70 us into it give 30 us.
    return u < period / 2 ? u : period - u;
}

// The time within bursts over [0, t] of the burst train.
double BurstTime(const DemoBurstTrain& bursts, double t)
{
    const double interval = 1 / bursts.repetitionHz;
    const double k = std::floor(t / interval);
    // Whole intervals count one full burst each, and the last one counts at most a burst. With 100
    // us bursts every 1 ms, t = 2.05 ms gives 200 us + 50 us = 250 us.
    return k * bursts.lengthS + std::min(t - k * interval, bursts.lengthS);
}

bool InBurst(const DemoBurstTrain& bursts, int64_t ps)
{
    const int64_t interval = Picoseconds(1 / bursts.repetitionHz);
    // The end of a burst is exclusive: with 100 us bursts, the instant 100 us already lies in the
    // gap.
    return ps % interval < Picoseconds(bursts.lengthS);
}

// The start of the first burst at or after ps.
int64_t NextBurstStart(const DemoBurstTrain& bursts, int64_t ps)
{
    const int64_t interval = Picoseconds(1 / bursts.repetitionHz);
    // Rounds up to a whole interval; a time that is already a burst start stays as it is.
    return (ps + interval - 1) / interval * interval;
}

}

void SetDemoBenchSignal(DemoBenchSignal signal) { g_benchSignal.store(signal); }

DemoBenchSignal GetDemoBenchSignal() { return g_benchSignal.load(); }

// Next has no branch of its own for the plain carrier, so this test has to come before a reading
// is asked for.
bool CDemoBench::Answers(DemoFunction function)
{
    return GetDemoBenchSignal() != DemoBenchSignal::Carrier &&
           (function == DemoFunction::Frequency || function == DemoFunction::Period);
}

double CDemoBench::GateOf(const std::string& aperture)
{
    const std::string text = lib488::ToLowerAscii(aperture);
    if (text.rfind("min", 0) == 0) return kMinimumGateS;
    double gate = 0;
    // A number below the minimum gate is not raised to it but gives the default: "1e-9" yields 10
    // ms.
    if (!numtext::ParseWholeDouble(text, gate) || !std::isfinite(gate) || gate < kMinimumGateS) return kDefaultGateS;
    return gate;
}

double CDemoBench::Single(DemoFunction function, double gateS)
{
    if (GetDemoBenchSignal() == DemoBenchSignal::Bursts) m_nowPs = NextBurstStart(kBursts, m_nowPs);
    return Next(function, Picoseconds(gateS)).value;
}

std::string CDemoBench::Block(size_t count, DemoFunction function, double gateS)
{
    const int64_t gatePs = Picoseconds(gateS);
    std::string block = DefiniteBlockHeader(count * kDemoRecordSize);
    block.reserve(block.size() + count * kDemoRecordSize);
    for (size_t i = 0; i < count; ++i) {
        const Reading reading = Next(function, gatePs);
        AppendPackedRecord(block, reading.value, reading.startPs);
    }
    return block;
}

CDemoBench::Reading CDemoBench::Next(DemoFunction function, int64_t gatePs)
{
    // Read once, so that a switch of the signal during a reading cannot mix two signals in it.
    const DemoBenchSignal signal = GetDemoBenchSignal();
    int64_t start = m_nowPs;
    int64_t end = start + gatePs;
    double frequency = 0;
    if (signal == DemoBenchSignal::Bursts) {
        // The gate opens and closes on cycles of the signal: never in a gap between bursts.
        if (!InBurst(kBursts, start)) start = NextBurstStart(kBursts, start);
        end = start + gatePs;
        if (!InBurst(kBursts, end)) end = NextBurstStart(kBursts, end);
        // Only time within bursts yields cycles, while the division uses the whole gate. A 150 us
        // gate opened at 0 is stretched to 1 ms and holds 1000 cycles, which reads 1 MHz although
        // the carrier is 10 MHz.
        const double cycles =
            kBursts.carrierHz * (BurstTime(kBursts, Seconds(end)) - BurstTime(kBursts, Seconds(start)));
        frequency = cycles / Seconds(end - start);
    } else {
        const double t = Seconds(start), gate = Seconds(gatePs);
        if (signal == DemoBenchSignal::FrequencyKeying) {
            // The mean lies between -1 and +1: a gate inside the high half reads 10.5 MHz, and one
            // spanning a whole clock period reads the 10 MHz carrier.
            const double mean = (KeyingIntegral(kKeying, t + gate) - KeyingIntegral(kKeying, t)) / gate;
            frequency = kKeying.carrierHz + kKeying.separationHz / 2 * mean;
        } else {
            const DemoModulation& modulation =
                signal == DemoBenchSignal::SlowModulation ? kSlowModulation : kFastModulation;
            const double mean = (ModulationIntegral(modulation, t + gate) - ModulationIntegral(modulation, t)) / gate;
            frequency = modulation.carrierHz + modulation.deviationHz * mean;
        }
    }
    // The phase noise of both edges of the gate, relative to its length.
    frequency *= 1 + std::numbers::sqrt2 * kPhaseNoiseS / Seconds(end - start) * m_noise.Gaussian();
    m_nowPs = end;
    return {function == DemoFunction::Period ? 1 / frequency : frequency, start};
}
