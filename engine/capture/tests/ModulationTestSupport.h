#pragma once
// What the tests of the modulation, FM, FSK and burst modes share: a scripted counter that answers single
// readings and block fetches from a model signal of the test, small definitions per mode, and the replies of
// hostile counters.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/capture/tests/ModeTestSupport.h"

// One reading of the scripted signal: its value and its time stamp in ticks of 1 ps.
struct ScriptedReading {
    double value;
    int64_t stampPs;
};

// The parameters of a mode on "ZK-941", which the tests give a "Common" with the level of input A.
extern const char* const kMdaDefinitions;
extern const char* const kFmDefinitions;
extern const char* const kFskDefinitions;
extern const char* const kBurstDefinitions;

class ModulationSequence : public ScriptedModeTest {
protected:
    void SetUp() override;

    // The capture of the mode with its parameters loaded; the journal starts empty.
    template <class Mode>
    std::unique_ptr<Mode> MakeMode(const char* element, const char* parameters)
    {
        return Make<Mode>(ModeDefinitions(element, parameters).c_str(), element);
    }
    static std::string ModeDefinitions(const char* element, const char* parameters);
    // A packed block of the next count readings of the signal.
    std::string NextBlock(size_t count);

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
