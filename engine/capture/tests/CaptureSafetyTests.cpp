// What keeps a run safe while the user does other things at once: disconnecting, closing, stopping, changing
// the mode, reading out live values or editing settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/appservices/AppServices.h"
#include "engine/capture/CaptureModeManager.h"
#include "engine/capture/IReadoutHost.h"
#include "engine/capture/ReadoutEngine.h"
#include "engine/capture/SignalMonitor.h"
#include "engine/capture/Singleshot.h"
#include "engine/capture/tests/CaptureTestSupport.h"
#include "engine/capture/tests/FakeDoc.h"
#include "engine/capture/tests/JournalLink.h"
#include "engine/capture/tests/ScriptedCounter.h"
#include "engine/capturesettings/CaptureSettings.h"
#include "engine/documents/CDocBase.h"
#include "engine/documents/DocTypes.h"
#include "engine/documents/DocumentFactory.h"
#include "engine/instruments/Connection.h"
#include "engine/instruments/Instrument.h"
#include "engine/os/Clock.h"

namespace {

constexpr const char* kStreamStart = "*ESE 1;*SRE 16;:INIT;*OPC";

class CountingHost final : public IReadoutHost {
public:
    void OnReadoutValue(double) override { ++values; }
    std::atomic<int> values{0};
};

class CaptureSafety : public CaptureTest {
protected:
    void SetUp() override
    {
        CaptureTest::SetUp();
        counter.Reply("*opt?", "0");
        counter.Reply(":FETCh?", "1.0E+07");
        counter.Reply("*ESR?", "1");
        counter.Reply(":FETCh:ARR? MAX", [this](const std::string&) -> std::optional<std::string> {
            return PackedSampleBlock(100, nextStamp);
        });
        instrument = Connect(link);
        ASSERT_NE(instrument, nullptr);
        capture = std::make_unique<CSingleshot941>(instrument);
        LoadDefinitions(*capture->GetSettings());
        link.Forget();
    }

    void TearDown() override
    {
        capture.reset();
        CaptureTest::TearDown();
    }

    // Starts a streaming run that waits for the counter's service request.
    void StartWaiting()
    {
        link.holdServiceRequests = true;
        ASSERT_TRUE(capture->Start(&doc));
        ASSERT_TRUE(link.WaitForPollAfter(kStreamStart, 10000));
    }

    void StopAndWait()
    {
        capture->Stop();
        ASSERT_TRUE(WaitUntil([&] { return !capture->IsRunning(); }));
    }

    // The commands this thread wrote since the last Forget.
    std::vector<std::string> CommandsOfThisThread() const
    {
        std::vector<std::string> commands;
        for (const JournalLink::Entry& entry : link.Journal())
            if (entry.thread == std::this_thread::get_id() && entry.call != "<read>" && entry.call != "<srq>")
                commands.push_back(entry.call);
        return commands;
    }

    ScriptedCounter counter;
    JournalLink link{counter};
    int64_t nextStamp = 0;
    CInstrument* instrument = nullptr;
    std::unique_ptr<CCapture> capture;
    FakeDoc doc;
};

TEST_F(CaptureSafety, DisconnectingStopsTheRunBeforeTheCounterGoes)
{
    StartWaiting();
    DisconnectInstrument();

    EXPECT_FALSE(capture->IsRunning());
    EXPECT_EQ(doc.BusyCount(), 0);
    EXPECT_EQ(capture->GetInstrument(), nullptr);
    EXPECT_EQ(capture->GetSettings()->GetInstrument(), nullptr);
}

TEST_F(CaptureSafety, ACaptureWithoutItsCounterFailsWithAMessage)
{
    DisconnectInstrument();
    const int shown = AppMessageBoxCount();

    EXPECT_FALSE(capture->Start(&doc));
    EXPECT_EQ(AppMessageBoxCount(), shown + 1);
    EXPECT_NE(LastAppMessageBoxText().Find(L"No counter is connected"), -1);
    EXPECT_EQ(doc.BusyCount(), 0);
    capture->ApplySettings();  // the settings no longer reach for the counter either
    capture->AutoSet();
}

// Closing the document right after Start must find it busy: the thread may not have begun.
TEST_F(CaptureSafety, StartMarksTheDocumentBusyAtOnceAndRefusesABusyOne)
{
    doc.SetBusy(true);
    const int shown = AppMessageBoxCount();
    EXPECT_FALSE(capture->Start(&doc));
    EXPECT_EQ(AppMessageBoxCount(), shown + 1);
    doc.SetBusy(false);

    link.holdServiceRequests = true;
    ASSERT_TRUE(capture->Start(&doc));
    EXPECT_EQ(doc.BusyCount(), 1);
    StopAndWait();
    EXPECT_EQ(doc.BusyCount(), 0);
}

TEST_F(CaptureSafety, AStopEndsTheWaitForTheDocumentLock)
{
    ASSERT_TRUE(doc.LockRead());  // a reader that does not let go
    ASSERT_TRUE(capture->Start(&doc));
    capture->Stop();
    const bool ended = WaitUntil([&] { return !capture->IsRunning(); });
    doc.UnlockRead();

    EXPECT_TRUE(ended);
    EXPECT_EQ(doc.CountOf("LockWrite"), 0);
    EXPECT_EQ(doc.CountOf("OnMeasurementStart"), 0);
}

// A calculation holds the document's read lock and waits for the user-interface thread, which needs a read
// lock to draw: a capture waiting for the write lock must never keep that reader out.
TEST_F(CaptureSafety, ACaptureWaitingForTheWriteLockLetsOtherReadersIn)
{
    std::unique_ptr<CDocBase> document(CreateDocumentOfType(DocTypeSingleShot));
    ASSERT_NE(document, nullptr);
    std::atomic<bool> release{false};
    std::atomic<bool> holding{false};
    std::thread calculation([&] {
        if (!document->LockRead())
            return;
        holding = true;
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        document->UnlockRead();
    });
    ASSERT_TRUE(WaitUntil([&] { return holding.load(); }));
    link.holdServiceRequests = true;
    ASSERT_TRUE(capture->Start(document.get()));
    os::SleepMs(3 * CCapture::kPollMs);  // the capture is waiting for the write lock by now

    std::atomic<bool> drawn{false};
    std::thread drawing([&] {
        if (document->LockRead()) {
            document->UnlockRead();
            drawn = true;
        }
    });
    EXPECT_TRUE(WaitUntil([&] { return drawn.load(); }, 5000));
    release = true;
    calculation.join();
    drawing.join();
    capture->Stop();
    EXPECT_TRUE(WaitUntil([&] { return !capture->IsRunning(); }));
}

// A counter that has stopped answering: every write and read waits for a (short) time-out and fails.
class DeadCounter final : public ScriptedLinkBase {
public:
    std::atomic<int> calls{0};
    std::atomic<int> polls{0};

    using ScriptedLinkBase::Read;
    bool Write(const char*, unsigned) override { return TimeOut(); }
    bool WriteString(const char*) override { return TimeOut(); }
    bool Read(char*, unsigned, unsigned* count) override
    {
        if (count)
            *count = 0;
        return TimeOut();
    }
    bool SetTimeout(unsigned&) override { return true; }
    bool CheckSRQ() override
    {
        ++polls;
        return false;
    }
    bool WaitSRQ(const std::atomic<bool>&) override { return false; }
    bool WaitSRQ(int) override { return false; }

private:
    bool TimeOut()
    {
        ++calls;
        os::SleepMs(kTimeoutMs);
        return false;
    }

    static constexpr unsigned kTimeoutMs = 20;
};

TEST_F(CaptureTest, AStopWithACounterThatNoLongerAnswersMakesNoFurtherBusCall)
{
    DeadCounter dead;
    CInstrument* silent = Connect(dead);
    ASSERT_NE(silent, nullptr);
    CSingleshot941 capture(silent);
    LoadDefinitions(*capture.GetSettings());
    FakeDoc doc;
    ASSERT_TRUE(capture.Start(&doc));
    ASSERT_TRUE(WaitUntil([&] { return dead.polls.load() > 0; }));

    const int callsBeforeStop = dead.calls.load();
    capture.Stop();
    EXPECT_TRUE(WaitUntil([&] { return !capture.IsRunning(); }));
    EXPECT_LE(dead.calls.load(), callsBeforeStop + 1);  // at most the call that was under way
    DisconnectInstrument();  // while the link is still there
}

TEST_F(CaptureSafety, ARunHasTheCounterToItself)
{
    StartWaiting();
    double level = 0.5;
    capture->GetSettings()->ExchangeDouble(TriggerLevelA, &level, true, true);  // sent and read back at once
    CString missing;
    GetSignalMonitor().SetMode(CSignalMonitor::CheckOnDemand);
    capture->CheckInputSignals(missing);
    CReadoutEngine readout;
    CountingHost host;
    EXPECT_FALSE(readout.Start(&host));

    EXPECT_TRUE(CommandsOfThisThread().empty());
    StopAndWait();
}

// Edits from another thread while runs go on change the user's settings, never the settings a run started
// with: every run of the continuous capture sends the interval of its start, the next capture the edited one.
TEST_F(CaptureSafety, AnEditDuringARunWaitsForTheNextCapture)
{
    CCaptureSettings& settings = *capture->GetSettings();
    const std::string startAperture = ":ACQ:APER " + settings.GetParameter(SampleInterval)->ToString();
    const auto aperturesOfTheRuns = [&] {
        std::vector<std::string> apertures;
        for (const JournalLink::Entry& entry : link.Journal())
            if (entry.thread != std::this_thread::get_id() && entry.call.rfind(":ACQ:APER ", 0) == 0)
                apertures.push_back(entry.call);
        return apertures;
    };
    SetContinuousCapture(true);
    ASSERT_TRUE(capture->Start(&doc));
    double interval = 0.0;
    for (int edit = 1; edit <= 100; ++edit) {
        interval = 0.002 + edit * 1e-5;
        settings.ExchangeDouble(SampleInterval, &interval, true, true);
        os::SleepMs(1);
    }
    // A run that started after every edit.
    const size_t runsSoFar = aperturesOfTheRuns().size();
    EXPECT_TRUE(WaitUntil([&] { return aperturesOfTheRuns().size() > runsSoFar; }));
    StopAndWait();
    for (const std::string& aperture : aperturesOfTheRuns())
        EXPECT_EQ(aperture, startAperture);

    SetContinuousCapture(false);
    link.Forget();
    RunToEnd(*capture, doc);
    EXPECT_EQ(aperturesOfTheRuns(),
              std::vector<std::string>{":ACQ:APER " + settings.GetParameter(SampleInterval)->ToString()});
    EXPECT_NE(aperturesOfTheRuns().front(), startAperture);
}

// A counter that never reports the end of its measurement: the wait ends once the counter has had the time of
// the samples it was asked for plus the bus time-out, the run ends as a stop ends it, and the user is told.
TEST_F(CaptureSafety, ACounterThatNeverFinishesEndsTheRunWithAFailure)
{
    std::unique_ptr<CCapture> afterCompletion = std::make_unique<CSingleshot940>(instrument);
    LoadDefinitions(*afterCompletion->GetSettings());
    for (CCapture* run : {afterCompletion.get(), capture.get()}) {
        unsigned count = 10;  // 10 ms of measuring, then GPIBtimeout (1000 ms in the tests)
        run->GetSettings()->ExchangeUint(SampleCount, &count, true, true);
        link.holdServiceRequests = true;
        link.Forget();
        const int shown = AppMessageBoxCount();
        ASSERT_TRUE(run->Start(&doc));
        EXPECT_TRUE(WaitUntil([&] { return !run->IsRunning(); }, 20000));
        EXPECT_EQ(AppMessageBoxCount(), shown + 1);
        EXPECT_EQ(LastAppMessageBoxText(),
                  CString(L"The counter did not finish the measurement in time: check its signals and arming"));
        EXPECT_FALSE(doc.series.HasSamples());
        EXPECT_EQ(link.Commands().back(), "*CLS; *ESE 1; :ABORT;");
        EXPECT_EQ(doc.BusyCount(), 0);
    }
}

TEST_F(CaptureSafety, ACaptureIsRefusedWhileTheReadoutHasTheCounter)
{
    ASSERT_TRUE(SetCaptureMode(false, CaptureModeSingleShot));
    LoadDefinitions(*GetCurrentCapture()->GetSettings());
    CReadoutEngine readout;
    CountingHost host;
    ASSERT_TRUE(readout.Start(&host));
    ASSERT_TRUE(WaitUntil([&] { return host.values.load() > 0; }));

    const int shown = AppMessageBoxCount();
    EXPECT_FALSE(capture->Start(&doc));
    EXPECT_EQ(AppMessageBoxCount(), shown + 1);
    EXPECT_EQ(doc.BusyCount(), 0);
    readout.Stop();
    ASSERT_TRUE(WaitUntil([&] { return readout.IsFinished(); }));
}

// The readout borrows the current capture: a mode change is refused meanwhile, a reset stops the readout first.
TEST_F(CaptureSafety, TheReadoutKeepsItsCaptureThroughModeChangesAndResets)
{
    ASSERT_TRUE(SetCaptureMode(false, CaptureModeSingleShot));
    LoadDefinitions(*GetCurrentCapture()->GetSettings());
    CReadoutEngine readout;
    CountingHost host;
    ASSERT_TRUE(readout.Start(&host));

    EXPECT_FALSE(SetCaptureMode(false, CaptureModeTIE));
    EXPECT_EQ(GetCurrentCaptureMode(), CaptureModeSingleShot);
    ResetCaptureMode();
    EXPECT_TRUE(readout.IsFinished());
    EXPECT_EQ(GetCurrentCapture(), nullptr);
}

// A counter that answers at once would otherwise call the host for every value.
TEST_F(CaptureSafety, TheReadoutShowsAtMostOneValuePerScreenInterval)
{
    ASSERT_TRUE(SetCaptureMode(false, CaptureModeSingleShot));
    LoadDefinitions(*GetCurrentCapture()->GetSettings());
    CReadoutEngine readout;
    CountingHost host;
    const uint64_t start = os::MonotonicMs();
    ASSERT_TRUE(readout.Start(&host));
    os::SleepMs(300);
    readout.Stop();
    ASSERT_TRUE(WaitUntil([&] { return readout.IsFinished(); }));
    const uint64_t elapsed = os::MonotonicMs() - start;

    EXPECT_GT(host.values.load(), 0);
    EXPECT_LE(static_cast<uint64_t>(host.values.load()), elapsed / CReadoutEngine::kScreenIntervalMs + 1);
    EXPECT_GT(link.Commands().size(), static_cast<size_t>(host.values.load()));
}

}
