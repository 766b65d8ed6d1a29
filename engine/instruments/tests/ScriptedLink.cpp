/*
 * Plays a bus link from a script. A write goes into the journal and, if it is a command line that
 * is not made to fail, on to m_script; the following Read asks m_script for the reply and copies
 * it out. Successful and failed reads both report through ReportCount, so reportedCounts is used
 * up in call order across them.
 */
#include "engine/instruments/tests/ScriptedLink.h"

#include <algorithm>
#include <cstring>

void ScriptedLink::Reply(const std::string& command, const std::string& reply)
{
    m_script.Add(command, false, reply);
}

void ScriptedLink::ReplyToPrefix(const std::string& prefix, const std::string& reply)
{
    m_script.Add(prefix, true, reply);
}

std::vector<std::string> ScriptedLink::Commands() const
{
    std::vector<std::string> commands;
    // An empty command is kept; testing empty() first also keeps front() off an empty string,
    // where it is undefined.
    for (const std::string& entry : journal)
        if (entry.empty() || entry.front() != '<')
            commands.push_back(entry);
    return commands;
}

int ScriptedLink::Reads() const
{
    return static_cast<int>(std::count(journal.begin(), journal.end(), "<read>"));
}

bool ScriptedLink::Write(const char* data, unsigned length)
{
    // Journalled before the failure check, so a refused write shows here but not in
    // BinaryWrites().
    journal.push_back("<write " + std::to_string(length) + " bytes>");
    if (failWrites)
        return false;
    m_binaryWrites.emplace_back(data, length);
    return true;
}

bool ScriptedLink::WriteString(const char* text)
{
    const std::string command = text ? text : "";
    journal.push_back(command);
    // A failing command stays in the journal but never reaches m_script.
    if (failWrites || failingCommands.count(command))
        return false;
    m_script.Written(command);
    return true;
}

void ScriptedLink::ReportCount(unsigned* count, unsigned received)
{
    unsigned reported = received;
    // An entry is used up even when count is null.
    if (!reportedCounts.empty()) {
        reported = reportedCounts.front();
        reportedCounts.pop_front();
    }
    if (count)
        *count = reported;
}

bool ScriptedLink::FailRead(char* buffer, unsigned size, unsigned* count)
{
    // Copies at most size bytes and adds no terminator: 5 bytes of rubbish into a buffer of 3
    // leave the first 3.
    if (buffer && size > 0)
        std::memcpy(buffer, rubbishOnFailedRead.data(), std::min<size_t>(rubbishOnFailedRead.size(), size));
    ReportCount(count, 0);
    return false;
}

bool ScriptedLink::Read(char* buffer, unsigned size, unsigned* count)
{
    journal.push_back("<read>");
    const std::optional<std::string> reply = m_script.ReplyToLast();
    if (failReads || !reply || !buffer || size < 2)
        return FailRead(buffer, size, count);
    ReportCount(count, ReplyScript::CopyReply(*reply, buffer, size));
    return true;
}

bool ScriptedLink::Query(const char* command, char* buffer, unsigned size, unsigned* count)
{
    if (!WriteString(command)) {
        // The failed write takes a scripted count too, though no "<read>" is journalled.
        ReportCount(count, 0);
        return false;
    }
    return Read(buffer, size, count);
}

bool ScriptedLink::SetTimeout(unsigned& ms)
{
    journal.push_back("<timeout " + std::to_string(ms) + ">");
    if (grantedTimeout)
        ms = *grantedTimeout;
    return timeoutResult;
}

bool ScriptedLink::CheckSRQ()
{
    if (serviceRequests.empty())
        return false;
    const bool requested = serviceRequests.front();
    serviceRequests.pop_front();
    return requested;
}

bool ScriptedLink::WaitSRQ(const std::atomic<bool>& abort)
{
    while (!abort.load()) {
        // An exhausted script ends the wait instead of spinning until abort. With {false, true}
        // queued, the second pass returns true.
        if (serviceRequests.empty())
            return false;
        if (CheckSRQ())
            return true;
    }
    return false;
}

bool ScriptedLink::WaitSRQ(int ms)
{
    // No time passes here: ms is ignored and the queue alone decides.
    while (!serviceRequests.empty())
        if (CheckSRQ())
            return true;
    return false;
}
