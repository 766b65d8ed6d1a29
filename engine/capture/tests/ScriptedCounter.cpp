/*
 * Plays a counter from a script: Reply adds rules, WriteString hands each command line to the
 * script, and Read gives the reply to the last line written, so a write has to precede its read.
 * PackedSampleBlock builds measurement data for such rules.
 */
#include "engine/capture/tests/ScriptedCounter.h"

#include "engine/lib488/demo/DemoSampleBlock.h"

void ScriptedCounter::Reply(const std::string& prefix, const std::string& reply)
{
    m_script.Add(prefix, true, reply);
}

void ScriptedCounter::Reply(const std::string& prefix, ReplyFunction reply)
{
    m_script.Add(prefix, true, std::move(reply));
}

bool ScriptedCounter::WriteString(const char* text)
{
    m_script.Written(text ? text : "");
    return true;
}

bool ScriptedCounter::Read(char* buffer, unsigned size, unsigned* count)
{
    if (count)
        *count = 0;
    // One character and a terminating zero have to fit. The count is already 0 here, so a failed
    // read reports no bytes.
    if (!buffer || size < 2)
        return false;
    buffer[0] = '\0';
    const std::optional<std::string> reply = m_script.ReplyToLast();
    if (!reply)
        return false;
    const unsigned length = ReplyScript::CopyReply(*reply, buffer, size);
    if (count)
        *count = length;
    return true;
}

std::string PackedSampleBlock(size_t count, int64_t& nextStamp)
{
    std::string block = DefiniteBlockHeader(count * kDemoRecordSize);
    for (size_t i = 0; i < count; ++i) {
        AppendPackedRecord(block, 1e7 + static_cast<double>(i), nextStamp);
        // The caller's stamp moves on: 3 records from 0 get 0, 1000 and 2000, and the next block
        // starts at 3000.
        nextStamp += 1000;
    }
    return block;
}
