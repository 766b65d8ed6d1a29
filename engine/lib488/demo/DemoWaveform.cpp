/*
 * Computes a time-interval reading on a noise-free sine from the trigger level, slope and
 * hold-off; the function setting names the input whose level and slope apply.
 */
#include "engine/lib488/demo/DemoWaveform.h"

#include "engine/lib488/TextUtil.h"
#include "engine/lib488/demo/DemoSignalModel.h"
#include "framework/core/NumberText.h"

#include <cmath>
#include <numbers>

namespace {

double SettingNumber(const CDemoCounter& counter, const std::string& header)
{
    double value = 0.0;
    numtext::ParseDouble(counter.Setting(header), value);
    return value;
}

// The input a ":FUNC 'TINT 2,2'" setting measures on: its first digit, 1 when it names none.
char FunctionInput(const std::string& setting)
{
    for (const char c : setting)
        if (c >= '1' && c <= '9') return c;
    return '1';
}

}

std::optional<double> DemoSineCrossing(double level, bool falling, double after)
{
    const double ratio = level / kDemoSineAmplitudeV;
    // Negated so that a NaN level is refused too, along with levels at or beyond the peak.
    if (!(std::fabs(ratio) < 1.0)) return std::nullopt;
    const double period = 1.0 / CDemoSignalModel::kCarrierHz;
    // The crossing's place within one period, as a fraction of it.
    double phase = std::asin(ratio) / (2.0 * std::numbers::pi);
    // At 0.25 V the rising crossing is at 1/12 of the period, 8.33 ns, and the falling one at
    // 5/12, 41.67 ns.
    if (falling) phase = 0.5 - phase;
    if (phase < 0.0) phase += 1.0;
    double time = (std::ceil(after / period - phase) + phase) * period;
    // A crossing exactly at the start does not count: level 0 rising with after 0 gives 100 ns,
    // not 0.
    if (!(time > after)) time += period;
    return time;
}

std::optional<std::string> DemoWaveformReading(CDemoCounter& counter, const DemoProgramUnit&, size_t)
{
    if (counter.Function() != DemoFunction::TimeInterval) return std::string("0");
    // Input 1 has no numeric suffix in its header; a digit other than 2 also reads its settings.
    const std::string input = FunctionInput(counter.Setting("func")) == '2' ? "inp2" : "inp";
    const double level = SettingNumber(counter, input + ":lev");
    const bool falling = lib488::ToLowerAscii(counter.Setting(input + ":slop")).rfind("neg", 0) == 0;
    const bool holdOff = lib488::ToLowerAscii(counter.Setting("acq:hoff")) == "on";
    const double after = holdOff ? SettingNumber(counter, "acq:hoff:time") : 0.0;
    const std::optional<double> crossing = DemoSineCrossing(level, falling, after);
    return crossing ? numtext::FormatG(*crossing, 12) : std::string("0");
}
