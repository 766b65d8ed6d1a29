// Repetitive capture: the sweep it derives, its dialogue with the counter, the replies it survives, and a
// whole run on the simulated counter into a document that is saved and read back.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <numbers>
#include <optional>

#include "engine/capture/CaptureMode.h"
#include "engine/capture/Repetitive.h"
#include "engine/capture/tests/ModeTestSupport.h"
#include "engine/documents/MeasurementDocs.h"
#include "engine/lib488/demo/DemoRepetitive.h"
#include "engine/lib488/demo/DemoSampleBlock.h"
#include "framework/core/NumberText.h"
#include "framework/core/tests/CoreTestSupport.h"
#include "engine/appservices/IGUI.h"

namespace {

// With these defaults a run takes 3 samples from delay 0 in steps of 10 ns, and the stop delay is
// the derived value. The tests address an enum by its position: DelayCalculation is 0 for the
// delay step, 1 for the number of samples and 2 for the stop delay. The entry at the same position
// in scpi_enum is what goes to the counter, so source A, index 1, is sent as EXT1 and Off as IMM.
const char* const kRepetitiveDefinitions =
    "<Parameters><ZK-941>"
    "<Repetitive>"
    "  <id1 type='3' val='Frequency' enum='Frequency|Period' scpi_enum='FREQ|PER'/>"
    "  <id6 type='3' val='A' enum='A|B'/>"
    "  <id300 type='3' scpi=':ARM:SOUR' val='A' enum='Off|A|B|C|E' scpi_enum='IMM|EXT1|EXT2|EXT3|EXT4'/>"
    "  <id305 type='3' scpi=':ARM:STOP:SOUR' val='Off' enum='Off|A|B|C|E' scpi_enum='IMM|EXT1|EXT2|EXT3|EXT4'/>"
    "  <id309 type='4' val='1e-08' min='1e-12' max='1e-06' unit='s'/>"
    "  <id1205 type='2' val='3' min='1' max='3800000'/>"
    "  <id1600 type='4' val='0' min='0' max='2' unit='s'/>"
    "  <id1601 type='4' val='1e-06' min='0' max='2' unit='s'/>"
    "  <id1602 type='4' val='1e-08' min='1e-12' max='1' unit='s'/>"
    "  <id1603 type='3' val='Stop delay' enum='Delay step|Number of samples|Stop delay'/>"
    "  <id1604 type='3' val='Off' enum='Off|On'/>"
    "</Repetitive>"
    "<Common/>"
    "</ZK-941></Parameters>";

TEST(RepetitiveSweep, TheChosenQuantityIsDerivedFromTheOtherThree)
{
    // The sweep values are start, stop, step, resolution and count, in that order. Count is (stop
    // - start) / step + 1, so 1e-6 / 1e-8 gives 101. Step is (stop - start) / (count - 1), so 1e-6
    // / 10 gives 1e-7. Stop is start + count * step, so 1e-6 + 10 * 1e-7 gives 2e-6, which lies
    // one step behind the last sample. Where derived is false the sweep must come back unchanged.
    struct Case {
        unsigned calculation;
        RepetitiveSweep sweep;
        bool derived;
        RepetitiveSweep expected;
    };
    const Case cases[] = {
        {1, {0, 1e-6, 1e-8, 1e-9, 0}, true, {0, 1e-6, 1e-8, 1e-9, 101}},
        {1, {0, 7e-9, 1e-9, 1e-10, 0}, true, {0, 7e-9, 1e-9, 1e-10, 8}},  // 6.999999999999999 steps are 7
        {2, {1e-6, 0, 1e-7, 1e-9, 10}, true, {1e-6, 2e-6, 1e-7, 1e-9, 10}},
        {0, {0, 1e-6, 0, 1e-9, 11}, true, {0, 1e-6, 1e-7, 1e-9, 11}},
        {0, {0, 1e-6, 5e-9, 1e-9, 1}, false, {0, 1e-6, 5e-9, 1e-9, 1}},   // one sample has no step
        {1, {0, 1e-6, 0, 1e-9, 7}, false, {0, 1e-6, 0, 1e-9, 7}},         // no step, no count
        {1, {2e-6, 1e-6, 1e-8, 1e-9, 7}, false, {2e-6, 1e-6, 1e-8, 1e-9, 7}},  // stop before start
        {0, {0, 1e-6, 5e-9, 0, 11}, true, {0, 1e-6, 1e-7, 0, 11}},        // no resolution: not rounded
        {5, {0, 1e-6, 5e-9, 1e-9, 11}, false, {0, 1e-6, 5e-9, 1e-9, 11}},
    };
    for (const Case& c : cases) {
        RepetitiveSweep sweep = c.sweep;
        // The derivation works in place, so the values are checked after a refusal too: a
        // half-changed sweep would fail here.
        EXPECT_EQ(DeriveRepetitiveSweep(c.calculation, sweep), c.derived) << c.calculation;
        EXPECT_EQ(sweep.count, c.expected.count) << c.calculation;
        EXPECT_NEAR(sweep.step, c.expected.step, 1e-20) << c.calculation;
        EXPECT_NEAR(sweep.stop, c.expected.stop, 1e-20) << c.calculation;
    }
}

TEST(RepetitiveSweep, DelaysAreSentAsWholeMultiplesOfTheResolution)
{
    // 1.04e-9 is 10.4 resolutions and goes down to 10, 1.06e-9 is 10.6 and goes up to 11.
    // Comparing the text keeps the last binary digits of the product out of the test.
    EXPECT_EQ(numtext::FormatG(RoundToResolution(1.04e-9, 1e-10)), "1e-09");
    EXPECT_EQ(numtext::FormatG(RoundToResolution(1.06e-9, 1e-10)), "1.1e-09");
    // Quarters and halves are exact in binary, so the tie is a real one: 0.75 / 0.5 is 1.5 and
    // becomes 2 steps, 0.25 / 0.5 is 0.5 and becomes 1.
    EXPECT_EQ(RoundToResolution(0.75, 0.5), 1.0);  // half a resolution rounds up
    EXPECT_EQ(RoundToResolution(0.25, 0.5), 0.5);
    // A resolution of zero or below means no rounding, and the delay comes back bit for bit.
    EXPECT_EQ(RoundToResolution(1.234e-9, 0.0), 1.234e-9);
    EXPECT_EQ(RoundToResolution(1.234e-9, -1.0), 1.234e-9);
}

std::string ValueBlock(double value)
{
    return PackedValueBlock(value);
}

// Two queries that differ by one letter keep the two kinds of measurement apart: a sweep step
// reads a packed value with :FETC?, the automatic stop delay reads a period as text with :FETCh?.
// Neither is a prefix of the other, so each finds its own rule in the script.
class RepetitiveSequence : public ScriptedModeTest {
protected:
    void SetUp() override
    {
        ScriptedModeTest::SetUp();
        // The member is read at each query, so a test can change fetchReply after SetUp and the
        // next fetch already gives the new reply.
        counter.Reply(":FETC?", [this](const std::string&) { return fetchReply; });
        // A period of 50 ns, from which the automatic stop delay becomes 1e-7.
        counter.Reply(":FETCh?", "5e-08");
    }

    std::unique_ptr<CRepetitive> MakeRepetitive() { return Make<CRepetitive>(kRepetitiveDefinitions, "Repetitive"); }

    // No value stands for a read that times out, which is different from an empty reply.
    std::optional<std::string> fetchReply = ValueBlock(10e6);
    RecordedMessageBoxes messages;
};

TEST_F(RepetitiveSequence, EachStepArmsAtItsDelayAndReadsOneValue)
{
    std::unique_ptr<CRepetitive> capture = MakeRepetitive();
    RunToEnd(*capture, doc);
    // One step is a full measurement cycle: set the delay, start with a service request on
    // completion, fetch the value, then read the event register. Reading it also clears it, so
    // that the completion of the next step is reported as a new event.
    const Commands step0 = {":ARM:DEL 0", "*ESE 1;*SRE 32;:INIT;*OPC", ":FETC?", "*ESR?"};
    const Commands step1 = {":ARM:DEL 1e-08", "*ESE 1;*SRE 32;:INIT;*OPC", ":FETC?", "*ESR?"};
    const Commands step2 = {":ARM:DEL 2e-08", "*ESE 1;*SRE 32;:INIT;*OPC", ":FETC?", "*ESR?"};
    // Function, arming sources and format go out once before the sweep; within it just the delay
    // changes. Both counts are 1, so each :INIT yields a single value.
    EXPECT_EQ(link.Commands(), Join({kResetCommands,
                                     {":FUNC 'FREQ 1'", ":ARM:SOUR EXT1", ":ARM:STOP:SOUR IMM",
                                      ":FORMAT REAL;:ARM:COUN 1;:TRIG:COUN 1"},
                                     step0, step1, step2}));
    ASSERT_EQ(doc.series.GetCount(), 3u);
    EXPECT_EQ(doc.series.GetName(), "Frequency");
    EXPECT_DOUBLE_EQ(doc.series.GetX(2), 2e-8);
    EXPECT_DOUBLE_EQ(doc.series.GetY(2), 10e6);
    // One notification for each of the three samples, so the views can follow the sweep while it
    // runs.
    EXPECT_EQ(doc.CountOf("OnDataChanged"), 3);
    // The stop delay was derived and written back, and the settings grid asked to show it.
    double stop = 0.0;
    // The third argument gives the direction: false reads the setting into the variable, true
    // writes the variable into the setting.
    capture->GetSettings()->ExchangeDouble(StopDelay, &stop, false, false);
    // 0 + 3 * 1e-8, although the last sample was taken at 2e-8.
    EXPECT_DOUBLE_EQ(stop, 3e-8);
    ASSERT_FALSE(gui.Posted().empty());
    EXPECT_EQ(gui.Posted().front().message, WM_REFRESH_SETTINGS_GRID);
    EXPECT_EQ(CallCount("SetStatusText(Delay: 2e-08 s)"), 1);
}

TEST_F(RepetitiveSequence, TheStopDelayIsMeasuredOnTheArmingInput)
{
    // Source is the position in the arming enum, 1 for A and 2 for B. Input 2 needs one command
    // more, which sets its level automatically before the period is measured.
    const struct {
        unsigned source;
        Commands measurement;
    } cases[] = {
        {1, {":ARM:SOUR IMM", ":ACQ:APER MIN", ":FUNC 'PER 1'"}},
        {2, {":ARM:SOUR IMM", ":ACQ:APER MIN", ":INP2:LEV:AUTO ON", ":FUNC 'PER 2'"}},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CRepetitive> capture = MakeRepetitive();
        CCaptureSettings& settings = *capture->GetSettings();
        unsigned source = c.source;
        unsigned calculation = 1;  // the sample count
        bool autoStop = true;
        settings.ExchangeEnum(StartArmingSource, &source, true, false);
        settings.ExchangeEnum(DelayCalculation, &calculation, true, false);
        // With the automatic stop delay on, the period of the arming signal is measured before the
        // sweep. The stop delay follows from it, and then the sample count from the stop delay.
        settings.ExchangeBool(AutoStopDelay, &autoStop, true, false);
        FakeDoc target;
        RunToEnd(*capture, target);
        // The list is cut at the first command of the period measurement, so what the run sends
        // before it does not matter here.
        const Commands commands = CommandsFrom(link.Commands(), ":ARM:SOUR IMM");
        // Guards the slice below, which takes up to 10 commands.
        ASSERT_GT(commands.size(), 10u);
        // The measurement is 3 commands for input 1 and 4 for input 2, followed by 6 common ones.
        // The comparison adds 1 for input 2, making 9 or 10.
        EXPECT_EQ(Commands(commands.begin(), commands.begin() + 9 + (c.source == 2)),
                  Join({c.measurement,
                        {":FORM ASC;:FORM:TINF OFF", ":ARM:COUN 1;:TRIG:COUN 1", "*ESE 1;*SRE 32;:INIT;*OPC",
                         "*SRE 0", ":FETCh?", "*ESR?"}}));
        double stop = 0.0;
        unsigned count = 0;
        settings.ExchangeDouble(StopDelay, &stop, false, false);
        settings.ExchangeUint(SampleCount, &count, false, false);
        EXPECT_DOUBLE_EQ(stop, 1e-7);  // start + two periods of 50 ns
        // 1e-7 / 1e-8 is 10 steps, hence 11 samples.
        EXPECT_EQ(count, 11u);
        EXPECT_EQ(target.series.GetCount(), 11u);
    }
}

TEST_F(RepetitiveSequence, ArmingThatDoesNotFitRefusesBeforeAnyCommand)
{
    // Start and stop are positions in the arming enums: the first case has start arming Off, the
    // second has A to start but C to stop, where Off is required.
    const struct {
        unsigned start;
        unsigned stop;
        const wchar_t* message;
    } cases[] = {{0, 0, L"Repetitive sampling requires start arming to be enabled"},
                 {1, 3, L"Repetitive sampling requires stop arming to be disabled"}};
    for (const auto& c : cases) {
        std::unique_ptr<CRepetitive> capture = MakeRepetitive();
        unsigned start = c.start;
        unsigned stop = c.stop;
        capture->GetSettings()->ExchangeEnum(StartArmingSource, &start, true, false);
        capture->GetSettings()->ExchangeEnum(StopArmingSource, &stop, true, false);
        // Forgets what was sent so far, so that an empty list proves that this run sent nothing.
        link.Forget();
        FakeDoc target;
        RunToEnd(*capture, target);
        EXPECT_TRUE(link.Commands().empty());
        ASSERT_FALSE(messages.texts.empty());
        EXPECT_EQ(messages.texts.back(), CString(c.message));
        EXPECT_EQ(messages.types.back(), fw::kMbOk | fw::kMbIconInformation);
        // A refused run still tells the GUI that no data came, just like a run that captured
        // nothing.
        ASSERT_TRUE(WaitUntil([&] { return !gui.Posted().empty() && gui.Posted().back().message == WM_CAPTURE_NO_DATA; }));
    }
}

TEST_F(RepetitiveSequence, RepliesThatAreNoValueBlockAddNothing)
{
    std::string nan = ValueBlock(std::nan(""));
    // Samples is the number of values that may reach the series. The sample block has a complete
    // header, 3 length digits announcing 160 bytes, so a look at the header alone would not tell
    // it from a value. The NaN block has the right shape and must fail on its content.
    const struct {
        const char* name;
        std::optional<std::string> reply;
        unsigned samples;
    } cases[] = {
        {"a value", ValueBlock(1.5), 1},
        {"no reply (a time-out)", std::nullopt, 0},
        {"empty", std::string(), 0},
        {"short", ValueBlock(1.5).substr(0, 7), 0},
        {"text", std::string("Standard, 0, 0"), 0},
        {"a sample block", std::string("#3160") + std::string(160, '\x40'), 0},
        {"NaN", nan, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CRepetitive> capture = MakeRepetitive();
        // With a single sample the one reply under test decides the whole outcome.
        unsigned count = 1;
        capture->GetSettings()->ExchangeUint(SampleCount, &count, true, false);
        fetchReply = c.reply;
        FakeDoc target;
        RunToEnd(*capture, target);
        EXPECT_EQ(target.series.GetCount(), c.samples);
        EXPECT_TRUE(AllFinite(target.series));
    }
}

TEST_F(RepetitiveSequence, AStopAtAnyMomentEndsTheSweep)
{
    // The stop points run from the first command of the set-up to later ones; 9 and 10 are
    // neighbours, so the stop also meets two successive commands. A fresh capture is made for
    // each.
    for (const size_t commands : {size_t{1}, size_t{5}, size_t{9}, size_t{10}, size_t{40}}) {
        std::unique_ptr<CRepetitive> capture = MakeRepetitive();
        // Below the maximum of 3800000, yet far too many steps to finish before the stop arrives.
        unsigned count = 3000000;
        capture->GetSettings()->ExchangeUint(SampleCount, &count, true, false);
        StopAfterCommands(*capture, commands);
    }
}

class RepetitiveOnTheSimulatedCounter : public DemoModeTest {};

TEST_F(RepetitiveOnTheSimulatedCounter, TheSweepTracesTheRepeatingSignal)
{
    ICapture* capture = Select(CaptureModeRepetitive);
    ASSERT_NE(capture, nullptr);
    // A real document instead of the fake one, because the result is saved and loaded below.
    CRepetitiveDoc measured;
    RunToEnd(*capture, measured);
    const IData& series = *measured.GetData();
    ASSERT_EQ(series.GetCount(), 101u);  // 0 to 1 us in steps of 10 ns
    EXPECT_EQ(series.GetName(), "Frequency");
    // The assertions inside the loop end the test at the first wrong sample instead of reporting
    // up to 101 of them.
    for (unsigned i = 0; i < series.GetCount(); ++i) {
        ASSERT_NEAR(series.GetX(i), i * 1e-8, 1e-15);
        // The simulated signal swings around 10 MHz as a sine of the delay. At delay 0 the model
        // is exactly 10 MHz, a quarter period later 10 MHz * (1 + depth). The tolerance of 1.5e5
        // is 1.5 % of 10 MHz.
        const double model =
            10e6 * (1.0 + kDemoRepetitionDepth * std::sin(2 * std::numbers::pi * series.GetX(i) / kDemoRepetitionPeriodS));
        ASSERT_NEAR(series.GetY(i), model, 1.5e5) << i;  // a single short gate is noisy
    }

    CRepetitiveDoc loaded;
    ExpectSavedAndReadBack(measured, loaded, folder / "repetitive.zl3");
}

}
