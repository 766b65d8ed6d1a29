/*
 * Builds the surroundings of a capture test and takes them down again, so that no test sees the
 * settings, files or counter of another. SetUp redirects the application to a private copy of its
 * data folder before it defines the global settings and installs the start-up hooks; TearDown lets
 * go of the capture and the counter before it removes those. In between, the helpers connect a
 * counter, feed definitions through a temporary file and wait for work done on other threads.
 */
#include "engine/capture/tests/CaptureTestSupport.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/appservices/AppServices.h"
#include "engine/capture/CaptureModeManager.h"
#include "engine/capture/ICapture.h"
#include "engine/capturesettings/CaptureSettings.h"
#include "engine/instruments/Connection.h"
#include "engine/settings/ZelvaneIIISettings.h"

// Tests rely on these values, such as the levels of 0.25, the interval of 0.001 and the AC
// coupling. The Common section is read along with the mode that is asked for, which is how
// single-shot settings get their trigger levels.
const char* const kSingleShotDefinitions =
    "<?xml version='1.0' encoding='windows-1251' standalone='yes'?>\n"
    "<Parameters>\n"
    "  <ZK-941>\n"
    "    <SingleShot>\n"
    "      <id1 type='3' val='Frequency' enum='Frequency|Period|Time Interval' scpi_enum='FREQ|PER|TINT'/>\n"
    "      <id6 type='3' val='A' enum='A|B'/>\n"
    "      <id308 type='3' val='Off' enum='Off|On'/>\n"
    "      <id1204 type='4' val='0.001' min='1e-08' max='1000' unit='s'/>\n"
    "      <id1205 type='2' val='1000' min='1' max='3800000'/>\n"
    "    </SingleShot>\n"
    "    <Common>\n"
    "      <id100 type='3' scpi=':INP1:COUP' val='AC' enum='AC|DC' scpi_enum='AC|DC'/>\n"
    "      <id101 type='4' scpi=':INP1:LEV' val='0.25' min='-5' max='5' unit='V'/>\n"
    "      <id201 type='4' scpi=':INP2:LEV' val='0.25' min='-5' max='5' unit='V'/>\n"
    "    </Common>\n"
    "  </ZK-941>\n"
    "</Parameters>\n";

bool WaitUntil(const std::function<bool()>& condition, unsigned ms)
{
    // The steady clock keeps the limit right when the system time is changed. The condition is
    // tested before the limit, so it is looked at once even with ms at 0.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void CaptureTest::SetUp()
{
    // The folder without its closing separator, which the library does not take for a folder everywhere.
    std::filesystem::copy(std::filesystem::path(GetAppDataFolder()).parent_path(), dataFolder.Path(),
                          std::filesystem::copy_options::recursive);
    // A copied parameter file would let values stored earlier into the test; it is no error if
    // there is none.
    std::filesystem::remove(dataFolder.Path() / "CaptureParameters.xml");
    // Appending an empty name ends the path with a separator.
    SetAppDataFolder((dataFolder.Path() / "").string());
    g_settings.DefineSettings();
    SetGlobal(GPIBtimeout, 1000);
    hooks.gui = &gui;
    InstallStartUp(hooks);
}

void CaptureTest::TearDown()
{
    ResetCaptureMode();
    DisconnectInstrument();
    RemoveStartUp();
    g_settings.DeleteAll();
    SetAppDataFolder("");
}

CInstrument* CaptureTest::Connect(lib488::ILink& link, unsigned monitorMode)
{
    // Has to come before connecting, because the monitor takes its starting mode from this
    // setting.
    SetGlobal(CheckSignalMode, monitorMode);
    return ConnectInstrument(&link, false);
}

void CaptureTest::LoadDefinitions(CCaptureSettings& settings)
{
    LoadDefinitions(settings, kSingleShotDefinitions, "SingleShot");
}

void CaptureTest::LoadDefinitions(CCaptureSettings& settings, const char* definitions, const std::string& mode)
{
    // A failed assertion leaves only this helper; the calling test goes on unless it checks for
    // the failure itself.
    ASSERT_TRUE(settings.LoadDefinitions(temp.Write("definitions.xml", definitions), mode, "ZK-941"));
}

void CaptureTest::SetGlobal(int id, unsigned value)
{
    g_settings.ExchangeUint(id, &value, true, false);
}

void CaptureTest::SetContinuousCapture(bool on)
{
    g_settings.ExchangeBool(ContinuousCapture, &on, true, false);
}

int CaptureTest::CallCount(const std::string& call) const
{
    const std::vector<std::string> calls = gui.Calls();
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

void CaptureTest::RunToEnd(ICapture& capture, IDoc& doc)
{
    // Counted before Start, so the message of an earlier run does not end the wait: with two seen
    // already, it waits for the third.
    const int finished = CallCount("SetStatusText(Capture finished)");
    ASSERT_TRUE(capture.Start(&doc));
    ASSERT_TRUE(WaitUntil([&] { return CallCount("SetStatusText(Capture finished)") > finished; }));
}
