// Whole runs of the current capture on the simulated counter, as the main frame starts and stops them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <thread>

#include "engine/appservices/AppServices.h"
#include "engine/capture/CaptureModeManager.h"
#include "engine/capture/ICapture.h"
#include "engine/capture/SignalMonitor.h"
#include "engine/capture/tests/CaptureTestSupport.h"
#include "engine/capture/tests/FakeDoc.h"
#include "engine/capture/tests/JournalLink.h"
#include "engine/capturesettings/CaptureSettings.h"
#include "engine/documents/MeasurementDocs.h"
#include "engine/lib488/demo/DemoConnection.h"
#include "engine/lib488/demo/DemoIdentity.h"
#include "engine/os/Thread.h"
#include "framework/core/UiThread.h"

namespace {

// A journaling link in front of the simulated counter records each command with the thread that
// sent it, and can hold back service requests to freeze a run at a known point. The fixture
// connects, selects the single-shot mode, sets 10000 samples and then empties the journal, so a
// test sees its own traffic. A run goes on in a thread of its own, so after a start the tests wait
// for document events, status texts or journal entries before they check results. A run that was
// frozen has to be stopped, and its end awaited, before the series is read.
constexpr const char* kStreamingInit = "*ESE 1;*SRE 16;:INIT;*OPC";

class CaptureEndToEnd : public CaptureTest {
protected:
    void SetUp() override
    {
        CaptureTest::SetUp();
        ConnectInMode(CSignalMonitor::NeverCheck);
    }

    // A failed assertion leaves only this function. When SetUp calls it, the test body is then
    // skipped; when a test calls it, the test goes on with whatever was set up so far.
    void ConnectInMode(unsigned monitorMode)
    {
        ASSERT_NE(Connect(link, monitorMode), nullptr);
        ASSERT_TRUE(SetCaptureMode(false, CaptureModeSingleShot));
        capture = GetCurrentCapture();
        ASSERT_NE(capture, nullptr);
        LoadDefinitions(*capture->GetSettings());
        SetSampleCount(10000);
        link.Forget();
    }

    void SetSampleCount(unsigned count) { capture->GetSettings()->ExchangeUint(SampleCount, &count, true, false); }

    void StopAndWaitForEnd()
    {
        // The count is taken before the stop. Taken afterwards, it might already include this
        // run's end, and the wait would then look for one more that does not come. Earlier runs do
        // not satisfy the wait either.
        const int finished = CallCount("SetStatusText(Capture finished)");
        capture->Stop();
        ASSERT_TRUE(WaitUntil([&] { return CallCount("SetStatusText(Capture finished)") > finished; }));
    }

    CDemoConnectionZK941 demo;
    // The link is built on the counter above, so the order of these two members matters.
    JournalLink link{demo};
    // Borrowed from the mode manager and not to be deleted here. A change or reset of the mode
    // replaces the object, after which this pointer must not be used.
    ICapture* capture = nullptr;
    FakeDoc doc;
};

TEST_F(CaptureEndToEnd, ASingleShotRunFillsTheDocumentWithEverySample)
{
    RunToEnd(*capture, doc);
    CData_DoubleTS& series = doc.series;
    ASSERT_EQ(series.GetCount(), 10000u);
    EXPECT_EQ(series.GetName(), "Frequency");
    EXPECT_EQ(series.GetUnitY(), "Hz");
    // The simulated counter stamps its samples 10 ns apart; the series starts at 0 s.
    EXPECT_DOUBLE_EQ(series.GetX(0), 0.0);
    // The tolerance is a ten-millionth of one 10 ns step, so even the last sample, at 99.99 us,
    // may not have drifted.
    EXPECT_NEAR(series.GetX(9999), 9999 * 1e-8, 1e-15);
    for (unsigned i = 1; i < series.GetCount(); ++i)
        ASSERT_NEAR(series.GetX(i) - series.GetX(i - 1), 1e-8, 1e-15) << i;
    EXPECT_NEAR(series.GetYMin(), 1e7, 5e5);
    EXPECT_NEAR(series.GetYMax(), 1e7, 5e5);
    // Each busy mark set on the document during the run has been taken back.
    EXPECT_EQ(doc.BusyCount(), 0);
    EXPECT_TRUE(gui.Posted().empty());
    EXPECT_TRUE(gui.SettingsEnabled());
}

TEST_F(CaptureEndToEnd, AFilledDocumentIsSavedAndReadBackWhole)
{
    SetSampleCount(5000);
    CSingleShotDoc measured;
    RunToEnd(*capture, measured);
    ASSERT_TRUE(measured.HasData());
    const CString path((folder / "run.zl3").wstring().c_str());
    ASSERT_TRUE(measured.DoSave(path));

    CSingleShotDoc loaded;
    ASSERT_TRUE(loaded.OnOpenDocument(path));
    IData& series = *loaded.GetData();
    // This has to stop the test on a mismatch, because the comparison below reads 5000 samples of
    // 16 bytes from both buffers whatever their size.
    ASSERT_EQ(series.GetCount(), 5000u);
    EXPECT_EQ(std::memcmp(series.GetBuffer(IData::kWholeBuffer), measured.GetData()->GetBuffer(IData::kWholeBuffer),
                          5000 * 16),
              0);
    EXPECT_EQ(series.GetName(), "Frequency");
    EXPECT_EQ(series.GetUnitY(), "Hz");
    EXPECT_EQ(loaded.GetIdn(), kDemoIdentification);
    EXPECT_FALSE(loaded.GetTime().empty());
    const std::unique_ptr<CCaptureSettings> settings = loaded.CloneCaptureSettings();
    ASSERT_NE(settings, nullptr);
    unsigned count = 0;
    // 5000 differs from the fixture's 10000, so the value shows that the settings of this very run
    // went into the file.
    settings->ExchangeUint(SampleCount, &count, false, false);
    EXPECT_EQ(count, 5000u);
}

// The program's own data files, from the settings of the mode to a filled document.
class SuppliedSettings : public CaptureTest {
protected:
    CDemoConnectionZK941 demo;
};

TEST_F(SuppliedSettings, GiveASingleShotRunOnTheSimulatedCounter)
{
    ASSERT_NE(Connect(demo), nullptr);
    std::list<int> modes;
    GetCaptureModes(modes);
    EXPECT_NE(std::find(modes.begin(), modes.end(), CaptureModeSingleShot), modes.end());
    ASSERT_TRUE(SetCaptureMode(false, CaptureModeSingleShot));
    ICapture* capture = GetCurrentCapture();
    ASSERT_NE(capture, nullptr);
    unsigned count = 0;
    capture->GetSettings()->ExchangeUint(SampleCount, &count, false, false);
    // The count comes from the supplied files and is not set here. Were it 0, an empty run would
    // pass the comparison below.
    ASSERT_GT(count, 0u);

    CSingleShotDoc doc;
    RunToEnd(*capture, doc);
    EXPECT_EQ(doc.GetData()->GetCount(), count);
    EXPECT_TRUE(doc.HasData());
    EXPECT_TRUE(gui.Posted().empty());
}

TEST_F(CaptureEndToEnd, ContinuousCaptureRepeatsUntilStoppedInARun)
{
    SetContinuousCapture(true);
    // The second run gets its first block, then the counter goes quiet until the stop.
    doc.onEvent = [this](const std::string& event, int) {
        if (event == "OnDataChanged" && doc.CountOf("OnMeasurementStart") == 2)
            link.holdServiceRequests = true;
    };
    ASSERT_TRUE(capture->Start(&doc));
    ASSERT_TRUE(doc.WaitForCount("OnDataChanged", 3, 10000));  // two blocks of the first run, one of the second
    // The service requests are held by now, so the second run cannot complete by itself and a
    // third cannot begin.
    StopAndWaitForEnd();
    EXPECT_EQ(doc.CountOf("OnMeasurementStart"), 2);
    EXPECT_EQ(doc.CountOf("OnMeasurementEnd"), 2);
    EXPECT_EQ(doc.CountOf("LockWrite"), 2);       // every repetition clears the series first
    // The first block holds 6399 samples; a complete run of 10000 needs a second one with the
    // remaining 3601.
    EXPECT_EQ(doc.series.GetCount(), 6399u);      // what the stopped run received stays
    const std::vector<std::string> commands = link.Commands();
    // Only the stopped run is aborted; the first one ended by itself.
    EXPECT_EQ(std::count(commands.begin(), commands.end(), "*CLS; *ESE 1; :ABORT;"), 1);
    EXPECT_TRUE(gui.Posted().empty());
}

TEST_F(CaptureEndToEnd, ARunWithoutSamplesTellsTheMainWindow)
{
    // Held before the start, so that not even a first block can arrive.
    link.holdServiceRequests = true;
    ASSERT_TRUE(capture->Start(&doc));
    // Once the counter is polled after the start command, the run is waiting for data, and the
    // stop meets it there rather than during its set-up.
    ASSERT_TRUE(link.WaitForPollAfter(kStreamingInit, 5000));
    StopAndWaitForEnd();
    ASSERT_TRUE(WaitUntil([&] { return !gui.Posted().empty(); }));
    const RecordingGUI::PostedMessage posted = gui.Posted().front();
    EXPECT_EQ(posted.message, WM_CAPTURE_NO_DATA);
    EXPECT_EQ(posted.wParam, 0u);
    // The cast to the interface comes first, because the interface part of an object may lie at
    // another address than the object itself, and the message carries the interface pointer.
    EXPECT_EQ(posted.lParam, reinterpret_cast<LPARAM>(static_cast<IDoc*>(&doc)));
    EXPECT_FALSE(doc.series.HasSamples());
    EXPECT_EQ(doc.CountOf("OnMeasurementEnd"), 1);
}

TEST_F(CaptureEndToEnd, TheModeCannotChangeAndNoSecondRunStartsWhileCapturing)
{
    link.holdServiceRequests = true;
    ASSERT_TRUE(capture->Start(&doc));
    ASSERT_TRUE(link.WaitForPollAfter(kStreamingInit, 5000));
    // A refused change must leave everything in place: the mode, the very same capture object and
    // its document are compared below.
    EXPECT_FALSE(SetCaptureMode(false, CaptureModeRepetitive));
    EXPECT_FALSE(SetCaptureMode(false, CaptureModeNone));
    EXPECT_EQ(GetCurrentCaptureMode(), CaptureModeSingleShot);
    EXPECT_EQ(GetCurrentCapture(), capture);
    FakeDoc other;
    EXPECT_FALSE(capture->Start(&other));
    // A start without a document is refused as well, and the running capture keeps its caller.
    EXPECT_FALSE(capture->Start(nullptr));
    EXPECT_EQ(capture->GetCaller(), &doc);
    StopAndWaitForEnd();
    EXPECT_EQ(other.Events(), std::vector<std::string>{});
    // The same change that was refused during the run is accepted once it has ended.
    EXPECT_TRUE(SetCaptureMode(false, CaptureModeRepetitive));
    EXPECT_EQ(GetCurrentCaptureMode(), CaptureModeRepetitive);
}

class CaptureWithMonitor : public CaptureEndToEnd {
protected:
    // Leaves out the connection made by the parent fixture, because the test has to hold the
    // service requests before a monitor starts.
    void SetUp() override { CaptureTest::SetUp(); }
};

TEST_F(CaptureWithMonitor, TheMonitorKeepsOffTheBusWhileACaptureTalksToTheCounter)
{
    // The monitor is left waiting for a request that does not come when the capture starts.
    link.holdServiceRequests = true;
    ConnectInMode(CSignalMonitor::CheckContinuously);
    // The journal marks the wait for a service request with an entry in angle brackets, which is
    // no command. Once it is there, the monitor has a measurement open.
    ASSERT_TRUE(WaitUntil([&] {
        const std::vector<JournalLink::Entry> journal = link.Journal();
        return std::any_of(journal.begin(), journal.end(), [](const JournalLink::Entry& e) { return e.call == "<srq>"; });
    }));
    ASSERT_TRUE(capture->Start(&doc));
    // The requests are released only after the capture's first command. Released earlier, the
    // monitor could finish its measurement normally, and there would be nothing to interrupt.
    ASSERT_TRUE(WaitUntil([&] {
        const std::vector<std::string> commands = link.Commands();
        return std::find(commands.begin(), commands.end(), "*RST; *CLS") != commands.end();
    }));
    link.holdServiceRequests = false;
    ASSERT_TRUE(doc.WaitForCount("OnMeasurementEnd", 1, 10000));
    // The end of the run is awaited too, so that the journal copied below holds the capture's last
    // bus call.
    ASSERT_TRUE(WaitUntil([&] { return CallCount("SetStatusText(Capture finished)") == 1; }));
    ASSERT_EQ(doc.series.GetCount(), 10000u);

    // From its first bus call to its last, nobody but the capture thread talks to the counter.
    const std::vector<JournalLink::Entry> journal = link.Journal();
    const auto first = std::find_if(journal.begin(), journal.end(),
                                    [](const JournalLink::Entry& e) { return e.call == "*RST; *CLS"; });
    ASSERT_NE(first, journal.end());
    const std::thread::id captureThread = first->thread;
    // The search runs backwards, and base() turns the hit into the position just after it, so the
    // range from first to last includes the capture's final call.
    const auto last = std::find_if(journal.rbegin(), journal.rend(), [&](const JournalLink::Entry& e) {
                          return e.thread == captureThread;
                      }).base();
    const auto monitorCalls = std::count_if(journal.begin(), first, [&](const JournalLink::Entry& e) {
        return e.thread != captureThread;
    });
    // Without any monitor traffic beforehand, the exclusivity check below would prove nothing.
    EXPECT_GT(monitorCalls, 0);
    EXPECT_TRUE(std::all_of(first, last, [&](const JournalLink::Entry& e) { return e.thread == captureThread; }));
    // The measurement the capture interrupted was closed before the capture began.
    const auto lastMonitorCommand = std::find_if(std::make_reverse_iterator(first), journal.rend(),
                                                 [](const JournalLink::Entry& e) { return e.call[0] != '<'; });
    ASSERT_NE(lastMonitorCommand, journal.rend());
    EXPECT_EQ(lastMonitorCommand->call, "*ESR?");
}

// The user-interface thread's side of the hand-over: the closing steps of the run hand the settings panel
// over to this thread, which at that moment is deleting the capture.
class HandOverGUI final : public RecordingGUI {
public:
    void RefreshSettingsValues() override
    {
        // Notes the thread that really runs the handed-over call; the test compares it with its
        // own.
        fw::InvokeOnUi([this] {
            servedOn = std::this_thread::get_id();
            RecordingGUI::RefreshSettingsValues();
        });
    }
    std::thread::id servedOn;
};

TEST_F(CaptureEndToEnd, DeletingTheCaptureServesTheHandOversOfItsThread)
{
    HandOverGUI handOver;
    SetGUI(&handOver);
    // This thread takes the part of the user-interface thread, and the pump lets it serve calls
    // while it waits. Without the pump, it would wait for the capture's thread to end while that
    // thread's closing call waited to be served here.
    fw::SetUiThread();
    os::SetUiPump([](unsigned ms) { fw::ServeUiCallsFor(ms); });
    link.holdServiceRequests = true;
    ASSERT_TRUE(capture->Start(&doc));
    ASSERT_TRUE(link.WaitForPollAfter(kStreamingInit, 5000));
    capture->Stop();
    ResetCaptureMode();  // deletes the capture while its thread ends
    // The pump, the thread role and the GUI are put back before the local GUI goes out of scope,
    // since the fixture's tear-down still comes after it.
    os::SetUiPump(nullptr);
    fw::ClearUiThread();
    SetGUI(&gui);
    EXPECT_EQ(handOver.servedOn, std::this_thread::get_id());
    EXPECT_EQ(doc.BusyCount(), 0);
    EXPECT_EQ(GetCurrentCapture(), nullptr);
}

}
