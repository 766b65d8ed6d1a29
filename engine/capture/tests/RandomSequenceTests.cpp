// Random sequences of what a user can do at any moment, against the engine and the simulated counter:
// connecting, disconnecting, changing the mode, starting and stopping captures, closing documents, running
// analyses, the live readout, editing and checking settings. Each seed gives one sequence; a watchdog ends the
// program when a step hangs. The sanitizers find what a step breaks.
//
// ZL_SEQUENCE_SECONDS bounds the time spent on seeds (20 by default); ZL_SEQUENCE_SEED runs that seed alone.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/appservices/AppServices.h"
#include "engine/capture/CaptureModeManager.h"
#include "engine/capture/ICapture.h"
#include "engine/capture/IReadoutHost.h"
#include "engine/capture/ReadoutEngine.h"
#include "engine/capture/SignalMonitor.h"
#include "engine/capture/tests/CaptureTestSupport.h"
#include "engine/capturesettings/CaptureSettings.h"
#include "engine/data/IData.h"
#include "engine/documents/CDocCalc.h"
#include "engine/documents/DocTypes.h"
#include "engine/documents/DocumentFactory.h"
#include "engine/instruments/Connection.h"
#include "engine/lib488/demo/DemoConnection.h"
#include "engine/os/Clock.h"
#include "framework/core/UiThread.h"

namespace {

constexpr unsigned kDefaultSeconds = 20;
constexpr int kStepsPerSeed = 40;
constexpr unsigned kStepLimitMs = 60000;  // far beyond any step, even under a sanitizer
constexpr unsigned kMostPauseMs = 20;
constexpr unsigned kSampleCountLimit = 1000;  // what the definitions in the data folder ask for at most

std::optional<uint64_t> EnvNumber(const char* name)
{
    const char* text = std::getenv(name);
    if (!text || !*text)
        return std::nullopt;
    return std::strtoull(text, nullptr, 10);
}

// Ends the program when one step takes longer than the limit: a hang would otherwise only show as the test
// runner's time-out, without the seed.
class Watchdog {
public:
    Watchdog() : m_thread([this] { Watch(); }) {}
    ~Watchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

    void Begin(uint64_t seed, int step, const char* action)
    {
        std::lock_guard lock(m_mutex);
        m_seed = seed;
        m_step = step;
        m_action = action;
        m_started = std::chrono::steady_clock::now();
        ++m_generation;
        m_changed.notify_all();
    }

private:
    void Watch()
    {
        std::unique_lock lock(m_mutex);
        while (!m_done) {
            const uint64_t generation = m_generation;
            const auto deadline = m_started + std::chrono::milliseconds(kStepLimitMs);
            m_changed.wait_until(lock, deadline, [&] { return m_done || m_generation != generation; });
            if (!m_done && m_generation == generation && std::chrono::steady_clock::now() >= deadline) {
                std::fprintf(stderr, "Seed %llu hangs in step %d (%s)\n", static_cast<unsigned long long>(m_seed),
                             m_step, m_action);
                std::fflush(stderr);
                std::abort();
            }
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_done = false;
    uint64_t m_generation = 0;
    uint64_t m_seed = 0;
    int m_step = 0;
    const char* m_action = "";
    std::chrono::steady_clock::time_point m_started = std::chrono::steady_clock::now();
    std::thread m_thread;
};

// How often the sequences got as far as a run, so that a change that refuses everything shows.
struct Reached {
    std::atomic<int> captures{0};
    std::atomic<int> readouts{0};
    std::atomic<int> analyses{0};
};
Reached reached;

class NullHost final : public IReadoutHost {
public:
    void OnReadoutValue(double) override {}
};

// One user's session: the documents and analyses open, the readout, and the actions on them.
class Session {
public:
    Session(uint64_t seed, lib488::ILink& link) : m_random(seed), m_link(link)
    {
        for (int i = 0; i < 3; ++i)
            m_documents.emplace_back(CreateDocumentOfType(DocTypeSingleShot));
        // Most sessions begin online, as a user's usually do.
        if (Below(4) != 0)
            Connect();
    }

    ~Session() { Close(); }

    struct Action {
        const char* name;
        void (Session::*run)();
    };

    static const std::vector<Action>& Actions()
    {
        static const std::vector<Action> actions = {
            {"connect", &Session::Connect},         {"connect", &Session::Connect},
            {"disconnect", &Session::Disconnect},   {"mode", &Session::ChangeMode},
            {"reset mode", &Session::ResetMode},    {"start", &Session::Start},
            {"start", &Session::Start},             {"start", &Session::Start},
            {"stop", &Session::Stop},               {"close", &Session::CloseDocument},
            {"analysis", &Session::Analyse},        {"readout", &Session::StartReadout},
            {"end readout", &Session::EndReadout},  {"edit setting", &Session::EditSetting},
            {"check signals", &Session::CheckSignals}, {"auto-set", &Session::AutoSet},
            {"monitor mode", &Session::MonitorMode},
        };
        return actions;
    }

    const Action& Pick() { return Actions()[Below(Actions().size())]; }
    // As the program's message loop: the runs' hand-overs are served meanwhile.
    void Pause()
    {
        const uint64_t end = os::MonotonicMs() + Below(kMostPauseMs + 1);
        while (os::MonotonicMs() < end)
            fw::ServeUiCallsFor(static_cast<unsigned>(end - os::MonotonicMs()));
    }

    // Everything ended as the program ends it; then nothing may be left busy or paused.
    void Close()
    {
        m_readout.reset();
        ResetCaptureMode();
        DisconnectInstrument();
        for (std::unique_ptr<CDocCalc>& analysis : m_analyses)
            analysis->Cancel();
        for (std::unique_ptr<CDocCalc>& analysis : m_analyses)
            WaitUntil([&] { return !analysis->IsBusy(); }, kStepLimitMs);
        for (const std::unique_ptr<CDocBase>& document : m_documents) {
            EXPECT_FALSE(document->IsBusy());
            if (const IData* data = document->GetData()) {
                EXPECT_LE(data->GetCount(), kSampleCountLimit);
            }
        }
        EXPECT_EQ(GetSignalMonitor().GetPauseCount(), 0);
        m_analyses.clear();
        m_documents.clear();
    }

private:
    size_t Below(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(m_random); }
    CDocBase& AnyDocument() { return *m_documents[Below(m_documents.size())]; }

    // As the main window connects: the mode's capture is made anew on the counter.
    void Connect()
    {
        if (!ConnectInstrument(&m_link, Below(2) == 0))
            return;
        const bool none = GetCurrentCaptureMode() == CaptureModeNone;
        SetCaptureMode(Below(2) == 0, none ? CaptureModeSingleShot : CaptureModeNone);
    }
    void Disconnect() { DisconnectInstrument(); }
    void ChangeMode()
    {
        static constexpr int kModes[] = {CaptureModeSingleShot, CaptureModeSingleShot, CaptureModeTIE,
                                         CaptureModeNone};
        SetCaptureMode(Below(2) == 0, kModes[Below(4)]);
    }
    void ResetMode() { ResetCaptureMode(); }
    void Start()
    {
        if (ICapture* capture = GetCurrentCapture(); capture && capture->Start(&AnyDocument()))
            ++reached.captures;
    }
    void Stop()
    {
        if (ICapture* capture = GetCurrentCapture())
            capture->Stop();
    }
    // As the program closes a document: refused while it is busy.
    void CloseDocument()
    {
        std::unique_ptr<CDocBase>& document = m_documents[Below(m_documents.size())];
        if (document->IsBusy())
            return;
        for (auto analysis = m_analyses.begin(); analysis != m_analyses.end();)
            analysis = (*analysis)->IsBoundTo(*document) && !(*analysis)->IsBusy() ? m_analyses.erase(analysis)
                                                                                    : analysis + 1;
        document = CreateDocumentOfType(DocTypeSingleShot);
    }
    void Analyse()
    {
        static constexpr int kAnalyses[] = {DocTypeAdev, DocTypeHistogram, DocTypeFft, DocTypeSmooth};
        std::unique_ptr<CDocBase> made = CreateDocumentOfType(kAnalyses[Below(4)]);
        auto* analysis = dynamic_cast<CDocCalc*>(made.get());
        if (!analysis)
            return;
        made.release();
        m_analyses.emplace_back(analysis);
        if (analysis->SetSource(&AnyDocument()))
            ++reached.analyses;
    }
    void StartReadout()
    {
        if (m_readout)
            return;
        m_readout = std::make_unique<CReadoutEngine>();
        if (m_readout->Start(&m_host))
            ++reached.readouts;
        else
            m_readout.reset();
    }
    void EndReadout() { m_readout.reset(); }
    // At any moment, during a run too: it changes the user's settings, not the run's.
    void EditSetting()
    {
        ICapture* capture = GetCurrentCapture();
        CCaptureSettings* settings = capture ? capture->GetSettings() : nullptr;
        if (!settings)
            return;
        double level = static_cast<double>(Below(200)) / 100.0 - 1.0;
        settings->ExchangeDouble(TriggerLevelA, &level, true, true);
        unsigned count = static_cast<unsigned>(1 + Below(kSampleCountLimit));
        settings->ExchangeUint(SampleCount, &count, true, true);
    }
    void CheckSignals()
    {
        CString missing;
        if (ICapture* capture = GetCurrentCapture())
            capture->CheckInputSignals(missing);
    }
    void AutoSet()
    {
        if (ICapture* capture = GetCurrentCapture())
            capture->AutoSet();
    }
    void MonitorMode() { GetSignalMonitor().SetMode(static_cast<int>(Below(3))); }

    std::mt19937_64 m_random;
    lib488::ILink& m_link;
    std::vector<std::unique_ptr<CDocBase>> m_documents;
    std::vector<std::unique_ptr<CDocCalc>> m_analyses;
    std::unique_ptr<CReadoutEngine> m_readout;
    NullHost m_host;
};

// The sequences run on the user-interface thread, as the program's actions do.
class RandomSequences : public CaptureTest {
protected:
    void SetUp() override
    {
        hooks.makeUiThread = true;
        hooks.uiPump = [](unsigned ms) { fw::ServeUiCallsFor(ms); };
        CaptureTest::SetUp();
    }
};

TEST_F(RandomSequences, NoSequenceCrashesHangsOrLeavesAnythingBusy)
{
    const std::optional<uint64_t> only = EnvNumber("ZL_SEQUENCE_SEED");
    const uint64_t seconds = EnvNumber("ZL_SEQUENCE_SECONDS").value_or(kDefaultSeconds);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // The sequences meet every refusal the program has: its message boxes are answered without a word.
    SetAppMessageBoxHandler([](const CString&, unsigned) { return kIdOk; });
    CDemoConnectionZK941 demo;
    Watchdog watchdog;
    uint64_t seeds = 0;
    for (uint64_t seed = only.value_or(1); only ? seed == *only : std::chrono::steady_clock::now() < end; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Session session(seed, demo);
        for (int step = 0; step < kStepsPerSeed; ++step) {
            const Session::Action& action = session.Pick();
            watchdog.Begin(seed, step, action.name);
            (session.*action.run)();
            session.Pause();
        }
        watchdog.Begin(seed, kStepsPerSeed, "close");
        session.Close();
        ++seeds;
        if (HasFailure()) {
            std::fprintf(stderr, "Seed %llu failed\n", static_cast<unsigned long long>(seed));
            break;
        }
    }
    SetAppMessageBoxHandler(nullptr);
    std::printf("%llu seeds: %d captures, %d readouts, %d analyses started\n", static_cast<unsigned long long>(seeds),
                reached.captures.load(), reached.readouts.load(), reached.analyses.load());
    EXPECT_GT(seeds, 0u);
    EXPECT_GT(reached.captures.load() + reached.readouts.load(), 0);
}

}
