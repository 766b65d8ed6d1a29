// The input-signal monitor against the simulated counter and a silent one: its counted pause, the park of its
// mode, and what it stores for each input.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/capture/SignalMonitor.h"
#include "engine/capture/tests/CaptureTestSupport.h"
#include "engine/capture/tests/JournalLink.h"
#include "engine/capture/tests/ScriptedCounter.h"
#include "engine/lib488/demo/DemoConnection.h"

namespace {

// How long a parked monitor is watched for bus traffic it must not make.
constexpr unsigned kQuietMs = 300;

// Runs a monitor of its own against the simulated counter, with a journal in between that records
// each command and the thread that sent it. Input 1 is the only one registered.
class SignalMonitorTest : public CaptureTest {
protected:
    void SetUp() override
    {
        CaptureTest::SetUp();
        ASSERT_NE(Connect(link), nullptr);  // the program's own monitor stays parked in mode 0
        monitor.AddInput('1');
        // Drops the dialogue of connecting, so that the journal starts with what the monitor
        // sends.
        link.Forget();
    }

    void TearDown() override
    {
        // The thread talks through link, so it has to end before the base class cleans up and the
        // members are destroyed.
        monitor.StopThread();
        CaptureTest::TearDown();
    }

    // True when the monitor thread talked to the counter within ms.
    bool MonitorTalksWithin(unsigned ms)
    {
        // Earlier traffic must not count. The journal tells threads apart, so commands of the test
        // thread itself do not count either.
        link.Forget();
        return link.WaitForCommandOfAnotherThread(ms);
    }

    // The order matters: link holds on to demo and so has to be constructed after it and destroyed
    // before it.
    CDemoConnectionZK941 demo;
    JournalLink link{demo};
    CSignalMonitor monitor;
};

TEST_F(SignalMonitorTest, ContinuousCheckMeasuresEveryInputInTheBackground)
{
    monitor.SetMode(CSignalMonitor::CheckContinuously);
    EXPECT_EQ(monitor.GetLastFrequency('1'), CSignalMonitor::kNotMeasured);
    EXPECT_FALSE(monitor.IsSignalPresent('1'));  // not measured yet
    monitor.StartThread();
    ASSERT_TRUE(WaitUntil([&] { return monitor.GetLastFrequency('1') > 0.0; }));
    // The simulated signal is 10 MHz; 5 % either way is accepted.
    EXPECT_NEAR(monitor.GetLastFrequency('1'), 1e7, 5e5);
    EXPECT_TRUE(monitor.IsSignalPresent('1'));
    EXPECT_FALSE(monitor.IsSignalPresent('3'));  // never registered
    // An input that was not registered reads as kNoAnswer, while a registered one that still waits
    // for its first measurement reads as kNotMeasured.
    EXPECT_EQ(monitor.GetLastFrequency('3'), CSignalMonitor::kNoAnswer);
}

TEST_F(SignalMonitorTest, NeverCheckingCountsEveryInputAsPresentAndStaysParked)
{
    // No mode is set, so this is the behaviour of a new monitor: without checking there is no
    // reason to report a signal as missing, not even on input 7, which was not registered.
    monitor.StartThread();
    EXPECT_TRUE(monitor.IsSignalPresent('1'));
    EXPECT_TRUE(monitor.IsSignalPresent('7'));
    EXPECT_FALSE(MonitorTalksWithin(kQuietMs));
}

TEST_F(SignalMonitorTest, CheckingOnDemandMeasuresOnTheCallingThread)
{
    monitor.SetMode(CSignalMonitor::CheckOnDemand);
    monitor.StartThread();
    // Input 2 was not registered: on demand the question itself triggers the measurement, and the
    // answer is there when the call returns.
    EXPECT_TRUE(monitor.IsSignalPresent('2'));
    const std::vector<JournalLink::Entry> journal = link.Journal();
    ASSERT_FALSE(journal.empty());
    EXPECT_TRUE(std::all_of(journal.begin(), journal.end(),
                            [](const JournalLink::Entry& e) { return e.thread == std::this_thread::get_id(); }));
    EXPECT_EQ(link.Commands()[1], ":FUNC 'FREQ 2'");
    // The measurement on demand leaves no pause behind that would keep the thread parked later.
    EXPECT_EQ(monitor.GetPauseCount(), 0);
}

TEST_F(SignalMonitorTest, PausesNestAndTheLastResumeLetsTheThreadRunAgain)
{
    monitor.SetMode(CSignalMonitor::CheckContinuously);
    monitor.StartThread();
    monitor.Pause();
    monitor.Pause();
    monitor.Resume();
    // Two pauses and one resume leave a count of 1. The check also needs Pause to return only when
    // the thread is off the bus: a measurement still under way would send its next command after
    // the journal was cleared.
    EXPECT_FALSE(MonitorTalksWithin(kQuietMs));
    monitor.Resume();
    EXPECT_TRUE(MonitorTalksWithin(5000));
    monitor.Resume();  // one too many counts for nothing
    EXPECT_EQ(monitor.GetPauseCount(), 0);
}

TEST_F(SignalMonitorTest, SwitchingToContinuousCheckKeepsAPauseThatAnotherThreadHolds)
{
    monitor.SetMode(CSignalMonitor::CheckOnDemand);
    monitor.StartThread();
    monitor.Pause();  // a capture starts
    // The new mode ends the park of the old one but must leave the pause count alone, or the
    // monitor would talk in the middle of the capture.
    monitor.SetMode(CSignalMonitor::CheckContinuously);
    EXPECT_FALSE(MonitorTalksWithin(kQuietMs));
    monitor.Resume();  // the capture ends
    EXPECT_TRUE(MonitorTalksWithin(5000));
}

// A pause belongs to whoever took it, offline too: a new connection keeps the monitor parked until it ends.
TEST_F(SignalMonitorTest, APauseTakenOfflineHoldsAcrossTheNextConnection)
{
    monitor.SetMode(CSignalMonitor::CheckContinuously);
    monitor.Pause();
    monitor.StartThread();
    // Starting the thread does not reset the count that was taken before there was a thread.
    EXPECT_EQ(monitor.GetPauseCount(), 1);
    EXPECT_FALSE(MonitorTalksWithin(kQuietMs));
    monitor.Resume();
    EXPECT_TRUE(MonitorTalksWithin(5000));
}

TEST(SignalMonitorOffline, PauseReturnsAtOnceWithoutAThread)
{
    CSignalMonitor monitor;
    // There is no thread to wait for, so a Pause that waited for one to park would hang here. The
    // pauses are still counted.
    monitor.Pause();
    monitor.Pause();
    EXPECT_EQ(monitor.GetPauseCount(), 2);
    monitor.Resume();
    monitor.Resume();
    EXPECT_EQ(monitor.GetPauseCount(), 0);
}

// A counter that never requests service.
class SilentCounterTest : public CaptureTest {
protected:
    // The scripted counter itself requests service at once; the journal link holds these requests
    // back. This is set before connecting, so connecting has to work without a service request.
    void SetUp() override
    {
        CaptureTest::SetUp();
        counter.Reply("*opt?", "0");
        counter.Reply("*ESR?", "0");
        counter.Reply(":FETCh?", "+1.0E+07");
        link.holdServiceRequests = true;
        ASSERT_NE(Connect(link), nullptr);
        monitor.AddInput('1');
        monitor.SetMode(CSignalMonitor::CheckContinuously);
        link.Forget();
    }

    void TearDown() override
    {
        monitor.StopThread();
        CaptureTest::TearDown();
    }

    std::vector<std::string> CommandsAfterInit()
    {
        // Gives what follows the first start of a measurement, or nothing when none was started,
        // which then fails the comparison in the test.
        const std::vector<std::string> commands = link.Commands();
        const auto init = std::find(commands.begin(), commands.end(), "*ESE 1;*SRE 32;:INIT;*OPC");
        return init == commands.end() ? std::vector<std::string>{} : std::vector<std::string>(init + 1, commands.end());
    }

    ScriptedCounter counter;
    JournalLink link{counter};
    CSignalMonitor monitor;
};

TEST_F(SilentCounterTest, AnInputWithoutAnswerIsAbortedAndMarked)
{
    monitor.StartThread();
    ASSERT_TRUE(WaitUntil([&] { return monitor.GetLastFrequency('1') == CSignalMonitor::kNoAnswer; }));
    // Giving up leaves the counter clean: stop the measurement, switch off service requests, then
    // read the event register, which clears it.
    EXPECT_EQ(CommandsAfterInit(), (std::vector<std::string>{":ABORT", "*SRE 0", "*ESR?"}));
}

TEST_F(SilentCounterTest, APauseCutsTheWaitShortAndKeepsTheLastValue)
{
    monitor.StartThread();
    // Waits until the monitor polls for the service request, so that the pause meets it in the
    // middle of the wait.
    ASSERT_TRUE(link.WaitForPollAfter("*ESE 1;*SRE 32;:INIT;*OPC", 5000));
    monitor.Pause();
    // A wait that was cut short says nothing about the signal, so the input must not be marked
    // kNoAnswer. The counter is still put back with the same three commands.
    EXPECT_EQ(monitor.GetLastFrequency('1'), CSignalMonitor::kNotMeasured);
    EXPECT_EQ(CommandsAfterInit(), (std::vector<std::string>{":ABORT", "*SRE 0", "*ESR?"}));
    monitor.Resume();
}

}
