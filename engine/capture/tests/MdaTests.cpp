// Modulation-domain capture: its settings, its dialogue with a scripted counter, the trace history, and what
// a hostile counter cannot do to it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/capture/MDA.h"
#include "engine/capture/MDASettings.h"
#include "engine/capture/tests/ModulationTestSupport.h"
#include "engine/data/CData_DoubleTS.h"
#include "engine/documents/MeasurementDocs.h"
#include "engine/instruments/Instrument.h"
#include "engine/settings/ZelvaneIIISettings.h"

namespace {

// Builds the mode on the scripted counter and reaches its settings by id, the way the tests enter
// and read back values.
class MdaSequence : public ModulationSequence {
protected:
    std::unique_ptr<CMDA> MakeMda() { return MakeMode<CMDA>("MDA", kMdaDefinitions); }

    // The third argument of the exchange gives the direction: false fills value from the setting,
    // true stores value into it.
    static double Get(CCaptureSettings& settings, int id)
    {
        double value = 0;
        settings.ExchangeDouble(id, &value, false, false);
        return value;
    }
    // value is a local copy, so a test sees what was really stored by reading the setting again
    // with Get.
    static void Set(CCaptureSettings& settings, int id, double value)
    {
        settings.ExchangeDouble(id, &value, true, true);
    }
    static void SetKey(CCaptureSettings& settings, int id, unsigned key)
    {
        settings.ExchangeEnum(id, &key, true, true);
    }
};

TEST_F(MdaSequence, TheTimeBaseKeepsToTheOneTwoFiveSeries)
{
    std::unique_ptr<CMDA> mda = MakeMda();
    CCaptureSettings& settings = *mda->GetSettings();
    // Each entered value goes to the nearest step of the series. 0.007, for instance, is 0.002
    // away from 0.005 but 0.003 away from 0.01.
    for (const auto& [entered, stored] : {std::pair{0.03, 0.02}, {0.04, 0.05}, {0.007, 0.005}, {0.3, 0.2}}) {
        Set(settings, MdaTimeBase, entered);
        EXPECT_DOUBLE_EQ(Get(settings, MdaTimeBase), stored) << entered;
    }
}

// The steps build on each other, so their order matters. Limits 0 and 2 give centre 1, span 2 and
// a tenth of that per division. 0.5 per division then makes the span 5 around the same centre,
// giving -1.5 to 3.5. Moving the centre to 10 keeps the span, and changing the span to 1 keeps the
// centre.
TEST_F(MdaSequence, EitherFormOfTheWindowRewritesTheOther)
{
    std::unique_ptr<CMDA> mda = MakeMda();
    CCaptureSettings& settings = *mda->GetSettings();
    Set(settings, MdaUpperLimit, 2);
    Set(settings, MdaLowerLimit, 0);
    EXPECT_DOUBLE_EQ(Get(settings, MdaCenter), 1);
    EXPECT_DOUBLE_EQ(Get(settings, MdaSpan), 2);
    EXPECT_DOUBLE_EQ(Get(settings, MdaSpanPerDivision), 0.2);
    Set(settings, MdaSpanPerDivision, 0.5);
    EXPECT_DOUBLE_EQ(Get(settings, MdaSpan), 5);
    EXPECT_DOUBLE_EQ(Get(settings, MdaLowerLimit), -1.5);
    EXPECT_DOUBLE_EQ(Get(settings, MdaUpperLimit), 3.5);
    Set(settings, MdaCenter, 10);
    EXPECT_DOUBLE_EQ(Get(settings, MdaLowerLimit), 7.5);
    EXPECT_DOUBLE_EQ(Get(settings, MdaUpperLimit), 12.5);
    Set(settings, MdaSpan, 1);
    EXPECT_DOUBLE_EQ(Get(settings, MdaLowerLimit), 9.5);
    EXPECT_DOUBLE_EQ(Get(settings, MdaSpanPerDivision), 0.1);
}

TEST_F(MdaSequence, PacingFollowsTheTimeBase)
{
    std::unique_ptr<CMDA> mda = MakeMda();
    CCaptureSettings& settings = *mda->GetSettings();
    struct Case {
        double timeBase, measTime, span;
        unsigned count;
    };
    // Count times measuring time is 40 time bases in each case: 0.4 s, 0.04 s and 0.008 s. In the
    // last case the measuring time stays at 4 us and the count drops to 2000 instead. The expected
    // span is twice the 0.4 s in the first case and 0.1 s in both shorter ones.
    for (const Case& c : {Case{0.01, 4e-5, 0.8, 10000}, Case{0.001, 4e-6, 0.1, 10000}, Case{0.0002, 4e-6, 0.1, 2000}}) {
        Set(settings, MdaTimeBase, c.timeBase);
        // SetupPacing has to run after the time base is stored and before the measuring time and
        // the span are read, as it works them out.
        EXPECT_EQ(mda->SetupPacing(), c.count) << c.timeBase;
        EXPECT_DOUBLE_EQ(Get(settings, MeasTime), c.measTime) << c.timeBase;
        EXPECT_DOUBLE_EQ(mda->GetCaptureSpan(), c.span) << c.timeBase;
    }
}

TEST_F(MdaSequence, ARunStreamsOneTraceAlignsItAndFindsTheRate)
{
    std::unique_ptr<CMDA> mda = MakeMda();
    // As many readings as the trigger count in the expected commands asks for.
    streamLeft = 10000;
    RunToEnd(*mda, doc);
    EXPECT_EQ(link.Commands(),
              (Commands{":ACQ:APER 4e-05", ":ACQ:APER?", "*RST; *CLS", ":DISP:ENAB OFF", ":FORM PACK; :FORM:TINF ON;",
                        ":FUNC 'FREQ:BTB 1'", ":ACQ:APER 4e-05", ":INP1:LEV 0.25", ":FORMat:SMAX 6399",
                        ":ARM:COUN 1;:TRIG:COUN 10000", "*ESE 1;*SRE 16;:INIT;*OPC", ":FETCh:ARR? MAX",
                        ":FETCh:ARR? MAX", "*SRE 0; *ESR?", "*STB?"}));
    // The trace starts at the first rising crossing of its mean (the sine starts on it, but a crossing needs
    // two readings below): one period of 40 ms later, 1000 readings in.
    const IData& trace = doc.series;
    // The 1000 readings before the crossing are dropped: 40 ms at 40 us each, leaving 9000 of
    // 10000.
    ASSERT_EQ(trace.GetCount(), 9000u);
    // Times are counted from the crossing, so the trace begins at zero although earlier readings
    // were cut off.
    EXPECT_DOUBLE_EQ(trace.GetX(0), 0.0);
    EXPECT_DOUBLE_EQ(trace.GetXMin(), 0.0);
    EXPECT_NEAR(trace.GetXMax(), trace.GetX(trace.GetCount() - 1), 1e-12);
    EXPECT_NEAR(trace.GetY(0), 1e7, 1.0);
    // Together with the first reading close to the mean, this shows that the crossing is a rising
    // one.
    EXPECT_GT(trace.GetY(2), 1e7);
    EXPECT_NEAR(*mda->GetMdaRate(), 25, 3);
    EXPECT_EQ(doc.CountOf("OnDataChanged"), 0);  // the views are told once the trace is complete
}

TEST_F(MdaSequence, WithHistoryTheDocumentKeepsFifteenTracesNewestFirst)
{
    std::unique_ptr<CMDA> mda = MakeMda();
    SetKey(*mda->GetSettings(), MdaRepeat, 1);
    // Keeps the scripted counter supplied with readings for run after run, where a single
    // streamLeft would serve one trace.
    streamRefill = 10000;
    CMDAdoc history;
    ASSERT_TRUE(mda->Start(&history));
    const std::string streamStart = "*ESE 1;*SRE 16;:INIT;*OPC";
    ASSERT_TRUE(WaitUntil([&] {
        const Commands commands = link.Commands();
        // The seventeenth start means that sixteen runs have gone before, one more than the
        // document keeps, so the oldest trace must already have been pushed out.
        return std::count(commands.begin(), commands.end(), streamStart) >= 17;
    }));
    mda->Stop();
    // Stop is a request. history is a local that the run still writes to, so the test must not
    // leave this scope before the run has ended.
    ASSERT_TRUE(WaitUntil([&] { return !mda->IsRunning(); }));
    // The run the stop ended may have left its trace empty, which the document drops.
    const DataList& traces = history.GetDataList();
    EXPECT_LE(traces.size(), CMDA::kMaxTraces);
    EXPECT_GE(traces.size(), CMDA::kMaxTraces - 1);
    // Starts at 1 because the newest trace may belong to the run that was stopped and can be
    // shorter.
    for (size_t i = 1; i < traces.size(); ++i)
        EXPECT_GE(traces[i]->GetCount(), 9000u) << i;
}

TEST_F(MdaSequence, AutoSetWidensTheWindowAroundAShortBlockOfReadings)
{
    std::unique_ptr<CMDA> mda = MakeMda();
    mda->AutoSet();
    CCaptureSettings& settings = *mda->GetSettings();
    // The dialogue is complete when AutoSet returns, so the journal can be read without waiting.
    const Commands commands = link.Commands();
    EXPECT_NE(std::find(commands.begin(), commands.end(), ":FUNC 'FREQ:BTB 1'"), commands.end());
    EXPECT_NE(std::find(commands.begin(), commands.end(), ":FETCH:ARR? 100"), commands.end());
    bool autoScale = false;
    settings.ExchangeBool(MdaAutoScale, &autoScale, false, false);
    EXPECT_TRUE(autoScale);
    // 100 readings of the 25 Hz sine span 4 ms of its 40 ms period: a narrow window around them.
    const double lower = Get(settings, MdaLowerLimit), upper = Get(settings, MdaUpperLimit);
    // A tenth of a period takes the sine from its mean up to sin(36 degrees), about 0.59 of its
    // deviation. The readings therefore lie on one side of 1e7, and the lower limit falls below it
    // through the added margin.
    EXPECT_LT(lower, 1e7);
    EXPECT_GT(upper, 1e7 + 5e4);
    EXPECT_LT(upper - lower, 3e5);
    EXPECT_DOUBLE_EQ(Get(settings, MdaCenter), (lower + upper) / 2);
}

TEST_F(MdaSequence, AutoSetWaitsForASilentCounterNoLongerThanItsTimeOut)
{
    std::unique_ptr<CMDA> mda = MakeMda();
    CCaptureSettings& settings = *mda->GetSettings();
    const double lower = Get(settings, MdaLowerLimit), upper = Get(settings, MdaUpperLimit);
    // The counter still takes commands, but its service request never gets through to AutoSet.
    link.holdServiceRequests = true;
    mda->AutoSet();  // GPIBtimeout is 1000 ms in the tests
    // Compared exactly, because without readings the limits must not be rewritten at all.
    EXPECT_EQ(Get(settings, MdaLowerLimit), lower);
    EXPECT_EQ(Get(settings, MdaUpperLimit), upper);
    const Commands commands = link.Commands();
    EXPECT_EQ(std::count(commands.begin(), commands.end(), ":FETCH:ARR? 100"), 0);
}

class MdaHostile : public MdaSequence, public ::testing::WithParamInterface<HostileReply> {};

TEST_P(MdaHostile, ACounterThatSendsNoTraceEndsTheRunWithNothingCorrupted)
{
    std::unique_ptr<CMDA> mda = MakeMda();
    blockReply = GetParam().reply;
    // The stream has its full length, so the bad reply is what keeps the trace from arriving.
    streamLeft = 10000;
    RunToEnd(*mda, doc);
    EXPECT_TRUE(AllFinite(doc.series));
    // Unlike the FM and FSK runs, this one may leave a point or two behind, which must be finite
    // and yield no rate.
    EXPECT_LE(doc.series.GetCount(), 2u);
    EXPECT_EQ(*mda->GetMdaRate(), 0.0);
    EXPECT_EQ(doc.BusyCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Replies, MdaHostile, ::testing::ValuesIn(HostileBlockReplies()),
                         [](const auto& info) { return std::string(info.param.name); });

}
