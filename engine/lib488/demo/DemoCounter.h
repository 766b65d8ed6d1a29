#pragma once
// The simulated counter itself, without any link: it keeps the settings written to it and answers the
// queries of the last command line through its reply table (DemoReplies.h).
#include "engine/lib488/demo/DemoBench.h"
#include "engine/lib488/demo/DemoScpi.h"
#include "engine/lib488/demo/DemoSignalModel.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CDemoCounter {
public:
    // A measurement started by ":INIT" takes its records times the aperture set (":ACQ:APER", in seconds), as
    // a real counter does, but at most this long; without an aperture, or under a millisecond, it is done at once.
    static constexpr uint64_t kMaxMeasurementMs = 1000;

    // Milliseconds of a steady clock.
    using Clock = std::function<uint64_t()>;

    explicit CDemoCounter(uint64_t seed = CDemoSignalModel::kDefaultSeed, Clock clock = {});

    // Takes one command line: "header value" units set that header, "*RST" restores the defaults, and
    // the queries are kept to be answered by the next reads.
    void Execute(std::string_view message);
    // The answers to the kept queries, joined by ';' and shaped to fit capacity bytes; nothing when no
    // query has an answer.
    std::optional<std::string> Reply(size_t capacity);

    // The value last set for a header (short form), else its power-on default, else empty.
    std::string Setting(const std::string& header) const;
    bool HasSetting(const std::string& header) const;
    DemoFunction Function() const;
    CDemoSignalModel& Model() { return m_model; }
    CDemoBench& Bench() { return m_bench; }
    // How many of the wanted records a block fetch delivers, counted off the measurement that the last ":INIT"
    // started (arm count times trigger count); all of them while no measurement of known size was started.
    size_t TakeMeasuredRecords(size_t wanted);
    // True once the measurement that the last ":INIT" started has taken its time (and while none runs).
    bool IsMeasurementDone() const;

private:
    std::optional<std::string> Answer(const DemoProgramUnit& query, size_t capacity);

    std::map<std::string, std::string> m_settings;
    std::vector<DemoProgramUnit> m_queries;
    std::optional<size_t> m_recordsLeft;  // of the running measurement
    Clock m_clock;
    uint64_t m_measurementEndMs = 0;
    CDemoSignalModel m_model;
    CDemoBench m_bench{m_model};
};
