// Burst capture: the search for the burst length, the removal of readings outside the bursts, the burst
// analysis, its dialogue with a scripted counter, and what a hostile counter cannot do to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/capture/Burst.h"
#include "engine/capture/tests/ModulationTestSupport.h"
#include "engine/data/CData_DoubleTS.h"
#include "engine/capturesettings/CaptureSettings.h"
#include "framework/core/NumberText.h"
#include "engine/appservices/AppServices.h"

namespace {

// A scripted counter plays a burst signal, and most tests run a whole burst capture against it.
// Two scripts answer the capture: one gives the lone period readings from which the burst length
// is searched, the other the time-stamped readings of the block that follows. The period depends
// on the gate sent last, so the search gets feedback from its own commands. A test may replace
// either script before its run. Afterwards the command log shows the path taken, and the series,
// the burst result and the number of message boxes show the outcome.
constexpr double kLength = 5e-5;
constexpr double kInterval = 1e-3;  // between burst starts

class BurstSequence : public ModulationSequence {
protected:
    void SetUp() override
    {
        ModulationSequence::SetUp();
        // Average periods of 100 ns while the gate stays within a burst, ten times longer beyond it.
        single = [this]() -> std::optional<std::string> { return numtext::FormatG(PeriodForGate(LastGate()), 12); };
        // Five readings of 20 us per burst, the last of which runs into the gap.
        signal = [i = int64_t{0}]() mutable {
            // For i = 7 this gives burst 1, reading 2, stamped 1,000,000,000 + 40,000,000 ps =
            // 1.04 ms. The index lives in the lambda, so a newly assigned script starts again at
            // 0.
            const int64_t burst = i / 5, reading = i % 5;
            ++i;
            return ScriptedReading{reading == 4 ? 3e6 : 1e7,
                                   burst * 1'000'000'000 + reading * 20'000'000};  // ps
        };
        // The message-box count runs on from test to test, so the tests compare against this
        // starting value and not against 0.
        boxes = AppMessageBoxCount();
    }

    // Searches the command log from its end, so the answer is the gate in force when the counter
    // is asked for a period. The prefix is 10 characters long, hence the substr(10). With no gate
    // sent yet the result is 0, which counts as lying within a burst.
    double LastGate() const
    {
        const Commands commands = link.Commands();
        const auto aperture = std::find_if(commands.rbegin(), commands.rend(),
                                           [](const std::string& c) { return c.rfind(":ACQ:APER ", 0) == 0; });
        double gate = 0;
        if (aperture != commands.rend())
            numtext::ParseDouble(aperture->substr(10), gate);
        return gate;
    }
    // A gate exactly as long as the burst still counts as inside. The period jumps by a factor of
    // ten with nothing in between, which gives the search one sharp edge: with 50 us, a gate of
    // 40.96 us reads 100 ns and one of 81.92 us reads 1 us.
    double PeriodForGate(double gate) const { return gate <= burstLength ? 1e-7 : 1e-6; }

    std::unique_ptr<CBurst> MakeBurst() { return MakeMode<CBurst>("Burst", kBurstDefinitions); }
    // Lists the gates in the order sent, as the text after the prefix. When a run gets as far as
    // the block, the block's own aperture is in the list too.
    Commands GatesSent() const
    {
        Commands gates;
        for (const std::string& command : link.Commands())
            if (command.rfind(":ACQ:APER ", 0) == 0)
                gates.push_back(command.substr(10));
        return gates;
    }
    int NewMessageBoxes() const { return AppMessageBoxCount() - boxes; }

    double burstLength = kLength;
    int boxes = 0;
};

TEST(BurstTolerance, IsStrictlyRelativeToTheFirstValue)
{
    // No link is needed, since only the comparison is called.
    CBurst burst(nullptr);
    struct Case {
        double a, b;
        bool within;
    };
    // The limit is a share of the first value, and a difference that reaches it is refused: 2.0
    // against 2.1 at 5 % is out. A zero or negative first value is refused even when both values
    // are equal, and so is a NaN.
    for (const Case& c : {Case{1.0, 1.05, false}, {1.0, 1.04, true}, {1.0, 0.96, true}, {2.0, 2.1, false},
                          {0.0, 0.0, false}, {-1.0, -1.0, false}, {std::nan(""), 1.0, false}})
        EXPECT_EQ(burst.IsWithinTolerance(c.a, c.b, 0.05), c.within) << c.a << " " << c.b;
}

TEST(BurstCompaction, KeepsInOrderWhatLiesWithinATenthOfTheLargest)
{
    CData_DoubleTS series;
    // The largest value is 10, so the limit is 9 and a reading of exactly 9 stays, while 8.99, 0
    // and -3 go. Each x is the reading's index, which shows afterwards which readings were kept.
    const double values[] = {10, 9, 8.99, 10, 0, 9.5, -3, 9};
    for (size_t i = 0; i < std::size(values); ++i)
        series.Add(values[i], static_cast<double>(i));
    EXPECT_EQ(CompactBurstSamples(series), 5u);
    const double keptX[] = {0, 1, 3, 5, 7};
    ASSERT_EQ(series.GetCount(), 5u);
    for (unsigned i = 0; i < 5; ++i)
        EXPECT_EQ(series.GetX(i), keptX[i]) << i;
    // The lowest value was -3 before the compaction, so the minimum has to follow the removal.
    EXPECT_EQ(series.GetYMin(), 9.0);
    EXPECT_EQ(series.GetXMax(), 7.0);

    CData_DoubleTS empty;
    EXPECT_EQ(CompactBurstSamples(empty), 0u);
}

TEST_F(BurstSequence, TheGateWidensUntilThePeriodChangesThenNarrowsOntoTheBurstLength)
{
    std::unique_ptr<CBurst> burst = MakeBurst();
    RunToEnd(*burst, doc);
    const Commands gates = GatesSent();
    // Thirteen widening gates and the block's aperture make 14, so a larger number proves that the
    // search also narrowed.
    ASSERT_GT(gates.size(), 14u);
    // 20 ns doubled eleven times is 40.96 us, within the burst; 81.92 us is not.
    EXPECT_EQ(Commands(gates.begin(), gates.begin() + 13),
              (Commands{"20e-9", "4e-08", "8e-08", "1.6e-07", "3.2e-07", "6.4e-07", "1.28e-06", "2.56e-06",
                        "5.12e-06", "1.024e-05", "2.048e-05", "4.096e-05", "8.192e-05"}));
    const BurstResult result = burst->GetBurstResult().value();
    // The length found may be off by 20 ns, the width of the first gate.
    EXPECT_NEAR(result.burstLength, kLength, 2e-8);
    EXPECT_TRUE(result.backToBack);
    // Every period is one single reading of the average period on input A.
    const Commands commands = link.Commands();
    EXPECT_EQ(Commands(commands.begin(), commands.begin() + 8),
              (Commands{":ACQ:APER 20e-9", ":FUNC 'PER:AVER 1'", ":FORM ASC;:FORM:TINF OFF", ":ARM:COUN 1;:TRIG:COUN 1",
                        "*ESE 1;*SRE 32;:INIT;*OPC", "*SRE 0", ":FETCh?", "*ESR?"}));
    // Then the block, back to back, with the aperture of the settings.
    EXPECT_EQ(Commands(commands.end() - 12, commands.end()),
              (Commands{"*RST; *CLS", ":DISP:ENAB OFF", ":FORM PACK; :FORM:TINF ON;", ":FUNC 'FREQ:BTB 1'",
                        ":ACQ:APER 2e-05", ":INP1:LEV 0.25", "*CLS;:FORM PACK;:FORM:TINF ON",
                        ":ARM:COUN 1;:TRIG:COUN 1000", "*ESE 1;*SRE 32;:INIT;*OPC", "*SRE 0; *ESR?", "*STB?",
                        ":FETCH:ARR? 1000"}));
    // After the run the settings hold a fifth of the length found, about 10 us for a burst of 50
    // us, although the block above was still taken with 20 us.
    double measTime = 0;
    burst->GetSettings()->ExchangeDouble(BurstMeasTime, &measTime, false, false);
    EXPECT_DOUBLE_EQ(measTime, 0.2 * result.burstLength);
}

TEST_F(BurstSequence, TheBlockLosesItsOffBurstReadingsAndTellsTheBurstTiming)
{
    std::unique_ptr<CBurst> burst = MakeBurst();
    RunToEnd(*burst, doc);
    ASSERT_EQ(doc.series.GetCount(), 800u);  // four of every five readings lie within a burst
    EXPECT_EQ(doc.series.GetYMin(), 1e7);
    const BurstResult result = burst->GetBurstResult().value();
    EXPECT_NEAR(result.pulseRepetitionFrequency, 1 / kInterval, 1e-9);
    // Exact equality holds only because the 3 MHz readings are left out of the average.
    EXPECT_DOUBLE_EQ(result.averageFrequency, 1e7);
    // The last reading kept in a burst starts at 60 us and the next burst at 1000 us, which makes
    // a gap of 940 us.
    EXPECT_NEAR(result.largestGap, kInterval - 3 * 20e-6, 1e-12);
    EXPECT_EQ(doc.series.GetName(), "Frequency BtB");
    EXPECT_EQ(NewMessageBoxes(), 0);
}

TEST_F(BurstSequence, BurstsUpToTenMicrosecondsAreMeasuredWithGatedFrequencyOnTheSameInputs)
{
    struct Case {
        double length;
        const char* function;
        const char* command;
    };
    // The two lengths sit on either side of the switch: 10 us itself still gets the gated
    // frequency, 11 us the back-to-back one.
    for (const Case& c : {Case{1e-5, "Frequency", ":FUNC 'FREQ 2'"}, {1.1e-5, "Frequency BtB", ":FUNC 'FREQ:BTB 2'"}}) {
        std::unique_ptr<CBurst> burst = MakeBurst();
        CCaptureSettings& settings = *burst->GetSettings();
        // The automatic search is turned off so that the length set by hand is used; the absence
        // of period fetches below confirms it.
        bool automatic = false;
        settings.ExchangeBool(AutoBurstLength, &automatic, true, true);
        double length = c.length;
        settings.ExchangeDouble(BurstLength, &length, true, true);
        // The setting counts inputs from 0, the command from 1, so the value 1 shows up as channel
        // 2.
        unsigned inputB = 1;
        settings.ExchangeEnum(CaptureInputs, &inputB, true, true);
        RunToEnd(*burst, doc);
        EXPECT_EQ(burst->GetBurstResult()->backToBack, c.length > 1e-5) << c.length;
        EXPECT_EQ(doc.series.GetName(), c.function);
        unsigned inputs = 0;
        settings.ExchangeEnum(CaptureInputs, &inputs, false, false);
        // The run must leave the user's choice of input as it was.
        EXPECT_EQ(inputs, 1u);
        const Commands commands = link.Commands();
        EXPECT_NE(std::find(commands.begin(), commands.end(), c.command), commands.end()) << c.length;
        EXPECT_EQ(std::count(commands.begin(), commands.end(), ":FETCh?"), 0);  // no search for the length
    }
}

TEST_F(BurstSequence, AContinuousSignalWidensTheGateTwentySixTimesAndStops)
{
    // Ten seconds is longer than the widest gate tried, so the period never changes.
    burstLength = 10;
    std::unique_ptr<CBurst> burst = MakeBurst();
    RunToEnd(*burst, doc);
    const Commands gates = GatesSent();
    // The first gate and 26 doublings: 20 ns times 2^26 is 1.34217728 s, sent with six digits as
    // 1.34218.
    EXPECT_EQ(gates.size(), 27u);
    EXPECT_EQ(gates.back(), "1.34218");
    EXPECT_EQ(LastAppMessageBoxText(), CString(L"Signal under test is not a burst signal"));
    EXPECT_EQ(NewMessageBoxes(), 1);
    EXPECT_FALSE(doc.series.HasSamples());
    // The run ends with the abort command, so no block is asked for once the search has failed.
    EXPECT_EQ(link.Commands().back(), "*CLS; *ESE 1; :ABORT;");
}

TEST_F(BurstSequence, ACounterWithoutAPeriodIsNoBurstSignal)
{
    // No reply, text that is no number, zero and a negative period have to end alike, after the
    // first gate and with one message.
    for (const auto& reply : {std::optional<std::string>(), std::optional<std::string>("garbage"),
                              std::optional<std::string>("0"), std::optional<std::string>("-1e-7")}) {
        std::unique_ptr<CBurst> burst = MakeBurst();
        single = [reply] { return reply; };
        const int before = NewMessageBoxes();
        RunToEnd(*burst, doc);
        EXPECT_EQ(NewMessageBoxes(), before + 1) << reply.value_or("no reply");
        EXPECT_EQ(LastAppMessageBoxText(), CString(L"Signal under test is not a burst signal"));
        EXPECT_EQ(GatesSent().size(), 1u);
    }
}

TEST_F(BurstSequence, OneGapTellsNoRepetitionAndTooFewInBurstReadingsWarn)
{
    std::unique_ptr<CBurst> burst = MakeBurst();
    // Two bursts of 400 readings, with 200 readings far below between them.
    signal = [i = int64_t{0}]() mutable {
        const int64_t n = i++;
        const bool off = n >= 400 && n < 600;
        // Readings come 1 us apart, and those from 600 on are 1 ms later still. Once the low
        // readings are removed, reading 399 at 399 us is followed by reading 600 at 1600 us: a
        // single gap of 1201 us.
        return ScriptedReading{off ? 1e5 : 1e7, n * 1'000'000 + (n >= 600 ? 1'000'000'000 : 0)};
    };
    RunToEnd(*burst, doc);
    EXPECT_EQ(doc.series.GetCount(), 800u);
    EXPECT_EQ(burst->GetBurstResult()->pulseRepetitionFrequency, 0.0);  // not infinite, not a number
    EXPECT_EQ(LastAppMessageBoxText(),
              CString(L"Can't calculate burst parameters from captured data.\nYou can try again (probably you need "
                      L"to change settings)."));

    // 400 of 1000 readings left: below the 45 % a burst signal leaves.
    std::unique_ptr<CBurst> sparse = MakeBurst();
    signal = [i = int64_t{0}]() mutable {
        const int64_t n = i++;
        // Two of five readings are high. The integer division comes first, so n = 6 lies in burst
        // 1 and is stamped 120 us + 1 ms = 1.12 ms.
        return ScriptedReading{n % 5 < 2 ? 1e7 : 1e5, n * 20'000'000 + n / 5 * 1'000'000'000};
    };
    const int before = NewMessageBoxes();
    RunToEnd(*sparse, doc);
    EXPECT_EQ(doc.series.GetCount(), 400u);
    EXPECT_EQ(NewMessageBoxes(), before + 1);
    EXPECT_EQ(LastAppMessageBoxText(), CString(L"Burst parameters may be wrong due to specifics of captured data"));
}

class BurstHostile : public BurstSequence, public ::testing::WithParamInterface<HostileReply> {};

TEST_P(BurstHostile, ACounterWithoutValidBlocksFailsClearlyWithNothingCorrupted)
{
    std::unique_ptr<CBurst> burst = MakeBurst();
    // Only the block's reply is replaced. The period readings still come from the fixture's
    // script, so the length search has its usual answers and the run gets as far as the block.
    blockReply = GetParam().reply;
    RunToEnd(*burst, doc);
    EXPECT_LE(doc.series.GetCount(), 1u);
    EXPECT_TRUE(AllFinite(doc.series));
    const BurstResult result = burst->GetBurstResult().value();
    EXPECT_EQ(result.pulseRepetitionFrequency, 0.0);
    EXPECT_EQ(result.averageFrequency, 0.0);
    // Told either by the mode's message or, with nothing captured, by the main window's.
    EXPECT_TRUE(NewMessageBoxes() >= 1 || WaitUntil([&] { return !gui.Posted().empty(); }));
}

INSTANTIATE_TEST_SUITE_P(Replies, BurstHostile, ::testing::ValuesIn(HostileBlockReplies()),
                         [](const auto& info) { return std::string(info.param.name); });

}
