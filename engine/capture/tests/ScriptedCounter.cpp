#include "engine/capture/tests/ScriptedCounter.h"

#include <algorithm>
#include <cstring>

#include "engine/lib488/demo/DemoSampleBlock.h"

void ScriptedCounter::Reply(const std::string& prefix, const std::string& reply)
{
    Reply(prefix, [reply](const std::string&) { return std::optional<std::string>(reply); });
}

void ScriptedCounter::Reply(const std::string& prefix, ReplyFunction reply)
{
    std::lock_guard lock(m_mutex);
    m_rules.push_back({prefix, std::move(reply)});
}

bool ScriptedCounter::WriteString(const char* text)
{
    std::lock_guard lock(m_mutex);
    m_lastCommand = text ? text : "";
    return true;
}

bool ScriptedCounter::Read(char* buffer, unsigned size, unsigned* count)
{
    if (count)
        *count = 0;
    if (!buffer || size < 2)
        return false;
    buffer[0] = '\0';
    std::lock_guard lock(m_mutex);
    const auto rule = std::find_if(m_rules.begin(), m_rules.end(),
                                   [&](const Rule& r) { return m_lastCommand.rfind(r.prefix, 0) == 0; });
    const std::optional<std::string> reply =
        rule == m_rules.end() ? std::nullopt : rule->reply(m_lastCommand);
    if (!reply)
        return false;
    const size_t length = std::min<size_t>(reply->size(), size - 1);
    std::memcpy(buffer, reply->data(), length);
    buffer[length] = '\0';
    if (count)
        *count = static_cast<unsigned>(length);
    return true;
}

bool ScriptedCounter::Query(const char* command, char* buffer, unsigned size, unsigned* count)
{
    return WriteString(command) && Read(buffer, size, count);
}

bool ScriptedCounter::Query(const char* command, char* buffer, unsigned size)
{
    return Query(command, buffer, size, nullptr);
}

std::string PackedSampleBlock(size_t count, int64_t& nextStamp)
{
    std::string block = DefiniteBlockHeader(count * kDemoRecordSize);
    for (size_t i = 0; i < count; ++i) {
        AppendPackedRecord(block, 1e7 + static_cast<double>(i), nextStamp);
        nextStamp += 1000;
    }
    return block;
}
