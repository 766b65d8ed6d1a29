/*
 * Puts the simulated counter behind the bus link interface. Commands go through WriteLocked to the
 * counter's Execute, and a read fetches the counter's reply through ReadLocked into the caller's
 * buffer. The public methods take the link's mutex before touching the counter, and the Locked
 * methods expect it to be held already. The links themselves are kept in a process-wide list with
 * a mutex of its own.
 */
#include "engine/lib488/demo/DemoConnection.h"

#include "engine/lib488/LinkInfo.h"
#include "engine/lib488/NoThrow.h"
#include "engine/lib488/demo/DemoIdentity.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

const char* CDemoLinkInfo::GetManufacturer() const { return kDemoManufacturer; }
const char* CDemoLinkInfo::GetModel() const { return kDemoModel; }
const char* CDemoLinkInfo::GetSerialNumber() const { return kDemoSerialNumber; }
const char* CDemoLinkInfo::GetFirmwareVersion() const { return kDemoFirmwareVersion; }
const char* CDemoLinkInfo::GetIdentification() const { return kDemoIdentification; }

bool CDemoLinkInfo::ToText(char* buffer, unsigned size) const
{
    // The formatting is left to a temporary CLinkInfo made from this description; an exception
    // while making it counts as failure.
    return lib488::NoThrow(false, [&] { return lib488::CLinkInfo(*this).ToText(buffer, size); });
}

CDemoConnectionZK941::CDemoConnectionZK941(uint64_t seed, CDemoCounter::Clock clock)
    : m_counter(seed, std::move(clock))
{
}

bool CDemoConnectionZK941::CheckSRQ()
{
    // The lock is taken inside the NoThrow body, so that an exception from locking also becomes
    // the failure result.
    return lib488::NoThrow(false, [&] {
        std::lock_guard lock(m_mutex);
        return m_counter.IsMeasurementDone();
    });
}

lib488::ILinkInfo* CDemoConnectionZK941::GetInfo()
{
    // All links hand out this one object, so callers must not delete it.
    static CDemoLinkInfo info;
    return &info;
}

bool CDemoConnectionZK941::WriteString(const char* text)
{
    return lib488::NoThrow(false, [&] {
        std::lock_guard lock(m_mutex);
        return WriteLocked(text);
    });
}

bool CDemoConnectionZK941::Read(char* buffer, unsigned size, unsigned* count)
{
    return lib488::NoThrow(false, [&] {
        std::lock_guard lock(m_mutex);
        return ReadLocked(buffer, size, count);
    });
}

bool CDemoConnectionZK941::Read(char* buffer, unsigned size) { return Read(buffer, size, nullptr); }

bool CDemoConnectionZK941::Query(const char* command, char* buffer, unsigned size, unsigned* count)
{
    // Cleared here as well as in ReadLocked, which does not run when the command is null or an
    // exception comes first.
    if (count) *count = 0;
    if (buffer && size > 0) buffer[0] = '\0';
    return lib488::NoThrow(false, [&] {
        std::lock_guard lock(m_mutex);
        // One lock spans both steps, so no other thread's command can replace the query before its
        // reply is read. Calling WriteString and Read here would lock the non-recursive mutex
        // twice.
        return WriteLocked(command) && ReadLocked(buffer, size, count);
    });
}

bool CDemoConnectionZK941::Query(const char* command, char* buffer, unsigned size)
{
    return Query(command, buffer, size, nullptr);
}

bool CDemoConnectionZK941::WriteLocked(const char* text)
{
    // A null text is refused before Execute, so the queries of the previous message stay pending.
    if (!text) return false;
    m_counter.Execute(text);
    return true;
}

// Terminates the buffer and clears the count before anything can fail.
bool CDemoConnectionZK941::ReadLocked(char* buffer, unsigned size, unsigned* count)
{
    if (count) *count = 0;
    if (!buffer || size == 0) return false;
    buffer[0] = '\0';
    // One byte holds only the terminator, so there is no room for a reply.
    if (size == 1) return false;
    const std::optional<std::string> reply = m_counter.Reply(size - 1);
    if (!reply) return false;
    // The counter may return more than the capacity, since an echoed setting is not cut there.
    // With size 10 and a reply of 14 bytes, 9 are copied and the count is 9.
    const size_t length = std::min<size_t>(reply->size(), size - 1);
    std::memcpy(buffer, reply->data(), length);
    buffer[length] = '\0';
    if (count) *count = static_cast<unsigned>(length);
    return true;
}

std::string CDemoConnectionZK941::Setting(const std::string& header)
{
    std::lock_guard lock(m_mutex);
    return m_counter.Setting(header);
}

namespace {

// Every simulated link made, kept until process exit, so that nothing leaks although nobody closes them.
struct DemoConnections {
    std::mutex mutex;
    // Held by pointer, so that the addresses handed out stay valid when the vector grows.
    std::vector<std::unique_ptr<CDemoConnectionZK941>> links;
};

DemoConnections& Connections()
{
    static DemoConnections connections;
    return connections;
}

}

lib488::ILink* CreateDemoConnection()
{
    return lib488::NoThrow(static_cast<lib488::ILink*>(nullptr), [] {
        DemoConnections& connections = Connections();
        std::lock_guard lock(connections.mutex);
        // Each link starts with the default seed and therefore the same noise sequence.
        connections.links.push_back(std::make_unique<CDemoConnectionZK941>());
        return static_cast<lib488::ILink*>(connections.links.back().get());
    });
}

std::string LastDemoCounterSetting(const std::string& header)
{
    DemoConnections& connections = Connections();
    std::lock_guard lock(connections.mutex);
    // The list's mutex is held while Setting takes the link's own. Keep this order: taking them
    // the other way round elsewhere could deadlock.
    return connections.links.empty() ? std::string() : connections.links.back()->Setting(header);
}
