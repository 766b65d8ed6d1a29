#pragma once
// One capture mode on the connected counter, as the rest of the program sees it: the mode's capture settings,
// a measurement run on a thread of its own into the document that asked for it, auto-set and defaults, and
// the settings' files. One capture object exists at a time: the current capture of the mode manager.
#include <cstdint>
#include <string>

#include "engine/instruments/SampleProcessor.h"
#include "framework/core/CString.h"

class CCaptureSettings;
class CInstrument;
class IDoc;

class ICapture : public ISampleProcessor {
public:
    // Ends a run still under way first (serving the user-interface hand-overs meanwhile) and saves the settings.
    virtual ~ICapture() = default;

    virtual CCaptureSettings* GetSettings() = 0;
    virtual CInstrument* GetInstrument() = 0;
    // Starts a run into the caller's first series. False, with nothing started, for a null caller or while a
    // run is under way.
    virtual bool Start(IDoc* caller) = 0;
    // Asks the run to stop; every wait of the run notices it within 100 ms.
    virtual void Stop() = 0;
    // True when a stop is requested within ms.
    virtual bool WaitStop(unsigned ms) = 0;
    virtual bool IsRunning() = 0;
    // The mode's definitions and the user's values (or the counter's, with the flag) for the connected model.
    virtual void LoadSettings(bool fromInstrument) = 0;
    virtual bool ExportSettings(const std::string& path) = 0;
    virtual bool ImportSettings(const std::string& path) = 0;
    virtual void AutoSet() = 0;
    virtual void SetDefaults() = 0;
    virtual void ApplySettings() = 0;
    // Appends the letter of every selected input without a signal to missing; true when none is missing.
    virtual bool CheckInputSignals(CString& missing) = 0;
    // The document of the last Start.
    virtual IDoc* GetCaller() = 0;
    void ProcessSample(int64_t elapsedTicks, double* value) override = 0;
};
