/*
 * Samples a repetitive signal by stepping the arming delay and taking one value per delay.
 * PrepareMode has to run before Capture: it fills m_sweep from the settings and computes the
 * derived quantity, and Capture then walks that same m_sweep. Each finished step goes to
 * MeasureAtDelay, which decodes the binary reply and adds the point to the target. The sweep
 * arithmetic sits in free functions that touch neither counter nor settings.
 */
#include "engine/capture/Repetitive.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "engine/capture/CaptureStatus.h"
#include "engine/data/IData.h"
#include "engine/documents/IDoc.h"
#include "engine/instruments/Instrument.h"
#include "engine/instruments/PackedBlock.h"
#include "engine/capturesettings/CaptureSettings.h"
#include "framework/core/NumberText.h"
#include "engine/appservices/AppServices.h"

namespace {

// A count derived from a quotient such as 6.999999999999999 must not lose its last step.
constexpr double kCountTolerance = 1e-9;

// The counter's answer to ":FETC?" in the real format: "#18" and one double, most significant byte first.
bool DecodeValueBlock(const char* reply, unsigned length, double& value)
{
    // The length is tested before the header is compared, so a short reply is not read past its
    // end. A full answer has at least 3 + 8 = 11 bytes; bytes after that are ignored.
    constexpr unsigned kHeader = 3;
    if (!reply || length < kHeader + sizeof(double) || std::memcmp(reply, "#18", kHeader) != 0)
        return false;
    ReverseBytes(&value, reply + kHeader, sizeof(double));
    return true;
}

}

double RoundToResolution(double value, double resolution)
{
    // Written as a negation so that a NaN resolution is caught together with 0 and negative ones.
    if (!(resolution > 0.0))
        return value;
    // With resolution 2, the value 7.4 gives floor(3.7 + 0.5) = 4 and so 8. Halves go up for
    // negative values too: -2.5 at resolution 1 becomes -2.
    return std::floor(value / resolution + 0.5) * resolution;
}

bool DeriveRepetitiveSweep(unsigned calculation, RepetitiveSweep& sweep)
{
    // The key comes from a setting and may be any number; one that matches no case falls through
    // to the final false.
    switch (static_cast<DelayCalculationKey>(calculation)) {
    case DelayCalculationKey::DelayStep: {
        // A count of 1 would divide by zero below, and a count of 0 would wrap around in the
        // unsigned subtraction.
        if (sweep.count < 2)
            return false;
        // N samples have N - 1 gaps between them: 5 samples from 0 to 8 are 2 apart.
        const double step = RoundToResolution((sweep.stop - sweep.start) / (sweep.count - 1), sweep.resolution);
        if (!std::isfinite(step))
            return false;
        sweep.step = step;
        return true;
    }
    case DelayCalculationKey::SampleCount: {
        // The negated comparisons also refuse NaN in the step, the start or the stop.
        if (!(sweep.step > 0.0) || !(sweep.stop >= sweep.start))
            return false;
        const double quotient = (sweep.stop - sweep.start) / sweep.step;
        // The tolerance grows with the quotient, as the rounding error does. From 0 to 0.7 in
        // steps of 0.1 the quotient is 6.999999999999999; the tolerance lifts it over 7, and the
        // added first sample makes 8.
        const double count = std::trunc(quotient + kCountTolerance * std::max(1.0, quotient)) + 1.0;
        // Converting a double beyond the unsigned range is undefined, so the limit is tested
        // first; infinity and NaN fail here as well.
        if (!(count <= std::numeric_limits<unsigned>::max()))
            return false;
        sweep.count = static_cast<unsigned>(count);
        return true;
    }
    case DelayCalculationKey::StopDelay: {
        const double stop = sweep.start + sweep.count * sweep.step;
        if (!std::isfinite(stop))
            return false;
        sweep.stop = stop;
        return true;
    }
    }
    return false;
}

CRepetitive::CRepetitive(CInstrument* instrument)
    : CCapture("Repetitive", instrument, std::make_unique<CCaptureSettings>(instrument))
{
}

CRepetitive::~CRepetitive()
{
    // The capture thread uses this class's overrides and m_sweep, so it must have ended before
    // they are destroyed; the base destructor would be too late.
    EndCaptureThread();
}

bool CRepetitive::CanRun()
{
    CCaptureSettings& settings = *GetSettings();
    // Starting from 0 means that a read which delivers nothing counts as start arming off and
    // refuses the run.
    unsigned start = 0;
    settings.ExchangeEnum(StartArmingSource, &start, false, false);
    if (start == 0) {
        capture::ShowInformation("Repetitive sampling requires start arming to be enabled");
        return false;
    }
    unsigned stop = 0;
    settings.ExchangeEnum(StopArmingSource, &stop, false, false);
    if (stop != 0) {
        capture::ShowInformation("Repetitive sampling requires stop arming to be disabled");
        return false;
    }
    return true;
}

void CRepetitive::PrepareMode()
{
    CCaptureSettings& settings = *GetSettings();
    // Cleared first so that no value of an earlier run survives a read that delivers nothing.
    m_sweep = {};
    settings.ExchangeDouble(StartDelay, &m_sweep.start, false, false);
    settings.ExchangeDouble(StopDelay, &m_sweep.stop, false, false);
    settings.ExchangeDouble(DelayStep, &m_sweep.step, false, false);
    settings.ExchangeUint(SampleCount, &m_sweep.count, false, false);
    settings.ExchangeDouble(ArmDelayResolution, &m_sweep.resolution, false, false);
    unsigned calculation = 0;
    settings.ExchangeEnum(DelayCalculation, &calculation, false, false);
    bool autoStop = false;
    settings.ExchangeBool(AutoStopDelay, &autoStop, false, false);

    // This has to come before the derivation, because step and count are computed from the stop
    // delay. It is skipped when the stop delay is itself derived, since the result would be
    // overwritten. Without a measured period the stop delay from the settings stays in force.
    if (autoStop && calculation != static_cast<unsigned>(DelayCalculationKey::StopDelay)) {
        double stop = ComputeStopTime();
        if (std::isfinite(stop)) {
            WriteDerived(StopDelay, stop);
            m_sweep.stop = stop;
        }
    }
    // When nothing can be derived, nothing is written back here and Capture runs with the sweep as
    // it stands.
    if (DeriveRepetitiveSweep(calculation, m_sweep)) {
        switch (static_cast<DelayCalculationKey>(calculation)) {
        case DelayCalculationKey::DelayStep: WriteDerived(DelayStep, m_sweep.step); break;
        case DelayCalculationKey::SampleCount: WriteDerived(SampleCount, m_sweep.count); break;
        case DelayCalculationKey::StopDelay: WriteDerived(StopDelay, m_sweep.stop); break;
        }
    }
    if (IGUI* gui = GetGUI())
        gui->PostToMainWindow(WM_REFRESH_SETTINGS_GRID, 0, 0);
}

double CRepetitive::ComputeStopTime()
{
    capture::ShowStatus("Calculating stop time");
    CInstrument& instrument = *GetInstrument();
    // Immediate arming lets the period be measured without waiting for an arming event. These
    // commands change the counter's set-up, which Capture replaces by applying all settings again.
    instrument.Send(":ARM:SOUR IMM");
    instrument.Send(":ACQ:APER MIN");
    CCaptureSettings& settings = *GetSettings();
    unsigned source = 0;
    settings.ExchangeEnum(StartArmingSource, &source, false, false);
    if (source == 2)
        instrument.Send(":INP2:LEV:AUTO ON");
    const CParameter* parameter = settings.GetParameter(StartArmingSource);
    std::string inputs = parameter ? parameter->ToString() : std::string();
    if (!inputs.empty())
        inputs[0] = ChannelLetterToDigit(inputs[0]);
    double period = 0.0;
    // There is no time limit here, so a missing arming signal holds the run until a stop. A zero
    // or negative period is refused, as it would put the stop delay at or before the start.
    if (!MeasureSingle("PER", inputs, &period, kNoTimeout) || !std::isfinite(period) || !(period > 0.0))
        return std::numeric_limits<double>::quiet_NaN();
    // Uses the start delay and resolution already in m_sweep, so PrepareMode reads those first. A
    // start of 1 ms and a period of 5 ms give 11 ms.
    return RoundToResolution(m_sweep.start + 2.0 * period, m_sweep.resolution);
}

bool CRepetitive::Capture()
{
    GetSettings()->ApplyAllToInstrument();
    CInstrument& instrument = *GetInstrument();
    // Sent after the settings so that it overrides their format and counts: each :INIT then yields
    // exactly one value, in the binary form DecodeValueBlock expects.
    instrument.Send(":FORMAT REAL;:ARM:COUN 1;:TRIG:COUN 1");
    capture::ShowProgress(m_sweep.count);
    double delay = m_sweep.start;
    for (unsigned i = 0; i < m_sweep.count && !IsStopRequested(); ++i) {
        // Only the commanded delay is rounded; the running delay keeps its exact value, so
        // rounding errors do not add up. With step 0.3 and resolution 0.25 the counter gets 0,
        // 0.25, 0.5 and 1, while the points are stored at 0, 0.3, 0.6 and 0.9.
        instrument.Send((":ARM:DEL " + numtext::FormatG(RoundToResolution(delay, m_sweep.resolution))).c_str());
        // *OPC sets the operation-complete bit once the measurement started by :INIT ends; *ESE 1
        // and *SRE 32 turn that bit into a service request.
        instrument.Send("*ESE 1;*SRE 32;:INIT;*OPC");
        // A step whose wait fails adds no point, but the sweep goes on with the next delay.
        if (WaitForMeasurement(1))
            MeasureAtDelay(delay);
        delay += m_sweep.step;
        // Reading the event register clears it. Left set, the completion bit could not signal the
        // end of the next step.
        instrument.Query("*ESR?", nullptr, nullptr);
        capture::SetProgressPos(i + 1);
    }
    capture::HideProgress();
    return true;
}

void CRepetitive::MeasureAtDelay(double delay)
{
    char* reply = nullptr;
    unsigned length = 0;
    double value = 0.0;
    // A reply that is no value block (empty, short, text, stale) adds nothing, as an empty one.
    if (!GetInstrument()->Query(":FETC?", &reply, &length) || !DecodeValueBlock(reply, length, value))
        return;
    // A value that is not finite leaves a gap in the series, while status and caller are still
    // updated.
    if (std::isfinite(value))
        GetTarget()->Add(value, delay);
    capture::ShowStatus("Delay: " + numtext::FormatG(delay) + " s");
    GetCaller()->OnDataChanged();
}
