/*
 * Checks arguments and buffers for every kind of link, then hands the transfer to the back end's
 * WriteBytes, ReadBytes, ApplyTimeout or PollSRQ inside a guard that turns an exception into
 * false. Query is built from WriteString and Read, and both WaitSRQ forms from CheckSRQ, so a back
 * end supplies just those four operations. LogError is the helper with which a back end logs the
 * driver's state after a failure.
 */
#include "engine/lib488/LinkBase.h"

#include "engine/lib488/BusLog.h"
#include "engine/lib488/NoThrow.h"
#include "engine/lib488/TextUtil.h"
#include "engine/os/Clock.h"

#include <algorithm>
#include <cstring>

namespace lib488 {

CLinkBase::CLinkBase(const ILinkInfo& openedFrom) : m_info(openedFrom) {}

bool CLinkBase::Write(const char* data, unsigned length)
{
    // Null is accepted only together with length 0, which still reaches the back end.
    if (!data && length > 0) return false;
    return NoThrow(false, [&] { return WriteBytes(data, length); });
}

bool CLinkBase::WriteString(const char* text)
{
    return text && Write(text, static_cast<unsigned>(std::strlen(text)));
}

bool CLinkBase::Read(char* buffer, unsigned size, unsigned* count)
{
    if (count) *count = 0;
    if (!buffer || size == 0) return false;
    buffer[0] = '\0';
    // One byte holds just the terminator, and ReadBytes is promised a capacity of at least 1.
    if (size == 1) return false;
    const unsigned capacity = size - 1;
    unsigned received = 0;
    const bool ok = NoThrow(false, [&] { return ReadBytes(buffer, capacity, received); });
    // With size 64 the capacity is 63, so a reported 80 becomes 63 and the terminator still has
    // its place. This also runs after a failed read, which keeps the buffer a valid string.
    received = std::min(received, capacity);
    StripNewline(buffer, received);
    if (count) *count = received;
    return ok;
}

bool CLinkBase::Read(char* buffer, unsigned size) { return Read(buffer, size, nullptr); }

bool CLinkBase::Query(const char* command, char* buffer, unsigned size, unsigned* count)
{
    // Read clears these too, but it is skipped when the write fails, and the caller would then see
    // old contents.
    if (count) *count = 0;
    if (buffer && size > 0) buffer[0] = '\0';
    return WriteString(command) && Read(buffer, size, count);
}

bool CLinkBase::Query(const char* command, char* buffer, unsigned size)
{
    return Query(command, buffer, size, nullptr);
}

bool CLinkBase::SetTimeout(unsigned& ms)
{
    return NoThrow(false, [&] { return ApplyTimeout(ms); });
}

bool CLinkBase::CheckSRQ()
{
    return NoThrow(false, [&] { return PollSRQ(); });
}

bool CLinkBase::WaitSRQ(const std::atomic<bool>& abort)
{
    while (!abort.load()) {
        if (CheckSRQ()) return true;
    }
    return false;
}

bool CLinkBase::WaitSRQ(int ms)
{
    const uint64_t start = os::MonotonicMs();
    const uint64_t limit = ms > 0 ? static_cast<uint64_t>(ms) : 0;
    for (;;) {
        if (CheckSRQ()) return true;
        // The time is tested after the poll, so there is at least one poll even when ms is 0 or
        // negative, and a request found by a late poll still counts.
        if (os::MonotonicMs() - start >= limit) return false;
        os::SleepMs(1);  // a timed wait gives the processor away between polls
    }
}

void CLinkBase::LogError(const char* prefix)
{
    NoThrowDo([&] {
        IDriver* driver = GetDriver();
        // With the log closed, the driver is not asked for any text.
        if (!driver || !BusLog().IsOpen()) return;
        // Each text call rebuilds the driver's text field, so the first text is copied before the second.
        const int status = driver->GetStatus();
        const char* statusPart = driver->GetStatusText(GetHandle(), status);
        const std::string statusText = statusPart ? statusPart : "";
        const int error = driver->GetError();
        const char* errorText = driver->GetErrorText(GetHandle(), error);
        BusLog().Line("%s sta[%d]: %s err[%d]: %s", prefix ? prefix : "", status, statusText.c_str(), error,
                      errorText ? errorText : "");
    });
}

// The defaults below make every operation fail in a back end that does not override it. With the
// default PollSRQ, a wait ends only through its abort flag or its time limit.
bool CLinkBase::WriteBytes(const char*, unsigned) { return false; }

bool CLinkBase::ReadBytes(char*, unsigned, unsigned& received)
{
    received = 0;
    return false;
}

bool CLinkBase::ApplyTimeout(unsigned& ms)
{
    ms = 0;
    return false;
}

bool CLinkBase::PollSRQ() { return false; }

}
