// A counter that never reports the end of a measurement: every mode waits for it until the user stops, then
// ends the run at once, keeping its last results and leaving nothing behind.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/capture/Burst.h"
#include "engine/capture/FM.h"
#include "engine/capture/FSK.h"
#include "engine/capture/MDA.h"
#include "engine/capture/tests/ModulationTestSupport.h"

namespace {

// The test runs once for each mode name, on the definitions and replies that the modulation tests
// share.
class SilentCounter : public ModulationSequence, public ::testing::WithParamInterface<const char*> {
protected:
    std::unique_ptr<CCapture> CaptureOf(const std::string& mode)
    {
        if (mode == "MDA")
            return MakeMode<CMDA>("MDA", kMdaDefinitions);
        if (mode == "FM")
            return MakeMode<CFM>("FM", kFmDefinitions);
        if (mode == "FSK")
            return MakeMode<CFSK>("FSK", kFskDefinitions);
        // Any name not matched above ends up here, so a mode added to the list of instances needs
        // a branch of its own.
        return MakeMode<CBurst>("Burst", kBurstDefinitions);
    }
};

TEST_P(SilentCounter, KeepsTheModeWaitingUntilTheStop)
{
    std::unique_ptr<CCapture> capture = CaptureOf(GetParam());
    // Set before the start, so that not even the first measurement can complete.
    link.holdServiceRequests = true;
    ASSERT_TRUE(capture->Start(&doc));
    // The journal notes a poll for service as <srq>. Stopping before one appears would test the
    // set-up instead of the wait.
    ASSERT_TRUE(WaitUntil([&] {
        const std::vector<JournalLink::Entry> journal = link.Journal();
        return std::any_of(journal.begin(), journal.end(), [](const JournalLink::Entry& e) { return e.call == "<srq>"; });
    }));
    capture->Stop();
    ASSERT_TRUE(WaitUntil([&] { return !capture->IsRunning(); }));
    EXPECT_FALSE(doc.series.HasSamples());
    EXPECT_EQ(link.Commands().back(), "*CLS; *ESE 1; :ABORT;");
    EXPECT_EQ(doc.CountOf("OnMeasurementEnd"), 1);
    EXPECT_EQ(doc.BusyCount(), 0);
    // A mode fills in only some of these results. A missing one counts as 0 through value_or, so
    // the same four checks fit every mode: whatever a mode reports must still be zero without a
    // measurement.
    const auto* results = dynamic_cast<const ICaptureResults*>(capture.get());
    EXPECT_EQ(results->GetMdaRate().value_or(0), 0.0);
    EXPECT_EQ(results->GetFmResult().value_or(FmResult{}).modulationFrequency, 0.0);
    EXPECT_EQ(results->GetFskResult().value_or(FskResult{}).clockFrequency, 0.0);
    EXPECT_EQ(results->GetBurstResult().value_or(BurstResult{}).pulseRepetitionFrequency, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Modes, SilentCounter, ::testing::Values("MDA", "FM", "FSK", "Burst"));

}
