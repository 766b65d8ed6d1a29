#include "engine/instruments/Instrument.h"

#include <tinyxml.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/instruments/PackedBlock.h"
#include "engine/instruments/SignalMonitorControl.h"
#include "engine/lib488/Lib488.h"
#include "engine/settings/EnumParameters.h"
#include "engine/settings/ProgramXmlFiles.h"

namespace {

// Each thread reads into a buffer of its own, so that a reply stays as it came while other threads talk to
// the counter. A plain array: the windows toolchain frees a thread's thread-local storage before it runs the
// destructors of the objects in it, so a thread-local object that owns memory frees a stale pointer when its
// thread ends and damages the heap.
char* ThreadReplyBuffer()
{
    thread_local char buffer[CInstrument::kReplyBufferSize];
    return buffer;
}

// Points the caller at this thread's buffer holding an empty reply, as a read that has not taken place
// answers; returns the buffer.
char* EmptyReply(char** reply, unsigned* length)
{
    char* buffer = ThreadReplyBuffer();
    buffer[0] = '\0';
    if (reply)
        *reply = buffer;
    if (length)
        *length = 0;
    return buffer;
}

constexpr unsigned kOptionReplySize = 128;

// The first token of an option reply; tokens are separated by commas and white space, and empty ones
// (a reply that starts with a separator) are skipped.
std::string FirstToken(const char* reply)
{
    const std::string_view text(reply);
    const std::string_view separators = ", \t\r\n";
    const size_t start = text.find_first_not_of(separators);
    if (start == std::string_view::npos)
        return {};
    const size_t end = text.find_first_of(separators, start);
    return std::string(text.substr(start, end == std::string_view::npos ? text.npos : end - start));
}

std::string AttributeOrEmpty(const TiXmlElement& element, const char* name)
{
    const std::string* value = XmlAttribute(element, name);
    return value ? *value : std::string();
}

}

int64_t CInstrument::FirstTimestamp = 0;

CInstrument::CInstrument(lib488::ILink* link, double timeResolution)
    : m_link(link), m_timeResolution(timeResolution)
{
    QueryOption();
}

CInstrument::~CInstrument()
{
    ReleaseInstrumentLink(m_link);
}

bool CInstrument::Send(const char* command)
{
    instruments::Exchange exchange(m_lock);
    return exchange.IsLocked() && SendUnlocked(command);
}

bool CInstrument::SendAfterStop(const char* command)
{
    instruments::Exchange exchange(m_lock, true);
    return exchange.IsLocked() && !m_lastExchangeFailed.load() && SendUnlocked(command);
}

bool CInstrument::SendUnlocked(const char* command)
{
    const bool sent = m_link && command && m_link->WriteString(command);
    m_lastExchangeFailed.store(!sent);
    return sent;
}

bool CInstrument::Read(char** reply, unsigned* length)
{
    instruments::Exchange exchange(m_lock);
    if (exchange.IsLocked())
        return ReadUnlocked(reply, length);
    EmptyReply(reply, length);
    return false;
}

bool CInstrument::ReadUnlocked(char** reply, unsigned* length)
{
    char* buffer = EmptyReply(reply, length);
    const unsigned size = std::min(GetReplyBufferSize(), kReplyBufferSize);
    unsigned count = 0;
    const bool ok = m_link && size >= 2 && m_link->Read(buffer, size, &count);
    // The count is the link's word; it never reaches beyond the buffer and its terminator.
    count = ok ? std::min(count, size - 1) : 0;
    buffer[count] = '\0';
    if (length)
        *length = count;
    m_lastExchangeFailed.store(!ok);
    return ok;
}

bool CInstrument::Query(const char* command, char** reply, unsigned* length)
{
    EmptyReply(reply, length);
    instruments::Exchange exchange(m_lock);
    return exchange.IsLocked() && SendUnlocked(command) && ReadUnlocked(reply, length);
}

bool CInstrument::CheckSRQ(int)
{
    instruments::Exchange exchange(m_lock);
    return exchange.IsLocked() && m_link && m_link->CheckSRQ();
}

bool CInstrument::SetTimeout(unsigned& ms)
{
    instruments::Exchange exchange(m_lock);
    return exchange.IsLocked() && m_link && m_link->SetTimeout(ms);
}

void CInstrument::FillInputEnum(const std::string& function, CPEnum* parameter)
{
    if (!parameter)
        return;
    const auto found = m_inputNames.find(function);
    parameter->SetEntriesFromLists("0", found == m_inputNames.end() ? std::string() : found->second, "");
}

bool CInstrument::ReadSettingsBlock(SettingsBlock& block)
{
    char* reply = nullptr;
    unsigned length = 0;
    BlockHeader header;
    if (!Query(":SYST:SET?", &reply, &length) || !ParseBlockHeader(reply, length, header))
        return false;
    block.bytes.assign(reply, reply + header.headerLength + header.dataLength);
    return true;
}

bool CInstrument::WriteSettingsBlock(const SettingsBlock& block)
{
    instruments::Exchange exchange(m_lock);
    return exchange.IsLocked() && m_link && !block.bytes.empty() &&
           m_link->Write(block.bytes.data(), static_cast<unsigned>(block.bytes.size()));
}

void CInstrument::RegisterMonitorInputs()
{
    ISignalMonitorControl* monitor = GetInstalledSignalMonitor();
    if (!monitor)
        return;
    for (const char input : {'1', '2', '4'})
        monitor->AddInput(input);
}

void CInstrument::QueryOption()
{
    // A failed query counts as an empty reply, whatever the link left in the buffer.
    char reply[kOptionReplySize] = {};
    if (!m_link || !m_link->Query("*opt?", reply, sizeof reply))
        reply[0] = '\0';
    reply[sizeof reply - 1] = '\0';
    m_option = FirstToken(reply) == "0" ? "basic" : "OptionC";
}

std::string CInstrument::GetIdnString() const
{
    const lib488::ILinkInfo* info = m_link ? m_link->GetInfo() : nullptr;
    const char* identification = info ? info->GetIdentification() : nullptr;
    return identification ? identification : "";
}

bool CInstrument::LoadInputNames(const std::string& path)
{
    TiXmlDocument document;
    if (!LoadSuppliedXmlFile(path, document, XmlEncoding::Legacy))
        return false;
    const TiXmlElement* root = document.FirstChildElement("inputs");
    const TiXmlElement* model = root ? root->FirstChildElement(GetModelName()) : nullptr;
    const TiXmlElement* option = model ? model->FirstChildElement(GetOption()) : nullptr;
    if (!option)
        return false;
    // Every function element counts, whatever comments stand before or between them.
    for (const TiXmlElement* function = option->FirstChildElement(); function;
         function = function->NextSiblingElement())
        m_inputNames[AttributeOrEmpty(*function, "name")] = AttributeOrEmpty(*function, "enum");
    return true;
}

bool ReleaseInstrumentLink(lib488::ILink* link)
{
    lib488::IManager* manager = link ? GetBusManager() : nullptr;
    return manager && manager->CloseLink(link);
}
