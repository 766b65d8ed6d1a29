#include <gtest/gtest.h>

#include <cmath>

#include "engine/appservices/AppServices.h"
#include "engine/data/CData_DoubleTS.h"
#include "engine/documents/CDocCalc.h"
#include "engine/documents/FskComputations.h"
#include "engine/documents/FskDoc.h"
#include "engine/documents/tests/CalcTestSupport.h"
#include "testing/RecordingGUI.h"

namespace {

constexpr double kCarrier = 10e6;
constexpr double kSeparation = 0.1e6;
constexpr double kSpacing = 1e-5;
constexpr unsigned kSamplesPerBit = 100;  // bits of 1 ms
constexpr unsigned kBits = 500;

// Alternating keying: low and high bits of 1 ms, so a rising crossing every 2 ms and a clock of 500 Hz as the
// crossings tell it.
void FillKeyed(IData& series)
{
    for (unsigned k = 0; k < kBits * kSamplesPerBit; ++k) {
        const bool high = (k / kSamplesPerBit) % 2 == 1;
        series.Add(kCarrier + (high ? 0.5 : -0.5) * kSeparation, k * kSpacing);
    }
    series.SetName("Frequency");
    series.SetUnitX("s");
    series.SetUnitY("Hz");
}

}

TEST(FskComputations, FindCarrierClockAndSeparationOfAlternatingKeying)
{
    CData_DoubleTS series;
    FillKeyed(series);
    double carrier = 0, clock = 0;
    FskEstimateCarrierAndClock(series, carrier, clock);
    EXPECT_NEAR(carrier, kCarrier, 1e-6);
    EXPECT_EQ(clock, 500.0);
    EXPECT_NEAR(FskComputeSeparation(series, carrier, clock), kSeparation, 1e-6);
}

// A crossing needs two readings on each side: single readings above the carrier do not make a clock.
TEST(FskComputations, SingleReadingsAboveTheCarrierLeaveTheClock)
{
    CData_DoubleTS series;
    for (unsigned k = 0; k < 1000; ++k)
        series.Add(k % 10 == 0 ? 2.0 : 0.0, k * 1e-3);
    double carrier = 0, clock = 7;
    FskEstimateCarrierAndClock(series, carrier, clock);
    EXPECT_DOUBLE_EQ(carrier, 0.2);
    EXPECT_EQ(clock, 7.0);
}

TEST(FskComputations, NoPeriodAcrossTheCarrierGivesNoSeparation)
{
    CData_DoubleTS series;
    for (unsigned k = 0; k < 100; ++k)
        series.Add(5.0, k * 1e-3);
    EXPECT_TRUE(std::isnan(FskComputeSeparation(series, 10.0, 100.0)));
}

// A period that holds only one of the two frequencies is left out, and the periods after it still count; so do
// periods whose values all lie below zero.
TEST(FskComputations, SeparationGoesOnAfterAPeriodOutsideTheKeying)
{
    for (const double offset : {0.0, -2 * kCarrier}) {
        CData_DoubleTS series;
        for (unsigned k = 0; k < kBits * kSamplesPerBit; ++k) {
            const unsigned bit = k / kSamplesPerBit;
            const bool high = bit % 2 == 1 || (bit >= 10 && bit < 14);  // two periods held high
            series.Add(offset + kCarrier + (high ? 0.5 : -0.5) * kSeparation + (k % 7) * 10.0, k * kSpacing);
        }
        const double separation = FskComputeSeparation(series, offset + kCarrier, 500);
        EXPECT_NEAR(separation, kSeparation + 60, 1e-6) << offset;
    }
}

// Readings after a gap of several double periods still land within the first window.
TEST(FskComputations, FoldKeepsReadingsAfterAGapWithinTheWindow)
{
    CData_DoubleTS series, folded;
    for (unsigned k = 0; k < 100; ++k)
        series.Add(kCarrier, (k < 50 ? k : k + 1000) * kSpacing);
    FskFoldSeries(series, folded, 500);
    ASSERT_EQ(folded.GetCount(), 100u);
    EXPECT_GE(folded.GetXMin(), 0.0);
    EXPECT_LE(folded.GetXMax(), 2.0 / 500);
}

// The first hundred double periods are laid over one window of two periods; the reading that opens the
// hundred-and-first is still taken.
TEST(FskComputations, FoldOverlaysAHundredDoublePeriods)
{
    CData_DoubleTS series, folded;
    FillKeyed(series);
    FskFoldSeries(series, folded, 500);
    EXPECT_TRUE(SortedByX(folded));
    EXPECT_NEAR(folded.GetCount(), 400e-3 / kSpacing + 1, 1.0);
    EXPECT_GE(folded.GetX(0), 0.0);
    EXPECT_LE(folded.GetX(folded.GetCount() - 1), 2.0 / 500 + kSpacing);
}

TEST(FskDocument, ComputedFromASourceFoldsTheWholeSeries)
{
    RecordingGUI gui;
    SetGUI(&gui);
    std::unique_ptr<CDocBase> source = NewDocument(DocTypeSingleShot);
    FillKeyed(*source->GetData());
    std::unique_ptr<CDocCalc> analysis = NewAnalysis(DocTypeFsk);
    analysis->SetRange(0, 10);
    ASSERT_TRUE(analysis->SetSource(source.get()));
    WaitUntilIdle(*analysis);
    SetGUI(nullptr);

    const FskResult result = dynamic_cast<CFskDoc&>(*analysis).GetResult();
    EXPECT_NEAR(result.carrierFrequency, kCarrier, 1e-6);
    EXPECT_EQ(result.clockFrequency, 500.0);
    EXPECT_NEAR(result.separation, kSeparation, 1e-6);
    const IData& folded = *analysis->GetData();
    EXPECT_GT(folded.GetCount(), 11u);
    EXPECT_TRUE(SortedByX(folded));
    EXPECT_EQ(folded.GetName(), "Frequency");
    EXPECT_EQ(folded.GetUnitX(), "s");
    EXPECT_EQ(folded.GetUnitY(), "Hz");
    EXPECT_EQ(gui.StatusText(), "Calculating...");
    // Like a captured one, it ends modified.
    EXPECT_TRUE(analysis->IsModified());
}
