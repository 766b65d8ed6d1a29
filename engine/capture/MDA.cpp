/*
 * Runs one trace as a fixed chain: pacing, settings, start of the stream, block-wise fetch into
 * the target, trigger alignment, rate. Pacing comes first because the number of readings follows
 * from the measurement time the counter really accepted. The fetch has to finish before the
 * alignment, which searches the whole trace for a crossing and cuts off what precedes it. The rate
 * is computed last, from the cut trace, and kept in an atomic so that it can be read while a run
 * goes on.
 */
#include "engine/capture/MDA.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/capture/MDASettings.h"
#include "engine/capture/SeriesAnalysis.h"
#include "engine/data/CData_DoubleTS.h"
#include "engine/documents/IDoc.h"
#include "engine/instruments/Instrument.h"
#include "engine/capturesettings/MonitorPause.h"
#include "engine/settings/NumberParameters.h"
#include "framework/core/NumberText.h"
#include "engine/numbers/NiceNumbers.h"

namespace {

constexpr double kPacingPerTimeBase = 0.004;   // measurement time per time-base unit
constexpr double kShortestPacedTimeBase = 0.002;
constexpr double kShortestSpan = 0.1;           // seconds of readings the stream waits for at least
constexpr double kAutoSetMargin = 0.05;         // of the measured range, on either side
constexpr unsigned kSmoothingWindow = 10;

bool IsOn(CCaptureSettings& settings, int id)
{
    bool on = false;
    settings.ExchangeBool(id, &on, false, false);
    return on;
}

unsigned KeyOf(CCaptureSettings& settings, int id)
{
    unsigned key = 0;
    settings.ExchangeEnum(id, &key, false, false);
    return key;
}

double DoubleOf(CCaptureSettings& settings, int id)
{
    double value = 0;
    settings.ExchangeDouble(id, &value, false, false);
    return value;
}

// The shortest measurement time the settings allow: the minimum of MeasTimeLimit.
double ShortestMeasTime(CCaptureSettings& settings)
{
    // Without such a parameter the cast gives null and the result is 0, which SetupPacing has to
    // cope with.
    const auto* limit = dynamic_cast<const CPDouble*>(settings.GetParameterOfType(ParamTypeDouble, MeasTimeLimit));
    return limit ? limit->GetMin() : 0.0;
}

}

CMDA::CMDA(CInstrument* instrument) : CCapture("MDA", instrument, std::make_unique<CMDASettings>(instrument)) {}

CMDA::~CMDA()
{
    // The thread must end before this class's part is destroyed, since it calls the overrides and
    // writes the rate.
    EndCaptureThread();
}

bool CMDA::RepeatsRun()
{
    return IsOn(*GetSettings(), MdaRepeat) || CCapture::RepeatsRun();
}

double CMDA::GetBlockTime()
{
    return kTraceDivisions * DoubleOf(*GetSettings(), MdaTimeBase);
}

double CMDA::GetCaptureSpan()
{
    // A time base of 0.01 s gives a block of 0.4 s and a span of 0.8 s; at 0.001 s twice the block
    // is only 0.08 s, so the 0.1 s floor applies.
    return std::max(2 * GetBlockTime(), kShortestSpan);
}

unsigned CMDA::SetupPacing()
{
    CCaptureSettings& settings = *GetSettings();
    const double timeBase = DoubleOf(settings, MdaTimeBase);
    const double wanted = timeBase < kShortestPacedTimeBase ? ShortestMeasTime(settings) : kPacingPerTimeBase * timeBase;
    double measTime = wanted;
    // The variable is passed by reference and may come back changed, so the count below uses the
    // time in force rather than the wanted one.
    WriteDerived(MeasTime, measTime);
    // A counter that reads back nothing usable measures with the time it was given.
    if (!std::isfinite(measTime) || measTime <= 0)
        measTime = wanted;
    // For a time base of 0.01 s the wanted time is 40 us, and 0.4 s / 40 us makes 10000 readings,
    // unless the sample limit is lower.
    const double count = kTraceDivisions * timeBase / measTime;
    const unsigned limit = settings.GetSampleLimit();
    // Written as a negation so that NaN, for instance from 0 / 0, also ends up as one reading.
    if (!(count >= 1))
        return 1;
    if (limit > 0 && count >= limit)
        return limit;
    return static_cast<unsigned>(count);
}

void CMDA::AutoSet()
{
    if (IsRunning())
        return;
    CCapture::AutoSet();
    CCaptureSettings& settings = *GetSettings();
    MonitorPauseScope pause;
    SetupPacing();
    bool autoScale = true;
    settings.ExchangeBool(MdaAutoScale, &autoScale, true, true);

    CData_DoubleTS readings;
    LimitWaits(CounterTimeoutMs());
    const bool measured = SetFunctionAndAcquire("FREQ:BTB", settings.GetChannelList(), kAutoSetSamples, &readings, false);
    // The limit is lifted before the result is looked at, so that the early return below cannot
    // leave it in place for later runs.
    LimitWaits(kNoTimeout);
    if (!measured || !readings.HasSamples())
        return;
    const analysis::RangeStatistics range = capture::StatisticsOf(readings);
    // Readings from 990 to 1010 have a range of 20 and a margin of 1, so 989 to 1011 goes into the
    // rounding.
    const double margin = kAutoSetMargin * (range.max - range.min);
    double lower = range.min - margin;
    double upper = range.max + margin;
    NiceRangeAroundCentre(lower, upper);
    settings.ExchangeDouble(MdaLowerLimit, &lower, true, true);
    settings.ExchangeDouble(MdaUpperLimit, &upper, true, true);
}

void CMDA::PrepareCapture()
{
    CCaptureSettings& settings = *GetSettings();
    IDoc* caller = GetCaller();
    if (KeyOf(settings, MdaDisplayMode) == 0 && IsOn(settings, MdaRepeat) && caller->LockWrite(kNoTimeout)) {
        const DataList& traces = caller->GetDataList();
        // A new front series is inserted only when the present one holds data; otherwise a run
        // that brought nothing would leave an empty trace in the history. As one run adds at most
        // one series, removing a single one keeps the limit.
        if (!traces.empty() && traces.front()->HasSamples())
            caller->InsertData(0, std::make_unique<CData_DoubleTS>());
        if (traces.size() > kMaxTraces)
            caller->RemoveData(traces.size() - 1);
        caller->UnlockWrite();
    }
    CCapture::PrepareCapture();
}

bool CMDA::Capture()
{
    const unsigned count = SetupPacing();
    if (IsStopRequested())
        return false;
    GetSettings()->ApplyAllToInstrument();
    StartStreaming(count);
    // A stopped fetch skips the alignment, so the rate of the previous run stays.
    if (!FetchStreamBlock(count, GetCaptureSpan()))
        return false;
    AlignToTrigger();
    return true;
}

void CMDA::StartStreaming(unsigned count)
{
    CInstrument& instrument = *GetInstrument();
    instrument.Send((":FORMat:SMAX " + numtext::FormatUint(GetMaxBlock())).c_str());
    GetTarget()->SetTimeScale(instrument.GetTimeResolution());
    SetCount(count);
    // Under IEEE 488.2, *SRE 16 requests service when a reply is ready to be read. The fetch loop
    // therefore waits for each block, not for the end of the whole measurement.
    instrument.Send("*ESE 1;*SRE 16;:INIT;*OPC");
}

bool CMDA::FetchStreamBlock(unsigned count, double span)
{
    CInstrument& instrument = *GetInstrument();
    IData& trace = *GetTarget();
    unsigned received = 0;
    while (!IsStopRequested() && received < count) {
        instrument.Send(":FETCh:ARR? MAX");
        // The last block may be smaller than the maximum, so the wait is told only the number
        // still outstanding.
        if (!WaitForMeasurement(std::min(count - received, GetMaxBlock())))
            break;
        char* reply = nullptr;
        unsigned length = 0;
        // A counter that answers with nothing, or with no reading, has no more to give for this trace.
        if (!instrument.Read(&reply, &length))
            break;
        const int decoded = instrument.DecodeBlock(reply, length, &trace, nullptr);
        if (decoded <= 0)
            break;
        received += static_cast<unsigned>(decoded);
        // At least one reading was decoded at this point, so the index of the last one is valid.
        // Its time is checked after each block, which means the trace can run past the span by up
        // to a block.
        if (trace.GetX(trace.GetCount() - 1) > span)
            break;
    }
    // Service requests are switched off and the event register is read, which clears it, whichever
    // way the loop ended, so that no old event is taken for one of the next measurement.
    instrument.Query("*SRE 0; *ESR?", nullptr, nullptr);
    instrument.Query("*STB?", nullptr, nullptr);
    return !IsStopRequested();
}

bool CMDA::AnalyseSeries(unsigned* index)
{
    CCaptureSettings& settings = *GetSettings();
    IData& trace = *GetTarget();
    // Trigger level mode 0 takes the mean of this very trace, so the level follows the carrier;
    // the other modes use the level from the settings.
    const double level =
        KeyOf(settings, MdaTriggerLevelMode) == 0 ? capture::StatisticsOf(trace).mean : DoubleOf(settings, MdaTriggerLevel);
    const bool falling = KeyOf(settings, MdaTriggerSlope) != 0;
    if (KeyOf(settings, MdaTriggerSmoothing) != 1)
        return FindEdge(&trace, index, level, falling);
    // The crossing found on the smoothed trace is taken as an index into the trace itself.
    CData_DoubleTS smoothed;
    return capture::SmoothInto(trace, kSmoothingWindow, smoothed) && FindEdge(&smoothed, index, level, falling);
}

void CMDA::AlignToTrigger()
{
    IData& trace = *GetTarget();
    unsigned trigger = 0;
    if (trace.HasSamples() && AnalyseSeries(&trigger) && trigger > 0 && trace.LockWrite(kNoTimeout)) {
        // Both ends of the erased range count: a trigger at index 5 removes readings 0 to 4 and
        // the crossing becomes the first. The shift and the new bounds belong under the same lock,
        // so that no reader sees a half-aligned trace.
        trace.Erase(0, trigger - 1);
        trace.ShiftToZero();
        trace.UpdateBounds();
        trace.UnlockWrite();
    }
    ComputeRate();
}

void CMDA::ComputeRate()
{
    const analysis::Curve spectrum = capture::SpectrumOf(*GetTarget());
    // A spectrum with nothing beyond the DC term leaves the previous rate in place.
    if (spectrum.size() < 2)
        return;
    // The DC term at index 0 is no modulation; the first of equal maxima wins.
    auto largest = spectrum.begin() + 1;
    for (auto point = largest + 1; point != spectrum.end(); ++point)
        if (point->y > largest->y)
            largest = point;
    m_rate.store(largest->x);
}
