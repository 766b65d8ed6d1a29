// Auto-set, defaults and the input-signal check of a capture, against a scripted counter.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/capture/SignalMonitor.h"
#include "engine/capture/Singleshot.h"
#include "engine/capture/tests/CaptureTestSupport.h"
#include "engine/capture/tests/FakeDoc.h"
#include "engine/capture/tests/JournalLink.h"
#include "engine/capture/tests/ScriptedCounter.h"
#include "engine/capturesettings/CaptureSettings.h"

namespace {

// The scripted counter answers through a journaling link, so a test can check both the resulting
// settings and the commands that led to them. The capture is still alive when the base TearDown
// disconnects the instrument, and goes only with the fixture's members.
class CaptureSettingsOps : public CaptureTest {
protected:
    void SetUp() override
    {
        CaptureTest::SetUp();
        counter.Reply("*opt?", "0");
        counter.Reply("*ESR?", "1");
        // The voltage extremes of the signal, by the function last selected.
        counter.Reply(":FETCh?", [this](const std::string&) -> std::optional<std::string> {
            // The journal is searched from its end, so the latest :FUNC decides the reply: after
            // ":FUNC 'VOLT:MIN 1'" it is -0.2, after another function or none at all it is 1.4.
            const std::vector<std::string> commands = link.Commands();
            const auto function = std::find_if(commands.rbegin(), commands.rend(),
                                               [](const std::string& c) { return c.rfind(":FUNC", 0) == 0; });
            return function != commands.rend() && function->find("VOLT:MIN") != std::string::npos ? "-2.0E-01"
                                                                                                   : "+1.4E+00";
        });
        CInstrument* instrument = Connect(link);
        ASSERT_NE(instrument, nullptr);
        capture = std::make_unique<CSingleshot940>(instrument);
        LoadDefinitions(*capture->GetSettings());
        // Drops the commands of connecting and loading, so Sent only finds what the test itself
        // caused.
        link.Forget();
    }

    double Level(int id)
    {
        // Outside the -5 to 5 V of the definitions, so an exchange that writes nothing cannot pass
        // for a real level.
        double level = -99.0;
        capture->GetSettings()->ExchangeDouble(id, &level, false, false);
        return level;
    }

    std::string Text(int id) { return capture->GetSettings()->GetParameter(id)->ToString(); }

    // Compares the whole command, so a prefix such as ":INP1:LEV" without its value does not count
    // as sent.
    bool Sent(const std::string& command)
    {
        const std::vector<std::string> commands = link.Commands();
        return std::find(commands.begin(), commands.end(), command) != commands.end();
    }

    ScriptedCounter counter;
    JournalLink link{counter};
    std::unique_ptr<CCapture> capture;
};

TEST_F(CaptureSettingsOps, AutoSetPutsBothTriggerLevelsBetweenTheExtremes)
{
    // A stopped run leaves its stop behind; auto-set measures all the same.
    FakeDoc doc;
    link.holdServiceRequests = true;
    ASSERT_TRUE(capture->Start(&doc));
    // The stop must meet a run that has started its measurement and is polling for the service
    // request, not one still setting up.
    ASSERT_TRUE(link.WaitForPollAfter("*ESE 1;*SRE 32;:INIT;*OPC", 5000));
    capture->Stop();
    ASSERT_TRUE(WaitUntil([&] { return !capture->IsRunning(); }));
    // Auto-set waits for service requests too; with them still held it would time out and leave
    // the levels alone.
    link.holdServiceRequests = false;

    capture->AutoSet();
    // The middle of the scripted extremes: (-0.2 + 1.4) / 2 = 0.6. Both inputs get it, although
    // the capture's only selected input is A.
    EXPECT_DOUBLE_EQ(Level(TriggerLevelA), 0.6);
    EXPECT_DOUBLE_EQ(Level(TriggerLevelB), 0.6);
    // Parameter 100 is the coupling of input 1, which the definitions set to AC, so auto-set must
    // have changed it.
    EXPECT_EQ(Text(100), "DC");
    EXPECT_TRUE(Sent(":FUNC 'VOLT:MIN 1'"));
    EXPECT_TRUE(Sent(":FUNC 'VOLT:MAX 1'"));
    EXPECT_TRUE(Sent(":INP1:LEV 0.6"));
    EXPECT_TRUE(Sent(":INP2:LEV 0.6"));
    // Each pause of the signal monitor must be matched by a resume, here and on the failing path
    // of the next test.
    EXPECT_EQ(GetSignalMonitor().GetPauseCount(), 0);
}

TEST_F(CaptureSettingsOps, AutoSetWithoutAnAnswerInTimeLeavesTheLevels)
{
    link.holdServiceRequests = true;
    capture->AutoSet();  // bounded by "GPIBtimeout", 1 s here
    EXPECT_DOUBLE_EQ(Level(TriggerLevelA), 0.25);
    EXPECT_DOUBLE_EQ(Level(TriggerLevelB), 0.25);
    EXPECT_TRUE(Sent(":FETCh?"));  // the late reply is read all the same, and not used
    // A minimum that came too late ends auto-set before it asks for the maximum.
    EXPECT_FALSE(Sent(":FUNC 'VOLT:MAX 1'"));
    EXPECT_EQ(GetSignalMonitor().GetPauseCount(), 0);
}

TEST_F(CaptureSettingsOps, DefaultsKeepTheFunctionAndTheInputs)
{
    CCaptureSettings& settings = *capture->GetSettings();
    settings.GetParameter(CaptureFunction)->FromString("Time Interval");
    settings.GetParameter(CaptureInputs)->FromString("B,A");
    // This level and the interval below differ from the definitions' 0.25 and 0.001, so finding
    // those values again proves that the defaults were restored.
    settings.GetParameter(TriggerLevelA)->FromString("1.5");
    settings.GetParameter(SampleInterval)->FromString("0.5");
    capture->SetDefaults();
    EXPECT_EQ(Text(CaptureFunction), "Time Interval");
    EXPECT_EQ(Text(CaptureInputs), "B,A");
    EXPECT_DOUBLE_EQ(Level(TriggerLevelA), 0.25);
    EXPECT_EQ(Text(SampleInterval), "0.001");
}

TEST_F(CaptureSettingsOps, TheInputCheckNamesEveryInputWithoutSignal)
{
    // Continuous checking, with no input measured yet: every input counts as without signal.
    CSignalMonitor& monitor = GetSignalMonitor();
    // Pausing before the mode changes means that continuous checking begins with the monitor
    // already held; the Resume at the end balances it.
    monitor.Pause();
    monitor.SetMode(CSignalMonitor::CheckContinuously);
    CCaptureSettings& settings = *capture->GetSettings();
    const struct {
        const char* function;
        const char* inputs;
        // The names are joined without a separator, so "A,B" is reported as "AB".
        const wchar_t* missing;
    } cases[] = {
        {"Frequency", "B", L"B"},
        {"Time Interval", "A,B", L"AB"},
    };
    for (const auto& c : cases) {
        settings.GetParameter(CaptureFunction)->FromString(c.function);
        ASSERT_TRUE(settings.GetParameter(CaptureInputs)->FromString(c.inputs));
        CString missing;
        EXPECT_FALSE(capture->CheckInputSignals(missing)) << c.function;
        EXPECT_EQ(missing, CString(c.missing)) << c.function;
    }
    // The settings still hold the last case, Time Interval on A,B, so only the mode makes the same
    // check pass now.
    monitor.SetMode(CSignalMonitor::NeverCheck);
    CString missing;
    EXPECT_TRUE(capture->CheckInputSignals(missing));
    EXPECT_TRUE(missing.IsEmpty());
    monitor.Resume();
}

TEST_F(CaptureSettingsOps, SettingsWithoutInputsAreNeverMissingAny)
{
    CSingleshot940 bare(capture->GetInstrument());  // no definitions: no inputs, empty channel list
    GetSignalMonitor().SetMode(CSignalMonitor::CheckContinuously);
    CString missing;
    EXPECT_TRUE(bare.CheckInputSignals(missing));
    EXPECT_TRUE(missing.IsEmpty());
    // The monitor is shared and not owned by this capture, so the mode is put back.
    GetSignalMonitor().SetMode(CSignalMonitor::NeverCheck);
}

}
