// FM and FSK captures: their dialogue with a scripted counter, what they find in its signal, and what a hostile
// counter cannot do to them.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/capture/FM.h"
#include "engine/capture/FSK.h"
#include "engine/capture/tests/ModulationTestSupport.h"
#include "engine/appservices/IGUI.h"

namespace {

// Seconds between the readings SineSignal supplies. 262145 readings therefore span 262144 us, the
// spectrum length on which kRate is based.
constexpr double kSpacing = 1e-6;
// 256.3 bins of the estimate's spectrum (262144 us long): the strongest bin is 256, 976.5625 Hz, a period of
// 1024 readings.
constexpr double kRate = 256.3 / 0.262144;
constexpr double kDeviation = 1e5;

// Commands of one block capture, in the order the counter receives them. count goes into the
// trigger count, and each entry of blocks becomes one fetch of that many readings. An empty list
// stops after the status queries, so a caller can append its own fetches.
Commands BlockCapture(unsigned count, std::initializer_list<unsigned> blocks)
{
    Commands commands = {"*CLS;:FORM PACK;:FORM:TINF ON", ":ARM:COUN 1;:TRIG:COUN " + std::to_string(count),
                         "*ESE 1;*SRE 32;:INIT;*OPC", "*SRE 0; *ESR?", "*STB?"};
    for (unsigned block : blocks)
        commands.push_back(":FETCH:ARR? " + std::to_string(block));
    return commands;
}

// The long capture that both modes make first. Its 262145 readings arrive in 40 fetches of 6399,
// which is 255960, and a last one of the remaining 6185. The three numbers must change together.
Commands EstimateCapture()
{
    Commands commands = BlockCapture(262145, {});
    for (int i = 0; i < 40; ++i)
        commands.push_back(":FETCH:ARR? 6399");
    commands.push_back(":FETCH:ARR? 6185");
    return commands;
}

// Set-up commands that precede the first capture in both modes. An FM run later replaces the
// minimum aperture with one derived from the estimated period.
const Commands kApply = {"*RST; *CLS", ":DISP:ENAB OFF", ":FORM PACK; :FORM:TINF ON;", ":FUNC 'FREQ:BTB 1'",
                         ":INP1:LEV 0.25", ":ACQ:APER MIN"};

// Two-level keying at a clock of 500 Hz: high for the first half of every 2 ms.
std::function<ScriptedReading()> KeyedSignal()
{
    // The reading index lives inside the lambda, so each call moves on by 10 us. One clock period
    // takes 200 readings: indices 0 to 99 are high, 100 to 199 low.
    return [i = int64_t{0}]() mutable {
        const double t = static_cast<double>(i++) * 1e-5;
        const bool high = std::fmod(t, 2e-3) < 1e-3;
        // The time stamp is in whole picoseconds, so reading 1 at 1e-5 s carries 10000000.
        // Rounding keeps a product just below the whole number from losing a picosecond.
        return ScriptedReading{1e7 + (high ? 5e4 : -5e4), std::llround(t * 1e12)};
    };
}

class FmSequence : public ModulationSequence {
protected:
    void SetUp() override
    {
        ModulationSequence::SetUp();
        // The default signal for the tests below. A test that needs another one assigns it before
        // starting the run.
        signal = SineSignal(kDeviation, kRate, kSpacing);
    }
    std::unique_ptr<CFM> MakeFm() { return MakeMode<CFM>("FM", kFmDefinitions); }
    std::unique_ptr<CFSK> MakeFsk() { return MakeMode<CFSK>("FSK", kFskDefinitions); }
};

// The estimate settles on bin 256, not on the true 256.3, so the second capture takes 5 periods of
// 1024 readings, 5120 in one fetch. The expected frequency is that of the bin, and the other
// results get tolerances to match.
TEST_F(FmSequence, AnFmRunEstimatesThenCapturesFivePeriodsAndFitsThem)
{
    std::unique_ptr<CFM> fm = MakeFm();
    RunToEnd(*fm, doc);
    EXPECT_EQ(link.Commands(), Join({kApply, EstimateCapture(), {":ACQ:APER 1e-06"}, BlockCapture(5120, {5120})}));
    ASSERT_EQ(doc.series.GetCount(), 5120u);
    const FmResult fit = fm->GetFmResult().value();
    EXPECT_DOUBLE_EQ(fit.modulationFrequency, 976.5625);
    // The 0.3 period left over can shift the mean by at most 1e5 / (pi * 256.3), about 124 Hz,
    // which stays inside the tolerance.
    EXPECT_NEAR(fit.carrierFrequency, 1e7, 200);  // the mean of 256.3 periods
    EXPECT_NEAR(fit.deviation, kDeviation, 0.01 * kDeviation);
    // The fitted sine meets the readings: the phase is that of the second capture's first reading.
    const double w = 2 * std::numbers::pi * fit.modulationFrequency;
    // The four readings lie at about 0, 105, 246 and 352 degrees of the first period, so a wrong
    // sign or a phase in the wrong quadrant fails at least one of them.
    for (unsigned i : {0u, 300u, 700u, 1000u})
        EXPECT_NEAR(fit.carrierFrequency + fit.deviation * std::sin(w * doc.series.GetX(i) + fit.phase),
                    doc.series.GetY(i), 0.05 * kDeviation)
            << i;
    EXPECT_TRUE(gui.Posted().empty());
}

TEST_F(FmSequence, ASignalWithoutModulationEndsTheRunBeforeTheSecondCapture)
{
    std::unique_ptr<CFM> fm = MakeFm();
    signal = SineSignal(0, kRate, kSpacing);
    RunToEnd(*fm, doc);
    // A modulation frequency of zero has no finite period, so the run must end before it derives
    // an aperture from one.
    EXPECT_EQ(link.Commands(), Join({kApply, EstimateCapture()}));  // no ":ACQ:APER inf"
    EXPECT_FALSE(doc.series.HasSamples());
    // The result exists even without modulation and reports a frequency of zero.
    EXPECT_EQ(fm->GetFmResult()->modulationFrequency, 0.0);
    // The message is waited for, as it need not have been posted yet when RunToEnd returns.
    ASSERT_TRUE(WaitUntil([&] { return !gui.Posted().empty(); }));
    EXPECT_EQ(gui.Posted().front().message, WM_CAPTURE_NO_DATA);
}

TEST_F(FmSequence, AModulationOfAFewReadingsPerPeriodStillFits)
{
    std::unique_ptr<CFM> fm = MakeFm();
    // Three readings per period: a smoothing window of one.
    signal = SineSignal(kDeviation, 1 / (3.3 * kSpacing), kSpacing);
    RunToEnd(*fm, doc);
    const FmResult fit = fm->GetFmResult().value();
    EXPECT_GT(doc.series.GetCount(), 1u);
    EXPECT_EQ(fm->GetSmoothingWindow(), 1u);
    // At 3.3 readings per period the values are not expected to be accurate, just finite and with
    // a deviation that is not negative.
    EXPECT_TRUE(std::isfinite(fit.phase));
    EXPECT_TRUE(std::isfinite(fit.deviation));
    EXPECT_GE(fit.deviation, 0.0);
}

TEST_F(FmSequence, AnFskRunFoldsTheKeyingOntoTwoClockPeriods)
{
    std::unique_ptr<CFSK> fsk = MakeFsk();
    signal = KeyedSignal();
    RunToEnd(*fsk, doc);
    // The keying is evaluated from the estimate's own readings, so no second capture follows.
    EXPECT_EQ(link.Commands(), Join({kApply, EstimateCapture()}));
    const FskResult result = fsk->GetFskResult().value();
    EXPECT_EQ(result.clockFrequency, 500.0);
    EXPECT_NEAR(result.separation, 1e5, 1e-3);
    EXPECT_NEAR(result.carrierFrequency, 1e7, 1e3);
    // The first hundred double periods (0.4 s of the 2.6 s block), each shifted onto the first 4 ms.
    ASSERT_NEAR(doc.series.GetCount(), 40001u, 1u);
    EXPECT_GE(doc.series.GetXMin(), 0.0);
    // Two clock periods at 500 Hz are 4 ms. The small margin allows for rounding when times are
    // shifted back.
    EXPECT_LE(doc.series.GetXMax(), 4e-3 + 1e-12);
    EXPECT_TRUE(AllFinite(doc.series));
}

TEST_F(FmSequence, KeyingWithoutCrossingsLeavesClockSeparationAndFoldOut)
{
    std::unique_ptr<CFSK> fsk = MakeFsk();
    // With a deviation of zero the rate has no effect: the frequency is constant and never crosses
    // its mean.
    signal = SineSignal(0, 1, kSpacing);
    RunToEnd(*fsk, doc);
    const FskResult result = fsk->GetFskResult().value();
    EXPECT_EQ(result.clockFrequency, 0.0);
    EXPECT_EQ(result.separation, 0.0);
    EXPECT_FALSE(doc.series.HasSamples());
}

// One case of the hostile suite: which mode to build, and the reply the counter gives to a block
// fetch.
struct ModeAndReply {
    const char* mode;
    HostileReply reply;
};

class FmFskHostile : public FmSequence, public ::testing::WithParamInterface<ModeAndReply> {};

TEST_P(FmFskHostile, ACounterWithoutValidBlocksEndsTheRunWithNothingCorrupted)
{
    std::unique_ptr<CCapture> capture;
    if (std::string(GetParam().mode) == "FM")
        capture = MakeFm();
    else
        capture = MakeFsk();
    // Set before the run starts, so that the first fetch already gets the bad reply.
    blockReply = GetParam().reply.reply;
    RunToEnd(*capture, doc);
    EXPECT_FALSE(doc.series.HasSamples());
    // The capture is held through its base class, so the cast reaches the results interface. Both
    // kinds of result are asked for, and one that is absent is skipped.
    const auto* results = dynamic_cast<const ICaptureResults*>(capture.get());
    if (const std::optional<FmResult> fm = results->GetFmResult()) {
        EXPECT_EQ(fm->modulationFrequency, 0.0);
        EXPECT_EQ(fm->deviation, 0.0);
    }
    if (const std::optional<FskResult> fsk = results->GetFskResult()) {
        EXPECT_EQ(fsk->clockFrequency, 0.0);
        EXPECT_EQ(fsk->separation, 0.0);
    }
    ASSERT_TRUE(WaitUntil([&] { return !gui.Posted().empty(); }));
    // A count left above zero would make the document report itself busy after the run has ended.
    EXPECT_EQ(doc.BusyCount(), 0);
}

std::vector<ModeAndReply> FmFskHostileCases()
{
    std::vector<ModeAndReply> cases;
    // Each reply is paired with each mode. The mode is a string literal, so the stored pointer
    // stays valid after this function returns.
    for (const char* mode : {"FM", "FSK"})
        for (const HostileReply& reply : HostileBlockReplies())
            cases.push_back({mode, reply});
    return cases;
}

// The mode in front keeps the names unique, since the same reply occurs once for FM and once for
// FSK. Test names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Replies, FmFskHostile, ::testing::ValuesIn(FmFskHostileCases()),
                         [](const auto& info) { return std::string(info.param.mode) + info.param.reply.name; });

}
