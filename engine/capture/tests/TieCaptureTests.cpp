// Time-interval-error capture: its dialogue with the counter, the nominal it estimates, the replies it
// survives, and whole runs on the simulated counter into a document that is saved and read back.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/capture/CaptureMode.h"
#include "engine/capture/Tie.h"
#include "engine/capture/tests/ModeTestSupport.h"
#include "engine/documents/MeasurementDocs.h"
#include "engine/lib488/demo/DemoSampleBlock.h"
#include "engine/capturesettings/CaptureSettings.h"
#include "engine/appservices/IGUI.h"

namespace {

// The empty Common element is needed: CCaptureSettings::LoadDefinitions fails when either the
// mode's group or Common is missing. The upper limit of id1205 is the 3800000 samples the stop
// test asks for.
const char* const kTieDefinitions =
    "<Parameters><ZK-941>"
    "<TIE>"
    "  <id1 type='3' val='TIE' enum='TIE' scpi_enum='TOT:CONT'/>"
    "  <id6 type='3' val='A' enum='A|B'/>"
    "  <id700 type='3' val='Off' enum='Off|On'/>"
    "  <id701 type='4' val='1e+07' min='0.01' max='3e+09' unit='Hz'/>"
    "  <id1205 type='2' val='12000' min='1' max='3800000'/>"
    "</TIE>"
    "<Common/>"
    "</ZK-941></Parameters>";

// 1000 events of 100000 ps last 1e8 ps, so 10000 records make a second. That decides when an
// automatic nominal can be estimated: 20000 records last 2 s, 5000 records half a second.
constexpr int64_t kEventsPerRecord = 1000;  // 100 us of a 10 MHz signal
constexpr int64_t kEventPs = 100000;

// The measured time of a record: on time, or a few picoseconds off in a repeating pattern.
int64_t Jitter(int64_t record) { return record % 3 - 1; }

// Scripts the counter's side of a run: MakeTie sets how many records are left, each ":FETCh:ARR?
// MAX" takes its share of them, and blockReply puts a fixed answer in their place.
class TieSequence : public ScriptedModeTest {
protected:
    void SetUp() override
    {
        ScriptedModeTest::SetUp();
        counter.Reply(":FETCh:ARR? MAX", [this](const std::string&) -> std::optional<std::string> {
            // There are two layers: an empty outer optional means event records, an engaged one
            // that holds nullopt plays a time-out.
            if (blockReply)
                return *blockReply;
            // 6399 is the block size the capture requests with ":FORMat:SMAX 6399". 12000 records
            // therefore arrive as 6399 and 5601, and once nothing is left the block holds zero
            // records.
            const size_t records = std::min<size_t>(left, 6399);
            left -= records;
            std::string block = DefiniteBlockHeader(records * kDemoRecordSize);
            // nextRecord runs on from block to block, so events and stamps continue without a gap
            // where one reply ends and the next begins.
            for (size_t i = 0; i < records; ++i, ++nextRecord)
                AppendPackedRecord(block, static_cast<double>(firstEvents + nextRecord * kEventsPerRecord),
                                   firstStamp + nextRecord * kEventsPerRecord * kEventPs + Jitter(nextRecord));
            return block;
        });
    }

    // The automatic tests pass a nominal of 1.0, far from the true 10 MHz, so a run that kept the
    // preset instead of estimating would fail them.
    std::unique_ptr<CTIE> MakeTie(bool autoNominal, double nominal = 10e6, unsigned count = 12000)
    {
        std::unique_ptr<CTIE> tie = Make<CTIE>(kTieDefinitions, "TIE");
        CCaptureSettings& settings = *tie->GetSettings();
        settings.ExchangeBool(TieAutoNominal, &autoNominal, true, false);
        settings.ExchangeDouble(TieNominalFrequency, &nominal, true, false);
        settings.ExchangeUint(SampleCount, &count, true, false);
        left = count;
        return tie;
    }

    std::optional<std::optional<std::string>> blockReply;  // instead of the event records, when set
    size_t left = 0;
    int64_t nextRecord = 0;
    // Both counts start far from zero, so a conversion that forgot to subtract the first record
    // would show at once.
    int64_t firstEvents = 123456789;
    int64_t firstStamp = 987654321000;
};

TEST_F(TieSequence, AFixedNominalConvertsEveryRecordAsItStreams)
{
    std::unique_ptr<CTIE> tie = MakeTie(false);
    RunToEnd(*tie, doc);
    EXPECT_EQ(link.Commands(),
              Join({kResetCommands,
                    {":FUNC 'TOT:CONT 1'", "*CLS;:FORM PACK;:FORM:TINF ON", ":ARM:COUN 1;:TRIG:COUN 12000",
                     ":FORMat:SMAX 6399", "*ESE 1;*SRE 16;:INIT;*OPC", ":FORMat:SMAX 6399", ":FETCh:ARR? MAX",
                     ":FETCh:ARR? MAX", "*SRE 0; *ESR?", "*STB?"}}));
    ASSERT_EQ(doc.series.GetCount(), 12000u);
    EXPECT_EQ(doc.series.GetName(), "TIE");
    EXPECT_EQ(doc.series.GetUnitY(), "s");
    // Jitter(0) is -1 and Jitter(2) is 1, so record 2 comes 2 ps late against the first and its
    // error is -2e-12 s. Record 3 is back at 0.
    for (unsigned i = 0; i < 12000; ++i) {
        // Ideal minus measured, counted from the first record: exact to the picosecond.
        ASSERT_DOUBLE_EQ(doc.series.GetY(i), static_cast<double>(Jitter(0) - Jitter(i)) * 1e-12) << i;
        ASSERT_NEAR(doc.series.GetX(i), i * 1e-4, 5e-12) << i;
    }
    // One notification for each of the two blocks.
    EXPECT_EQ(doc.CountOf("OnDataChanged"), 2);
}

TEST_F(TieSequence, AnAutomaticNominalIsEstimatedAfterASecondAndNoRecordIsLost)
{
    std::unique_ptr<CTIE> tie = MakeTie(true, 1.0, 20000);
    RunToEnd(*tie, doc);
    // 1e-3 Hz in 10 MHz is 1e-10, which would drift 200 ps over 2 s. The limit of 2.5 ps on the
    // errors below is therefore the stricter check of the estimate.
    EXPECT_NEAR(tie->GetNominalFrequency(), 10e6, 1e-3);
    ASSERT_EQ(doc.series.GetCount(), 20000u);  // the raw records of the first second included
    for (unsigned i = 0; i < 20000; ++i)
        ASSERT_NEAR(doc.series.GetY(i), 0.0, 2.5e-12) << i;
}

TEST_F(TieSequence, ARunEndingBeforeASecondEstimatesFromWhatItHas)
{
    std::unique_ptr<CTIE> tie = MakeTie(true, 1.0, 5000);
    RunToEnd(*tie, doc);
    EXPECT_NEAR(tie->GetNominalFrequency(), 10e6, 1e-3);
    EXPECT_EQ(doc.series.GetCount(), 5000u);
}

TEST_F(TieSequence, AStopWhileWaitingConvertsTheRawRecordsFirst)
{
    std::unique_ptr<CTIE> tie = MakeTie(true, 1.0, 20000);
    doc.onEvent = [this](const std::string& event, int count) {
        // Set in the callback itself, not after WaitForCount returns, when the run might already
        // have gone on to the second block.
        if (event == "OnDataChanged" && count == 1)
            link.holdServiceRequests = true;
    };
    ASSERT_TRUE(tie->Start(&doc));
    ASSERT_TRUE(doc.WaitForCount("OnDataChanged", 1, 10000));
    // Counted before Stop, so a text from earlier cannot be taken for the end of this run.
    const int finished = CallCount("SetStatusText(Capture finished)");
    tie->Stop();
    ASSERT_TRUE(WaitUntil([&] { return CallCount("SetStatusText(Capture finished)") > finished; }));
    EXPECT_EQ(doc.series.GetCount(), 6399u);  // the first block, still raw when the stop came
    EXPECT_EQ(link.Commands().back(), "*CLS; *ESE 1; :ABORT;");
    EXPECT_TRUE(gui.Posted().empty());
}

TEST_F(TieSequence, RepliesThatGiveNoUsableRecordsEndTheRunCleanly)
{
    std::string nanBlock = DefiniteBlockHeader(2 * kDemoRecordSize);
    AppendPackedRecord(nanBlock, std::nan(""), 1);
    AppendPackedRecord(nanBlock, std::nan(""), 2);
    std::string lying = DefiniteBlockHeader(1000);  // declares 1000 bytes, brings one record
    AppendPackedRecord(lying, 5.0, 7);
    std::string stuck = DefiniteBlockHeader(2 * kDemoRecordSize);  // events that never advance
    AppendPackedRecord(stuck, 5.0, 1);
    // The stamps lie 2e12 ps, or 2 s, apart, enough time for an estimate, but no events in between
    // means 0 Hz, which cannot serve as a nominal.
    AppendPackedRecord(stuck, 5.0, 2000000000000);
    const struct {
        const char* name;
        std::optional<std::string> reply;
        bool autoNominal;
        unsigned samples;
    } cases[] = {
        {"no reply (a time-out)", std::nullopt, false, 0},
        {"empty", std::string(), false, 0},
        {"garbage", std::string("Standard, 0, 0"), false, 0},
        {"short", std::string("#3160\x01\x02"), false, 0},
        {"NaN values", nanBlock, false, 0},
        {"lying length", lying, false, 10},
        {"events that do not advance", stuck, true, 0},
        {"every record at one time", lying, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDoc target;
        std::unique_ptr<CTIE> tie = MakeTie(c.autoNominal, 10e6, 10);
        // Assigning nullopt still engages the outer optional, so the time-out is really played.
        // The lying block is sent again at each fetch, and its one record fills the 10 samples in
        // ten fetches.
        blockReply = c.reply;
        const size_t posted = gui.Posted().size();
        RunToEnd(*tie, target);
        EXPECT_EQ(target.series.GetCount(), c.samples);
        EXPECT_TRUE(AllFinite(target.series));
        if (c.samples == 0) {
            // The message may arrive after the run has ended, hence the wait. Comparing with the
            // earlier count keeps a message of the previous case from passing.
            ASSERT_TRUE(WaitUntil([&] { return gui.Posted().size() > posted; }));
            EXPECT_EQ(gui.Posted().back().message, WM_CAPTURE_NO_DATA);
        }
    }
}

TEST_F(TieSequence, AStopAtAnyMomentEndsTheRun)
{
    for (const size_t commands : {size_t{1}, size_t{6}, size_t{9}, size_t{10}, size_t{11}}) {
        // 3800000 records would take 594 blocks, so the stop comes long before the run could
        // finish by itself.
        std::unique_ptr<CTIE> tie = MakeTie(true, 1.0, 3800000);
        StopAfterCommands(*tie, commands);
        EXPECT_TRUE(AllFinite(doc.series));
    }
}

class TieOnTheSimulatedCounter : public DemoModeTest {};

TEST_F(TieOnTheSimulatedCounter, ErrorsAreNearZeroAtTheTrueNominalAndSlopeWithAnOffsetOne)
{
    const struct {
        bool autoNominal;
        double nominal;
        // For 10.001 MHz this is -9.999e-5, about -0.2 ms after 2 s. That nominal has five
        // significant digits, so the rounding in AdjustSpecialParameters leaves it as it is.
        double slope;  // of the error against time: true rate / nominal - 1
    } cases[] = {{false, 10e6, 0.0}, {true, 1.0, 0.0}, {false, 10.001e6, 10e6 / 10.001e6 - 1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nominal);
        ICapture* tie = Select(CaptureModeTIE);
        ASSERT_NE(tie, nullptr);
        CCaptureSettings& settings = *tie->GetSettings();
        bool autoNominal = c.autoNominal;
        double nominal = c.nominal;
        unsigned count = 20000;
        settings.ExchangeBool(TieAutoNominal, &autoNominal, true, false);
        settings.ExchangeDouble(TieNominalFrequency, &nominal, true, false);
        settings.ExchangeUint(SampleCount, &count, true, false);
        CTieDoc measured;
        RunToEnd(*tie, measured);
        const IData& series = *measured.GetData();
        ASSERT_EQ(series.GetCount(), 20000u);
        EXPECT_NEAR(series.GetX(19999), 19999 * 1e-4, 1e-9);  // one record per aperture of 100 us
        for (unsigned i = 0; i < series.GetCount(); ++i)
            ASSERT_NEAR(series.GetY(i), c.slope * series.GetX(i), 200e-12) << i;  // the white phase noise
        CTieDoc loaded;
        ExpectSavedAndReadBack(measured, loaded, folder / "tie.zl3");
    }
}

}
