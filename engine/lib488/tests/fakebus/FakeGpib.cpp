// An NI-488.2 driver library over the fake bus: boards with listeners, device descriptors, transfers whose
// outcome lands in the exported status words, time-out codes and the board's service-request bit.
#include "engine/lib488/abi/Ni4882Api.h"
#include "engine/lib488/tests/fakebus/FakeBus.h"
#include "engine/lib488/tests/fakebus/FakeBusControl.h"

#include <cstdio>
#include <map>
#include <string>
#include <type_traits>

using namespace lib488::ni4882;

#ifdef FAKE_GPIB_USER_NAMES
// Selects which names the status words are exported under; the code below reaches them through
// Status, Error and Count, so it is the same for both variants.
#define STATUS_WORD(name) user_##name
#else
#define STATUS_WORD(name) name
#endif

extern "C" {
FAKEBUS_EXPORT int STATUS_WORD(ibsta) = 0;
FAKEBUS_EXPORT int STATUS_WORD(iberr) = 0;
FAKEBUS_EXPORT int STATUS_WORD(ibcnt) = 0;
}

namespace {

constexpr int kNoListener = 2;         // ENOL
constexpr int kAborted = 6;            // EABO, the time-out
constexpr int kNoBoardError = 7;       // ENEB
constexpr int kFirstDescriptor = 32;   // below are the boards

int& Status() { return STATUS_WORD(ibsta); }
int& Error() { return STATUS_WORD(iberr); }
int& Count() { return STATUS_WORD(ibcnt); }

struct Device {
    int board;
    std::string address;  // "<board>:<primary>[:<secondary>]"
};

// Open device descriptors. They hold addresses rather than instrument pointers, and fakebus_reset
// does not empty the map.
std::map<int, Device>& Devices()
{
    static std::map<int, Device> devices;
    return devices;
}

// Builds the key an instrument is registered under. A secondary address of 0 means none and is
// left out: 0, 5, 0 gives "0:5" and 0, 5, 96 gives "0:5:96".
std::string Address(int board, int primary, int secondary)
{
    std::string address = std::to_string(board) + ":" + std::to_string(primary);
    if (secondary != 0) address += ":" + std::to_string(secondary);
    return address;
}

// Parsing stops at the first colon, so "1:5" gives 1. The address must begin with a number, since
// std::stoi throws otherwise.
int BoardOf(const fakebus::Instrument& instrument) { return std::stoi(instrument.address); }

// Board 0 exists even on an empty bus; another board exists only while some instrument's address
// names it.
bool BoardPresent(int board)
{
    if (board == 0) return true;
    for (const fakebus::Instrument& instrument : fakebus::TheBus().Instruments())
        if (BoardOf(instrument) == board) return true;
    return false;
}

// Sets all three status words together, so no error or count of an earlier call survives, and
// returns the status for the entry point to pass on.
int Done(int status, int count = 0)
{
    Status() = status;
    Error() = 0;
    Count() = count;
    return status;
}

// Also zeroes the count; a caller with a partial transfer to report must set it afterwards.
int Failed(int error, int extraStatus = 0)
{
    Status() = kErr | kCmpl | extraStatus;
    Error() = error;
    Count() = 0;
    return Status();
}

// The injected status becomes the error code, with the error bit set in the status word.
bool Faulted(const char* entry)
{
    const std::optional<int> fault = fakebus::TheBus().TakeFault(entry);
    if (fault) {
        Failed(*fault);
        fakebus::TheBus().Record(std::string(entry) + " failed");
    }
    return fault.has_value();
}

// Looks the instrument up anew on each call, so a descriptor whose instrument is gone yields null
// and not a stale pointer.
fakebus::Instrument* InstrumentOf(int descriptor)
{
    const auto device = Devices().find(descriptor);
    return device == Devices().end() ? nullptr : fakebus::TheBus().Find(device->second.address);
}

void Record(const std::string& line) { fakebus::TheBus().Record(line); }

}

// Returns before the entry point journals its arguments, so a failed call leaves only its "failed"
// line. The extra argument is the value to return, evaluated after Faulted has set the status
// words; void functions pass none.
#define FAKE_ENTRY(name, ...)                      \
    std::lock_guard lock(fakebus::TheBus().mutex); \
    if (Faulted(#name)) return __VA_ARGS__;

extern "C" {

FAKEBUS_EXPORT void LIB488_CALL SendIFC(int board)
{
    FAKE_ENTRY(SendIFC)
    Record("SendIFC " + std::to_string(board));
    if (BoardPresent(board))
        Done(kCmpl);
    else
        Failed(kNoBoardError);
}

FAKEBUS_EXPORT void LIB488_CALL FindLstn(int board, const Addr4882* padList, Addr4882* results, int limit)
{
    FAKE_ENTRY(FindLstn)
    Record("FindLstn " + std::to_string(board) + " " + std::to_string(limit));
    if (!BoardPresent(board)) {
        Failed(kNoBoardError);
        return;
    }
    int found = 0;
    for (const fakebus::Instrument& instrument : fakebus::TheBus().Instruments()) {
        int onBoard = -1, primary = -1, secondary = 0;
        // Two fields are enough; without a third the secondary address stays 0. Addresses that do
        // not have this form are skipped.
        if (std::sscanf(instrument.address.c_str(), "%d:%d:%d", &onBoard, &primary, &secondary) < 2) continue;
        bool listed = false;
        for (const Addr4882* pad = padList; *pad != kNoAddress; ++pad) listed = listed || *pad == primary;
        if (onBoard != board || !listed || found >= limit) continue;
        // The primary address sits in the low byte and the secondary above it: 5 and 96 (0x60)
        // pack to 0x6005.
        results[found++] = static_cast<Addr4882>(primary | (secondary << 8));
    }
    // The list is terminated only if there is room; with exactly limit listeners the caller has to
    // go by the count.
    if (found < limit) results[found] = kNoAddress;
    // The count may be overstated on request, while results holds only the entries really found.
    Done(kCmpl, static_cast<int>(fakebus::TheBus().Report(found)));
}

FAKEBUS_EXPORT int LIB488_CALL ibdev(int board, int primary, int secondary, int timeout, int endOnLastByte,
                                     int endOfString)
{
    FAKE_ENTRY(ibdev, kNoBoard)
    Record("ibdev " + Address(board, primary, secondary) + " " + std::to_string(timeout) + " " +
           std::to_string(endOnLastByte) + " " + std::to_string(endOfString));
    // Only the board is checked. A device with no instrument behind it still gets a descriptor,
    // and the missing listener shows in later calls on it.
    if (!BoardPresent(board)) {
        Failed(kNoBoardError);
        return kNoBoard;
    }
    static int next = kFirstDescriptor;
    // The number is raised before use, so the first device gets 33. Numbers are not reused after
    // ibonl.
    Devices()[++next] = {board, Address(board, primary, secondary)};
    Done(kCmpl);
    return next;
}

FAKEBUS_EXPORT int LIB488_CALL ibonl(int descriptor, int online)
{
    FAKE_ENTRY(ibonl, Status())
    Record("ibonl " + std::string(descriptor < kFirstDescriptor ? "board" : "device") + " " + std::to_string(online));
    // Board numbers are not in the map, so for them nothing is erased.
    Devices().erase(descriptor);
    return Done(kCmpl);
}

FAKEBUS_EXPORT int LIB488_CALL ibclr(int descriptor)
{
    FAKE_ENTRY(ibclr, Status())
    Record("ibclr");
    return InstrumentOf(descriptor) ? Done(kCmpl) : Failed(kNoListener);
}

FAKEBUS_EXPORT int LIB488_CALL ibwrt(int descriptor, const void* data, long count)
{
    FAKE_ENTRY(ibwrt, Status())
    const std::string message(static_cast<const char*>(data), static_cast<size_t>(count));
    Record("ibwrt " + message);
    fakebus::Instrument* instrument = InstrumentOf(descriptor);
    if (!instrument) return Failed(kNoListener);
    fakebus::TheBus().Write(*instrument, message);
    return Done(kCmpl | kEnd, static_cast<int>(count));
}

FAKEBUS_EXPORT int LIB488_CALL ibrd(int descriptor, void* buffer, long count)
{
    FAKE_ENTRY(ibrd, Status())
    Record("ibrd " + std::to_string(count));
    fakebus::Instrument* instrument = InstrumentOf(descriptor);
    if (!instrument) return Failed(kNoListener);
    const fakebus::ReadOutcome read =
        fakebus::TheBus().Read(*instrument, static_cast<char*>(buffer), static_cast<size_t>(count));
    if (read.timedOut) {
        // Failed clears the count, so the bytes that came before the time-out are filled in after
        // it. A read cut to 3 bytes ends with error 6 and a count of 3.
        Failed(kAborted, kTimo);
        Count() = static_cast<int>(read.reported);
        return Status();
    }
    // The end bit is set only when the reply is used up; a full buffer with more waiting completes
    // without it.
    return Done(kCmpl | (read.end ? kEnd : 0), static_cast<int>(read.reported));
}

FAKEBUS_EXPORT int LIB488_CALL ibconfig(int descriptor, int option, int value)
{
    FAKE_ENTRY(ibconfig, Status())
    Record("ibconfig " + std::to_string(option) + " " + std::to_string(value));
    return InstrumentOf(descriptor) ? Done(kCmpl) : Failed(kNoListener);
}

#ifndef FAKE_INCOMPLETE  // the variant without an entry point the back end needs
FAKEBUS_EXPORT int LIB488_CALL ibwait(int descriptor, int mask)
{
    FAKE_ENTRY(ibwait, Status())
    bool request = false;
    // The descriptor is taken as a board number here. The call returns at once and counts as one
    // poll of each instrument on that board; PollRequest comes first so that none is skipped once
    // a request is found.
    for (fakebus::Instrument& instrument : fakebus::TheBus().Instruments())
        if (BoardOf(instrument) == descriptor) request = fakebus::TheBus().PollRequest(instrument) || request;
    return Done(kCmpl | (request ? kSrqi : 0));
}
#endif

}

// These tie the fakes to the function types of the API header: a mismatch fails the build.
static_assert(std::is_same_v<decltype(&ibdev), IbdevFn>);
static_assert(std::is_same_v<decltype(&ibrd), IbrdFn>);
static_assert(std::is_same_v<decltype(&FindLstn), FindLstnFn>);
