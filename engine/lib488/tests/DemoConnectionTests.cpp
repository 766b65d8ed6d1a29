/*
 * Drives the simulated counter as a caller would: a command goes in through Query or WriteString,
 * and the reply comes back through Read as text or as a binary block. Ask puts guard bytes behind
 * the buffer it lends to the link, Records unpacks block replies and Number parses text ones.
 * Settings and the pending query live in the link, so each test makes its own. The time counter
 * behind the blocks outlives a link, so stamps are compared only with one another or handed to a
 * second signal model, not with fixed numbers.
 */
#include "engine/lib488/LinkInfo.h"
#include "engine/lib488/demo/DemoConnection.h"
#include "engine/lib488/demo/DemoSampleBlock.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <thread>

namespace {

// Shifts in eight bytes, most significant first. The cast matters where char is signed: a byte of
// 0x80 or more would sign-extend and set the higher bytes already collected. The caller must make
// sure that offset + 8 lies within the string.
uint64_t BigEndianAt(const std::string& bytes, size_t offset)
{
    uint64_t value = 0;
    for (size_t i = 0; i < 8; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}

// One sample as it lies in a block: 16 bytes, the value as a big-endian double followed by its
// time stamp as a big-endian integer in picoseconds.
struct Record {
    double value;
    int64_t stamp;
};

// The records of a packed block whose header is headerLength bytes long.
std::vector<Record> Records(const std::string& block, size_t headerLength)
{
    std::vector<Record> records;
    // The bound drops an incomplete record at the end, and a block shorter than its header gives
    // no records. A wrong headerLength would shift the fields of each record, so callers pass the
    // length that fits the expected byte count.
    for (size_t at = headerLength; at + kDemoRecordSize <= block.size(); at += kDemoRecordSize)
        records.push_back({std::bit_cast<double>(BigEndianAt(block, at)), static_cast<int64_t>(BigEndianAt(block, at + 8))});
    return records;
}

// One query through the link: the reply as far as the reported count, the count and the result.
struct Reply {
    bool ok;
    unsigned count;
    std::string bytes;
};

// The link is told size, but the buffer is eight bytes longer and filled with '#', so a write past
// the end shows at index size. size must be at least 1, because size - 1 is the last place for the
// terminator.
Reply Ask(lib488::ILink& link, const char* command, size_t size = 102400)
{
    std::vector<char> buffer(size + 8, '#');
    // Starts at a value no reply here has, so a link that leaves the count unset is noticed.
    unsigned count = 12345;
    const bool ok = link.Query(command, buffer.data(), static_cast<unsigned>(size), &count);
    // The reported count excludes the terminator, so the zero byte must stand right at that index.
    // The minimum keeps a wrong count from indexing outside the buffer.
    EXPECT_EQ(buffer[std::min<size_t>(count, size - 1)], '\0') << command << ": terminated after the reply";
    EXPECT_EQ(buffer[size], '#') << command << ": nothing written past the buffer";
    return {ok, count, std::string(buffer.data(), std::min<size_t>(count, size))};
}

// EXPECT_TRUE does not stop the test, so an empty reply goes on to std::stod, which throws; the
// test then fails by exception instead of comparing a made-up number.
double Number(const Reply& reply)
{
    EXPECT_TRUE(reply.ok);
    return std::stod(reply.bytes);
}

}

TEST(DemoConnection, AnswersItsCannedQueriesWithTheirTrueLength)
{
    struct Case {
        const char* command;
        const char* reply;
    };
    // Headers match in either case, and a message that mixes a setting with a query, such as "*SRE
    // 0; *ESR?", answers for the query alone.
    const Case cases[] = {
        {"*opt?", "Standard, 0, 0"},
        {"*OPT?", "Standard, 0, 0"},
        {":SYST:ERR?", "0"},
        {":READ?", "0"},
        {"*IDN?", "KORVALIS, ZK-941, 000000, v0.00"},
        {"*SRE 0; *ESR?", "1"},
        {"*STB?", "0"},
    };
    CDemoConnectionZK941 link;
    for (const Case& c : cases) {
        const Reply reply = Ask(link, c.command);
        EXPECT_TRUE(reply.ok) << c.command;
        EXPECT_EQ(reply.bytes, c.reply) << c.command;
        EXPECT_EQ(reply.count, std::strlen(c.reply)) << c.command;
    }
}

TEST(DemoConnection, NothingToAnswerIsAFailedReadWithAnEmptyBuffer)
{
    CDemoConnectionZK941 link;
    // Three kinds of command leave nothing to read: messages without a query, a query for a
    // setting that has neither been set nor has a default, and a block fetch whose count is zero,
    // not a number or absent.
    for (const char* command : {"*CLS", ":INIT;*OPC", ":INP:LEV?", ":INP:LEV? MAX", ":FETCH:ARR? 0",
                                ":FETCH:ARR? many", ":FETCH:ARR?"}) {
        const Reply reply = Ask(link, command);
        EXPECT_FALSE(reply.ok) << command;
        EXPECT_EQ(reply.count, 0u) << command;
    }
}

TEST(DemoConnection, EveryReplyIsCutToTheBufferAndTerminated)
{
    CDemoConnectionZK941 link;
    // Nine bytes leave room for eight characters and the terminator, which is exactly "KORVALIS".
    // A cut reply still counts as a success.
    const Reply cut = Ask(link, "*IDN?", 9);
    EXPECT_TRUE(cut.ok);
    EXPECT_EQ(cut.bytes, "KORVALIS");
    EXPECT_EQ(cut.count, 8u);

    char buffer[4] = {'x', 'x', 'x', 'x'};
    unsigned count = 7;
    // The identification query is still pending, so these reads fail for lack of room, not of an
    // answer. Size 0 must leave the buffer alone, and size 1 takes the terminator only.
    EXPECT_FALSE(link.Read(buffer, 0, &count));
    EXPECT_EQ(buffer[0], 'x');
    EXPECT_EQ(count, 0u);
    EXPECT_FALSE(link.Read(buffer, 1, &count));
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(buffer[1], 'x');
    EXPECT_FALSE(link.Read(nullptr, 10, &count));
}

TEST(DemoConnection, SampleBlocksArePackedRecordsWithTheBlockHeader)
{
    CDemoConnectionZK941 link;
    const Reply reply = Ask(link, ":FETCH:ARR? 10");
    ASSERT_TRUE(reply.ok);
    // Ten records of 16 bytes are 160 bytes. The header "#3160" says that three digits follow and
    // that they give the length 160, so the total is 5 + 160 = 165.
    EXPECT_EQ(reply.count, 165u);
    EXPECT_EQ(reply.bytes.substr(0, 5), "#3160");
    const std::vector<Record> records = Records(reply.bytes, 5);
    ASSERT_EQ(records.size(), 10u);
    for (size_t i = 1; i < records.size(); ++i) EXPECT_EQ(records[i].stamp - records[i - 1].stamp, kDemoTimeStepPs);

    // The values are the model's, drawn at the same time stamps.
    CDemoSignalModel model;
    // The model carries state from one draw to the next, so this works only because the link is
    // new, uses the default seed and draws in the same order. Comparing bits instead of values
    // catches even a difference in the last place.
    for (const Record& record : records)
        EXPECT_EQ(std::bit_cast<uint64_t>(record.value),
                  std::bit_cast<uint64_t>(model.Next(DemoFunction::Frequency, record.stamp)));
}

TEST(DemoConnection, ConsecutiveBlocksContinueTheTimeCounter)
{
    CDemoConnectionZK941 first;
    CDemoConnectionZK941 second;  // the counter is process-wide, shared by every simulated link
    const std::vector<Record> a = Records(Ask(first, ":fetch:arr? 10").bytes, 5);
    // Three records are 48 bytes, whose header "#248" has four characters; the ten records above
    // need the five of "#3160".
    const std::vector<Record> b = Records(Ask(second, ":FETCh:ARRay? 3").bytes, 4);
    ASSERT_EQ(a.size(), 10u);
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b.front().stamp, a.back().stamp + kDemoTimeStepPs);
}

TEST(DemoConnection, BlockFetchesReturnWhatIsAskedWithinTheBufferAndTheLimit)
{
    struct Case {
        const char* command;
        size_t size;
        size_t records;
        const char* header;
    };
    // With 102400 bytes one place goes to the terminator, so 6399 records (102384 bytes plus 8 of
    // header) fit, while 6400 would need 102408. In the last case the buffer could hold 200000
    // records, or 3200000 bytes, so it is the record limit that cuts the block: 1600000 / 16 =
    // 100000.
    const Case cases[] = {
        {":FETCH:ARR? 10", 100, 5, "#280"},        // 5 records of 16 bytes and a 4-byte header fit in 99
        {":FETCH:ARR? 6399", 102400, 6399, "#6102384"},
        {":FETCh:ARR? MAX", 102400, 6399, "#6102384"},  // MAX without a block size: as many as fit
        {":FETCH:ARR? 1", 4, 0, "#10"},  // not even one record fits: an empty block
        {":FETCH:ARR? 200000", 4000000, kDemoMaxBlockRecords, "#71600000"},
    };
    for (const Case& c : cases) {
        CDemoConnectionZK941 link;
        const Reply reply = Ask(link, c.command, c.size);
        ASSERT_TRUE(reply.ok) << c.command;
        const std::string header = c.header;
        EXPECT_EQ(reply.bytes.substr(0, header.size()), header) << c.command;
        // Checks the header length as well as the payload: the first case gives 4 + 16 * 5 = 84
        // bytes, the empty block just the 3 of "#10".
        EXPECT_EQ(reply.count, header.size() + 16 * c.records) << c.command;
    }
}

TEST(DemoConnection, MaxFetchesTheBlockSizeLastSet)
{
    CDemoConnectionZK941 link;
    // This setting is the number of records that MAX stands for: 7 * 16 = 112 bytes, hence
    // "#3112".
    ASSERT_TRUE(link.WriteString(":FORMat:SMAX 7"));
    const Reply reply = Ask(link, ":FETCh:ARR? MAX");
    EXPECT_EQ(reply.bytes.substr(0, 5), "#3112");
    EXPECT_EQ(reply.count, 5u + 7 * 16);
}

TEST(DemoConnection, EachReadOfABlockMeasuresAnew)
{
    CDemoConnectionZK941 link;
    ASSERT_TRUE(link.WriteString(":FETCH:ARR? 2"));
    char buffer[64];
    unsigned count = 0;
    ASSERT_TRUE(link.Read(buffer, sizeof buffer, &count));
    const std::vector<Record> first = Records(std::string(buffer, count), 4);
    // No command is written in between: the fetch stays pending after a read, and reading again
    // takes new samples instead of repeating the old block. Two records are 32 bytes, so the
    // header "#232" has four characters.
    ASSERT_TRUE(link.Read(buffer, sizeof buffer, &count));
    const std::vector<Record> second = Records(std::string(buffer, count), 4);
    EXPECT_EQ(second.front().stamp, first.back().stamp + kDemoTimeStepPs);
}

TEST(DemoConnection, SettingQueriesEchoTheLastValueOrThePowerOnDefault)
{
    CDemoConnectionZK941 link;
    EXPECT_EQ(Ask(link, ":FORM?").bytes, "ASC");
    // Each unit of the message is stored as a setting of its own. The long, short and lower-case
    // spellings used below all reach the same stored value.
    ASSERT_TRUE(link.WriteString("*CLS;:FORM PACK;:FORM:TINF ON"));
    ASSERT_TRUE(link.WriteString(":INPut:LEVel 0.25"));
    EXPECT_EQ(Ask(link, ":FORMat?").bytes, "PACK");
    EXPECT_EQ(Ask(link, ":form:tinf?").bytes, "ON");
    EXPECT_EQ(Ask(link, ":INP:LEV?").bytes, "0.25");
    // Units run from left to right, so a query sees a value set earlier in the same message.
    EXPECT_EQ(Ask(link, ":INP:LEV 0.5;:INP:LEV?").bytes, "0.5");
    // Answers to several queries are joined by semicolons. The coupling was never set and has no
    // default, so it is left out without leaving an empty place between the other two.
    EXPECT_EQ(Ask(link, ":FORM?;:INP:COUP?;:FORM:TINF?").bytes, "PACK;ON");
    // A reset drops the stored settings: the format falls back to its default, and the input level
    // has no answer again.
    ASSERT_TRUE(link.WriteString("*RST"));
    EXPECT_EQ(Ask(link, ":FORM?").bytes, "ASC");
    EXPECT_FALSE(Ask(link, ":INP:LEV?").ok);
}

TEST(DemoConnection, SingleMeasurementsFitTheFunction)
{
    struct Case {
        const char* function;
        double low;
        double high;
    };
    // The bands allow for noise around a 10 MHz carrier: 1 percent about 10 MHz and about the 100
    // ns period, 2 percent about the 50 ns pulse width, which is half a period.
    const Case cases[] = {
        {":FUNC 'FREQ A'", 9.9e6, 10.1e6},      {":FUNC 'PER A'", 0.99e-7, 1.01e-7},
        {":FUNC 'TINT AB'", 1e-9, 1e-7},        {":FUNC 'PWID A'", 0.49e-7, 0.51e-7},
        {":FUNC 'VOLT:MIN A'", -1.0, -0.1},     {":FUNC 'VOLT:MAX A'", 0.1, 1.0},
    };
    for (const Case& c : cases) {
        CDemoConnectionZK941 link;
        ASSERT_TRUE(link.WriteString(c.function));
        ASSERT_TRUE(link.WriteString(":FORM ASC;:FORM:TINF OFF"));
        for (int i = 0; i < 20; ++i) {
            const double value = Number(Ask(link, ":FETCh?"));
            EXPECT_GT(value, c.low) << c.function;
            EXPECT_LT(value, c.high) << c.function;
        }
    }
    CDemoConnectionZK941 powerOn;  // measures frequency until told otherwise
    EXPECT_NEAR(Number(Ask(powerOn, ":FETCh?")), 10e6, 0.1e6);
}

TEST(DemoConnection, SingleMeasurementInTheRealFormatIsAnEightByteBlock)
{
    CDemoConnectionZK941 link;
    ASSERT_TRUE(link.WriteString(":FORMAT REAL;:ARM:COUN 1;:TRIG:COUN 1"));
    const Reply reply = Ask(link, ":FETC?");
    ASSERT_TRUE(reply.ok);
    // With REAL and a single measurement the reply is the bare double without a time stamp: "#18"
    // announces one digit and eight bytes, so 3 + 8 = 11.
    ASSERT_EQ(reply.count, 11u);
    EXPECT_EQ(reply.bytes.substr(0, 3), "#18");
    EXPECT_NEAR(std::bit_cast<double>(BigEndianAt(reply.bytes, 3)), 10e6, 0.1e6);
}

TEST(DemoConnection, TheSameSeedGivesTheSameMeasurements)
{
    auto values = [](uint64_t seed) {
        CDemoConnectionZK941 link(seed);
        std::vector<double> result;
        // Only the values are kept. The stamps run on from one link to the next, so they would
        // differ even with equal seeds.
        for (const Record& r : Records(Ask(link, ":FETCH:ARR? 50").bytes, 5)) result.push_back(r.value);
        link.WriteString(":FUNC 'PER A'");
        result.push_back(Number(Ask(link, ":FETCh?")));
        return result;
    };
    EXPECT_EQ(values(CDemoSignalModel::kDefaultSeed), values(CDemoSignalModel::kDefaultSeed));
    EXPECT_NE(values(CDemoSignalModel::kDefaultSeed), values(CDemoSignalModel::kDefaultSeed + 1));
}

TEST(DemoConnection, BinaryWritesChangeNothingAndTheLinkIsAlwaysReady)
{
    CDemoConnectionZK941 link;
    ASSERT_TRUE(link.WriteString("*opt?"));
    // Write reports success but neither runs the bytes as a command nor replaces the pending
    // query. The read below therefore still answers "*opt?", and the format stays ASC.
    EXPECT_TRUE(link.Write(":FORM PACK", 10));
    char buffer[32];
    ASSERT_TRUE(link.Read(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "Standard, 0, 0");
    EXPECT_EQ(Ask(link, ":FORM?").bytes, "ASC");

    unsigned timeout = 2500;
    EXPECT_TRUE(link.SetTimeout(timeout));
    EXPECT_EQ(timeout, 2500u);
    EXPECT_TRUE(link.CheckSRQ());
    // The abort flag is set from the start, yet the wait succeeds: no measurement is running, so
    // the link is ready, and readiness wins over the abort.
    const std::atomic<bool> abort{true};
    EXPECT_TRUE(link.WaitSRQ(abort));
    EXPECT_TRUE(link.WaitSRQ(0));
    EXPECT_EQ(link.GetErrorState(), 0);
    EXPECT_EQ(link.GetDriver(), nullptr);
    EXPECT_EQ(link.GetHandle(), nullptr);
    EXPECT_FALSE(link.WriteString(nullptr));
}

// A measurement takes its records times the aperture, as a real counter's would, at most a second; the live
// readout and the captures pace themselves by it.
TEST(DemoConnection, AMeasurementRequestsServiceOnceItsTimeHasPassed)
{
    struct Case {
        const char* setup;
        uint64_t ms;
    };
    // The expected time is the aperture in seconds times the trigger count: 0.001 * 300 gives 300
    // ms. 0.5 * 1000 would be 500 s and is capped, while 1e-9 s comes to less than a millisecond
    // and counts as none. MIN is not a number and adds no time.
    const Case cases[] = {
        {":ARM:COUN 1;:TRIG:COUN 1", 0},  // no aperture set
        {":ACQ:APER MIN;:ARM:COUN 1;:TRIG:COUN 1", 0},
        {":ACQ:APER 0.2;:ARM:COUN 1;:TRIG:COUN 1", 200},
        {":ACQ:APER 0.001;:ARM:COUN 1;:TRIG:COUN 300", 300},
        {":ACQ:APER 0.5;:ARM:COUN 1;:TRIG:COUN 1000", CDemoCounter::kMaxMeasurementMs},
        {":ACQ:APER 1e-9;:ARM:COUN 1;:TRIG:COUN 1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setup);
        uint64_t now = 5000;
        // The link takes its time from this callback, so the test moves the clock by changing now
        // instead of sleeping. now must outlive the link, because the lambda holds a reference to
        // it.
        CDemoConnectionZK941 link(CDemoSignalModel::kDefaultSeed, [&] { return now; });
        ASSERT_TRUE(link.WriteString(c.setup));
        ASSERT_TRUE(link.WriteString(":INIT;*OPC"));
        if (c.ms > 0) {
            // Probes both sides of the limit: one millisecond early there must be no request, and
            // at the exact time there must be one.
            now += c.ms - 1;
            EXPECT_FALSE(link.CheckSRQ());
            now += 1;
        }
        EXPECT_TRUE(link.CheckSRQ());
    }
}

TEST(DemoConnection, DescribesItselfAsTheSimulatedCounter)
{
    CDemoConnectionZK941 a;
    CDemoConnectionZK941 b;
    lib488::ILinkInfo* info = a.GetInfo();
    EXPECT_EQ(info, b.GetInfo());  // one description for the whole process
    EXPECT_EQ(info->GetDriverKind(), 0);
    EXPECT_EQ(info->GetInterfaceKind(), 0);
    EXPECT_STREQ(info->GetManufacturer(), "KORVALIS");
    EXPECT_STREQ(info->GetModel(), "ZK-941");
    EXPECT_STREQ(info->GetSerialNumber(), "000000");
    // The version field reads "v0.0" while the identification text ends in "v0.00"; the two are
    // separate strings, and both are pinned here.
    EXPECT_STREQ(info->GetFirmwareVersion(), "v0.0");
    EXPECT_STREQ(info->GetIdentification(), "KORVALIS, ZK-941, 000000, v0.00");

    char text[128];
    ASSERT_TRUE(info->ToText(text, sizeof text));
    // The text form is seven fields joined by semicolons: the two kinds as numbers, then the
    // identification, manufacturer, model, serial number and version.
    EXPECT_STREQ(text, "0;0;KORVALIS, ZK-941, 000000, v0.00;KORVALIS;ZK-941;000000;v0.0");
    // A text that does not fit is refused, unlike a reply of the link, which is cut.
    EXPECT_FALSE(info->ToText(text, 10));
    // The description is shared by the links of the process, so FromText reports success and
    // leaves it as it was.
    EXPECT_TRUE(info->FromText("1;1;a;b;c;d;e"));
    EXPECT_STREQ(info->GetModel(), "ZK-941");
    lib488::CLinkInfo other;
    // Even a default-constructed description counts as the same; a null pointer does not.
    EXPECT_TRUE(info->IsSameAs(&other));
    EXPECT_FALSE(info->IsSameAs(nullptr));
}

TEST(DemoConnection, CreateDemoConnectionMakesANewLinkEachTime)
{
    lib488::ILink* first = CreateDemoConnection();
    lib488::ILink* second = CreateDemoConnection();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    char reply[32];
    EXPECT_TRUE(first->Query("*opt?", reply, sizeof reply));
    EXPECT_STREQ(reply, "Standard, 0, 0");
}

TEST(DemoConnection, ThreadsSharingTheLinkEachGetTheAnswerToTheirOwnQuery)
{
    CDemoConnectionZK941 link;
    std::atomic<int> wrong{0};
    // Two threads fetch blocks and two ask for the options on one link. If Query did not hold its
    // write and read together, a write from another thread could come between them, and the read
    // would answer the wrong query.
    auto talk = [&](bool blocks) {
        for (int i = 0; i < 200; ++i) {
            char buffer[256];
            unsigned count = 0;
            if (blocks) {
                // Four records are 64 bytes, so a right answer starts with "#264" and is 4 + 64 =
                // 68 bytes long.
                if (!link.Query(":FETCH:ARR? 4", buffer, sizeof buffer, &count) || count != 4 + 4 * 16 ||
                    std::memcmp(buffer, "#264", 4) != 0)
                    ++wrong;
            } else if (!link.Query("*opt?", buffer, sizeof buffer, &count) || std::strcmp(buffer, "Standard, 0, 0") != 0) {
                ++wrong;
            }
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) threads.emplace_back(talk, t % 2 == 0);
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0);
}
