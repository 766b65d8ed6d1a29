// A CEC 488 driver library over the fake bus: one board, listeners by address, command strings that
// address a listener or a talker, array transfers ending with EOI, and the service-request line.
#include "engine/lib488/abi/Cec488Api.h"
#include "engine/lib488/tests/fakebus/FakeBus.h"
#include "engine/lib488/tests/fakebus/FakeBusControl.h"

#include <cstdio>
#include <string>
#include <type_traits>

using namespace lib488::cec488;

namespace {

// Who listens and who talks, by bus address; -1 means nobody. It lives outside the bus, so
// fakebus_reset leaves it alone, while ieee488_initialize and the "UNT UNL GTL" command clear it.
struct Addressing {
    int listener = -1;
    int talker = -1;
};

Addressing& Bus488()
{
    static Addressing addressing;
    return addressing;
}

// Instruments are found under the plain decimal text of their address, so 5 looks for "5". A
// negative address, as when nobody is addressed, gives null.
fakebus::Instrument* At(int address)
{
    return address < 0 ? nullptr : fakebus::TheBus().Find(std::to_string(address));
}

void Record(const std::string& line) { fakebus::TheBus().Record(line); }

// Uses up one of the fault's calls and journals the failure ahead of the entry point's own line.
std::optional<int> Fault(const char* entry)
{
    std::optional<int> fault = fakebus::TheBus().TakeFault(entry);
    if (fault) Record(std::string(entry) + " failed");
    return fault;
}

}

// Expands to declarations in the function's own scope, so the lock is held until the entry point
// returns. It does not return on a fault, because the entry points report one differently: through
// the result, through a status pointer or not at all.
#define FAKE_ENTRY(name)                           \
    std::lock_guard lock(fakebus::TheBus().mutex); \
    [[maybe_unused]] const std::optional<int> fault = Fault(#name);

extern "C" {

FAKEBUS_EXPORT int LIB488_CALL ieee488_board_present()
{
    FAKE_ENTRY(ieee488_board_present)
    return fault ? *fault : 1;
}

FAKEBUS_EXPORT int LIB488_CALL ieee488_listener_present(int address)
{
    FAKE_ENTRY(ieee488_listener_present)
    Record("listener_present " + std::to_string(address));
    return fault ? *fault : At(address) != nullptr;
}

FAKEBUS_EXPORT void LIB488_CALL ieee488_boardselect(int board)
{
    FAKE_ENTRY(ieee488_boardselect)
    Record("boardselect " + std::to_string(board));
}

FAKEBUS_EXPORT void LIB488_CALL ieee488_initialize(int board, int level)
{
    FAKE_ENTRY(ieee488_initialize)
    Record("initialize " + std::to_string(board) + " " + std::to_string(level));
    Bus488() = {};
}

FAKEBUS_EXPORT void LIB488_CALL ieee488_transmit(const char* command, int maxLength, int* status)
{
    FAKE_ENTRY(ieee488_transmit)
    const std::string text(command);
    // Journaled before the fault is looked at, so a failing command still shows up in the journal
    // but changes no addressing.
    Record("transmit " + text);
    if (fault) {
        *status = *fault;
        return;
    }
    int address = -1;
    *status = 0;
    // "MTA LISTEN 5" makes 5 the listener and leaves the talker as it was; "MLA TALK 5" does the
    // reverse. "REN" is accepted without any effect here.
    if (std::sscanf(command, "MTA LISTEN %d", &address) == 1)
        Bus488().listener = address;
    else if (std::sscanf(command, "MLA TALK %d", &address) == 1)
        Bus488().talker = address;
    else if (text == "UNT UNL GTL")
        Bus488() = {};
    else if (text != "REN")
        *status = kUnknownCommand;
}

FAKEBUS_EXPORT void LIB488_CALL ieee488_settimeout(int ms)
{
    FAKE_ENTRY(ieee488_settimeout)
    Record("settimeout " + std::to_string(ms));
}

FAKEBUS_EXPORT void LIB488_CALL ieee488_setoutputEOS(int first, int second)
{
    FAKE_ENTRY(ieee488_setoutputEOS)
    Record("setoutputEOS " + std::to_string(first) + " " + std::to_string(second));
}

FAKEBUS_EXPORT void LIB488_CALL ieee488_setinputEOS(int character)
{
    FAKE_ENTRY(ieee488_setinputEOS)
    Record("setinputEOS " + std::to_string(character));
}

FAKEBUS_EXPORT void LIB488_CALL ieee488_tarray(const char* data, long count, int assertEoi, int* status)
{
    // The length comes from count, so the data needs no terminating zero.
    FAKE_ENTRY(ieee488_tarray)
    const std::string message(data, static_cast<size_t>(count));
    Record("tarray " + message + " " + std::to_string(assertEoi));
    if (fault) {
        *status = *fault;
        return;
    }
    // The message goes to the listener set by an earlier transmit; with none, or with no
    // instrument there, the status is the no-listener one.
    fakebus::Instrument* instrument = At(Bus488().listener);
    *status = instrument ? 0 : kTimeoutOrNoListener;
    if (instrument) fakebus::TheBus().Write(*instrument, message);
}

FAKEBUS_EXPORT void LIB488_CALL ieee488_rarray(char* buffer, long maxCount, long* received, int* status)
{
    FAKE_ENTRY(ieee488_rarray)
    Record("rarray " + std::to_string(maxCount));
    *received = 0;
    if (fault) {
        *status = *fault;
        return;
    }
    fakebus::Instrument* instrument = At(Bus488().talker);
    if (!instrument) {
        *status = kTimeoutOrNoListener;
        return;
    }
    // The count passed on is the reported one, which may exceed the bytes placed in the buffer. A
    // time-out takes precedence in the status; 0 means the buffer was filled and more of the reply
    // waits.
    const fakebus::ReadOutcome read = fakebus::TheBus().Read(*instrument, buffer, static_cast<size_t>(maxCount));
    *received = static_cast<long>(read.reported);
    *status = read.timedOut ? kTimeoutOrNoListener : read.end ? kEndedWithEoi : 0;
}

#ifndef FAKE_INCOMPLETE  // the variant without an entry point the back end needs
FAKEBUS_EXPORT int LIB488_CALL ieee488_srq()
{
    FAKE_ENTRY(ieee488_srq)
    if (fault) return *fault;
    bool request = false;
    // PollRequest stands first in the condition so that an earlier request cannot short-circuit
    // it: each call advances the countdown of every instrument on the bus.
    for (fakebus::Instrument& instrument : fakebus::TheBus().Instruments())
        request = fakebus::TheBus().PollRequest(instrument) || request;
    return request;
}
#endif

}

// Compilation stops here if a signature drifts from the function type the API header declares.
static_assert(std::is_same_v<decltype(&ieee488_rarray), RArrayFn>);
static_assert(std::is_same_v<decltype(&ieee488_transmit), TransmitFn>);
