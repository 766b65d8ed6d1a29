/*
 * Exercises what CLinkBase adds around a back end: bounds and terminators on reads, failure
 * handling, the write-then-read of a query, waiting for a service request and error logging.
 * CScriptedLink stands in for the back end; it plays a preset reply, result or exception and
 * records the capacities, writes and polls it sees. The tests can thus tell what reached the back
 * end from what the base class settled itself.
 */
#include "engine/lib488/BusLog.h"
#include "engine/lib488/tests/TestLinks.h"
#include "engine/os/Clock.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// A read into the first size bytes of a larger array, whose rest shows any write past the buffer.
struct GuardedBuffer {
    std::array<char, 32> bytes;
    GuardedBuffer() { bytes.fill('#'); }
    bool UntouchedFrom(size_t offset) const
    {
        return std::all_of(bytes.begin() + offset, bytes.end(), [](char c) { return c == '#'; });
    }
};

}

TEST(LinkBase, KeepsItsOwnCopyOfTheDescription)
{
    auto* original = new lib488::CLinkInfo();
    original->SetFromIdentification("KORVALIS, ZK-941, 7, v1", lib488::DriverKind::VISA, lib488::InterfaceKind::USB);
    CScriptedLink link(*original);
    // Deleted before the first look at the description, so a link that had kept a reference would
    // be reading freed memory.
    delete original;
    EXPECT_STREQ(link.GetInfo()->GetModel(), "ZK-941");
    EXPECT_EQ(link.GetInfo()->GetDriverKind(), lib488::DriverKind::VISA);
}

TEST(LinkBase, ReadTerminatesWithinTheBufferAndReportsTheReceivedCount)
{
    struct Case {
        std::string reply;
        std::optional<unsigned> reported;
        unsigned size;
        std::string text;
        unsigned count;
        size_t terminatorAt;
    };
    // The back end may report more than it was given room for. With size 8 a report of 1000
    // becomes 7, so the terminator lands on the last byte; the largest unsigned value checks that
    // the clamp itself does not overflow.
    const Case cases[] = {
        {"1.5\n", {}, 16, "1.5", 4, 3},  // final line feed removed, count as received
        {"1.5", {}, 16, "1.5", 3, 3},
        {"", {}, 16, "", 0, 0},
        {"abcdef", {}, 4, "abc", 3, 3},  // the back end gets room for size - 1 bytes only
        {"ab", 1000u, 8, "ab", 7, 7},    // an over-reported count is clamped to the buffer
        {"", 0xFFFFFFFFu, 2, "", 1, 1},
    };
    for (const Case& c : cases) {
        CScriptedLink link;
        link.reply = c.reply;
        link.reportedCount = c.reported;
        GuardedBuffer buffer;
        unsigned count = 12345;
        EXPECT_TRUE(link.Read(buffer.bytes.data(), c.size, &count));
        // One call to the back end, with one byte held back for the terminator.
        EXPECT_EQ(link.capacities, std::vector<unsigned>{c.size - 1});
        EXPECT_EQ(count, c.count);
        // Compares only the expected text, because a clamped count also covers bytes the back end
        // never wrote.
        EXPECT_EQ(std::string(buffer.bytes.data(), std::min<size_t>(c.text.size(), c.size)), c.text);
        EXPECT_EQ(buffer.bytes[c.terminatorAt], '\0');
        EXPECT_TRUE(buffer.UntouchedFrom(c.size)) << c.reply;
    }
}

TEST(LinkBase, ReadWithoutRoomForAReplyFailsWithoutCallingTheBackEnd)
{
    for (unsigned size : {0u, 1u}) {
        CScriptedLink link;
        link.reply = "0";
        GuardedBuffer buffer;
        unsigned count = 99;
        EXPECT_FALSE(link.Read(buffer.bytes.data(), size, &count));
        EXPECT_EQ(count, 0u);
        EXPECT_TRUE(link.capacities.empty());
        // With size 0 this covers the whole array, so not even a terminator may be written.
        EXPECT_TRUE(buffer.UntouchedFrom(size));
        if (size == 1) {
            EXPECT_EQ(buffer.bytes[0], '\0');
        }
    }
    CScriptedLink link;
    EXPECT_FALSE(link.Read(nullptr, 100));
}

TEST(LinkBase, FailedOrThrowingReadStillTerminatesAndCountsZeroOrTheReceived)
{
    CScriptedLink failing;
    failing.reply = "par";
    failing.readResult = false;
    char buffer[16];
    unsigned count = 99;
    EXPECT_FALSE(failing.Read(buffer, sizeof buffer, &count));
    EXPECT_STREQ(buffer, "par");  // a partial reply is still terminated
    EXPECT_EQ(count, 3u);

    // An exception from the back end must not leave the link; both reads and writes turn it into a
    // plain false.
    CScriptedLink throwing;
    throwing.throws = true;
    // Filled beforehand so that the terminator found below can only come from this read.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_FALSE(throwing.Read(buffer, sizeof buffer, &count));
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(count, 0u);
    EXPECT_FALSE(throwing.WriteString("*RST"));
}

TEST(LinkBase, WriteStringSendsTheTextWithoutTerminator)
{
    CScriptedLink link;
    EXPECT_TRUE(link.WriteString("*IDN?"));
    // Write goes by the length, so the zero byte in the middle is sent like the others.
    EXPECT_TRUE(link.Write("a\0b", 3));
    EXPECT_EQ(link.written, (std::vector<std::string>{"*IDN?", std::string("a\0b", 3)}));
    EXPECT_FALSE(link.WriteString(nullptr));
    EXPECT_FALSE(link.Write(nullptr, 4));
    link.writeResult = false;
    EXPECT_FALSE(link.WriteString("x"));
}

TEST(LinkBase, QueryReadsOnlyAfterASuccessfulWriteAndAlwaysTerminates)
{
    CScriptedLink link;
    link.reply = "42\n";
    char buffer[16];
    unsigned count = 0;
    EXPECT_TRUE(link.Query(":FETCh?", buffer, sizeof buffer, &count));
    EXPECT_STREQ(buffer, "42");
    EXPECT_EQ(count, 3u);

    // After a failed write no reply can be expected, so the query must skip the read, yet still
    // hand back an empty string and a zero count.
    link.writeResult = false;
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_FALSE(link.Query("*opt?", buffer, sizeof buffer, &count));
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(link.capacities.size(), 1u);  // no second read
}

TEST(LinkBase, BaseTransfersFail)
{
    // Overrides nothing, so the calls below reach the defaults of the base class.
    class CBareLink final : public lib488::CLinkBase {
    public:
        CBareLink() : CLinkBase(lib488::CLinkInfo()) {}
    } link;
    char buffer[8] = "xxxxxxx";
    unsigned count = 5;
    unsigned timeout = 500;
    EXPECT_FALSE(link.Write("a", 1));
    EXPECT_FALSE(link.Read(buffer, sizeof buffer, &count));
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(count, 0u);
    EXPECT_FALSE(link.SetTimeout(timeout));
    // A failed SetTimeout also writes 0 back through its argument.
    EXPECT_EQ(timeout, 0u);
    EXPECT_FALSE(link.CheckSRQ());
    EXPECT_EQ(link.GetDriver(), nullptr);
    EXPECT_EQ(link.GetErrorState(), 0);
}

TEST(LinkBase, WaitSrqWithAbortPollsUntilARequestOrTheAbort)
{
    struct Case {
        bool abortAtStart;
        int srqAtPoll;
        int abortAtPoll;
        bool result;
        int polls;
    };
    // Polls are numbered from 1, and 0 means that the event does not happen. Each round polls
    // first and looks at the abort flag afterwards, which is why the last case succeeds.
    const Case cases[] = {
        {true, 1, 0, false, 0},  // abort already set: no poll at all
        {false, 3, 0, true, 3},
        {false, 1, 0, true, 1},
        {false, 0, 2, false, 2},  // abort set during the second poll: tested right after it
        {false, 5, 5, true, 5},   // a request wins over an abort set in the same poll
    };
    for (const Case& c : cases) {
        std::atomic<bool> abort{c.abortAtStart};
        CScriptedLink link;
        link.srqAtPoll = c.srqAtPoll;
        link.abortAtPoll = c.abortAtPoll;
        // The link sets this flag from inside its poll, which fixes the moment of the abort
        // without a second thread.
        link.abort = &abort;
        EXPECT_EQ(link.WaitSRQ(abort), c.result);
        EXPECT_EQ(link.polls, c.polls);
    }
}

TEST(LinkBase, WaitSrqWithATimeLimitCountsMillisecondsOfTheMonotonicClock)
{
    CScriptedLink answering;
    answering.srqAtPoll = 3;
    EXPECT_TRUE(answering.WaitSRQ(10000));
    EXPECT_EQ(answering.polls, 3);

    CScriptedLink silent;
    const uint64_t start = os::MonotonicMs();
    EXPECT_FALSE(silent.WaitSRQ(30));
    EXPECT_GE(os::MonotonicMs() - start, 30u);
    // At least two polls show that the wait keeps asking until the limit instead of sleeping
    // through it.
    EXPECT_GE(silent.polls, 2);

    CScriptedLink once;
    // A limit already past still gets one poll, so a pending request would not be missed.
    EXPECT_FALSE(once.WaitSRQ(-5));
    EXPECT_EQ(once.polls, 1);
}

TEST(LinkBase, LogErrorWritesTheDriverCodesAndTexts)
{
    TempFolder folder;
    // The log is shared by the whole process: the folder has to be set before Open, and it is
    // cleared again at the end so that later tests do not inherit it.
    lib488::BusLog().SetFolder(folder.Text());
    ASSERT_TRUE(lib488::BusLog().Open());
    CTestDriver driver;
    driver.status = -5;
    driver.error = 7;
    CScriptedLink link;
    link.driver = &driver;
    link.LogError("rd: ");
    CScriptedLink withoutDriver;
    withoutDriver.LogError("wr: ");
    lib488::BusLog().Close();
    lib488::BusLog().SetFolder({});
    // A single line is expected, so the link without a driver has written nothing. The double
    // space comes from the blank that ends the prefix and the one before "sta".
    EXPECT_EQ(TempFolder::ReadBytes(folder.Path() / lib488::CBusLog::kFileName), "rd:  sta[-5]: status -5 err[7]: error 7\r\n");
}
