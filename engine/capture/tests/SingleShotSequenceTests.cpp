// The exact dialogue of single-shot runs with a scripted counter.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/appservices/IGUI.h"
#include "engine/capture/Singleshot.h"
#include "engine/capture/tests/CaptureTestSupport.h"
#include "engine/capture/tests/FakeDoc.h"
#include "engine/capture/tests/JournalLink.h"
#include "engine/capture/tests/ModeTestSupport.h"
#include "engine/capture/tests/ScriptedCounter.h"
#include "engine/capturesettings/CaptureSettings.h"
#include "engine/instruments/Instrument.h"

namespace {

// Every setting the test definitions send, as the common settings apply them.
const Commands kApplyFrequency = {"*RST; *CLS", ":DISP:ENAB OFF", ":FORM PACK; :FORM:TINF ON;", ":FUNC 'FREQ 1'",
                                  ":INP1:COUP AC", ":INP1:LEV 0.25", ":INP2:LEV 0.25", ":TRIG:SOUR IMM",
                                  ":ACQ:APER 0.001", ":TRIG:TIM 0.001"};

// Both counter models run against one script. Their fetch queries differ in the case of one
// letter, :FETCH against :FETCh, which is enough to lead them to different rules.
class SingleShotSequence : public CaptureTest {
protected:
    void SetUp() override
    {
        CaptureTest::SetUp();
        counter.Reply("*opt?", "0");
        // Rules match from the start of the line, so the combined command needs its own rule
        // beside the one for *ESR? alone.
        counter.Reply("*SRE 0; *ESR?", "1");
        counter.Reply("*ESR?", "1");
        counter.Reply("*STB?", "0");
        // The prefix is 12 characters long with its trailing space, so substr(12) leaves the
        // number of records asked for: 6399 from ":FETCH:ARR? 6399".
        counter.Reply(":FETCH:ARR? ", [this](const std::string& command) -> std::optional<std::string> {
            // No value means no reply, and the read fails.
            if (!blocksAnswered)
                return std::nullopt;
            return PackedSampleBlock(std::stoul(command.substr(12)), nextStamp);
        });
        // Streaming: as many records as are left of the measurement, at most one block.
        counter.Reply(":FETCh:ARR? MAX", [this](const std::string&) -> std::optional<std::string> {
            // For 15000 records this gives 6399, 6399 and 2202, and empty blocks after that.
            const size_t records = std::min<size_t>(streamLeft, 6399);
            streamLeft -= records;
            return PackedSampleBlock(records, nextStamp);
        });
        // The script is filled first, so that questions asked while connecting already find their
        // rules.
        instrument = Connect(link);
        ASSERT_NE(instrument, nullptr);
    }

    // Builds a capture that is ready to run, with streaming choosing the second model. The
    // definitions are loaded before the three settings are changed, since loading later could
    // overwrite them.
    std::unique_ptr<CCapture> Make(bool streaming, const char* function, unsigned count, unsigned countOnArm)
    {
        std::unique_ptr<CCapture> capture;
        if (streaming)
            capture = std::make_unique<CSingleshot941>(instrument);
        else
            capture = std::make_unique<CSingleshot940>(instrument);
        CCaptureSettings& settings = *capture->GetSettings();
        LoadDefinitions(settings);
        settings.GetParameter(CaptureFunction)->FromString(function);
        settings.ExchangeUint(SampleCount, &count, true, false);
        settings.ExchangeEnum(CountOnArm, &countOnArm, true, false);
        // The script has to hand out exactly as many records as the capture expects.
        streamLeft = count;
        // From here on the journal holds just the commands of the run, which lets the tests
        // compare whole lists.
        link.Forget();
        return capture;
    }

    ScriptedCounter counter;
    JournalLink link{counter};
    CInstrument* instrument = nullptr;
    FakeDoc doc;
    // Continues over all blocks of a run, so the time axis has no jump where two blocks meet.
    int64_t nextStamp = 0;
    size_t streamLeft = 0;
    bool blocksAnswered = true;
};

TEST_F(SingleShotSequence, FirstModelFetchesTheCompletedBlockInPieces)
{
    std::unique_ptr<CCapture> capture = Make(false, "Frequency", 15000, 0);
    RunToEnd(*capture, doc);
    // The measurement runs to its end before anything is fetched: the service request comes from
    // the completion event, enabled with *SRE 32. Then 15000 records are fetched in pieces of at
    // most 6399, the last one being 2202.
    EXPECT_EQ(link.Commands(),
              Join({kApplyFrequency,
                    {"*CLS;:FORM PACK;:FORM:TINF ON", ":ARM:COUN 1;:TRIG:COUN 15000", "*ESE 1;*SRE 32;:INIT;*OPC",
                     "*SRE 0; *ESR?", "*STB?", ":FETCH:ARR? 6399", ":FETCH:ARR? 6399", ":FETCH:ARR? 2202"}}));
    EXPECT_EQ(doc.series.GetCount(), 15000u);
}

TEST_F(SingleShotSequence, SecondModelStreamsTheBlockWhileItIsMeasured)
{
    std::unique_ptr<CCapture> capture = Make(true, "Period", 15000, 0);
    RunToEnd(*capture, doc);
    // Streaming enables the message-available bit, 16, instead of the event summary, 32, so a
    // request can come while the measurement goes on. The block size is limited to 6399
    // beforehand, and three fetches bring in the 15000 records.
    EXPECT_EQ(link.Commands(),
              Join({{"*RST; *CLS", ":DISP:ENAB OFF", ":FORM PACK; :FORM:TINF ON;", ":FUNC 'PER 1'", ":INP1:COUP AC",
                     ":INP1:LEV 0.25", ":INP2:LEV 0.25", ":TRIG:SOUR TIM", ":ACQ:APER 0.001", ":TRIG:TIM 0.001",
                     "*CLS;:FORM PACK;:FORM:TINF ON", ":ARM:COUN 1;:TRIG:COUN 15000", ":FORMat:SMAX 6399",
                     "*ESE 1;*SRE 16;:INIT;*OPC", ":FETCh:ARR? MAX", ":FETCh:ARR? MAX", ":FETCh:ARR? MAX",
                     "*SRE 0; *ESR?"}}));
    EXPECT_EQ(doc.series.GetCount(), 15000u);
    EXPECT_EQ(doc.CountOf("OnDataChanged"), 3);  // the views follow every block
}

TEST_F(SingleShotSequence, CountOnArmMovesTheCountToTheArming)
{
    std::unique_ptr<CCapture> capture = Make(false, "Frequency", 500, 1);
    RunToEnd(*capture, doc);
    const Commands commands = link.Commands();
    // Keeps the index below inside the list. The entry right behind the common settings is the
    // format command, and the counts follow it.
    ASSERT_GT(commands.size(), kApplyFrequency.size() + 1);
    // The total stays 500 either way; it is either one arming with 500 triggers or 500 armings
    // with one trigger.
    EXPECT_EQ(commands[kApplyFrequency.size() + 1], ":ARM:COUN 500;:TRIG:COUN 1");
    EXPECT_EQ(commands.back(), ":FETCH:ARR? 500");
}

TEST_F(SingleShotSequence, TheSeriesIsNamedAndTimedFromItsFirstSample)
{
    std::unique_ptr<CCapture> capture = Make(false, "Frequency", 7000, 0);
    RunToEnd(*capture, doc);
    ASSERT_EQ(doc.series.GetCount(), 7000u);
    EXPECT_EQ(doc.series.GetName(), "Frequency");
    EXPECT_EQ(doc.series.GetUnitX(), "s");
    EXPECT_EQ(doc.series.GetUnitY(), "Hz");
    // Times count from the first sample, so the series starts at 0.
    EXPECT_DOUBLE_EQ(doc.series.GetX(0), 0.0);
    EXPECT_DOUBLE_EQ(doc.series.GetX(6999), 6999 * 1000 * 1e-12);  // 1000 ticks of 1 ps apart
    EXPECT_DOUBLE_EQ(doc.series.GetY(6399), 1e7);                    // the first record of the second block
    // The exact list shows the order a document can rely on: busy first, then the lock and the
    // start, and busy is released last. The first model sends no OnDataChanged of its own in
    // between.
    EXPECT_EQ(doc.Events(), (std::vector<std::string>{"SetBusy(1)", "LockWrite", "OnMeasurementStart",
                                                      "OnMeasurementEnd", "SetBusy(0)"}));
    // A run that captured data posts no message.
    EXPECT_TRUE(gui.Posted().empty());
}

TEST_F(SingleShotSequence, ACounterThatGivesNoBlockEndsTheFetch)
{
    std::unique_ptr<CCapture> capture = Make(false, "Frequency", 15000, 0);
    // The script reads this flag at each fetch, so it can be cleared after the capture is made.
    blocksAnswered = false;
    RunToEnd(*capture, doc);
    const Commands commands = link.Commands();
    // The first failed read ends the fetch: no second try, and no query for the remaining pieces.
    EXPECT_EQ(std::count(commands.begin(), commands.end(), ":FETCH:ARR? 6399"), 1);
    EXPECT_EQ(commands.back(), ":FETCH:ARR? 6399");
    ASSERT_TRUE(WaitUntil([&] { return !gui.Posted().empty(); }));  // nothing was captured
}

TEST_F(SingleShotSequence, StopDuringTheWaitForServiceRequestFetchesNothing)
{
    std::unique_ptr<CCapture> capture = Make(false, "Frequency", 500, 0);
    link.holdServiceRequests = true;
    ASSERT_TRUE(capture->Start(&doc));
    // Makes sure that the run is really waiting, so that the stop does not land in the set-up.
    ASSERT_TRUE(link.WaitForPollAfter("*ESE 1;*SRE 32;:INIT;*OPC", 5000));
    capture->Stop();
    ASSERT_TRUE(WaitUntil([&] { return !gui.Posted().empty(); }));

    const Commands commands = link.Commands();
    EXPECT_EQ(commands.back(), "*CLS; *ESE 1; :ABORT;");
    // The start of the measurement is directly followed by the abort, so neither the status nor a
    // block was asked for after the stop.
    EXPECT_EQ(commands[commands.size() - 2], "*ESE 1;*SRE 32;:INIT;*OPC");
    EXPECT_EQ(doc.CountOf("OnMeasurementEnd"), 1);
    EXPECT_EQ(doc.BusyCount(), 0);
    const RecordingGUI::PostedMessage posted = gui.Posted().front();
    EXPECT_EQ(posted.message, WM_CAPTURE_NO_DATA);
    // The pointer goes through IDoc, because the address of a base class part may differ from that
    // of the whole object.
    EXPECT_EQ(posted.lParam, reinterpret_cast<LPARAM>(static_cast<IDoc*>(&doc)));
}

}
