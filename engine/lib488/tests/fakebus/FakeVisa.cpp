// A VISA driver library over the fake bus: sessions on its instruments, the find with the expressions the
// back end uses, reads in pieces, time-outs, queued service-request events and the serial poll.
#include "engine/lib488/abi/VisaApi.h"
#include "engine/lib488/tests/fakebus/FakeBus.h"
#include "engine/lib488/tests/fakebus/FakeBusControl.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

using namespace lib488::visa;

namespace {

// One record for whatever a VISA handle can stand for. The kind decides which fields matter: the
// resource and the event flag belong to sessions, the matches to find lists.
struct Object {
    enum Kind { ResourceManager, Session, FindList };
    explicit Object(Kind kind, std::string resource = {}) : kind(kind), resource(std::move(resource)) {}
    Kind kind;
    std::string resource;              // of a session
    std::deque<std::string> matches;   // left in a find list
    bool eventsEnabled = false;
};

std::map<ViObject, Object>& Objects()
{
    static std::map<ViObject, Object> objects;
    return objects;
}

// Handles count up from 0x1001 and are never given out twice, so a closed handle stays invalid.
ViObject NewObject(Object object)
{
    static ViObject next = 0x1000;
    Objects().emplace(++next, std::move(object));
    return next;
}

// A handle of the wrong kind is treated like an unknown one, so a manager passed as a session
// gives null. The pointer holds until that object is closed, as map entries do not move.
Object* Find(ViObject id, Object::Kind kind)
{
    const auto found = Objects().find(id);
    return found != Objects().end() && found->second.kind == kind ? &found->second : nullptr;
}

// Goes from the session to its resource name to the instrument on the bus; null if either step
// finds nothing.
fakebus::Instrument* InstrumentOf(ViSession session)
{
    const Object* object = Find(session, Object::Session);
    return object ? fakebus::TheBus().Find(object->resource) : nullptr;
}

std::string Lower(std::string text)
{
    // The character is taken as unsigned because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// "GPIB?*INSTR" and "USB?*INSTR{VI_ATTR_MANF_ID==<id>}": the bus prefix, "INSTR" at the end and, for USB,
// the manufacturer id as the second field of the resource name.
bool Matches(const std::string& resource, const std::string& expression)
{
    const size_t mark = expression.find('?');
    // Everything before the "?" must start the resource name: "GPIB?*INSTR" accepts
    // "GPIB0::5::INSTR" and turns down a name that starts with "USB". An expression without a "?"
    // matches nothing.
    if (mark == std::string::npos || resource.compare(0, mark, expression, 0, mark) != 0) return false;
    // The length is tested first because size() - 5 would wrap around for a shorter name.
    if (resource.size() < 5 || resource.compare(resource.size() - 5, 5, "INSTR") != 0) return false;
    const size_t filter = expression.find("{VI_ATTR_MANF_ID==");
    if (filter == std::string::npos) return true;
    const size_t idStart = filter + std::strlen("{VI_ATTR_MANF_ID==");
    const std::string id = expression.substr(idStart, expression.find('}', idStart) - idStart);
    const size_t first = resource.find("::");
    const size_t second = resource.find("::", first + 2);
    // For "USB0::0x12AB::0x0001::X::INSTR" the text between the first two "::" is "0x12AB". It is
    // compared as text, ignoring case, so "0x12ab" matches but the same number in decimal does
    // not. Both separators are checked before substr uses their positions.
    return first != std::string::npos && second != std::string::npos &&
           Lower(resource.substr(first + 2, second - first - 2)) == Lower(id);
}

// The caller's buffer must hold kFindBufferLength characters; a longer name is cut and still
// terminated.
void CopyName(char* description, const std::string& name)
{
    std::snprintf(description, kFindBufferLength, "%s", name.c_str());
}

// The fault the test asked for, recorded as the call's outcome.
bool Faulted(const char* entry, ViStatus& status)
{
    const std::optional<int> fault = fakebus::TheBus().TakeFault(entry);
    // Without a fault the status is left as the caller set it.
    if (fault) status = *fault;
    return fault.has_value();
}

void Record(const std::string& line) { fakebus::TheBus().Record(line); }

// The time-out in force: the step at or above the value asked for, as GPIB hardware has it.
ViUInt32 TimeoutStep(ViAttrState ms)
{
    // A request of 2000 gives 3000, 0 gives 1, and anything over 300000 gives the last step of
    // 1000000.
    for (ViUInt32 step : {1u, 10u, 30u, 100u, 300u, 1000u, 3000u, 10000u, 30000u, 100000u, 300000u})
        if (ms <= step) return step;
    return 1000000u;
}

}

// Leaves the entry point on an injected fault, before its arguments are journaled and its output
// parameters written. The lock is declared outside the if, so it covers the rest of the function.
#define FAKE_ENTRY(name)                                       \
    std::lock_guard lock(fakebus::TheBus().mutex);             \
    if (ViStatus faulted = 0; Faulted(#name, faulted)) {       \
        Record(std::string(#name) + " failed");                \
        return faulted;                                        \
    }

extern "C" {

#ifndef FAKE_INCOMPLETE  // the variant without an entry point the back end needs
FAKEBUS_EXPORT ViStatus LIB488_CALL viLock(ViSession session, ViAccessMode type, ViUInt32 timeout,
                                           const char* requestedKey, char* accessKey)
{
    FAKE_ENTRY(viLock)
    Record("viLock " + std::to_string(type));
    // No lock is kept: the call only checks the session, and the timeout and keys play no part.
    return Find(session, Object::Session) ? kSuccess : kErrorInvalidObject;
}
#endif

FAKEBUS_EXPORT ViStatus LIB488_CALL viOpenDefaultRM(ViSession* resourceManager)
{
    FAKE_ENTRY(viOpenDefaultRM)
    *resourceManager = NewObject(Object(Object::ResourceManager));
    Record("viOpenDefaultRM");
    return kSuccess;
}

FAKEBUS_EXPORT ViStatus LIB488_CALL viOpen(ViSession resourceManager, const char* resource, ViAccessMode mode,
                                           ViUInt32 openTimeout, ViSession* session)
{
    FAKE_ENTRY(viOpen)
    Record("viOpen " + std::string(resource) + " " + std::to_string(mode) + " " + std::to_string(openTimeout));
    if (!Find(resourceManager, Object::ResourceManager)) return kErrorInvalidObject;
    // The name must equal an instrument's address exactly. The session stores this name and not a
    // pointer to the instrument.
    if (!fakebus::TheBus().Find(resource)) return kErrorResourceNotFound;
    *session = NewObject(Object(Object::Session, resource));
    return kSuccess;
}

FAKEBUS_EXPORT ViStatus LIB488_CALL viClose(ViObject object)
{
    FAKE_ENTRY(viClose)
    const auto found = Objects().find(object);
    if (found == Objects().end()) {
        Record("viClose invalid");
        return kErrorInvalidObject;
    }
    // Indexed by Object::Kind, so the order must follow that enumeration.
    static const char* const kKinds[] = {"manager", "session", "list"};
    // Journaled before the erase, which invalidates the iterator. Closing a manager does not close
    // the sessions opened through it.
    Record(std::string("viClose ") + kKinds[found->second.kind]);
    Objects().erase(found);
    return kSuccess;
}

FAKEBUS_EXPORT ViStatus LIB488_CALL viFindRsrc(ViSession resourceManager, const char* expression, ViFindList* list,
                                               ViUInt32* count, char* description)
{
    FAKE_ENTRY(viFindRsrc)
    Record("viFindRsrc " + std::string(expression));
    *count = 0;
    if (!Find(resourceManager, Object::ResourceManager)) return kErrorInvalidObject;
    Object found(Object::FindList);
    for (const fakebus::Instrument& instrument : fakebus::TheBus().Instruments())
        if (Matches(instrument.address, expression)) found.matches.push_back(instrument.address);
    // Returns before Report is called, so a search without matches leaves a requested
    // overstatement for the next count.
    if (found.matches.empty()) return kErrorResourceNotFound;
    *count = static_cast<ViUInt32>(fakebus::TheBus().Report(found.matches.size()));
    // The first match is returned right away and the list keeps the rest: with three matches the
    // count is 3 and two remain for viFindNext. A list is created even for a single match.
    CopyName(description, found.matches.front());
    found.matches.pop_front();
    *list = NewObject(std::move(found));
    return kSuccess;
}

FAKEBUS_EXPORT ViStatus LIB488_CALL viFindNext(ViFindList list, char* description)
{
    FAKE_ENTRY(viFindNext)
    Record("viFindNext");
    Object* found = Find(list, Object::FindList);
    if (!found) return kErrorInvalidObject;
    // This is also where a caller ends up that trusts an overstated count and asks for more names
    // than were found.
    if (found->matches.empty()) return kErrorResourceNotFound;
    CopyName(description, found->matches.front());
    found->matches.pop_front();
    return kSuccess;
}

FAKEBUS_EXPORT ViStatus LIB488_CALL viWrite(ViSession session, const unsigned char* data, ViUInt32 count,
                                            ViUInt32* written)
{
    FAKE_ENTRY(viWrite)
    const std::string message(reinterpret_cast<const char*>(data), count);
    Record("viWrite " + message);
    *written = 0;
    // The message is journaled before the session is checked, so writes to an invalid session
    // appear in the journal too.
    fakebus::Instrument* instrument = InstrumentOf(session);
    if (!instrument) return kErrorInvalidObject;
    fakebus::TheBus().Write(*instrument, message);
    *written = count;
    return kSuccess;
}

FAKEBUS_EXPORT ViStatus LIB488_CALL viRead(ViSession session, unsigned char* buffer, ViUInt32 count,
                                           ViUInt32* received)
{
    FAKE_ENTRY(viRead)
    Record("viRead " + std::to_string(count));
    *received = 0;
    fakebus::Instrument* instrument = InstrumentOf(session);
    if (!instrument) return kErrorInvalidObject;
    const fakebus::ReadOutcome read = fakebus::TheBus().Read(*instrument, reinterpret_cast<char*>(buffer), count);
    *received = static_cast<ViUInt32>(read.reported);
    // The buffer and the count are already filled in at this point, so a time-out can still come
    // with the part of the reply that arrived.
    if (read.timedOut) return kErrorTimeout;
    // The warning means that the buffer is full and more waits: a 10-byte reply read 4 bytes at a
    // time gives the warning twice, then success with 2 bytes.
    return read.end ? kSuccess : kWarningMaxCount;
}

FAKEBUS_EXPORT ViStatus LIB488_CALL viSetAttribute(ViObject object, ViAttr attribute, ViAttrState value)
{
    FAKE_ENTRY(viSetAttribute)
    Record("viSetAttribute " + std::to_string(value));
    fakebus::Instrument* instrument = InstrumentOf(object);
    if (!instrument) return kErrorInvalidObject;
    // The rounded step is stored with the instrument, so sessions on the same address share it.
    // Other attributes are accepted without effect.
    if (attribute == kAttrTimeoutValue) instrument->timeoutMs = TimeoutStep(value);
    return kSuccess;
}

FAKEBUS_EXPORT ViStatus LIB488_CALL viGetAttribute(ViObject object, ViAttr attribute, void* value)
{
    FAKE_ENTRY(viGetAttribute)
    fakebus::Instrument* instrument = InstrumentOf(object);
    if (!instrument) return kErrorInvalidObject;
    // Returns the step in force and not the value asked for: after setting 2000 it reads 3000. For
    // other attributes the value is left unwritten.
    if (attribute == kAttrTimeoutValue) *static_cast<ViUInt32*>(value) = instrument->timeoutMs;
    return kSuccess;
}

FAKEBUS_EXPORT ViStatus LIB488_CALL viEnableEvent(ViSession session, ViEventType type, ViUInt16 mechanism,
                                                  ViEventFilter context)
{
    FAKE_ENTRY(viEnableEvent)
    Record("viEnableEvent " + std::to_string(mechanism));
    Object* object = Find(session, Object::Session);
    if (!object) return kErrorInvalidObject;
    // Any other event type or mechanism turns delivery off again, though the call still succeeds.
    object->eventsEnabled = type == kEventServiceRequest && mechanism == kQueue;
    return kSuccess;
}

FAKEBUS_EXPORT ViStatus LIB488_CALL viWaitOnEvent(ViSession session, ViEventType type, ViUInt32 timeout,
                                                  ViEventType* receivedType, ViEvent* context)
{
    FAKE_ENTRY(viWaitOnEvent)
    const Object* object = Find(session, Object::Session);
    fakebus::Instrument* instrument = InstrumentOf(session);
    if (!object || !instrument) return kErrorInvalidObject;
    // Each call is one poll, whatever the timeout, and returns at once. It comes before the check
    // of the event flag, so a measurement advances and requests queue up even while events are
    // disabled.
    fakebus::TheBus().PollRequest(*instrument);
    if (!object->eventsEnabled || instrument->queuedEvents == 0) return kErrorTimeout;
    --instrument->queuedEvents;
    if (receivedType) *receivedType = kEventServiceRequest;
    // No event object is created, so the context handed back is 0.
    if (context) *context = 0;
    // With two events queued the first call gives the warning and the second plain success.
    return instrument->queuedEvents > 0 ? kWarningQueueNotEmpty : kSuccess;
}

FAKEBUS_EXPORT ViStatus LIB488_CALL viReadSTB(ViSession session, ViUInt16* statusByte)
{
    FAKE_ENTRY(viReadSTB)
    Record("viReadSTB");
    fakebus::Instrument* instrument = InstrumentOf(session);
    if (!instrument) return kErrorInvalidObject;
    *statusByte = static_cast<ViUInt16>(fakebus::TheBus().SerialPoll(*instrument));
    return kSuccess;
}

FAKEBUS_EXPORT ViStatus LIB488_CALL viStatusDesc(ViObject object, ViStatus status, char* description)
{
    FAKE_ENTRY(viStatusDesc)
    std::snprintf(description, kFindBufferLength, "fake VISA status 0x%08X", static_cast<unsigned>(status));
    return kSuccess;
}

FAKEBUS_EXPORT ViStatus LIB488_CALL viGpibControlREN(ViSession session, ViUInt16 mode)
{
    FAKE_ENTRY(viGpibControlREN)
    Record("viGpibControlREN " + std::to_string(mode));
    // The mode shows only in the journal; no remote state is kept.
    return Find(session, Object::Session) ? kSuccess : kErrorInvalidObject;
}

FAKEBUS_EXPORT ViStatus LIB488_CALL viUnlock(ViSession session)
{
    FAKE_ENTRY(viUnlock)
    Record("viUnlock");
    return Find(session, Object::Session) ? kSuccess : kErrorInvalidObject;
}

}

// The fake's entry points have exactly the types the back end calls them through.
static_assert(std::is_same_v<decltype(&viOpen), OpenFn>);
// A signature that differs from the declared function type stops the build.
static_assert(std::is_same_v<decltype(&viRead), ReadFn>);
static_assert(std::is_same_v<decltype(&viSetAttribute), SetAttributeFn>);
static_assert(std::is_same_v<decltype(&viWaitOnEvent), WaitOnEventFn>);
