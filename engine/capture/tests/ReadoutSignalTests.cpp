// The signal readout: which inputs it measures, its dialogue with the counter, time-outs and stops, and a
// readout of the simulated counter.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>

#include "engine/capture/CaptureMode.h"
#include "engine/capture/CaptureModeManager.h"
#include "engine/capture/ReadoutSignal.h"
#include "engine/capture/SignalMonitor.h"
#include "engine/appservices/AppServices.h"
#include "engine/capture/tests/ModeTestSupport.h"
#include "engine/instruments/Connection.h"

namespace {

// The full dialogue of one measurement, seven commands. *OPC reports the end through the event
// register, which *ESE 1 and *SRE 32 turn into a service request; *SRE 0 switches that off again
// before the result is fetched.
Commands Single(const std::string& function)
{
    return {":FUNC '" + function + "'", ":FORM ASC;:FORM:TINF OFF", ":ARM:COUN 1;:TRIG:COUN 1",
            "*ESE 1;*SRE 32;:INIT;*OPC", "*SRE 0", ":FETCh?", "*ESR?"};
}

// Four measurements of seven commands each, 28 in all. The order counts, since the tests compare
// the whole list.
Commands OneInput(const std::string& input)
{
    return Join({Single("PER " + input), Single("PWID " + input), Single("VOLT:MAX " + input),
                 Single("VOLT:MIN " + input)});
}

// Scripts a counter that answers each fetch from a table keyed by the selected function. The table
// is read at every fetch, so a test can change an entry or erase it before the readout gets there.
class ReadoutSequence : public ScriptedModeTest {
protected:
    void SetUp() override
    {
        // The answer to ":FETCh?" follows the function last selected.
        counter.Reply(":FETCh?", [this](const std::string&) -> std::optional<std::string> {
            const Commands commands = link.Commands();
            // Searches from the newest command backwards; rfind with position 0 only matches at
            // the start of the text.
            const auto function = std::find_if(commands.rbegin(), commands.rend(),
                                               [](const std::string& c) { return c.rfind(":FUNC", 0) == 0; });
            // No function selected yet, or none in the table: the counter gives no reply.
            if (function == commands.rend() || !values.count(*function))
                return std::nullopt;
            return values.at(*function);
        });
        ScriptedModeTest::SetUp();
    }

    void Connect(unsigned monitorMode)
    {
        DisconnectInstrument();
        // The qualified name is needed because this Connect hides the one of the base class. The
        // journal is emptied afterwards, so the tests see no commands of the connecting.
        instrument = CaptureTest::Connect(link, monitorMode);
        ASSERT_NE(instrument, nullptr);
        link.Forget();
    }

    // On input 2 the maximum of -0.1 lies below the minimum of 0.3 on purpose, to show that the
    // readout does not reorder or correct them. The FREQ entries answer the monitor's signal
    // checks.
    std::map<std::string, std::string> values = {
        {":FUNC 'PER 1'", "1e-07"},       {":FUNC 'PWID 1'", "4e-08"},     {":FUNC 'VOLT:MAX 1'", "0.5"},
        {":FUNC 'VOLT:MIN 1'", "-0.25"},  {":FUNC 'PER 2'", "2e-07"},      {":FUNC 'PWID 2'", "1e-07"},
        {":FUNC 'VOLT:MAX 2'", "-0.1"},   {":FUNC 'VOLT:MIN 2'", "0.3"},   {":FUNC 'FREQ 1'", "1e7"},
        {":FUNC 'FREQ 2'", "5e6"},
    };
};

TEST_F(ReadoutSequence, BothInputsAreMeasuredAndTheModeIsSetUpAgain)
{
    Connect(CSignalMonitor::NeverCheck);
    ASSERT_TRUE(SetCaptureMode(false, CaptureModeSingleShot));
    link.Forget();
    CReadoutSignal readout;
    ASSERT_TRUE(readout.StartReadout(&doc));
    ASSERT_TRUE(doc.WaitForCount("OnMeasurementEnd", 1, 10000));
    // The journal is read only after the closing status text, because the commands that set up the
    // mode again are checked too.
    ASSERT_TRUE(WaitUntil([&] { return CallCount("SetStatusText(Capture finished)") == 1; }));
    const Commands commands = link.Commands();
    const Commands readoutCommands = Join({{"*RST"}, OneInput("1"), OneInput("2")});
    // 1 + 28 + 28 = 57 commands belong to the readout. At least one more must follow, or the slice
    // and the index 57 below would run past the end.
    ASSERT_GT(commands.size(), readoutCommands.size());
    EXPECT_EQ(Commands(commands.begin(), commands.begin() + static_cast<long>(readoutCommands.size())),
              readoutCommands);
    EXPECT_EQ(commands[readoutCommands.size()], "*RST; *CLS");  // the single-shot settings again

    const SignalReadoutValues first = readout.GetValues(0);
    EXPECT_DOUBLE_EQ(first.period, 1e-7);
    EXPECT_DOUBLE_EQ(first.pulseWidth, 4e-8);
    EXPECT_DOUBLE_EQ(first.maximum, 0.5);
    EXPECT_DOUBLE_EQ(first.minimum, -0.25);
    EXPECT_DOUBLE_EQ(first.peakToPeak, 0.75);
    EXPECT_DOUBLE_EQ(readout.GetValues(1).peakToPeak, -0.4);  // as read, a minimum above the maximum too
    // Five steps for each of the two inputs; the next test counts the five of a single input.
    EXPECT_EQ(CallCount("StepProgress()"), 10);
    EXPECT_EQ(doc.series.GetCount(), 1u);  // so the run counts as one with data
    EXPECT_TRUE(gui.Posted().empty());
}

TEST_F(ReadoutSequence, InputsWithoutASignalAreSkipped)
{
    const struct {
        const char* name;
        const char* frequency1;
        const char* frequency2;
        Commands measured;
        int steps;
    } cases[] = {
        {"no signal", "0", "0", {}, 0},
        {"signal on input 2 only", "0", "5e6", OneInput("2"), 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before connecting, so that any check by the monitor already meets these frequencies.
        // A frequency of 0 stands for an input without a signal.
        values[":FUNC 'FREQ 1'"] = c.frequency1;
        values[":FUNC 'FREQ 2'"] = c.frequency2;
        Connect(CSignalMonitor::CheckOnDemand);
        gui.ForgetCalls();
        // A new document and readout for each case, so that the count of one reading below belongs
        // to this run alone.
        FakeDoc target;
        CReadoutSignal readout;
        RunToEnd(readout, target);
        Commands measured;
        for (const std::string& command : link.Commands())  // leave out the monitor's own measurements
            if (command.find("FREQ") == std::string::npos && command.rfind(":FUNC", 0) == 0)
                measured.push_back(command);
        // The expected dialogue is cut down to its function selections in the same way: for input
        // 2 these are PER, PWID, VOLT:MAX and VOLT:MIN.
        Commands expected;
        for (const std::string& command : c.measured)
            if (command.rfind(":FUNC", 0) == 0)
                expected.push_back(command);
        EXPECT_EQ(measured, expected);
        EXPECT_EQ(CallCount("StepProgress()"), c.steps);
        // Input 1 has no signal in either case. The document still gets its one reading, even when
        // nothing was measured.
        EXPECT_EQ(readout.GetValues(0).period, SignalReadoutValues::kNotMeasured);
        EXPECT_EQ(target.series.GetCount(), 1u);
    }
}

// Covers three ways to lose a value: a service request that never comes, a fetch without a reply,
// and a reply that is not a number. The other measurements must still give theirs.
TEST_F(ReadoutSequence, AMeasurementThatTimesOutIsNoValue)
{
    Connect(CSignalMonitor::NeverCheck);
    values.erase(":FUNC 'PWID 1'");  // a reply with no number
    values[":FUNC 'VOLT:MIN 2'"] = "nan";
    CReadoutSignal readout;
    link.holdServiceRequests = true;  // the period never comes
    ASSERT_TRUE(readout.StartReadout(&doc));
    ASSERT_TRUE(WaitUntil([&] {
        const Commands commands = link.Commands();
        return std::find(commands.begin(), commands.end(), ":ABORT") != commands.end();
    }));
    // Released only once ":ABORT" shows that the period has timed out; released earlier, the
    // period would complete, and never released, the later measurements would time out as well.
    link.holdServiceRequests = false;
    ASSERT_TRUE(WaitUntil([&] { return CallCount("SetStatusText(Capture finished)") == 1; }));
    const Commands commands = link.Commands();
    const auto abort = std::find(commands.begin(), commands.end(), ":ABORT");
    EXPECT_EQ(*(abort - 1), "*ESR?");  // after the fetch of the late period
    const SignalReadoutValues first = readout.GetValues(0);
    // The table does hold 1e-07 for this fetch, so the result shows that a value fetched after the
    // time-out is dropped.
    EXPECT_EQ(first.period, SignalReadoutValues::kNotMeasured);
    EXPECT_EQ(first.pulseWidth, SignalReadoutValues::kNotMeasured);
    EXPECT_DOUBLE_EQ(first.maximum, 0.5);
    // Needs only the two voltages, 0.5 - (-0.25), so the lost period and pulse width do not
    // matter. On input 2 the lost minimum takes the peak-to-peak value with it.
    EXPECT_DOUBLE_EQ(first.peakToPeak, 0.75);
    EXPECT_EQ(readout.GetValues(1).minimum, SignalReadoutValues::kNotMeasured);
    EXPECT_EQ(readout.GetValues(1).peakToPeak, SignalReadoutValues::kNotMeasured);
}

TEST_F(ReadoutSequence, TheReadoutLeavesTheUsersSettingsFileAlone)
{
    Connect(CSignalMonitor::NeverCheck);
    const std::string file = GetAppDataFolder() + "CaptureParameters.xml";
    {
        // The inner scope destroys the readout before the check, so a file written at its end
        // would be noticed too.
        CReadoutSignal readout;
        RunToEnd(readout, doc);
    }
    EXPECT_FALSE(std::filesystem::exists(file));  // no element "Signal readout", which is no XML name
}

TEST_F(ReadoutSequence, AStopEndsTheReadoutAtOnce)
{
    Connect(CSignalMonitor::NeverCheck);
    CReadoutSignal readout;
    link.holdServiceRequests = true;
    ASSERT_TRUE(readout.StartReadout(&doc));
    // Makes sure that the readout is already waiting for the first measurement when the stop
    // comes.
    ASSERT_TRUE(link.WaitForPollAfter("*ESE 1;*SRE 32;:INIT;*OPC", 5000));
    readout.Stop();
    ASSERT_TRUE(WaitUntil([&] { return CallCount("SetStatusText(Capture finished)") == 1; }, 3000));
    const Commands commands = link.Commands();
    EXPECT_EQ(std::count(commands.begin(), commands.end(), ":FETCh?"), 0);
    // A stop ends with this longer command, a time-out with a plain ":ABORT". Input 2 is never
    // reached.
    EXPECT_EQ(commands.back(), "*CLS; *ESE 1; :ABORT;");
    EXPECT_EQ(readout.GetValues(1).period, SignalReadoutValues::kNotMeasured);
}

// Here the answers come from the simulated counter instead of a table, so the values are checked
// within tolerances.
class ReadoutOnTheSimulatedCounter : public DemoModeTest {};

TEST_F(ReadoutOnTheSimulatedCounter, TheValuesFitTheSimulatedSignal)
{
    ASSERT_NE(Connect(link), nullptr);
    FakeDoc doc;
    CReadoutSignal readout;
    RunToEnd(readout, doc);
    // Indices 0 and 1 are the counter's inputs 1 and 2. Each tolerance is 2% of its value, such as
    // 2e-9 for a period of 1e-7. The peak-to-peak value has none, as it follows from the two
    // voltages read.
    for (const int input : {0, 1}) {
        const SignalReadoutValues values = readout.GetValues(input);
        EXPECT_NEAR(values.period, 1e-7, 2e-9);
        EXPECT_NEAR(values.pulseWidth, 5e-8, 1e-9);
        EXPECT_NEAR(values.maximum, 0.5, 0.01);
        EXPECT_NEAR(values.minimum, -0.5, 0.01);
        EXPECT_DOUBLE_EQ(values.peakToPeak, values.maximum - values.minimum);
    }
}

}
