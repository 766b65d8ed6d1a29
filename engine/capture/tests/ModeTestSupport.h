#pragma once
// What the tests of the modulation, FM, FSK and burst modes share: a scripted counter that answers the closing
// queries, single readings and block fetches from a model signal of the test, and small definitions per mode.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/capture/tests/CaptureTestSupport.h"
#include "engine/capture/tests/FakeDoc.h"
#include "engine/capture/tests/JournalLink.h"
#include "engine/capture/tests/ScriptedCounter.h"

class CCapture;
class CCaptureSettings;

using Commands = std::vector<std::string>;

// One reading of the scripted signal: its value and its time stamp in ticks of 1 ps.
struct ScriptedReading {
    double value;
    int64_t stampPs;
};

// The definitions of a mode on "ZK-941" (its element and a "Common" with the level of input A).
extern const char* const kMdaDefinitions;
extern const char* const kFmDefinitions;
extern const char* const kFskDefinitions;
extern const char* const kBurstDefinitions;

class ModeSequence : public CaptureTest {
protected:
    void SetUp() override;

    // The capture of the mode with the definitions loaded; the journal starts empty.
    template <class Mode>
    std::unique_ptr<Mode> Make(const char* mode, const char* definitions)
    {
        auto capture = std::make_unique<Mode>(instrument);
        LoadModeDefinitions(*capture->GetSettings(), mode, definitions);
        link.Forget();
        return capture;
    }
    void LoadModeDefinitions(CCaptureSettings& settings, const char* mode, const char* definitions);
    // A packed block of the next count readings of the signal.
    std::string NextBlock(size_t count);

    ScriptedCounter counter;
    JournalLink link{counter};
    CInstrument* instrument = nullptr;
    FakeDoc doc;
    // The signal of block fetches, and what ":FETCh?" answers (nothing: no reply).
    std::function<ScriptedReading()> signal;
    std::function<std::optional<std::string>()> single = [] { return std::optional<std::string>("1e-07"); };
    // Replaces the reply to every block fetch, for hostile counters.
    std::function<std::optional<std::string>(size_t count)> blockReply;
    size_t streamLeft = 0;   // readings left of a streamed measurement
    size_t streamRefill = 0;  // when not 0, a measurement streamed to its end starts again with this many
};

// Readings of 1e7 + amplitude x sin(2 pi rate t), spaced by the interval, from t = 0.
std::function<ScriptedReading()> SineSignal(double amplitude, double rateHz, double intervalS);

// The replies a hostile counter gives to a block fetch, by name.
struct HostileReply {
    const char* name;
    std::function<std::optional<std::string>(size_t count)> reply;
};
const std::vector<HostileReply>& HostileBlockReplies();

// True when no x or y of the series is NaN or infinite.
bool AllFinite(const IData& series);
