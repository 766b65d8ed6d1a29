// Waveform capture: its dialogue with the counter, the level and hold-off sweeps, the replies it survives,
// and a whole run on the simulated counter into a document that is saved and read back.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <numbers>
#include <optional>

#include "engine/capture/CaptureMode.h"
#include "engine/capture/Waveform.h"
#include "engine/capture/tests/ModeTestSupport.h"
#include "engine/documents/MeasurementDocs.h"
#include "engine/lib488/demo/DemoWaveform.h"
#include "framework/core/tests/CoreTestSupport.h"

namespace {

// The tests rely on these numbers: the window of 60 ns is the value of id1503, and the level step
// AutoSet arrives at, 0.005 V, is the minimum of id1501.
const char* const kWaveformDefinitions =
    "<Parameters><ZK-941>"
    "<Waveform>"
    "  <id6 type='3' val='A' enum='A|B'/>"
    "  <id504 type='4' val='1e-08' min='1e-08' max='1e-06' unit='s'/>"
    "  <id1103 type='4' val='1' min='0.01' max='1000' unit='s'/>"
    "  <id1500 type='4' val='2e-08' min='1e-08' max='0.1' unit='s'/>"
    "  <id1501 type='4' val='0.1' min='0.005' max='10' unit='V'/>"
    "  <id1502 type='4' val='0' min='0' max='2' unit='s'/>"
    "  <id1503 type='4' val='6e-08' min='2e-08' max='2' unit='s'/>"
    "  <id1504 type='3' val='Off' enum='Off|On|Auto'/>"
    "  <id1505 type='3' val='Off' enum='Off|On|Auto'/>"
    "  <id1506 type='4' val='0.05' min='0.001' max='0.1' unit='V'/>"
    "</Waveform>"
    "<Common>"
    "  <id502 type='4' val='2e-08' min='2e-08' max='2' unit='s'/>"
    "</Common>"
    "</ZK-941></Parameters>";

// The dialogue of one single measurement. *OPC sets the event bit that *ESE 1 lets through, and
// *SRE 32 turns it into a service request, so the result is fetched when the measurement is
// complete. The closing *ESR? clears the event register for the next one.
Commands Single(const std::string& function)
{
    return {":FUNC '" + function + "'", ":FORM ASC;:FORM:TINF OFF", ":ARM:COUN 1;:TRIG:COUN 1",
            "*ESE 1;*SRE 32;:INIT;*OPC", "*SRE 0", ":FETCh?", "*ESR?"};
}

// Scripts the counter for both phases of a run: the voltages that fix the range come from the
// measurements queue, the crossings of the sweep from ":READ?".
class WaveformSequence : public ScriptedModeTest {
protected:
    void SetUp() override
    {
        ScriptedModeTest::SetUp();
        counter.Reply(":FETCh?", [this](const std::string&) -> std::optional<std::string> {
            // An exhausted queue and a queued nullopt look the same to the capture: a time-out.
            if (measurements.empty())
                return std::nullopt;
            std::optional<std::string> reply = measurements.front();
            measurements.pop_front();
            return reply;
        });
        // A crossing 25 ns in, then one beyond the window of 60 ns.
        counter.Reply(":READ?", [this](const std::string&) {
            // The crossings alternate, so each slope of a level takes two readings: 25 ns is kept,
            // 75 ns lies past the window and ends that sweep. Fixed replies leave the counter of
            // readings alone.
            return readReply ? *readReply : std::optional<std::string>(reads++ % 2 == 0 ? "2.5e-08" : "7.5e-08");
        });
    }

    std::unique_ptr<CWaveform> MakeWaveform() { return Make<CWaveform>(kWaveformDefinitions, "Waveform"); }

    // The order matters: the minimum is asked for before the maximum. With an automatic stop time
    // the period is asked for before both.
    std::deque<std::optional<std::string>> measurements{"-0.1", "0.1"};  // the answers to ":FETCh?"
    std::optional<std::optional<std::string>> readReply;                // instead of the crossings
    int reads = 0;
    RecordedMessageBoxes messages;
};

TEST_F(WaveformSequence, LevelsAreSweptFromTheTopWithBothSlopesAndTheHoldOffAcrossTheWindow)
{
    std::unique_ptr<CWaveform> capture = MakeWaveform();
    RunToEnd(*capture, doc);
    const Commands commands = link.Commands();
    // The expected hold-off of 4e-08 is the first multiple of 20 ns past the crossing at 25 ns.
    // The reading taken with it is 75 ns, so the hold-off goes off and the falling slope follows
    // at the same level.
    const Commands firstLevel = {":INP:SLOPE POS;:INP:LEVEL 0.1", ":FUNC 'TINT 1,1'", ":READ?", ":ACQ:HOFF ON",
                                 ":ACQ:HOFF:TIME 4e-08", ":READ?", ":ACQ:HOFF OFF",
                                 ":INP:SLOPE NEG;:INP:LEVEL 0.1", ":FUNC 'TINT 1,1'"};
    const Commands expected = Join({kResetCommands, Single("VOLT:MIN 1"), Single("VOLT:MAX 1"),
                                    {":ARM:SOUR IMM", ":ACQ:HOFF OFF;:CALC:AVER:STAT OFF;:ACQ:APER MIN;",
                                     ":INP:LEV:AUTO OFF;:INP2:LEV:AUTO OFF", ":SYST:TOUT ON; TOUT:TIME 0.01",
                                     ":INP:ATT 1; :INP2:ATT 1", ":INP:LEV 0; :INP2:LEV 0"},
                                    firstLevel});
    // Guards the iterator arithmetic in the next check. Just the beginning is compared in full, as
    // the later levels repeat the pattern of the first.
    ASSERT_GE(commands.size(), expected.size());
    EXPECT_EQ(Commands(commands.begin(), commands.begin() + static_cast<long>(expected.size())), expected);
    // Fine steps of the resolution near the extremes: 0.1, 0.05, 0, -0.05, then -0.1 at the bottom.
    Commands levels;
    // Rising slopes alone are collected, so each level appears once, although it is also swept
    // with the falling slope. The 6 skips the length of "LEVEL ".
    for (const std::string& command : commands)
        if (command.rfind(":INP:SLOPE POS", 0) == 0)
            levels.push_back(command.substr(command.find("LEVEL ") + 6));
    EXPECT_EQ(levels, (Commands{"0.1", "0.05", "0", "-0.05", "-0.1"}));
    // Five levels with two slopes each give one crossing inside the window.
    ASSERT_EQ(doc.series.GetCount(), 10u);
    EXPECT_EQ(doc.series.GetName(), "Voltage");
    EXPECT_EQ(doc.series.GetUnitY(), "V");
    EXPECT_DOUBLE_EQ(doc.series.GetX(0), 2.5e-8);
    EXPECT_DOUBLE_EQ(doc.series.GetY(0), 0.1);
    // Start values that differ from the expected results, so an output left unwritten is noticed.
    double start = 1, stop = 0, minimum = 0, maximum = 0;
    capture->GetGraphRanges(&start, &stop, &minimum, &maximum);
    EXPECT_EQ(start, 0.0);
    EXPECT_DOUBLE_EQ(stop, 6e-8);
    EXPECT_DOUBLE_EQ(minimum, -0.1);
    EXPECT_DOUBLE_EQ(maximum, 0.1);
}

TEST_F(WaveformSequence, TheInputAndTheSignalsSizeChooseThePrefixAndTheAttenuation)
{
    // The first two rows enclose the switching point: a maximum of 5 V is still measured without
    // attenuation, 5.01 V with a factor of 10.
    const struct {
        const char* input;
        const char* maximum;
        const char* attenuation;
        const char* firstLevel;
        const char* function;
        long levels;  // from 4.9 V: the fine step of the resolution, ten times as coarse with attenuation
    } cases[] = {
        {"A", "5", ":INP:ATT 1; :INP2:ATT 1", ":INP:SLOPE POS;:INP:LEVEL 5", ":FUNC 'TINT 1,1'", 5},
        {"A", "5.01", ":INP:ATT 10; :INP2:ATT 10", ":INP:SLOPE POS;:INP:LEVEL 5", ":FUNC 'TINT 1,1'", 1},
        {"B", "0.1", ":INP:ATT 1; :INP2:ATT 1", ":INP2:SLOPE POS;:INP2:LEVEL 0.1", ":FUNC 'TINT 2,2'", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maximum);
        std::unique_ptr<CWaveform> capture = MakeWaveform();
        capture->GetSettings()->GetParameter(CaptureInputs)->FromString(c.input);
        measurements = {"4.9", c.maximum};
        // The minimum of 4.9 V would lie above this row's maximum of 0.1 V, and an upside-down
        // range yields no sweep at all.
        if (std::string(c.input) == "B")
            measurements = {"-0.1", c.maximum};
        // Without this the searches below would find the commands of the previous case first.
        link.Forget();
        FakeDoc target;
        RunToEnd(*capture, target);
        const Commands commands = link.Commands();
        EXPECT_NE(std::find(commands.begin(), commands.end(), c.attenuation), commands.end());
        // The search text leaves out the input's prefix, so it matches both ":INP" and ":INP2".
        const auto first = std::find_if(commands.begin(), commands.end(),
                                        [](const std::string& s) { return s.find(":SLOPE POS") != std::string::npos; });
        ASSERT_NE(first, commands.end());
        EXPECT_EQ(*first, c.firstLevel);
        EXPECT_EQ(*(first + 1), c.function);
        EXPECT_EQ(std::count_if(commands.begin(), commands.end(),
                                [](const std::string& s) { return s.find(":SLOPE POS") != std::string::npos; }),
                  c.levels);
    }
}

TEST_F(WaveformSequence, EveryReadingMovesTheHoldOffOnSoTheSweepEnds)
{
    // A reading before the hold-off itself, as a counter that ignores it would give, again and again.
    readReply = std::optional<std::string>("1e-08");
    std::unique_ptr<CWaveform> capture = MakeWaveform();
    // The window is widened to 70 ns so that the hold-off of 60 ns still falls inside it and the
    // next one, 80 ns, does not.
    double stop = 7e-8;
    capture->GetSettings()->ExchangeDouble(StopTime, &stop, true, false);
    RunToEnd(*capture, doc);
    const Commands commands = link.Commands();
    // At 0 (hold-off off), 20, 40 and 60 ns per level and slope.
    EXPECT_EQ(std::count(commands.begin(), commands.end(), ":READ?"), 10 * 4);
    // 10 ns lies inside the window, so all of the 40 readings are kept as samples, repeated or
    // not.
    EXPECT_EQ(doc.series.GetCount(), 40u);
}

TEST_F(WaveformSequence, RepliesThatAreNoCrossingOrNoVoltageEndTheSweepsCleanly)
{
    const struct {
        const char* name;
        std::deque<std::optional<std::string>> voltages;
        // nullopt leaves the scripted crossings in place, while an empty optional string is
        // engaged on the outside and plays a reading that times out. The voltage cases use the
        // former, so a sweep started by mistake would produce samples and fail.
        std::optional<std::optional<std::string>> read;
        unsigned samples;
    } cases[] = {
        {"no reading (a time-out)", {"-0.1", "0.1"}, std::optional<std::string>(), 0},
        {"empty reading", {"-0.1", "0.1"}, std::optional<std::string>(""), 0},
        {"text reading", {"-0.1", "0.1"}, std::optional<std::string>("Standard, 0, 0"), 0},
        {"NaN reading", {"-0.1", "0.1"}, std::optional<std::string>("nan"), 0},
        {"negative reading", {"-0.1", "0.1"}, std::optional<std::string>("-1e-08"), 0},
        {"no voltage", {std::nullopt, std::nullopt}, std::nullopt, 0},
        {"text voltage", {"-0.1", "abc"}, std::nullopt, 0},
        {"NaN voltage", {"nan", "0.1"}, std::nullopt, 0},
        {"huge voltage", {"-0.1", "1e300"}, std::nullopt, 0},
        {"upside-down range", {"0.1", "-0.1"}, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CWaveform> capture = MakeWaveform();
        measurements = c.voltages;
        readReply = c.read;
        FakeDoc target;
        RunToEnd(*capture, target);
        EXPECT_EQ(target.series.GetCount(), c.samples);
        EXPECT_TRUE(AllFinite(target.series));
    }
}

TEST_F(WaveformSequence, AShortPeriodIsReportedAndTheShortestHoldOffUsed)
{
    std::unique_ptr<CWaveform> capture = MakeWaveform();
    // Index 1 of "Off|On|Auto" is On, which makes the run measure the period and derive the stop
    // time from it.
    unsigned automatic = 1;
    capture->GetSettings()->ExchangeEnum(AutoStopTime, &automatic, true, false);
    // The first reply is now the period. At 1 ns it is far below the shortest hold-off of 20 ns,
    // which leads to the message and the substitute.
    measurements = {"1e-09", "-0.1", "0.1"};
    RunToEnd(*capture, doc);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], CString(L"Period of signal on Channel A is: 1e-09 s.\nit is short for StopTime "
                                         L"calculation.\nFor this will use HoldOff minimal delay time: 2e-08 s."));
    EXPECT_EQ(messages.types[0], fw::kMbOk | fw::kMbIconInformation);
    // The run writes the stop time it derived back into the capture's settings, where it is read
    // here.
    double stop = 0.0;
    capture->GetSettings()->ExchangeDouble(StopTime, &stop, false, false);
    EXPECT_DOUBLE_EQ(stop, 4e-8);  // start + two of the shortest hold-offs
}

TEST_F(WaveformSequence, AutoSetSwitchesTheAutomaticsOnAndStepsToTheirMinima)
{
    std::unique_ptr<CWaveform> capture = MakeWaveform();
    capture->AutoSet();
    CCaptureSettings& settings = *capture->GetSettings();
    // These start values differ from what AutoSet writes, so each check proves a write. Index 2 of
    // both enumerations is Auto.
    unsigned stopKey = 0, levelKey = 0;
    double start = 1, timeStep = 0, levelStep = 0;
    settings.ExchangeEnum(AutoStopTime, &stopKey, false, false);
    settings.ExchangeEnum(AutoLevelStep, &levelKey, false, false);
    settings.ExchangeDouble(StartTime, &start, false, false);
    settings.ExchangeDouble(TimeStep, &timeStep, false, false);
    settings.ExchangeDouble(LevelStep, &levelStep, false, false);
    EXPECT_EQ(stopKey, 2u);
    EXPECT_EQ(levelKey, 2u);
    EXPECT_EQ(start, 0.0);
    EXPECT_DOUBLE_EQ(timeStep, 1e-8);
    EXPECT_DOUBLE_EQ(levelStep, 0.005);
    EXPECT_TRUE(link.Commands().empty());  // only settings were written
}

TEST_F(WaveformSequence, AStopAtAnyMomentEndsTheRun)
{
    for (const size_t commands : {size_t{1}, size_t{4}, size_t{12}, size_t{25}, size_t{33}}) {
        std::unique_ptr<CWaveform> capture = MakeWaveform();
        // A sweep that cannot end by itself in the time of a test: readings stay at 10 ns while
        // the window is 2 s, which at steps of 20 ns means 1e8 readings for each slope.
        measurements = {"-10", "10"};
        readReply = std::optional<std::string>("1e-08");
        double stop = 2.0;
        capture->GetSettings()->ExchangeDouble(StopTime, &stop, true, false);
        StopAfterCommands(*capture, commands);
    }
}

class WaveformOnTheSimulatedCounter : public DemoModeTest {};

TEST_F(WaveformOnTheSimulatedCounter, TheCrossingsTraceTheSimulatedSine)
{
    ICapture* capture = Select(CaptureModeWaveform);
    ASSERT_NE(capture, nullptr);
    CWaveFormDoc measured;
    RunToEnd(*capture, measured);
    const IData& series = *measured.GetData();
    ASSERT_GT(series.GetCount(), 150u);
    EXPECT_EQ(series.GetName(), "Voltage");
    for (unsigned i = 0; i < series.GetCount(); ++i) {
        const double sine = kDemoSineAmplitudeV * std::sin(2 * std::numbers::pi * 10e6 * series.GetX(i));
        // The sine is steepest at zero, about 3.1e7 V/s for 0.5 V at 10 MHz, so 1e-6 V there
        // allows an error of roughly 0.03 ps in the crossing time.
        ASSERT_NEAR(series.GetY(i), sine, 1e-6) << i;
        if (i > 0) {
            // The sweep goes level by level, so the crossings are not taken in order of time.
            // Equal times are allowed.
            ASSERT_GE(series.GetX(i), series.GetX(i - 1));  // sorted by time when the run ended
        }
    }
    // Two periods of the 10 MHz signal, and the signal's extremes.
    double start = 0, stop = 0, minimum = 0, maximum = 0;
    // GetGraphRanges is called on the concrete class, which is why the interface pointer is cast;
    // Select was asked for this very mode.
    static_cast<CWaveform*>(capture)->GetGraphRanges(&start, &stop, &minimum, &maximum);
    EXPECT_NEAR(stop, 200e-9, 5e-9);
    EXPECT_NEAR(minimum, -0.5, 0.01);
    EXPECT_NEAR(maximum, 0.5, 0.01);
    EXPECT_LT(series.GetXMax(), stop);

    CWaveFormDoc loaded;
    ExpectSavedAndReadBack(measured, loaded, folder / "waveform.zl3");
}

}
