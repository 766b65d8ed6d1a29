/*
 * Samples a waveform by timing level crossings, with m_run carrying the parameters from step to
 * step. PrepareMode fills it from the settings; Capture then replaces the stop time, voltages,
 * attenuation and level step by measured or derived values before it sets up the instrument and
 * sweeps. SweepLevels chooses the levels, MeasureBothSlopes runs each one twice, and
 * MeasureAtLevel walks the hold-off through the time window and adds the points. The mutex guards
 * what GetGraphRanges reads while a capture runs.
 */
#include "engine/capture/Waveform.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/capture/CaptureStatus.h"
#include "engine/data/IData.h"
#include "engine/documents/IDoc.h"
#include "engine/instruments/Instrument.h"
#include "engine/capturesettings/CaptureSettings.h"
#include "engine/settings/NumberParameters.h"
#include "framework/core/NumberText.h"

namespace {

constexpr double kAttenuationThresholdV = 5.0;
// Beyond this the counter's inputs cannot measure: such a reply is no voltage range.
constexpr double kLargestVoltage = 1000.0;

std::string Number(double value)
{
    return numtext::FormatG(value);
}

}

CWaveform::CWaveform(CInstrument* instrument)
    : CCapture("Waveform", instrument, std::make_unique<CCaptureSettings>(instrument))
{
}

CWaveform::~CWaveform()
{
    // The capture thread uses m_run and the overrides of this class, so it has to end before they
    // are destroyed.
    EndCaptureThread();
}

double CWaveform::Limit(int id, bool maximum)
{
    const auto* parameter = dynamic_cast<const CPDouble*>(GetSettings()->GetParameterOfType(ParamTypeDouble, id));
    if (!parameter)
        return 0.0;
    return maximum ? parameter->GetMax() : parameter->GetMin();
}

void CWaveform::AutoSet()
{
    if (IsRunning())
        return;
    CCaptureSettings& settings = *GetSettings();
    unsigned automatic = 2;
    settings.ExchangeEnum(AutoStopTime, &automatic, true, true);
    // The exchange takes a pointer and could have changed the variable, so it is set again for the
    // second setting.
    automatic = 2;
    settings.ExchangeEnum(AutoLevelStep, &automatic, true, true);
    for (const int id : {static_cast<int>(StartTime), static_cast<int>(TimeStep), static_cast<int>(LevelStep)}) {
        double minimum = Limit(id, false);
        settings.ExchangeDouble(id, &minimum, true, true);
    }
}

void CWaveform::SetupData()
{
    if (IData* target = GetTarget()) {
        target->SetName("Voltage");
        target->SetUnitY("V");
        target->SetUnitX("s");
    }
}

void CWaveform::PrepareMode()
{
    CCaptureSettings& settings = *GetSettings();
    // Filled as a local without the lock and put in place in one assignment, so the graph view
    // cannot see a half-filled run.
    Run run;
    settings.ExchangeDouble(StartTime, &run.startTime, false, false);
    settings.ExchangeDouble(StopTime, &run.stopTime, false, false);
    settings.ExchangeDouble(LevelStep, &run.levelStep, false, false);
    settings.ExchangeDouble(TimeStep, &run.timeStep, false, false);
    settings.ExchangeBool(AutoStopTime, &run.autoStopTime, false, false);
    settings.ExchangeBool(AutoLevelStep, &run.autoLevelStep, false, false);
    settings.ExchangeDouble(HoldOffResolution, &run.holdOffResolution, false, false);
    // Rounds the time step to the nearest multiple of the resolution: 26 us at 10 us gives
    // floor(31 / 10) = 3, so 30 us. A step below half the resolution becomes 0 and is raised to
    // the shortest hold-off afterwards.
    if (run.holdOffResolution > 0.0)
        run.timeStep =
            std::floor((run.timeStep + run.holdOffResolution / 2) / run.holdOffResolution) * run.holdOffResolution;
    run.timeStep = std::max(run.timeStep, Limit(HoldOffTime, false));
    std::lock_guard lock(m_rangesMutex);
    // The voltages of the last run stay for the graph view until this run has measured its own.
    run.minimumVoltage = m_run.minimumVoltage;
    run.maximumVoltage = m_run.maximumVoltage;
    // The attenuation and level resolution fall back to their defaults here, the resolution to 0,
    // until MeasureVoltageRange sets them.
    m_run = run;
}

void CWaveform::GetGraphRanges(double* start, double* stop, double* minimum, double* maximum)
{
    double startTime = 0.0;
    GetSettings()->ExchangeDouble(StartTime, &startTime, false, false);
    std::lock_guard lock(m_rangesMutex);
    *start = startTime;
    *stop = m_run.stopTime;
    *minimum = m_run.minimumVoltage;
    *maximum = m_run.maximumVoltage;
}

bool CWaveform::Capture()
{
    GetSettings()->ApplyAllToInstrument();
    ComputeStopTime();
    // Has to come before HasUsableSteps, because the level resolution, and the level step in
    // automatic mode, get their values only here. A requested stop also fails the measurement but
    // needs no message.
    if (!MeasureVoltageRange()) {
        if (!IsStopRequested())
            capture::ShowStatus("The counter gave no voltage range of the signal");
        return false;
    }
    if (!HasUsableSteps()) {
        capture::ShowStatus("The level step, time step and resolutions must be above 0");
        return false;
    }
    SetupInstrument();
    SweepLevels();
    return true;
}

bool CWaveform::HasUsableSteps() const
{
    // The sweeps divide by these steps and advance by them, so a zero, negative or NaN step would
    // give useless levels or a loop without progress.
    const Run& run = m_run;
    for (const double value : {run.levelStep, run.levelResolution, run.timeStep})
        if (!std::isfinite(value) || !(value > 0.0))
            return false;
    return std::isfinite(run.startTime) && std::isfinite(run.stopTime);
}

void CWaveform::ComputeStopTime()
{
    CCaptureSettings& settings = *GetSettings();
    double stop = 0.0;
    if (!m_run.autoStopTime) {
        settings.ExchangeDouble(StopTime, &stop, false, false);
        std::lock_guard lock(m_rangesMutex);
        m_run.stopTime = stop;
        return;
    }
    double period = 0.0;
    // A reply that is no period keeps the stop time as it is, as a stop does.
    if (!MeasureSingle("PER", settings.GetChannelList(), &period, kNoTimeout) || !std::isfinite(period))
        return;
    const double shortest = Limit(HoldOffTime, false);
    if (period < shortest) {
        const CParameter* inputs = settings.GetParameter(CaptureInputs);
        capture::ShowInformation("Period of signal on Channel " + (inputs ? inputs->ToString() : std::string()) +
                                 " is: " + Number(period) +
                                 " s.\nit is short for StopTime calculation.\nFor this will use HoldOff minimal "
                                 "delay time: " +
                                 Number(shortest) + " s.");
        period = shortest;
    }
    // Two periods from the start time: a 1 ms signal started at 0 is swept to 2 ms. The end is
    // also passed to the instrument as a hold-off time, so it may not exceed the longest one.
    stop = m_run.startTime + 2.0 * period;
    const double longest = Limit(HoldOffTime, true);
    if (!(stop < longest))
        stop = longest;
    WriteDerived(StopTime, stop);
    // Taken only for the assignment; held during the period measurement, it would block the graph
    // view for as long as the counter takes.
    std::lock_guard lock(m_rangesMutex);
    m_run.stopTime = stop;
}

bool CWaveform::MeasureVoltageRange()
{
    CCaptureSettings& settings = *GetSettings();
    const std::string channels = settings.GetChannelList();
    double minimum = m_run.minimumVoltage;
    double maximum = m_run.maximumVoltage;
    if (!MeasureSingle("VOLT:MIN", channels, &minimum, kNoTimeout) ||
        !MeasureSingle("VOLT:MAX", channels, &maximum, kNoTimeout))
        return false;
    // Written as negated comparisons so that NaN is refused too. The members are untouched up to
    // here, so a failed measurement keeps the voltages of the last run.
    if (!(std::fabs(minimum) <= kLargestVoltage) || !(std::fabs(maximum) <= kLargestVoltage) || maximum < minimum)
        return false;
    const int attenuation = maximum > kAttenuationThresholdV ? 10 : 1;
    double resolution = 0.0;
    settings.ExchangeDouble(LevelResolution, &resolution, false, false);
    // Attenuation makes the levels coarser by the same factor. For 0 to 6 V it is 10, so a
    // resolution of 0.0025 V becomes 0.025 V, and the automatic step is 0.02 x 6 = 0.12 V.
    resolution *= attenuation;
    double levelStep = 0.0;
    if (m_run.autoLevelStep) {
        levelStep = 0.02 * (maximum - minimum);
        // A flat signal gives a step of 0, and a small one a step finer than the input can set;
        // both use the resolution instead.
        if (!(levelStep > resolution))
            levelStep = resolution;
        WriteDerived(LevelStep, levelStep);
    } else {
        settings.ExchangeDouble(LevelStep, &levelStep, false, false);
    }
    std::lock_guard lock(m_rangesMutex);
    m_run.minimumVoltage = minimum;
    m_run.maximumVoltage = maximum;
    m_run.attenuation = attenuation;
    m_run.levelResolution = resolution;
    m_run.levelStep = levelStep;
    return true;
}

void CWaveform::SetupInstrument()
{
    CInstrument& instrument = *GetInstrument();
    const Run& run = m_run;
    instrument.Send(":ARM:SOUR IMM");
    instrument.Send(":ACQ:HOFF OFF;:CALC:AVER:STAT OFF;:ACQ:APER MIN;");
    instrument.Send(":INP:LEV:AUTO OFF;:INP2:LEV:AUTO OFF");
    const double timeout =
        std::clamp(run.stopTime, Limit(MeasurementTimeout, false), Limit(MeasurementTimeout, true));
    instrument.Send((":SYST:TOUT ON; TOUT:TIME " + Number(timeout)).c_str());
    const std::string factor = numtext::FormatInt(run.attenuation);
    instrument.Send((":INP:ATT " + factor + "; :INP2:ATT " + factor).c_str());
    // The middle of the signal, cut towards 0 to a multiple of the level step: 0 to 3 V with a
    // step of 0.4 V gives trunc(3.75) = 3 steps, 1.2 V.
    const double mid =
        std::trunc((run.maximumVoltage + run.minimumVoltage) / run.levelStep * 0.5) * run.levelStep;
    instrument.Send((":INP:LEV " + Number(mid) + "; :INP2:LEV " + Number(mid)).c_str());
}

void CWaveform::SweepLevels()
{
    const Run& run = m_run;
    // A fifth of the level step, rounded down to whole resolutions but at least one: for a step of
    // 0.12 V and a resolution of 0.025 V the quotient 0.96 becomes 0, so 0.025 V is used.
    const double fine = std::max(run.levelResolution,
                                 std::floor(0.2 * run.levelStep / run.levelResolution) * run.levelResolution);
    double level = std::floor(run.maximumVoltage / run.levelStep + 0.5) * run.levelStep;
    struct Band {
        double above;  // the band goes on while the level is above this (or at it, for the last band)
        double step;
        bool inclusive;
    };
    // The level runs on from band to band. For 0 to 6 V with a step of 0.12 V it takes fine steps
    // down to 5.76 V, whole steps down to 0.24 V, then fine steps to the minimum. If the signal
    // spans less than four level steps, the middle band is empty.
    const Band bands[] = {{run.maximumVoltage - 2 * run.levelStep, fine, false},
                          {run.minimumVoltage + 2 * run.levelStep, run.levelStep, false},
                          {run.minimumVoltage, fine, true}};
    for (const Band& band : bands) {
        while (band.inclusive ? level >= band.above : level > band.above) {
            if (!MeasureBothSlopes(level))
                return;
            const double next = level - band.step;
            if (!(next < level))  // a step lost in the magnitude of the level would never end
                return;
            level = next;
        }
    }
}

bool CWaveform::MeasureBothSlopes(double level)
{
    for (const int slope : {0, 1}) {
        if (IsStopRequested())
            return false;
        MeasureAtLevel(level, slope);
    }
    return true;
}

void CWaveform::MeasureAtLevel(double level, int slope)
{
    CInstrument& instrument = *GetInstrument();
    const Run& run = m_run;
    // Snapped to the nearest level the resolution allows, 5.88 V to 5.875 V at 0.025 V, and this
    // same value is both sent and stored with the point.
    level = std::floor(level / run.levelResolution + 0.5) * run.levelResolution;
    const CParameter* inputs = GetSettings()->GetParameter(CaptureInputs);
    const bool firstInput = inputs && inputs->ToString() == "A";
    const std::string prefix = firstInput ? ":INP" : ":INP2";
    instrument.Send(
        (prefix + ":SLOPE " + (slope == 0 ? "POS" : "NEG") + ";" + prefix + ":LEVEL " + Number(level)).c_str());
    instrument.Send(firstInput ? ":FUNC 'TINT 1,1'" : ":FUNC 'TINT 2,2'");
    const double threshold = Limit(HoldOffResolution, false);
    const double shortestHoldOff = Limit(HoldOffTime, false);
    bool holdOffOn = false;
    // The loop has no step of its own: t moves on at the end of the body, depending on the
    // reading. It ends because every pass raises t, which relies on the time step being above 0.
    for (double t = run.startTime; t <= run.stopTime;) {
        if (IsStopRequested())
            break;
        SetHoldOff(t, threshold, &holdOffOn);
        char* reply = nullptr;
        // A reply that does not come (a time-out) reads as no number and ends the sweep.
        const double reading = instrument.Query(":READ?", &reply, nullptr) ? ParseNumber(reply) : 0.0;
        // No crossing: no number, 0 (the counter's time-out), a time before the start, or beyond the window.
        if (std::isnan(reading) || reading <= 0.0 || reading > run.stopTime)
            break;
        GetTarget()->Add(level, reading);
        GetCaller()->OnDataChanged();
        // Continues at the first multiple of the time step at or after the crossing, so with 10 us
        // a reading of 23 us leads to 30 us. Empty stretches of the window are skipped this way.
        double next = std::ceil(reading / run.timeStep) * run.timeStep;
        // A reading at or before the hold-off itself would keep the sweep where it is.
        if (!(next > t))
            next = t + run.timeStep;
        next = std::max(next, shortestHoldOff);
        t = next;
    }
    // The next call starts with holdOffOn false, so the instrument has to be switched off however
    // the loop ended.
    instrument.Send(":ACQ:HOFF OFF");
}

void CWaveform::SetHoldOff(double time, double threshold, bool* holdOffOn)
{
    CInstrument& instrument = *GetInstrument();
    if (time >= threshold) {
        // ON is sent only on a change of state, which the caller keeps in holdOffOn between calls;
        // the time is sent on every call because it differs from step to step.
        if (!*holdOffOn)
            instrument.Send(":ACQ:HOFF ON");
        instrument.Send((":ACQ:HOFF:TIME " + Number(time)).c_str());
        *holdOffOn = true;
    } else if (*holdOffOn) {
        instrument.Send(":ACQ:HOFF OFF");
        *holdOffOn = false;
    }
}

double CWaveform::ParseNumber(const char* text)
{
    double value = 0.0;
    // The 0 for text without a number is what MeasureAtLevel takes as no crossing, so such a reply
    // ends the sweep at that level instead of adding a point.
    if (!text || !numtext::ParseDouble(text, value))
        return 0.0;
    return value;
}
