/*
 * Interprets program messages for the simulated counter and answers their queries. Execute applies
 * commands to the settings at once but only stores queries; Reply works out the answers when the
 * link reads, from the state at that time. "init" fixes the number of records and the end time
 * from the settings then in force, which TakeMeasuredRecords and IsMeasurementDone use afterwards.
 * There is no locking here, so callers must serialize access.
 */
#include "engine/lib488/demo/DemoCounter.h"

#include "engine/lib488/demo/DemoReplies.h"
#include "framework/core/NumberText.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace {

// What the counter answers for a setting nobody has set since power-on or "*RST".
const std::map<std::string, std::string>& PowerOnSettings()
{
    // Keys are lower-case short headers without a leading colon, the form in which they are looked
    // up.
    static const std::map<std::string, std::string> defaults = {
        {"func", "\"FREQ A\""}, {"form", "ASC"}, {"form:tinf", "OFF"}, {"arm:coun", "1"},
        {"trig:coun", "1"},     {"*ese", "0"},   {"*sre", "0"},        {"disp:enab", "ON"},
    };
    return defaults;
}

// The records one measurement takes: arm count times trigger count; unknown when either is no count.
std::optional<size_t> MeasurementSize(const CDemoCounter& counter)
{
    int64_t arm = 0;
    int64_t trigger = 0;
    if (!numtext::ParseWholeInt64(counter.Setting("arm:coun"), arm) ||
        !numtext::ParseWholeInt64(counter.Setting("trig:coun"), trigger) || arm < 1 || trigger < 1)
        return std::nullopt;
    // An arm count of 10 and a trigger count of 100 give 1000 records.
    return static_cast<size_t>(arm) * static_cast<size_t>(trigger);
}

// How long a measurement of the current settings takes.
uint64_t MeasurementMs(const CDemoCounter& counter)
{
    double aperture = 0.0;
    // A missing aperture gives no duration, and the negated comparison also catches NaN.
    if (!numtext::ParseDouble(counter.Setting("acq:aper"), aperture) || !(aperture > 0.0))
        return 0;
    const double records = static_cast<double>(MeasurementSize(counter).value_or(1));
    const double ms = records * aperture * 1000.0;
    // Compared as double before the cast, because converting a value too large for uint64_t is
    // undefined. 1000 records at 0.001 s give 1000 ms, and anything under a millisecond becomes 0.
    return ms < static_cast<double>(CDemoCounter::kMaxMeasurementMs) ? static_cast<uint64_t>(ms)
                                                                      : CDemoCounter::kMaxMeasurementMs;
}

uint64_t SteadyMs()
{
    // The steady clock does not jump when the system time is changed, so a running measurement
    // keeps its length.
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

}

CDemoCounter::CDemoCounter(uint64_t seed, Clock clock)
    : m_clock(clock ? std::move(clock) : Clock(&SteadyMs)), m_model(seed)
{
}

void CDemoCounter::Execute(std::string_view message)
{
    // A new message discards the queries of the last one, whether or not they were read.
    m_queries.clear();
    for (DemoProgramUnit& unit : SplitProgramMessage(message)) {
        if (unit.isQuery)
            m_queries.push_back(std::move(unit));
        else if (unit.header == "*rst") {
            // With the map empty, Setting falls back to the power-on values.
            m_settings.clear();
            m_recordsLeft.reset();
        } else if (unit.header == "init") {
            // Units run in order, so settings ahead of "init" in the same message count and later
            // ones do not affect this measurement.
            m_recordsLeft = MeasurementSize(*this);
            m_measurementEndMs = m_clock() + MeasurementMs(*this);
        } else if (!unit.parameters.empty())
            m_settings[unit.header] = unit.parameters;
    }
}

std::optional<std::string> CDemoCounter::Reply(size_t capacity)
{
    std::optional<std::string> reply;
    for (const DemoProgramUnit& query : m_queries) {
        // One byte is reserved for the semicolon: with a capacity of 10 and 4 bytes written, the
        // next answer may use 5.
        const size_t used = reply ? reply->size() + 1 : 0;
        if (used > capacity) break;
        std::optional<std::string> answer = Answer(query, capacity - used);
        // An unanswered query leaves no empty field; when none is answered, the result is nullopt
        // and the read fails.
        if (!answer) continue;
        reply = reply ? *reply + ';' + *answer : std::move(*answer);
    }
    return reply;
}

std::optional<std::string> CDemoCounter::Answer(const DemoProgramUnit& query, size_t capacity)
{
    for (const DemoReplyRule& rule : DemoReplyRules())
        if (query.header == rule.header) return rule.reply(*this, query, capacity);
    // A setting's query echoes the value last set for its header.
    if (query.parameters.empty() && HasSetting(query.header)) return Setting(query.header);
    return std::nullopt;
}

std::string CDemoCounter::Setting(const std::string& header) const
{
    if (const auto set = m_settings.find(header); set != m_settings.end()) return set->second;
    if (const auto preset = PowerOnSettings().find(header); preset != PowerOnSettings().end()) return preset->second;
    return {};
}

bool CDemoCounter::HasSetting(const std::string& header) const
{
    return m_settings.count(header) > 0 || PowerOnSettings().count(header) > 0;
}

size_t CDemoCounter::TakeMeasuredRecords(size_t wanted)
{
    // Without a known record count there is no limit. Otherwise 1000 records read in blocks of 600
    // give 600, then 400, then 0.
    if (!m_recordsLeft) return wanted;
    const size_t taken = std::min(wanted, *m_recordsLeft);
    *m_recordsLeft -= taken;
    return taken;
}

bool CDemoCounter::IsMeasurementDone() const
{
    // A measurement of zero duration is done at once, because the end time itself counts as done.
    return m_clock() >= m_measurementEndMs;
}

DemoFunction CDemoCounter::Function() const { return DemoFunctionFromSetting(Setting("func")); }
