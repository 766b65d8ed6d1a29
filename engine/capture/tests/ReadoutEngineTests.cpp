// The live readout against the simulated counter.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "engine/capture/CaptureModeManager.h"
#include "engine/capture/ICapture.h"
#include "engine/capture/IReadoutHost.h"
#include "engine/capture/ReadoutEngine.h"
#include "engine/capture/SignalMonitor.h"
#include "engine/capture/tests/CaptureTestSupport.h"
#include "engine/capture/tests/JournalLink.h"
#include "engine/lib488/demo/DemoConnection.h"

namespace {

// The lock lets values arrive on another thread while the test polls. Values returns a copy, so
// the caller can loop over it without holding the lock.
class RecordingHost final : public IReadoutHost {
public:
    void OnReadoutValue(double value) override
    {
        std::lock_guard lock(m_mutex);
        m_values.push_back(value);
    }
    std::vector<double> Values() const
    {
        std::lock_guard lock(m_mutex);
        return m_values;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<double> m_values;
};

class ReadoutEngineTest : public CaptureTest {
protected:
    void SetUp() override
    {
        CaptureTest::SetUp();
        ASSERT_NE(Connect(link), nullptr);
        ASSERT_TRUE(SetCaptureMode(false, CaptureModeSingleShot));
        ASSERT_NE(GetCurrentCapture(), nullptr);
        LoadDefinitions(*GetCurrentCapture()->GetSettings());
        // Emptied last, so that the first command a test finds is the readout's own and not one
        // from connecting or selecting the mode.
        link.Forget();
    }

    // Stop alone does not mean the end: the tests look at the last command sent, so the journal
    // may only be read once the engine has finished.
    void StopAndWait(CReadoutEngine& readout)
    {
        readout.Stop();
        ASSERT_TRUE(WaitUntil([&] { return readout.IsFinished(); }));
    }

    CDemoConnectionZK941 demo;
    // Built on demo, so it must stay declared after it.
    JournalLink link{demo};
    RecordingHost host;
};

TEST_F(ReadoutEngineTest, ValuesOfTheCurrentCaptureReachTheHost)
{
    CReadoutEngine readout;
    ASSERT_TRUE(readout.Start(&host));
    EXPECT_EQ(readout.GetUnit(), "Hz");
    ASSERT_TRUE(WaitUntil([&] { return host.Values().size() >= 3; }));
    StopAndWait(readout);
    // Accepts 9.5e6 to 1.05e7.
    for (const double value : host.Values())
        EXPECT_NEAR(value, 1e7, 5e5);
    const std::vector<std::string> commands = link.Commands();
    EXPECT_EQ(commands.front(), "*RST; *CLS");  // the settings applied first
    EXPECT_EQ(commands.back(), ":ABORT; *PSC 0; *CLS; *ESE 1");
    EXPECT_EQ(GetSignalMonitor().GetPauseCount(), 0);
    EXPECT_FALSE(readout.Start(&host));  // once per engine
}

TEST_F(ReadoutEngineTest, AStopDuringTheWaitGivesNoValue)
{
    // With service requests held back, the readout stays in its wait, so the stop is sure to fall
    // between the start of the measurement and its fetch.
    link.holdServiceRequests = true;
    CReadoutEngine readout;
    ASSERT_TRUE(readout.Start(&host));
    ASSERT_TRUE(link.WaitForPollAfter(":INIT;*OPC", 5000));
    StopAndWait(readout);
    const std::vector<std::string> commands = link.Commands();
    EXPECT_EQ(std::count(commands.begin(), commands.end(), ":FETCh?"), 0);
    EXPECT_EQ(commands.back(), ":ABORT; *PSC 0; *CLS; *ESE 1");
    EXPECT_TRUE(host.Values().empty());
    EXPECT_EQ(GetSignalMonitor().GetPauseCount(), 0);
}

TEST_F(ReadoutEngineTest, WithoutACaptureNothingStarts)
{
    ResetCaptureMode();
    CReadoutEngine readout;
    EXPECT_FALSE(readout.Start(&host));
    // A refused start counts as finished, so that code waiting for the end does not hang.
    EXPECT_TRUE(readout.IsFinished());
    EXPECT_EQ(GetSignalMonitor().GetPauseCount(), 0);
    // The journal was last emptied in SetUp, so this also shows that the reset of the mode sends
    // nothing.
    EXPECT_TRUE(link.Commands().empty());
}

}
