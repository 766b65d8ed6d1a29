#pragma once
// A counter with a script instead of a model: the reply to each command line comes from the first rule whose
// prefix the line starts with; a line without a rule, or whose rule gives nothing, gets no reply (the read
// fails). It always requests service at once; JournalLink in front of it holds requests back where a test
// needs that.
#include <cstdint>
#include <string>

#include "testing/ScriptedLinkBase.h"

class ScriptedCounter final : public ScriptedLinkBase {
public:
    using ReplyFunction = ReplyScript::ReplyFunction;

    void Reply(const std::string& prefix, const std::string& reply);
    void Reply(const std::string& prefix, ReplyFunction reply);

    using ScriptedLinkBase::Read;
    bool Write(const char* data, unsigned length) override { return true; }
    bool WriteString(const char* text) override;
    bool Read(char* buffer, unsigned size, unsigned* count) override;
    bool SetTimeout(unsigned& ms) override { return true; }
    bool CheckSRQ() override { return true; }
    bool WaitSRQ(const std::atomic<bool>& abort) override { return true; }
    bool WaitSRQ(int ms) override { return true; }

private:
    ReplyScript m_script;
};

// A packed block of count records with values 1e7 + i and time stamps that go on from nextStamp in steps of
// 1000 ticks.
std::string PackedSampleBlock(size_t count, int64_t& nextStamp);
