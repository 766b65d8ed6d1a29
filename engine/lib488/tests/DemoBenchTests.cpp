/*
 * Tests the bench signals by their readings, both from the bench itself and through the simulated
 * counter. A reading test first selects a signal, which is state outside the fixture and decides
 * whether the bench answers and what it measures. It then takes single readings or decodes a
 * packed block back into values and stamps, and compares them with the figures expected of that
 * signal.
 */
#include "engine/lib488/demo/DemoBench.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/lib488/demo/DemoConnection.h"

namespace {

class DemoBenchTest : public ::testing::Test {
protected:
    // The chosen signal outlives the fixture object, so it is put back; one test expects the
    // carrier to be in force at its start.
    void TearDown() override { SetDemoBenchSignal(DemoBenchSignal::Carrier); }

    CDemoSignalModel model;
    // Built on model, which must stay declared before it.
    CDemoBench bench{model};
};

struct Record {
    double value;
    int64_t stamp;
};

uint64_t BigEndian(const std::string& block, size_t offset)
{
    uint64_t bits = 0;
    // The cast to unsigned char keeps bytes from 0x80 up from sign-extending over the bits already
    // shifted in.
    for (size_t i = 0; i < 8; ++i) bits = bits << 8 | static_cast<unsigned char>(block[offset + i]);
    return bits;
}

// The header argument is the length of the block's prefix, which grows with the data: 5 for
// "#3160", 7 for "#564000".
Record RecordAt(const std::string& block, size_t header, size_t index)
{
    const size_t offset = header + 16 * index;
    return {std::bit_cast<double>(BigEndian(block, offset)), static_cast<int64_t>(BigEndian(block, offset + 8))};
}

}

TEST_F(DemoBenchTest, TheGateComesFromTheApertureSetting)
{
    EXPECT_EQ(CDemoBench::GateOf("MIN"), CDemoBench::kMinimumGateS);
    EXPECT_EQ(CDemoBench::GateOf("min"), CDemoBench::kMinimumGateS);
    EXPECT_EQ(CDemoBench::GateOf("4e-05"), 4e-5);
    // An aperture that is too small gives the default gate as unreadable text does; it is not
    // raised to the minimum.
    for (const char* unusable : {"", "fast", "1e-12", "nan", "-1"})
        EXPECT_EQ(CDemoBench::GateOf(unusable), CDemoBench::kDefaultGateS) << unusable;
}

TEST_F(DemoBenchTest, OnlyASignalOfTheBenchAnswersAndOnlyForFrequencyAndPeriod)
{
    EXPECT_FALSE(CDemoBench::Answers(DemoFunction::Frequency));
    SetDemoBenchSignal(DemoBenchSignal::FastModulation);
    EXPECT_TRUE(CDemoBench::Answers(DemoFunction::Frequency));
    EXPECT_TRUE(CDemoBench::Answers(DemoFunction::Period));
    EXPECT_FALSE(CDemoBench::Answers(DemoFunction::VoltageMax));
}

TEST_F(DemoBenchTest, BackToBackReadingsOfTheModulationLieOneGateApartWithinTheDeviation)
{
    SetDemoBenchSignal(DemoBenchSignal::SlowModulation);
    const DemoModulation& modulation = CDemoBench::kSlowModulation;
    const std::string block = bench.Block(4000, DemoFunction::Frequency, 1e-4);
    ASSERT_EQ(block.size(), 7 + 4000 * 16u);  // "#5" and 64000
    double lowest = 1e300, highest = 0;
    for (size_t i = 0; i < 4000; ++i) {
        const Record record = RecordAt(block, 7, i);
        // One gate of 1e-4 s is 100000000 ps, and a new bench starts at stamp 0.
        ASSERT_EQ(record.stamp, static_cast<int64_t>(i) * 100'000'000);
        lowest = std::min(lowest, record.value);
        highest = std::max(highest, record.value);
    }
    // 0.4 s: ten periods of the modulation, each reading the mean over its gate.
    EXPECT_NEAR(highest, modulation.carrierHz + modulation.deviationHz, 0.01 * modulation.deviationHz);
    EXPECT_NEAR(lowest, modulation.carrierHz - modulation.deviationHz, 0.01 * modulation.deviationHz);
}

TEST_F(DemoBenchTest, TheKeyingReadsEitherFrequencyAwayFromItsEdges)
{
    SetDemoBenchSignal(DemoBenchSignal::FrequencyKeying);
    const DemoKeying& keying = CDemoBench::kKeying;
    const std::string block = bench.Block(10, DemoFunction::Frequency, 1e-5);  // ten readings per clock period
    for (size_t i = 0; i < 10; ++i) {
        // The first five readings lie half the separation above the carrier, the other five as far
        // below it.
        const double expected = keying.carrierHz + (i < 5 ? 0.5 : -0.5) * keying.separationHz;
        EXPECT_NEAR(RecordAt(block, 5, i).value, expected, 1e-3 * keying.separationHz) << i;
    }
}

TEST_F(DemoBenchTest, TheAveragePeriodOfABurstChangesOnceTheGateOutlastsTheBurst)
{
    SetDemoBenchSignal(DemoBenchSignal::Bursts);
    const DemoBurstTrain& bursts = CDemoBench::kBursts;
    const double period = 1 / bursts.carrierHz;
    EXPECT_NEAR(bench.Single(DemoFunction::Period, 2e-8), period, 1e-3 * period);
    EXPECT_NEAR(bench.Single(DemoFunction::Period, 0.99 * bursts.lengthS), period, 1e-3 * period);
    // Beyond the burst the gate ends with the first cycle of the next one.
    const double cycles = bursts.carrierHz * bursts.lengthS;
    // The burst's cycles are now spread over a whole repetition interval, so the average period
    // grows.
    EXPECT_NEAR(bench.Single(DemoFunction::Period, 1.01 * bursts.lengthS), 1 / bursts.repetitionHz / cycles,
                1e-3 * period);
    // A reading that starts in a gap waits for the next burst: the block's stamps skip the gaps.
    const std::string block = bench.Block(12, DemoFunction::Frequency, 20e-6);
    const Record first = RecordAt(block, 5, 0), fifth = RecordAt(block, 5, 4), sixth = RecordAt(block, 5, 5);
    EXPECT_NEAR(first.value, bursts.carrierHz, 1e-3 * bursts.carrierHz);
    EXPECT_LT(fifth.value, 0.5 * bursts.carrierHz);  // runs into the gap
    // 1000000000 ps is 1 ms: the sixth reading starts whole milliseconds after the first, at the
    // same place in a later burst.
    EXPECT_EQ((sixth.stamp - first.stamp) % 1'000'000'000, 0);
}

TEST_F(DemoBenchTest, TheSimulatedCounterAnswersWithTheBenchAtItsAperture)
{
    SetDemoBenchSignal(DemoBenchSignal::Bursts);
    CDemoConnectionZK941 demo;
    char reply[128];
    // One line sets function, format and aperture; the ASC format gives a decimal text that stod
    // can read.
    ASSERT_TRUE(demo.WriteString(":FUNC 'PER:AVER 1';:FORM ASC;:ACQ:APER 50e-6"));
    ASSERT_TRUE(demo.Query(":FETCh?", reply, sizeof reply));
    EXPECT_NEAR(std::stod(reply), 1e-7, 1e-10);
    // Only the aperture changes; function and format stay set. 50 us lies within the burst and
    // gives the carrier's 100 ns, while 200 us outlasts it and gives ten times that.
    ASSERT_TRUE(demo.WriteString(":ACQ:APER 200e-6"));
    ASSERT_TRUE(demo.Query(":FETCh?", reply, sizeof reply));
    EXPECT_NEAR(std::stod(reply), 1e-6, 1e-9);
}
