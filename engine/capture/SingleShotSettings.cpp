/*
 * Extends the common settings with the trigger and timing commands of single-shot capture.
 * ApplyAllToInstrument sends the common part first and then its own commands, with the trigger
 * source looked up from the function's display text.
 */
#include "engine/capture/SingleShotSettings.h"

#include <array>
#include <memory>
#include <string_view>

#include "engine/instruments/Instrument.h"

const char* SingleShotTriggerSource(const std::string& function)
{
    static constexpr std::array<std::string_view, 14> kTimedFunctions = {
        "TIE",         "Time Interval",        "Positive Slew Rate", "Negative Slew Rate", "Period",
        "Period BtB",  "Ratio",                "Pulse Width",        "Negative Pulse Width",
        "Duty Factor", "Negative Duty Factor", "Phase",              "Rise Time",          "Fall Time",
    };
    // The whole text must match, so a display text that is changed elsewhere but not in this list
    // falls back to immediate triggering.
    for (const std::string_view timed : kTimedFunctions)
        if (function == timed)
            return ":TRIG:SOUR TIM";
    return ":TRIG:SOUR IMM";
}

std::unique_ptr<CCaptureSettings> CSingleShotSettings::CopyForRun() const
{
    // Copies as the derived type, so the run's copy keeps this class's ApplyAllToInstrument.
    return std::make_unique<CSingleShotSettings>(*this);
}

void CSingleShotSettings::ApplyAllToInstrument()
{
    CCaptureSettings::ApplyAllToInstrument();
    CInstrument* instrument = GetInstrument();
    if (!instrument)
        return;
    const CParameter* function = GetParameter(CaptureFunction);
    // A missing function parameter gives an empty text, which is not in the list and so selects
    // immediate triggering.
    instrument->Send(SingleShotTriggerSource(function ? function->GetDisplayText() : std::string()));
    // The interval goes to the counter both as aperture and as trigger timer, whatever the trigger source.
    if (const CParameter* interval = GetParameter(SampleInterval)) {
        const std::string text = interval->ToString();
        instrument->Send((":ACQ:APER " + text).c_str());
        instrument->Send((":TRIG:TIM " + text).c_str());
    }
}
