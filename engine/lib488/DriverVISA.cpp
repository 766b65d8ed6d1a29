/*
 * Forwards each VISA operation to the library function of the same purpose through Call, so every
 * result is both returned and kept as the last status. Arguments pass through unchanged, and while
 * the driver is not loaded no output variable is written. Work starts with OpenDefaultRM, whose
 * session FindRsrc and Open take; Open then yields the session used for transfers, events and
 * locks. GetStatusText bypasses Call so that asking for a text does not replace the status being
 * described.
 */
#include "engine/lib488/DriverVISA.h"

namespace lib488 {

DriverVISA::DriverVISA(const std::string& libraryName) : DriverBase(libraryName)
{
    Require(m_entry.openDefaultRM, "viOpenDefaultRM");
    Require(m_entry.open, "viOpen");
    Require(m_entry.close, "viClose");
    Require(m_entry.findRsrc, "viFindRsrc");
    Require(m_entry.findNext, "viFindNext");
    Require(m_entry.write, "viWrite");
    Require(m_entry.read, "viRead");
    Require(m_entry.setAttribute, "viSetAttribute");
    Require(m_entry.getAttribute, "viGetAttribute");
    Require(m_entry.enableEvent, "viEnableEvent");
    Require(m_entry.waitOnEvent, "viWaitOnEvent");
    Require(m_entry.readSTB, "viReadSTB");
    Require(m_entry.statusDesc, "viStatusDesc");
    Require(m_entry.gpibControlREN, "viGpibControlREN");
    Require(m_entry.lock, "viLock");
    Require(m_entry.unlock, "viUnlock");
    // Set after the Require calls, so that the outcome of looking up the entry points is already
    // part of IsLoaded.
    SetLastStatus(IsLoaded() ? visa::kSuccess : visa::kErrorSystem);
}

// Entry may be a null pointer, because it is called only after IsLoaded has said yes. Arguments
// are copied, but copied pointers still lead the driver to the caller's own variables. A new
// operation should go through here too, or GetStatus would keep showing the result of an earlier
// call.
template <typename Entry, typename... Args>
visa::ViStatus DriverVISA::Call(Entry entry, Args... args)
{
    const visa::ViStatus status = IsLoaded() ? entry(args...) : visa::kErrorSystem;
    SetLastStatus(status);
    return status;
}

const char* DriverVISA::GetStatusText(void* handle, int code)
{
    char description[visa::kStatusDescLength + 1] = {};
    // The handle is a pointer to the session, as a link's GetHandle supplies it, not the session
    // value itself; null selects object 0.
    const visa::ViObject session = handle ? *static_cast<const visa::ViSession*>(handle) : 0;
    // Only an exact success gives a text. VISA answers an unknown code with a positive warning,
    // which therefore also ends in an empty text.
    if (!IsLoaded() || m_entry.statusDesc(session, code, description) != visa::kSuccess)
        return KeepStatusText({});
    description[visa::kStatusDescLength] = '\0';  // a driver that fills the whole buffer is cut, not over-read
    return KeepStatusText(description);
}

visa::ViStatus DriverVISA::OpenDefaultRM(visa::ViSession* resourceManager)
{
    return Call(m_entry.openDefaultRM, resourceManager);
}

visa::ViStatus DriverVISA::Open(visa::ViSession resourceManager, const char* resource, visa::ViAccessMode mode,
                                visa::ViUInt32 openTimeout, visa::ViSession* session)
{
    return Call(m_entry.open, resourceManager, resource, mode, openTimeout, session);
}

visa::ViStatus DriverVISA::Close(visa::ViObject object) { return Call(m_entry.close, object); }

// Delivers the first match and the number of matches; FindNext delivers the others. With a count
// of 3, one FindRsrc is followed by two FindNext calls. The find list is an object of its own and
// is released with Close.
visa::ViStatus DriverVISA::FindRsrc(visa::ViSession resourceManager, const char* expression, visa::ViFindList* list,
                                    visa::ViUInt32* count, char* description)
{
    return Call(m_entry.findRsrc, resourceManager, expression, list, count, description);
}

visa::ViStatus DriverVISA::FindNext(visa::ViFindList list, char* description)
{
    return Call(m_entry.findNext, list, description);
}

visa::ViStatus DriverVISA::Write(visa::ViSession session, const unsigned char* data, visa::ViUInt32 count,
                                 visa::ViUInt32* written)
{
    return Call(m_entry.write, session, data, count, written);
}

// VISA does not terminate the buffer, so received is the only measure of the reply. Positive
// statuses are completions, such as a full buffer, and only negative ones are errors.
visa::ViStatus DriverVISA::Read(visa::ViSession session, unsigned char* buffer, visa::ViUInt32 count,
                                visa::ViUInt32* received)
{
    return Call(m_entry.read, session, buffer, count, received);
}

visa::ViStatus DriverVISA::SetAttribute(visa::ViObject object, visa::ViAttr attribute, visa::ViAttrState value)
{
    return Call(m_entry.setAttribute, object, attribute, value);
}

// The driver writes as many bytes as the attribute's own type has, so value must point to a
// variable of exactly that type.
visa::ViStatus DriverVISA::GetAttribute(visa::ViObject object, visa::ViAttr attribute, void* value)
{
    return Call(m_entry.getAttribute, object, attribute, value);
}

// Waits on the session's event queue, so the event type must first be enabled for queuing with
// EnableEvent. A context that is handed back belongs to the caller and is released with Close.
visa::ViStatus DriverVISA::WaitOnEvent(visa::ViSession session, visa::ViEventType type, visa::ViUInt32 timeout,
                                       visa::ViEventType* receivedType, visa::ViEvent* context)
{
    return Call(m_entry.waitOnEvent, session, type, timeout, receivedType, context);
}

visa::ViStatus DriverVISA::ReadSTB(visa::ViSession session, visa::ViUInt16* statusByte)
{
    return Call(m_entry.readSTB, session, statusByte);
}

visa::ViStatus DriverVISA::EnableEvent(visa::ViSession session, visa::ViEventType type, visa::ViUInt16 mechanism,
                                       visa::ViEventFilter context)
{
    return Call(m_entry.enableEvent, session, type, mechanism, context);
}

// Unlike GetStatusText, this replaces the last status with that of the description call.
visa::ViStatus DriverVISA::StatusDesc(visa::ViObject object, visa::ViStatus status, char* description)
{
    return Call(m_entry.statusDesc, object, status, description);
}

visa::ViStatus DriverVISA::GpibControlREN(visa::ViSession session, visa::ViUInt16 mode)
{
    return Call(m_entry.gpibControlREN, session, mode);
}

// VISA counts nested locks, so each successful Lock needs its own Unlock.
visa::ViStatus DriverVISA::Lock(visa::ViSession session, visa::ViAccessMode type, visa::ViUInt32 timeout,
                                const char* requestedKey, char* accessKey)
{
    return Call(m_entry.lock, session, type, timeout, requestedKey, accessKey);
}

visa::ViStatus DriverVISA::Unlock(visa::ViSession session) { return Call(m_entry.unlock, session); }

}
