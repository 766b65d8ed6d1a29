/*
 * Serves a query as a write followed by a read, and picks scripted replies by looking the last
 * written command up in a list of rules. Written stores the command, ReplyToLast searches with it,
 * and CopyReply fits the text to a caller's buffer.
 */
#include "testing/ScriptedLinkBase.h"

#include <algorithm>
#include <cstring>

bool ScriptedLinkBase::Query(const char* command, char* buffer, unsigned size, unsigned* count)
{
    if (WriteString(command))
        return Read(buffer, size, count);
    // No read runs after a failed write, so the count is cleared here.
    if (count)
        *count = 0;
    return false;
}

void ReplyScript::Add(const std::string& command, bool prefix, ReplyFunction reply)
{
    std::lock_guard lock(m_mutex);
    m_rules.push_back({command, prefix, std::move(reply)});
}

void ReplyScript::Add(const std::string& command, bool prefix, const std::string& reply)
{
    Add(command, prefix, [reply](const std::string&) { return std::optional<std::string>(reply); });
}

void ReplyScript::Written(const std::string& command)
{
    std::lock_guard lock(m_mutex);
    m_lastCommand = command;
}

std::optional<std::string> ReplyScript::ReplyToLast() const
{
    // The reply is made under the lock: a test's reply function may count what it answers without a lock of its
    // own while the capture thread reads.
    std::lock_guard lock(m_mutex);
    auto answers = [&](bool prefix) {
        return std::find_if(m_rules.begin(), m_rules.end(), [&](const Rule& rule) {
            return rule.prefix == prefix &&
                   (prefix ? m_lastCommand.rfind(rule.command, 0) == 0 : m_lastCommand == rule.command);
        });
    };
    auto rule = answers(false);
    if (rule == m_rules.end())
        rule = answers(true);
    // The reply function runs with the non-recursive mutex held, so it must not call back into
    // this script.
    return rule == m_rules.end() ? std::nullopt : rule->reply(m_lastCommand);
}

unsigned ReplyScript::CopyReply(const std::string& reply, char* buffer, unsigned size)
{
    // Needs a size of at least 1; "HELLO" into 4 bytes gives "HEL" and 3.
    const size_t length = std::min<size_t>(reply.size(), size - 1);
    std::memcpy(buffer, reply.data(), length);
    buffer[length] = '\0';
    return static_cast<unsigned>(length);
}
