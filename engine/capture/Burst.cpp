/*
 * Times, captures and analyses a signal that comes in bursts. On the run's thread PrepareMode
 * comes first: it settles the burst length, derives the measuring time and chooses the function.
 * Capture then acquires a block, drops the readings outside the bursts and analyses the rest. Both
 * steps add to one result, which is copied out, changed and stored whole under a mutex, so another
 * thread can read it at any time. A stop request raised in the first step makes the second return
 * at once.
 */
#include "engine/capture/Burst.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "engine/data/IData.h"
#include "engine/instruments/Instrument.h"
#include "engine/capturesettings/CaptureSettings.h"
#include "framework/core/NumberText.h"
#include "engine/appservices/AppServices.h"

namespace {

// The same gate as the text "20e-9" sent in MeasureBurstTiming; the two must change together.
constexpr double kFirstGate = 2e-8;        // seconds
constexpr double kLongestGate = 1.0;       // a burst is shorter than this
constexpr double kFinestStep = 1e-8;
constexpr double kOffBurstDrop = 0.1;      // of the largest reading
constexpr double kGapOfLargest = 0.75;     // a step this much of the largest one separates two bursts
constexpr double kBurstMeasTimeShare = 0.2;
constexpr unsigned kWarnBelowPercent = 45;
// A sample in the series' buffer takes 16 bytes, with its value as a double at offset 8; both
// constants must follow the series' own layout.
constexpr std::size_t kSampleBytes = 16;
constexpr std::size_t kValueOffset = 8;

const wchar_t* const kNotABurst = L"Signal under test is not a burst signal";
const wchar_t* const kCannotCalculate =
    L"Can't calculate burst parameters from captured data.\nYou can try again (probably you need to change settings).";
const wchar_t* const kMayBeWrong = L"Burst parameters may be wrong due to specifics of captured data";

double ValueAt(const unsigned char* sample)
{
    double value;
    std::memcpy(&value, sample + kValueOffset, sizeof value);
    return value;
}

// Four running maxima side by side, so that no comparison waits for the one before.
double LargestValue(const unsigned char* samples, unsigned count)
{
    double largest[4];
    // Starts at the lowest double, not at 0, so that a series of negative readings still gives its
    // own largest one.
    std::fill(std::begin(largest), std::end(largest), std::numeric_limits<double>::lowest());
    unsigned i = 0;
    for (; i + 4 <= count; i += 4)
        for (unsigned lane = 0; lane < 4; ++lane)
            largest[lane] = std::max(largest[lane], ValueAt(samples + (i + lane) * kSampleBytes));
    // The up to three samples left over go to the first maximum: of 10 samples, 8 go through the
    // lanes and 2 through here.
    for (; i < count; ++i)
        largest[0] = std::max(largest[0], ValueAt(samples + i * kSampleBytes));
    return *std::max_element(std::begin(largest), std::end(largest));
}

}

unsigned CompactBurstSamples(IData& series)
{
    const unsigned count = series.GetCount();
    auto* samples = static_cast<unsigned char*>(series.GetBuffer(IData::kWholeBuffer));
    if (count == 0 || !samples)
        return 0;
    const double largest = LargestValue(samples, count);
    // With a largest reading of 10 MHz the drop is 1 MHz: 9 MHz is kept, 8.9 MHz is not.
    const double drop = kOffBurstDrop * largest;
    // Every sample is written at the next free place, which only moves on for one that is kept: no branch.
    unsigned kept = 0;
    for (unsigned i = 0; i < count; ++i) {
        const unsigned char* sample = samples + i * kSampleBytes;
        // Written as a negation so that a NaN reading is kept, since a comparison with NaN is
        // false. LargestValue passes over NaN for the same reason.
        const bool keep = !(largest - ValueAt(sample) > drop);
        // Until the first sample is dropped, source and destination are the same place, which
        // memcpy does not allow.
        std::memmove(samples + kept * kSampleBytes, sample, kSampleBytes);
        kept += keep;
    }
    // Erasing the tail only sets the count and the bounds: the block stays where it is.
    if (kept != count)
        series.Erase(kept, count - 1);
    return kept;
}

CBurst::CBurst(CInstrument* instrument) : CCapture("Burst", instrument, std::make_unique<CCaptureSettings>(instrument))
{
}

CBurst::~CBurst()
{
    // The run calls this class's overrides and uses m_result, so it has to end here; by the time
    // the base destructor runs, both are gone.
    EndCaptureThread();
}

// The optional always holds a value here, so the callers in this class take it without a check.
std::optional<BurstResult> CBurst::GetBurstResult() const
{
    std::lock_guard lock(m_resultMutex);
    return m_result;
}

void CBurst::SetResult(const BurstResult& result)
{
    std::lock_guard lock(m_resultMutex);
    m_result = result;
}

bool CBurst::IsWithinTolerance(double a, double b, double tolerance)
{
    // The difference is taken relative to a, so the order of the arguments matters. With a
    // tolerance of 0.05 and a = 100, b = 104 passes and b = 106 does not; a NaN in either gives
    // false.
    return a > 0 && std::abs(a - b) / a < tolerance;
}

bool CBurst::MeasurePeriod(double gate, double* period)
{
    GetInstrument()->Send((":ACQ:APER " + numtext::FormatG(gate)).c_str());
    return MeasureSingle("PER:AVER", GetSettings()->GetChannelList(), period, kNoTimeout) && std::isfinite(*period) &&
           *period > 0;
}

bool CBurst::MeasureBurstTiming(double* burstLength)
{
    double gate = kFirstGate;
    GetInstrument()->Send(":ACQ:APER 20e-9");
    double reference = 1.0;
    const std::string channels = GetSettings()->GetChannelList();
    bool usable = MeasureSingle("PER:AVER", channels, &reference, kNoTimeout) && std::isfinite(reference) &&
                  reference > 0;
    double previous = reference;
    bool within = usable;
    // Doubles the gate until the period departs from the one before. From 20 ns the 25th doubling
    // gives 0.67 s and the 26th 1.34 s, which ends the search.
    while (within && !IsStopRequested() && gate < kLongestGate) {
        gate *= 2;
        double period = 0;
        usable = MeasurePeriod(gate, &period);
        within = usable && IsWithinTolerance(period, previous, kTolerance);
        previous = period;
    }
    // Tested before the message below, because a stop also makes a reading fail and says nothing
    // about the signal.
    if (IsStopRequested())
        return false;
    // A period that never changes, or none the counter can give, is no burst signal.
    if (gate >= kLongestGate || !usable) {
        // Capture is still called after PrepareMode, and the run may repeat; the stop request ends
        // both.
        Stop();
        AppMessageBox(kNotABurst, kMbOk | kMbIconInformation);
        return false;
    }
    // Halves the step around the gate that broke the period, now comparing with the first reading.
    // If the period holds up to 900 ns, doubling ends at 1280 ns and the gate goes 960, 800, 880,
    // 920, 900, 910 ns; the last step is 10 ns.
    for (double step = gate / 2; step > kFinestStep && !IsStopRequested();) {
        step /= 2;
        double period = 0;
        const bool same = MeasurePeriod(gate, &period) && IsWithinTolerance(reference, period, kTolerance);
        gate += same ? step : -step;
    }
    *burstLength = gate;
    return !IsStopRequested();
}

void CBurst::PrepareMode()
{
    CCaptureSettings& settings = *GetSettings();
    BurstResult result = GetBurstResult().value();
    bool automatic = false;
    settings.ExchangeBool(AutoBurstLength, &automatic, false, false);
    // Timing fails only with a stop requested, so leaving the rest of the preparation undone does
    // no harm: Capture will not measure.
    if (automatic) {
        if (!MeasureBurstTiming(&result.burstLength))
            return;
        // WriteDerived hands back the length as the setting's range kept it, and the decisions
        // below use that value.
        WriteDerived(BurstLength, result.burstLength);
    } else {
        settings.ExchangeDouble(BurstLength, &result.burstLength, false, false);
    }
    settings.ExchangeBool(AutoBurstMeasTime, &automatic, false, false);
    if (automatic) {
        double measTime = kBurstMeasTimeShare * result.burstLength;
        WriteDerived(BurstMeasTime, measTime);
    }
    result.backToBack = result.burstLength > kBackToBackLength;
    SetResult(result);
    unsigned inputs = 0;
    // The inputs are read before the function changes and written back afterwards, so the run
    // keeps them whatever the new function does to that setting.
    settings.ExchangeEnum(CaptureInputs, &inputs, false, false);
    if (CParameter* function = settings.GetParameter(CaptureFunction))
        function->FromString(result.backToBack ? "Frequency BtB" : "Frequency");
    settings.ExchangeEnum(CaptureInputs, &inputs, true, true);
    // The base class named the data before this method chose the function, so name and unit are
    // set again.
    SetupData();
}

bool CBurst::Capture()
{
    // Not a burst signal, or stopped while the burst was timed.
    if (IsStopRequested())
        return false;
    CCaptureSettings& settings = *GetSettings();
    settings.ApplyAllToInstrument();
    unsigned samples = 0;
    settings.ExchangeUint(SampleCount, &samples, false, false);
    IData& series = *GetTarget();
    if (!Acquire(samples, &series, false))
        return false;
    const unsigned captured = series.GetCount();
    bool analysed = false;
    if (captured > 1) {
        RemoveOffBurstSamples(series);
        // A repetition needs two gaps, and two gaps need at least three readings.
        if (series.GetCount() > 2) {
            AnalyseBursts(series);
            analysed = GetBurstResult()->pulseRepetitionFrequency > 0;
        }
    }
    if (!analysed)
        AppMessageBox(kCannotCalculate, kMbOk | kMbIconExclamation);
    // Of 1000 captured readings at least 450 must remain to avoid the warning. It is independent
    // of the message above, so one run can show both.
    if (series.GetCount() < captured * kWarnBelowPercent / 100)
        AppMessageBox(kMayBeWrong, kMbOk | kMbIconExclamation);
    return analysed;
}

void CBurst::RemoveOffBurstSamples(IData& series)
{
    // Samples move within the buffer, so readers are kept out for the whole pass.
    if (!series.LockWrite(kNoTimeout))
        return;
    CompactBurstSamples(series);
    series.UnlockWrite();
}

void CBurst::AnalyseBursts(IData& series)
{
    const unsigned count = series.GetCount();
    if (count == 0)
        return;
    BurstResult result = GetBurstResult().value();
    // The smallest positive double: if all times are equal, no step exceeds the threshold and no
    // gap is counted.
    double largestGap = std::numeric_limits<double>::min();
    for (unsigned i = 1; i < count; ++i)
        largestGap = std::max(largestGap, series.GetX(i) - series.GetX(i - 1));
    double sum = series.GetY(0), repeatTime = 0;
    unsigned gaps = 0, lastStart = 1;
    for (unsigned i = 1; i < count; ++i) {
        sum += series.GetY(i);
        // With readings at 0, 1, 100, 101, 200 and 201 us the largest gap is 99 us and the
        // threshold 74.25 us. Bursts then start at 100 and 200 us, and one period of 100 us gives
        // 10 kHz.
        if (series.GetX(i) - series.GetX(i - 1) > kGapOfLargest * largestGap) {
            // The first gap only marks a start: the capture may have begun in the middle of the
            // burst before it.
            if (++gaps > 1)
                repeatTime += series.GetX(i) - series.GetX(lastStart);
            lastStart = i;
        }
    }
    result.largestGap = largestGap;
    // Fewer than two gaps between bursts tell no repetition: the frequency stays 0 rather than infinite.
    result.pulseRepetitionFrequency = gaps > 1 && repeatTime > 0 ? (gaps - 1) / repeatTime : 0;
    result.averageFrequency = sum / count;
    SetResult(result);
}
