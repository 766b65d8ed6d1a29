/*
 * Turns a function choice into the next simulated reading. A setting is reduced to short-form
 * headers and looked up in a name table; Next then calls the generator for that function. The
 * generators share one pseudo-random state, so a reading depends on the seed and on the draws made
 * before it, whatever function they served. Only the frequency generator keeps further state, and
 * period and pulse width are derived from it. The time stamp does not enter the values.
 */
#include "engine/lib488/demo/DemoSignalModel.h"

#include "engine/lib488/TextUtil.h"
#include "engine/lib488/demo/DemoScpi.h"

#include <cmath>
#include <numbers>
#include <string>

namespace {

struct FunctionName {
    const char* shortForm;  // the function's header in short form; longer headers below it also match
    DemoFunction function;
};

constexpr FunctionName kFunctionNames[] = {
    {"volt:min", DemoFunction::VoltageMin}, {"volt:max", DemoFunction::VoltageMax},
    {"volt:ptp", DemoFunction::VoltagePeakToPeak}, {"freq", DemoFunction::Frequency},
    {"per", DemoFunction::Period}, {"pwid", DemoFunction::PulseWidth}, {"nwid", DemoFunction::PulseWidth},
    {"tint", DemoFunction::TimeInterval}, {"rtim", DemoFunction::TimeInterval},
    {"ftim", DemoFunction::TimeInterval}, {"phas", DemoFunction::Phase}, {"rat", DemoFunction::Ratio},
    {"dcyc", DemoFunction::DutyFactor}, {"ndcy", DemoFunction::DutyFactor},
};

// The colon keeps the match on whole nodes: "per:aver" matches "per", "perx" does not.
bool NamesFunction(const std::string& header, const std::string& shortForm)
{
    return header == shortForm || header.rfind(shortForm + ':', 0) == 0;
}

}

DemoFunction DemoFunctionFromSetting(std::string_view setting)
{
    // The setting is a quoted text of the function's header and its inputs, possibly after ":FUNC" itself.
    std::string text(setting);
    for (char& c : text)
        if (c == '\'' || c == '"' || c == '\t') c = ' ';
    // The first word that names a function wins: in "'PER:AVER 1'" that is "PER:AVER", while the
    // input number and a leading ":FUNC" match nothing.
    for (const std::string& word : lib488::SplitText(text, ' ')) {
        if (word.empty()) continue;
        const std::string header = ScpiShortForm(word);
        for (const FunctionName& name : kFunctionNames)
            if (NamesFunction(header, name.shortForm)) return name.function;
    }
    return DemoFunction::Frequency;
}

CDemoSignalModel::CDemoSignalModel(uint64_t seed) : m_state(seed) {}

double CDemoSignalModel::Next(DemoFunction function, int64_t timePs)
{
    return (this->*GeneratorFor(function))(timePs);
}

CDemoSignalModel::Generator CDemoSignalModel::GeneratorFor(DemoFunction function)
{
    switch (function) {
    case DemoFunction::Period: return &CDemoSignalModel::Period;
    case DemoFunction::PulseWidth: return &CDemoSignalModel::PulseWidth;
    case DemoFunction::TimeInterval: return &CDemoSignalModel::TimeInterval;
    case DemoFunction::VoltageMin: return &CDemoSignalModel::VoltageMin;
    case DemoFunction::VoltageMax: return &CDemoSignalModel::VoltageMax;
    case DemoFunction::VoltagePeakToPeak: return &CDemoSignalModel::VoltagePeakToPeak;
    case DemoFunction::Phase: return &CDemoSignalModel::Phase;
    case DemoFunction::Ratio: return &CDemoSignalModel::Ratio;
    case DemoFunction::DutyFactor: return &CDemoSignalModel::DutyFactor;
    case DemoFunction::Frequency: break;
    }
    return &CDemoSignalModel::Frequency;
}

double CDemoSignalModel::Frequency(int64_t)
{
    // One gate of kSampleIntervalS: the mean fractional frequency is the wander plus the change of the
    // phase error across the gate.
    m_fractionalFrequency += kFrequencyWalkStep * Gaussian() - m_fractionalFrequency / kWalkRecallSamples;
    const double phaseError = kPhaseNoiseS * Gaussian();
    // Two independent errors of 20 ps over a 10 ns gate make about 0.28 percent rms, or 28 kHz, on
    // one reading.
    const double fractional = m_fractionalFrequency + (phaseError - m_phaseError) / kSampleIntervalS;
    // The error at the end of this gate is also the one at the start of the next, so it enters
    // neighbouring readings with opposite signs and cancels in their mean. With unrelated errors
    // the deviation would not fall as 1/tau.
    m_phaseError = phaseError;
    return kCarrierHz * (1.0 + fractional);
}

// Advances the wander just as a frequency reading does.
double CDemoSignalModel::Period(int64_t timePs) { return 1.0 / Frequency(timePs); }

double CDemoSignalModel::PulseWidth(int64_t timePs) { return 0.5 / Frequency(timePs); }

double CDemoSignalModel::TimeInterval(int64_t) { return 25e-9 + kPhaseNoiseS * Gaussian(); }

double CDemoSignalModel::VoltageMin(int64_t) { return -0.5 + 2e-3 * Gaussian(); }

double CDemoSignalModel::VoltageMax(int64_t) { return 0.5 + 2e-3 * Gaussian(); }

double CDemoSignalModel::VoltagePeakToPeak(int64_t timePs) { return VoltageMax(timePs) - VoltageMin(timePs); }

double CDemoSignalModel::Phase(int64_t) { return 45.0 + 0.05 * Gaussian(); }

double CDemoSignalModel::Ratio(int64_t) { return 1.0 + 1e-6 * Gaussian(); }

double CDemoSignalModel::DutyFactor(int64_t) { return 0.5 + 1e-4 * Gaussian(); }

double CDemoSignalModel::Uniform()
{
    // splitmix64: the same sequence on every platform.
    m_state += 0x9E3779B97F4A7C15ull;
    uint64_t z = m_state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits fill a double's precision; the added half keeps the result above zero, which
    // the logarithm in Gaussian needs.
    return (static_cast<double>(z >> 11) + 0.5) * 0x1.0p-53;
}

// Box-Muller: two uniform draws give two independent normal values, the cosine one returned now
// and the sine one kept for the next call, whichever function makes it.
double CDemoSignalModel::Gaussian()
{
    if (m_hasSpareGaussian) {
        m_hasSpareGaussian = false;
        return m_spareGaussian;
    }
    const double radius = std::sqrt(-2.0 * std::log(Uniform()));
    const double angle = 2.0 * std::numbers::pi * Uniform();
    m_spareGaussian = radius * std::sin(angle);
    m_hasSpareGaussian = true;
    return radius * std::cos(angle);
}
