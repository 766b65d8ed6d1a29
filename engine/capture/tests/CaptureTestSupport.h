#pragma once
// What the capture tests share: the global settings, a recording main window, the capture engine's start-up
// and a definitions file for the single-shot mode of the second model, all undone after each test.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/capture/StartUp.h"
#include "testing/RecordingGUI.h"
#include "testing/TempFolder.h"

class CCaptureSettings;
class CInstrument;
class ICapture;
class IDoc;
namespace lib488 {
class ILink;
}

// The definitions of the single-shot mode on "ZK-941": function (Frequency, Period, Time Interval; no header),
// inputs, sample interval, sample count and count-on-arm, and the trigger coupling and levels of both inputs.
extern const char* const kSingleShotDefinitions;

// Polls the condition every millisecond; false when it did not come true within ms.
bool WaitUntil(const std::function<bool()>& condition, unsigned ms = 10000);

class CaptureTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Connects the counter on the link (the signal monitor starts in the mode of "CheckSignalMode").
    CInstrument* Connect(lib488::ILink& link, unsigned monitorMode = 0);
    // Reads the test definitions into the settings, with the values they give.
    void LoadDefinitions(CCaptureSettings& settings);
    // Reads the mode's definitions of "ZK-941" from the text into the settings.
    void LoadDefinitions(CCaptureSettings& settings, const char* definitions, const std::string& mode);
    void SetGlobal(int id, unsigned value);
    void SetContinuousCapture(bool on);
    // How often the main window saw exactly this call, such as "SetStatusText(Capture finished)".
    int CallCount(const std::string& call) const;
    // Starts the run and waits until its thread has said that it finished.
    void RunToEnd(ICapture& capture, IDoc& doc);

    RecordingGUI gui;
    StartUpHooks hooks;  // what SetUp installs, with the main window gui; a fixture adds its own before
    // The test's own files, and its own copy of the data folder (both with random names): tests of other
    // programs and build trees that run at the same time never see them.
    TempFolder temp;
    TempFolder dataFolder;
    const std::filesystem::path folder = temp.Path();
};
