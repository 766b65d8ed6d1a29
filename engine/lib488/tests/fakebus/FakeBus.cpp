/*
 * Simulates a GPIB-style bus in memory, so that the fake driver libraries can share one set of
 * scripted instruments. A message passed to Write goes to the instrument's simulated counter and
 * its reply waits in the output buffer, from which Read hands it out in pieces. Writes, reads and
 * polls end by recomputing the service request line from the event status, the unread output and
 * the counter's enable masks. Faults, overstated counts and cut reads are set beforehand and used
 * up by later calls. The exported control functions take the bus mutex themselves; the methods of
 * Bus expect their caller to hold it.
 */
#include "engine/lib488/tests/fakebus/FakeBus.h"

#include "engine/lib488/TextUtil.h"
#include "engine/lib488/tests/fakebus/FakeBusControl.h"
#include "framework/core/NumberText.h"

#include <algorithm>
#include <cstring>

namespace fakebus {
namespace {

constexpr int kOperationComplete = 0x01;  // of the event status register
constexpr int kMessageAvailable = 0x10;   // of the status byte and its enable register
constexpr int kEventSummary = 0x20;
constexpr int kRequestService = 0x40;
constexpr size_t kLongestReply = 1 << 20;

// A setting that does not parse counts as 0, a mask that lets no status bit through.
int Register(const CDemoCounter& counter, const char* header)
{
    int64_t value = 0;
    return numtext::ParseInt64(counter.Setting(header), value) ? static_cast<int>(value) : 0;
}

// The request bit 0x40 is left out here and added by the serial poll. With a reply waiting, event
// status 0x01 and "*ese" at 1, the result is 0x10 | 0x20 = 0x30.
int StatusByte(const Instrument& instrument)
{
    int status = instrument.output.empty() ? 0 : kMessageAvailable;
    if (instrument.eventStatus & Register(instrument.counter, "*ese")) status |= kEventSummary;
    return status;
}

}

void Bus::Reset()
{
    m_instruments.clear();
    m_faults.clear();
    m_overstate = 0;
    m_cut.reset();
    m_completeAfter = 0;
    m_journal.clear();
}

// Duplicate addresses are not refused; Find returns the one added first.
Instrument& Bus::Add(const std::string& address, const char* identification)
{
    return m_instruments.emplace_back(address, identification ? std::optional<std::string>(identification)
                                                              : std::nullopt);
}

Instrument* Bus::Find(const std::string& address)
{
    for (Instrument& instrument : m_instruments)
        if (instrument.address == address) return &instrument;
    return nullptr;
}

void Bus::Fail(const std::string& entry, int status, int times) { m_faults[entry] = {status, times}; }

std::optional<int> Bus::TakeFault(const std::string& entry)
{
    const auto fault = m_faults.find(entry);
    if (fault == m_faults.end()) return std::nullopt;
    const int status = fault->second.first;
    // A positive count runs down and the entry goes at zero: with times = 2 two calls fail and the
    // third finds no fault. A negative count is never touched. The status is copied first because
    // erasing invalidates the iterator.
    if (fault->second.second > 0 && --fault->second.second == 0) m_faults.erase(fault);
    return status;
}

// The overstatement serves one count only: with 3 extra, a count of 5 is reported as 8 and the
// next one truthfully.
size_t Bus::Report(size_t count)
{
    const size_t reported = count + m_overstate;
    m_overstate = 0;
    return reported;
}

void Bus::Record(const std::string& line)
{
    m_journal += line;
    m_journal += '\n';
}

void Bus::Write(Instrument& instrument, const std::string& message)
{
    // A new message discards whatever was left unread of the previous reply.
    instrument.output.clear();
    if (lib488::TrimChars(message, " \r\n") == "*IDN?") {
        // Without an identification the output stays empty, so the following read times out.
        if (instrument.identification) instrument.output = *instrument.identification + "\n";
        UpdateRequest(instrument);
        return;
    }
    bool starts = false;
    bool asksCompletion = false;
    bool readsEvents = false;
    for (const DemoProgramUnit& unit : SplitProgramMessage(message)) {
        if (unit.header == "*cls") instrument.eventStatus = 0;
        starts = starts || unit.header == "init";
        asksCompletion = asksCompletion || (unit.header == "*opc" && !unit.isQuery);
        readsEvents = readsEvents || (unit.header == "*esr" && unit.isQuery);
    }
    instrument.counter.Execute(message);
    if (const std::optional<std::string> reply = instrument.counter.Reply(kLongestReply))
        instrument.output = *reply + "\n";
    // Cleared before the completion below is set, so a measurement started in the same message
    // keeps its completion event.
    if (readsEvents) instrument.eventStatus = 0;
    // Both commands must come in one message. A new start drops the countdown of the previous one,
    // and a negative setting leaves it empty, so that no poll completes the measurement.
    if (starts && asksCompletion) {
        instrument.pollsToGo.reset();
        if (m_completeAfter == 0)
            instrument.eventStatus |= kOperationComplete;
        else if (m_completeAfter > 0)
            instrument.pollsToGo = m_completeAfter;
    }
    UpdateRequest(instrument);
}

ReadOutcome Bus::Read(Instrument& instrument, char* buffer, size_t capacity)
{
    ReadOutcome outcome;
    size_t take = std::min(capacity, instrument.output.size());
    if (m_cut) {
        take = std::min<size_t>(take, *m_cut);
        // A cut read times out even if the cut was long enough for the whole reply; bytes not
        // delivered wait for the next read.
        outcome.timedOut = true;
        m_cut.reset();
    }
    std::memcpy(buffer, instrument.output.data(), take);
    instrument.output.erase(0, take);
    outcome.delivered = take;
    outcome.reported = Report(take);
    // A 10-byte reply read with capacity 4 gives 4, 4 and 2 bytes, and only the third read sets
    // the end.
    outcome.end = take > 0 && instrument.output.empty() && !outcome.timedOut;
    outcome.timedOut = outcome.timedOut || take == 0;
    UpdateRequest(instrument);
    return outcome;
}

bool Bus::PollRequest(Instrument& instrument)
{
    // With a countdown of 3 the third poll sets the completion event.
    if (instrument.pollsToGo && --*instrument.pollsToGo <= 0) {
        instrument.pollsToGo.reset();
        instrument.eventStatus |= kOperationComplete;
    }
    UpdateRequest(instrument);
    return instrument.requestLine;
}

int Bus::SerialPoll(Instrument& instrument)
{
    // The status is composed before the request is marked as served, so this poll still shows the
    // request bit that it takes away.
    const int status = StatusByte(instrument) | (instrument.requestLine ? kRequestService : 0);
    instrument.servedByPoll = instrument.requestLine;
    UpdateRequest(instrument);
    return status;
}

// The request line follows its cause (an enabled bit of the status byte) until a serial poll takes it;
// each new request queues one event for VISA.
void Bus::UpdateRequest(Instrument& instrument)
{
    const bool cause = (StatusByte(instrument) & Register(instrument.counter, "*sre")) != 0;
    if (!cause) instrument.servedByPoll = false;
    const bool line = cause && !instrument.servedByPoll;
    // Only the rising edge queues an event; a line that stays asserted adds none.
    if (line && !instrument.requestLine) ++instrument.queuedEvents;
    instrument.requestLine = line;
}

Bus& TheBus()
{
    static Bus bus;
    return bus;
}

}

using fakebus::TheBus;

extern "C" {

void fakebus_reset(void)
{
    std::lock_guard lock(TheBus().mutex);
    TheBus().Reset();
}

void fakebus_add_instrument(const char* address, const char* identification)
{
    std::lock_guard lock(TheBus().mutex);
    TheBus().Add(address ? address : "", identification);
}

void fakebus_fail(const char* entry, int status, int times)
{
    std::lock_guard lock(TheBus().mutex);
    TheBus().Fail(entry ? entry : "", status, times);
}

void fakebus_overstate_next_count(unsigned extra)
{
    std::lock_guard lock(TheBus().mutex);
    TheBus().OverstateNextCount(extra);
}

void fakebus_cut_next_read(unsigned bytes)
{
    std::lock_guard lock(TheBus().mutex);
    TheBus().CutNextRead(bytes);
}

void fakebus_complete_after_polls(int polls)
{
    std::lock_guard lock(TheBus().mutex);
    TheBus().CompleteAfterPolls(polls);
}

// A result of size or more tells the caller that the copy was cut: a journal of 25 characters with
// size 10 copies 9 and returns 25. A null buffer just asks for the length.
unsigned fakebus_journal(char* buffer, unsigned size)
{
    std::lock_guard lock(TheBus().mutex);
    const std::string& journal = TheBus().Journal();
    if (buffer && size > 0) {
        const size_t copied = std::min<size_t>(journal.size(), size - 1);
        std::memcpy(buffer, journal.data(), copied);
        buffer[copied] = '\0';
    }
    return static_cast<unsigned>(journal.size());
}

}
