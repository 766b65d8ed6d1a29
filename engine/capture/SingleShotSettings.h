#pragma once
// The capture settings of single-shot capture: after the common settings the counter also gets its trigger
// source, chosen by the measurement function, and the sample interval as aperture and trigger timer.
#include "engine/capturesettings/CaptureSettings.h"

class CSingleShotSettings final : public CCaptureSettings {
public:
    explicit CSingleShotSettings(CInstrument* instrument) : CCaptureSettings(instrument) {}

    void ApplyAllToInstrument() override;
    std::unique_ptr<CCaptureSettings> CopyForRun() const override;
};

// The trigger source of a function's display text: ":TRIG:SOUR TIM" for the functions the counter times
// itself, ":TRIG:SOUR IMM" for every other text (compared exactly).
const char* SingleShotTriggerSource(const std::string& function);
