#pragma once
// A bus link with a script instead of a counter: it answers command lines by rules, keeps a journal of
// everything done to it, and can be told to fail, to report wrong byte counts, to leave rubbish behind
// on a failed read and when to raise a service request.
#include <atomic>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "testing/ScriptedLinkBase.h"

class ScriptedLink final : public ScriptedLinkBase {
public:
    // The journal: every command text as written, and "<read>", "<write N bytes>", "<timeout MS>".
    std::vector<std::string> journal;

    // The next read after a command line that equals command (or starts with it) gets the reply.
    // Exact rules win over prefix rules; a command without a rule gets no reply: the read fails.
    void Reply(const std::string& command, const std::string& reply);
    void ReplyToPrefix(const std::string& prefix, const std::string& reply);

    // Each read takes the first of these as the count it reports, whatever it received.
    std::deque<unsigned> reportedCounts;
    // Failure injection: writes (of every command, or of these), reads.
    bool failWrites = false;
    std::set<std::string> failingCommands;
    bool failReads = false;
    // What a failed read leaves in the buffer, unterminated, as some drivers do.
    std::string rubbishOnFailedRead;
    // Each CheckSRQ takes the first answer; without any it answers false.
    std::deque<bool> serviceRequests;
    // The time-out that SetTimeout puts in force (the asked one when unset), and its result.
    std::optional<unsigned> grantedTimeout;
    bool timeoutResult = true;

    // The command texts of the journal, without reads and the other entries.
    std::vector<std::string> Commands() const;
    int Reads() const;
    // The data of every binary write, whole.
    const std::vector<std::string>& BinaryWrites() const { return m_binaryWrites; }

    using ScriptedLinkBase::Query;
    using ScriptedLinkBase::Read;
    bool Write(const char* data, unsigned length) override;
    bool WriteString(const char* text) override;
    bool Read(char* buffer, unsigned size, unsigned* count) override;
    bool Query(const char* command, char* buffer, unsigned size, unsigned* count) override;
    bool SetTimeout(unsigned& ms) override;
    bool CheckSRQ() override;
    bool WaitSRQ(const std::atomic<bool>& abort) override;
    bool WaitSRQ(int ms) override;

private:
    bool FailRead(char* buffer, unsigned size, unsigned* count);
    void ReportCount(unsigned* count, unsigned received);

    ReplyScript m_script;
    std::vector<std::string> m_binaryWrites;
};
