#pragma once
// The bus behind every fake driver library: scripted instruments that take commands and answer as the
// simulated counter does, with the status model a capture needs (operation complete, message available,
// the service request line and its serial poll), injected faults and a journal of the driver calls.
#include "engine/lib488/demo/DemoCounter.h"

#include <cstddef>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace fakebus {

struct Instrument {
    explicit Instrument(std::string address, std::optional<std::string> identification)
        : address(std::move(address)), identification(std::move(identification))
    {
    }
    std::string address;
    std::optional<std::string> identification;
    CDemoCounter counter;
    std::string output;             // the reply bytes not yet read
    int eventStatus = 0;            // the standard event status register
    std::optional<int> pollsToGo;   // of the running measurement; empty when none completes
    bool requestLine = false;       // the instrument asserts the service request
    bool servedByPoll = false;      // a serial poll took the request; it ends with its cause
    int queuedEvents = 0;           // service requests a VISA session has not taken yet
    unsigned timeoutMs = 0;
};

// What one read gives: the bytes delivered, the count the driver reports, and how it ended.
struct ReadOutcome {
    size_t delivered = 0;
    size_t reported = 0;
    bool end = false;       // the last byte of the reply went out
    bool timedOut = false;  // nothing (more) came
};

class Bus {
public:
    // Every call of a fake driver holds this while it works: the capture and the test thread share the bus.
    std::recursive_mutex mutex;

    void Reset();
    Instrument& Add(const std::string& address, const char* identification);
    Instrument* Find(const std::string& address);
    std::list<Instrument>& Instruments() { return m_instruments; }

    void Fail(const std::string& entry, int status, int times);
    // The status the entry point is to fail with now, if any.
    std::optional<int> TakeFault(const std::string& entry);
    void OverstateNextCount(unsigned extra) { m_overstate = extra; }
    // A count as the driver reports it: the true one plus any overstatement asked for.
    size_t Report(size_t count);
    void CutNextRead(unsigned bytes) { m_cut = bytes; }
    void CompleteAfterPolls(int polls) { m_completeAfter = polls; }

    void Record(const std::string& line);
    const std::string& Journal() const { return m_journal; }

    // The instrument takes one program message.
    void Write(Instrument& instrument, const std::string& message);
    // Up to capacity bytes of the waiting reply into buffer.
    ReadOutcome Read(Instrument& instrument, char* buffer, size_t capacity);
    // One poll of the request line: a running measurement may complete. True while it is asserted.
    bool PollRequest(Instrument& instrument);
    // The serial poll: the status byte, and the request taken.
    int SerialPoll(Instrument& instrument);

private:
    void UpdateRequest(Instrument& instrument);

    std::list<Instrument> m_instruments;  // stable addresses: the drivers keep pointers
    std::map<std::string, std::pair<int, int>> m_faults;  // entry -> status, calls left (< 0 all)
    unsigned m_overstate = 0;
    std::optional<unsigned> m_cut;
    int m_completeAfter = 0;
    std::string m_journal;
};

Bus& TheBus();

}
