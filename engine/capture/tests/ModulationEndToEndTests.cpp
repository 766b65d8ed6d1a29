// Whole runs of the modulation-domain, FM, FSK and burst modes on the simulated counter, from the program's own
// settings files to a document that is saved and read back.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <thread>

#include "engine/capture/Burst.h"
#include "engine/capture/CaptureModeManager.h"
#include "engine/capture/FM.h"
#include "engine/capture/FSK.h"
#include "engine/capture/MDA.h"
#include "engine/capture/tests/CaptureTestSupport.h"
#include "engine/capture/tests/ModulationTestSupport.h"
#include "engine/documents/BurstDoc.h"
#include "engine/documents/FmDoc.h"
#include "engine/documents/FskDoc.h"
#include "engine/documents/MeasurementDocs.h"
#include "engine/lib488/demo/DemoBench.h"
#include "engine/lib488/demo/DemoConnection.h"
#include "engine/capturesettings/CaptureSettings.h"
#include "engine/appservices/AppServices.h"

namespace {

// Runs modes on the simulated counter with the supplied settings, and puts each result through a
// save and reload.
class ModulationEndToEnd : public DemoModeTest {
protected:
    void TearDown() override
    {
        DemoModeTest::TearDown();
        // The bench signal is shared beyond one fixture, so it is put back to the plain carrier
        // for the tests that follow.
        SetDemoBenchSignal(DemoBenchSignal::Carrier);
    }

    ICapture& SelectMode(int mode)
    {
        ICapture* capture = Select(mode);
        EXPECT_NE(capture, nullptr);
        return *capture;
    }

    // The document saved as ".zl3" and read back into a new one of its type.
    template <class Doc>
    std::unique_ptr<Doc> SaveAndReload(Doc& measured)
    {
        // The file is opened into a fresh document, so what the caller checks in it can come only
        // from the file or from its defaults.
        auto loaded = std::make_unique<Doc>();
        ExpectSavedAndReadBack(measured, *loaded, folder / "run.zl3");
        return loaded;
    }
};

TEST_F(ModulationEndToEnd, AModulationDomainTraceShowsTheRateOfTheSlowModulation)
{
    ICapture& capture = SelectMode(CaptureModeMDA);
    CMDAdoc doc;
    // The counter of message boxes runs on across tests, so the tests compare it with its value
    // before the run.
    const int boxes = AppMessageBoxCount();
    RunToEnd(capture, doc);
    const IData& trace = *doc.GetData();
    ASSERT_GT(trace.GetCount(), 9000u);
    EXPECT_DOUBLE_EQ(trace.GetX(0), 0.0);
    EXPECT_TRUE(AllFinite(trace));
    const DemoModulation& modulation = CDemoBench::kSlowModulation;
    EXPECT_NEAR(doc.GetRate(), modulation.rateHz, 0.1 * modulation.rateHz);
    // The extremes of the trace are checked against carrier plus and minus deviation, each within
    // 2 percent of the deviation.
    EXPECT_NEAR(trace.GetYMax(), modulation.carrierHz + modulation.deviationHz, 0.02 * modulation.deviationHz);
    EXPECT_NEAR(trace.GetYMin(), modulation.carrierHz - modulation.deviationHz, 0.02 * modulation.deviationHz);
    EXPECT_EQ(AppMessageBoxCount(), boxes);
    SaveAndReload(doc);
}

TEST_F(ModulationEndToEnd, AnFmRunFitsTheSimulatedModulation)
{
    ICapture& capture = SelectMode(CaptureModeFM);
    CFmDoc doc;
    RunToEnd(capture, doc);
    const FmResult fit = doc.GetResult();
    const DemoModulation& modulation = CDemoBench::kFastModulation;
    // The frequency gets a wider margin than the carrier does, as it comes from an estimate with
    // limited resolution.
    EXPECT_NEAR(fit.modulationFrequency, modulation.rateHz, 0.025 * modulation.rateHz);
    EXPECT_NEAR(fit.deviation, modulation.deviationHz, 0.05 * modulation.deviationHz);
    EXPECT_NEAR(fit.carrierFrequency, modulation.carrierHz, 0.01 * modulation.deviationHz);
    // Five modulation periods of readings, and the model curve over them.
    const IData& samples = *doc.GetData();
    // The last reading must lie five fitted periods after time zero, to within a microsecond.
    EXPECT_NEAR(samples.GetX(samples.GetCount() - 1), 5 / fit.modulationFrequency, 1e-6);
    EXPECT_EQ(doc.GetDataList()[1]->GetCount(), 500u);
    EXPECT_TRUE(AllFinite(samples));

    const std::unique_ptr<CFmDoc> loaded = SaveAndReload(doc);
    // The fit is compared exactly: saving and loading must not round it.
    EXPECT_EQ(loaded->GetResult().modulationFrequency, fit.modulationFrequency);
    EXPECT_EQ(loaded->GetResult().deviation, fit.deviation);
    EXPECT_EQ(loaded->GetResult().phase, fit.phase);
    // The model curve has to be there again after loading, with as many points as before.
    EXPECT_EQ(loaded->GetDataList()[1]->GetCount(), 500u);
}

TEST_F(ModulationEndToEnd, AnFskRunFindsTheClockAndSeparationOfTheKeying)
{
    ICapture& capture = SelectMode(CaptureModeFSK);
    CFskDoc doc;
    RunToEnd(capture, doc);
    const FskResult result = doc.GetResult();
    const DemoKeying& keying = CDemoBench::kKeying;
    // The clock is expected exactly, whereas separation and carrier get a margin of 2 and 1
    // percent of the separation.
    EXPECT_EQ(result.clockFrequency, keying.clockHz);
    EXPECT_NEAR(result.separation, keying.separationHz, 0.02 * keying.separationHz);
    EXPECT_NEAR(result.carrierFrequency, keying.carrierHz, 0.01 * keying.separationHz);
    // Every reading lies folded onto two clock periods.
    const IData& folded = *doc.GetData();
    ASSERT_EQ(folded.GetCount(), CFSK::kSamples);
    EXPECT_GE(folded.GetXMin(), 0.0);
    // Folding maps each time into 0 to 2 / clockHz. The tiny margin covers rounding at the upper
    // end.
    EXPECT_LE(folded.GetXMax(), 2 / keying.clockHz + 1e-12);
    EXPECT_TRUE(AllFinite(folded));

    const std::unique_ptr<CFskDoc> loaded = SaveAndReload(doc);
    EXPECT_EQ(loaded->GetResult().clockFrequency, result.clockFrequency);
    EXPECT_EQ(loaded->GetResult().separation, result.separation);
}

TEST_F(ModulationEndToEnd, ABurstRunTimesTheBurstsAndMeasuresWithinThem)
{
    ICapture& capture = SelectMode(CaptureModeBurst);
    CBurstDoc doc;
    const int boxes = AppMessageBoxCount();
    RunToEnd(capture, doc);
    const BurstResult result = doc.GetResult();
    const DemoBurstTrain& bursts = CDemoBench::kBursts;
    EXPECT_NEAR(result.burstLength, bursts.lengthS, 1e-7);
    EXPECT_TRUE(result.backToBack);
    EXPECT_NEAR(result.pulseRepetitionFrequency, bursts.repetitionHz, 1e-3 * bursts.repetitionHz);
    EXPECT_NEAR(result.averageFrequency, bursts.carrierHz, 10.0);
    // From the last whole reading of one burst (of 20 us) to the first of the next.
    EXPECT_GT(result.largestGap, 1 / bursts.repetitionHz - bursts.lengthS);
    // The silence between bursts is one repetition period less the burst length. Up to one reading
    // of 20 us can be lost at either end, hence twice 2e-5, plus a nanosecond for rounding.
    EXPECT_LE(result.largestGap, 1 / bursts.repetitionHz - bursts.lengthS + 2 * 2e-5 + 1e-9);
    EXPECT_EQ(doc.GetMeasTime(), 2e-5);  // the aperture of the supplied settings
    EXPECT_EQ(doc.GetData()->GetName(), "Frequency BtB");
    EXPECT_EQ(AppMessageBoxCount(), boxes);

    const std::unique_ptr<CBurstDoc> loaded = SaveAndReload(doc);
    // The results of the burst are stored with the readings, so they must come back bit for bit.
    EXPECT_EQ(loaded->GetResult().pulseRepetitionFrequency, result.pulseRepetitionFrequency);
    EXPECT_EQ(loaded->GetResult().burstLength, result.burstLength);
    EXPECT_EQ(loaded->GetMeasTime(), doc.GetMeasTime());
}

TEST_F(ModulationEndToEnd, ABurstRunOnAContinuousCarrierTellsTheUserAndCapturesNothing)
{
    ICapture& capture = SelectMode(CaptureModeBurst);
    // Replaces the burst train after the mode is selected and before the run starts, so the run
    // itself meets a signal without gaps.
    SetDemoBenchSignal(DemoBenchSignal::Carrier);
    CBurstDoc doc;
    const int boxes = AppMessageBoxCount();
    RunToEnd(capture, doc);
    // Exactly one box: the user is told once, and the run then ends without readings.
    EXPECT_EQ(AppMessageBoxCount(), boxes + 1);
    EXPECT_EQ(LastAppMessageBoxText(), CString(L"Signal under test is not a burst signal"));
    EXPECT_FALSE(doc.GetData()->HasSamples());
    // The posted message may arrive after the run has ended, so it is waited for.
    ASSERT_TRUE(WaitUntil([&] { return !gui.Posted().empty(); }));
}

}

namespace {

// A stop at any moment of a run ends it within a bounded time, with the document let go and nothing left
// running, whether the stop comes while the counter is set up, streams, or the capture computes.
struct StopCase {
    int mode;
    // Time between Start and Stop; 0 asks for the stop immediately after the start.
    unsigned delayMs;
};

// Takes over mode selection and the bench clean-up, and adds the pair of mode and delay as
// parameter.
class ModulationStop : public ModulationEndToEnd, public ::testing::WithParamInterface<StopCase> {};

TEST_P(ModulationStop, EndsTheRunWithinABoundedTime)
{
    ICapture& capture = SelectMode(GetParam().mode);
    // The modulation-domain trace repeats until stopped.
    unsigned repeat = 1;
    capture.GetSettings()->ExchangeEnum(MdaRepeat, &repeat, true, false);
    // The run writes to this document until it ends, so the document must outlive the wait below.
    // Its type has to match the mode.
    std::unique_ptr<CDocBase> doc;
    switch (GetParam().mode) {
    case CaptureModeMDA: doc = std::make_unique<CMDAdoc>(); break;
    case CaptureModeFM: doc = std::make_unique<CFmDoc>(); break;
    case CaptureModeFSK: doc = std::make_unique<CFskDoc>(); break;
    default: doc = std::make_unique<CBurstDoc>(); break;
    }
    ASSERT_TRUE(capture.Start(doc.get()));
    std::this_thread::sleep_for(std::chrono::milliseconds(GetParam().delayMs));
    capture.Stop();
    // Stop returns before the run is over; ten seconds is the bound within which it must end.
    ASSERT_TRUE(WaitUntil([&] { return !capture.IsRunning(); }, 10000));
    EXPECT_FALSE(doc->IsBusy());
    // How much was captured depends on the moment of the stop. An empty or partial series passes,
    // but a value that is not finite does not.
    EXPECT_TRUE(AllFinite(*doc->GetData()));
}

// Four modes with five delays give twenty cases. The short delays aim at the set-up, the longer
// ones at later stages of the run.
std::vector<StopCase> StopCases()
{
    std::vector<StopCase> cases;
    for (int mode : {CaptureModeMDA, CaptureModeFM, CaptureModeFSK, CaptureModeBurst})
        for (unsigned delay : {0u, 1u, 3u, 10u, 30u})
            cases.push_back({mode, delay});
    return cases;
}

// Mode number and delay together make the name, which is unique because each pair occurs once.
INSTANTIATE_TEST_SUITE_P(Modes, ModulationStop, ::testing::ValuesIn(StopCases()), [](const auto& info) {
    return "Mode" + std::to_string(info.param.mode) + "After" + std::to_string(info.param.delayMs) + "ms";
});

}
