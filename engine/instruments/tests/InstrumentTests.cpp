/*
 * Checks the instrument classes on a scripted link, from the option query in the constructor to
 * the capture objects they create. Replies are read into one buffer shared by the instruments, so
 * several tests look at what is left in it after a failure. Other tests cover the settings block,
 * the fixed properties of the two models, the table from mode to capture class, and the list of
 * inputs offered for a function. Capture creators are registered globally, so the fixture that
 * registers them takes them back after each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/instruments/CaptureFactory.h"
#include "engine/instruments/ZK940.h"
#include "engine/instruments/tests/InstrumentTestSupport.h"
#include "engine/instruments/tests/ScriptedLink.h"
#include "engine/settings/EnumParameters.h"

namespace {

// ---- option query

struct OptionCase {
    const char* name;
    const char* reply;  // null: the counter does not answer
    const char* option;
};

class OptionQuery : public testing::TestWithParam<OptionCase> {};

// The option is decided while the instrument is constructed, so the reply has to be scripted
// first. A null reply leaves the query unanswered, and the rubbish then put into the buffer starts
// with "0", so an instrument that used it would wrongly report basic.
TEST_P(OptionQuery, FirstTokenZeroMeansBasic)
{
    ScriptedLink link;
    link.rubbishOnFailedRead = "0, 0";  // never taken for a reply
    if (GetParam().reply)
        link.Reply("*opt?", GetParam().reply);
    CZK941 instrument(&link);
    EXPECT_EQ(instrument.GetOption(), GetParam().option);
    EXPECT_EQ(link.Commands(), std::vector<std::string>{"*opt?"});
}

// Spaces and commas before the first token are skipped, and a comma or a carriage return ends it.
// The token has to be exactly "0": "00" does not count, and neither does an empty reply, so in
// doubt the counter is taken to have the option.
INSTANTIATE_TEST_SUITE_P(
    Replies, OptionQuery,
    testing::Values(OptionCase{"Zero", "0", "basic"}, OptionCase{"ZeroList", "0, 0, 0", "basic"},
                    OptionCase{"ZeroComma", "0,1", "basic"}, OptionCase{"LeadingSeparators", " ,0,1", "basic"},
                    OptionCase{"ZeroCarriageReturn", "0\r", "basic"},
                    OptionCase{"Standard", "Standard, 0, 0", "OptionC"}, OptionCase{"One", "1, 0", "OptionC"},
                    OptionCase{"DoubleZero", "00", "OptionC"}, OptionCase{"Empty", "", "OptionC"},
                    OptionCase{"NoAnswer", nullptr, "OptionC"}),
    [](const testing::TestParamInfo<OptionCase>& info) { return std::string(info.param.name); });

TEST(OptionQueryFailure, AFailedWriteCountsAsAnEmptyReply)
{
    ScriptedLink link;
    link.Reply("*opt?", "0");
    // The link has a reply of "0" ready, yet the result is OptionC, since nothing may be read for
    // a query that was never sent.
    link.failWrites = true;
    EXPECT_EQ(CZK941(&link).GetOption(), "OptionC");
}

TEST(OptionQueryFailure, ALongReplyIsCutToTheQueryBuffer)
{
    ScriptedLink link;
    // The reply is 502 characters long, but the first token stands at its start and survives the
    // cut.
    link.Reply("*opt?", "0," + std::string(500, 'x'));
    EXPECT_EQ(CZK941(&link).GetOption(), "basic");
}

// ---- reading into the shared reply buffer

class InstrumentIo : public testing::Test {
protected:
    ScriptedLink link;
    CZK941 instrument{&link};
    char* reply = nullptr;
    // Starts at a number that no test expects, so a length of 0 afterwards was really written by
    // the call.
    unsigned length = 12345;
};

TEST_F(InstrumentIo, QueryReadsTheReplyIntoTheSharedBuffer)
{
    link.Reply(":FETCh?", "1.5E+06");
    ASSERT_TRUE(instrument.Query(":FETCh?", &reply, &length));
    EXPECT_STREQ(reply, "1.5E+06");
    EXPECT_EQ(length, 7u);
    char* other = nullptr;
    // Its constructor uses the link as well and sends its own option query before the fetch.
    CZK941 second(&link);
    second.Query(":FETCh?", &other, &length);
    EXPECT_EQ(other, reply);  // one buffer for every instrument
}

TEST_F(InstrumentIo, ACountBeyondTheBufferIsCutToTheBuffer)
{
    link.Reply(":FETCH:ARR? 10", "#10");
    // Set after the fixture has built the instrument, so the count applies to this fetch and not
    // to the option query.
    link.reportedCounts = {4000000000u};
    ASSERT_TRUE(instrument.Query(":FETCH:ARR? 10", &reply, &length));
    // One byte is held back for the closing zero, which the next line reads at reply[length]. A
    // count taken unchecked would put that access far outside the buffer.
    EXPECT_EQ(length, CInstrument::kReplyBufferSize - 1);
    EXPECT_EQ(reply[length], '\0');
}

TEST_F(InstrumentIo, AFailedReadGivesAnEmptyReplyNotThePreviousOne)
{
    link.Reply(":FETCh?", "42");
    ASSERT_TRUE(instrument.Query(":FETCh?", &reply, &length));
    link.failReads = true;
    // The link leaves text in the buffer and reports 4 bytes although the read fails. Neither may
    // reach the caller, and the "42" of the previous query may not either.
    link.rubbishOnFailedRead = "9999";
    link.reportedCounts = {4};
    EXPECT_FALSE(instrument.Read(&reply, &length));
    EXPECT_STREQ(reply, "");
    EXPECT_EQ(length, 0u);
}

TEST_F(InstrumentIo, AFailedSendReadsNothing)
{
    link.Reply(":FETCh?", "42");
    instrument.Query(":FETCh?", &reply, &length);
    link.failingCommands = {"*ESR?"};
    // Counted after the first query, so the comparison shows that the refused command caused no
    // read. Waiting for a reply to a command that did not go out would last until the timeout.
    const int readsBefore = link.Reads();
    EXPECT_FALSE(instrument.Query("*ESR?", &reply, &length));
    EXPECT_EQ(link.Reads(), readsBefore);
    EXPECT_STREQ(reply, "");
    EXPECT_EQ(length, 0u);
}

TEST_F(InstrumentIo, AnEmptyReplyIsAnEmptyText)
{
    link.Reply("*STB?", "");
    EXPECT_TRUE(instrument.Query("*STB?", &reply, &length));
    EXPECT_STREQ(reply, "");
    EXPECT_EQ(length, 0u);
}

// A model whose reply buffer holds no reply at all.
class NoRoomInstrument final : public CZK941 {
public:
    using CZK941::CZK941;
    // One byte is room for the closing zero and nothing else.
    unsigned GetReplyBufferSize() const override { return 1; }
};

TEST(InstrumentBufferSize, ABufferWithoutRoomForAReplyReadsNothing)
{
    ScriptedLink link;
    link.Reply(":FETCh?", "42");
    NoRoomInstrument instrument(&link);
    char* reply = nullptr;
    unsigned length = 7;
    EXPECT_FALSE(instrument.Query(":FETCh?", &reply, &length));
    // The option query is not bound by this size and was read during construction. The fetch gives
    // up without touching the link, yet still hands out an empty text and a length of 0.
    EXPECT_EQ(link.Reads(), 1);  // the option query only
    EXPECT_STREQ(reply, "");
    EXPECT_EQ(length, 0u);
}

TEST_F(InstrumentIo, SendCheckSrqAndTimeoutGoToTheLink)
{
    EXPECT_TRUE(instrument.Send(":ABORT"));
    EXPECT_FALSE(instrument.Send(nullptr));
    link.serviceRequests = {false, true};
    EXPECT_FALSE(instrument.CheckSRQ(0));
    EXPECT_TRUE(instrument.CheckSRQ(0));
    // The link may grant another timeout than the one asked for. The argument works both ways:
    // 2500 goes out, as the journal shows, and the granted 3000 comes back in ms.
    link.grantedTimeout = 3000;
    unsigned ms = 2500;
    EXPECT_TRUE(instrument.SetTimeout(ms));
    EXPECT_EQ(ms, 3000u);
    EXPECT_EQ(link.journal.back(), "<timeout 2500>");
}

TEST_F(InstrumentIo, IdentificationComesFromTheLinkDescription)
{
    EXPECT_EQ(instrument.GetIdnString(), "KORVALIS, ZK-941, 4711, v1.2");
}

// ---- settings block

TEST_F(InstrumentIo, SettingsBlockIsTheWholeBlockHeaderIncluded)
{
    // The length 8 is given because the data contains zero bytes, at which a plain literal would
    // end. "#15" announces five bytes, so the block is 3 + 5 = 8 bytes and the line feed behind it
    // is not part of it.
    link.Reply(":SYST:SET?", std::string("#15a\0b\0c", 8) + "\n");
    SettingsBlock block;
    ASSERT_TRUE(instrument.ReadSettingsBlock(block));
    EXPECT_EQ(std::string(block.bytes.begin(), block.bytes.end()), std::string("#15a\0b\0c", 8));
    ASSERT_TRUE(instrument.WriteSettingsBlock(block));
    EXPECT_EQ(link.BinaryWrites().back(), std::string("#15a\0b\0c", 8));
}

// The block passed in already holds settings, and these must survive each failed read. The replies
// fail as empty, as a hash alone, with a digit count or a length that is no number, and with no
// hash at all.
TEST_F(InstrumentIo, SettingsBlockIsKeptWhenNoWholeBlockComes)
{
    SettingsBlock block{{'#', '1', '1', 'z'}};
    const std::vector<char> kept = block.bytes;
    for (const char* bad : {"", "#", "#x12", "#3-1abc", "12345"}) {
        ScriptedLink badLink;
        badLink.Reply(":SYST:SET?", bad);
        CZK941 other(&badLink);
        EXPECT_FALSE(other.ReadSettingsBlock(block)) << bad;
        EXPECT_EQ(block.bytes, kept) << bad;
    }
    EXPECT_FALSE(instrument.ReadSettingsBlock(block));  // no answer at all
    EXPECT_EQ(block.bytes, kept);
}

// The header claims 999 bytes and three arrive. The block is accepted with those three and its
// header stays as received, so the claimed length does not describe what is stored.
TEST_F(InstrumentIo, SettingsBlockTakesNoMoreThanArrived)
{
    link.Reply(":SYST:SET?", "#3999abc");
    SettingsBlock block;
    ASSERT_TRUE(instrument.ReadSettingsBlock(block));
    EXPECT_EQ(std::string(block.bytes.begin(), block.bytes.end()), "#3999abc");
}

TEST_F(InstrumentIo, AnEmptySettingsBlockIsNotSent)
{
    EXPECT_FALSE(instrument.WriteSettingsBlock(SettingsBlock{}));
    EXPECT_TRUE(link.BinaryWrites().empty());
}

// ---- model properties

TEST(Models, NamesResolutionAndSampleLimits)
{
    ScriptedLink link;
    CZK940 first(&link);
    CZK941 second(&link);
    EXPECT_EQ(first.GetModelName(), "ZK-940");
    EXPECT_EQ(second.GetModelName(), "ZK-941");
    EXPECT_DOUBLE_EQ(second.GetTimeResolution(), 1e-12);
    EXPECT_EQ(first.GetMaxSamples(true), 75000);
    EXPECT_EQ(first.GetMaxSamples(false), 750000);
    EXPECT_EQ(second.GetMaxSamples(true), 1900000);
    EXPECT_EQ(second.GetMaxSamples(false), 3800000);
    EXPECT_DOUBLE_EQ(second.GetFixedValue(), 0.0025);
    EXPECT_EQ(second.GetReplyBufferSize(), 102400u);
}

TEST(Models, FixedListOfTheFirstModelOnly)
{
    ScriptedLink link;
    // The 7 shows who touches the list: the second model leaves it alone, while the first replaces
    // it instead of adding to it.
    std::vector<int> list = {7};
    CZK941(&link).FillFixedList(list);
    EXPECT_EQ(list, std::vector<int>{7});
    CZK940(&link).FillFixedList(list);
    EXPECT_EQ(list, (std::vector<int>{0, 1, 2, 3}));
}

TEST(Models, MonitorInputsAreOneTwoAndFour)
{
    RecordingMonitor monitor;
    InstallSignalMonitor(&monitor);
    ScriptedLink link;
    CZK941(&link).RegisterMonitorInputs();
    // Taken out before the local monitor goes out of scope, or the global pointer would refer to a
    // dead object.
    InstallSignalMonitor(nullptr);
    EXPECT_EQ(monitor.calls, (std::vector<std::string>{"AddInput(1)", "AddInput(2)", "AddInput(4)"}));
}

// ---- capture creation

std::vector<CaptureClass> g_created;
// One byte per class, used for its address alone. The addresses are not null and differ from class
// to class, so they can stand for captures without building any, and nobody may call through them
// or delete them.
char g_tokens[kCaptureClassCount];

// Makes a separate function for each class, since a creator receives nothing but the instrument
// and could not tell otherwise which class it was registered for.
template <CaptureClass Class>
ICapture* CreateToken(CInstrument&)
{
    g_created.push_back(Class);
    return reinterpret_cast<ICapture*>(&g_tokens[static_cast<int>(Class)]);
}

// Switching off registers null for each class, which is the state the test of the missing
// constructor relies on. A new capture class has to be added here too, or its mode would yield
// nothing in the table.
void RegisterEveryClass(bool on)
{
    RegisterCaptureCreator(CaptureClass::Singleshot940, on ? CreateToken<CaptureClass::Singleshot940> : nullptr);
    RegisterCaptureCreator(CaptureClass::Singleshot941, on ? CreateToken<CaptureClass::Singleshot941> : nullptr);
    RegisterCaptureCreator(CaptureClass::Repetitive, on ? CreateToken<CaptureClass::Repetitive> : nullptr);
    RegisterCaptureCreator(CaptureClass::Waveform, on ? CreateToken<CaptureClass::Waveform> : nullptr);
    RegisterCaptureCreator(CaptureClass::MDA, on ? CreateToken<CaptureClass::MDA> : nullptr);
    RegisterCaptureCreator(CaptureClass::FM, on ? CreateToken<CaptureClass::FM> : nullptr);
    RegisterCaptureCreator(CaptureClass::Burst, on ? CreateToken<CaptureClass::Burst> : nullptr);
    RegisterCaptureCreator(CaptureClass::TIE, on ? CreateToken<CaptureClass::TIE> : nullptr);
    RegisterCaptureCreator(CaptureClass::FSK, on ? CreateToken<CaptureClass::FSK> : nullptr);
}

struct ModeCase {
    int mode;
    std::optional<CaptureClass> first;   // what the first model creates, nothing for null
    std::optional<CaptureClass> second;
};

class CreateCaptureTable : public testing::TestWithParam<ModeCase> {
protected:
    void SetUp() override { RegisterEveryClass(true); }
    void TearDown() override { RegisterEveryClass(false); }

    static std::optional<CaptureClass> Created(CInstrument& instrument, int mode)
    {
        // Emptied before each call, so the size check below shows that a single creator ran for
        // this one mode.
        g_created.clear();
        ICapture* capture = instrument.CreateCapture(mode);
        // Tells a mode without a capture apart from one whose creator ran, because an empty
        // optional is what the table uses for nothing.
        if (!capture)
            return std::nullopt;
        EXPECT_EQ(g_created.size(), 1u);
        return g_created.back();
    }
};

TEST_P(CreateCaptureTable, EachModelCreatesItsClassForTheMode)
{
    ScriptedLink link;
    CZK940 first(&link);
    CZK941 second(&link);
    EXPECT_EQ(Created(first, GetParam().mode), GetParam().first);
    EXPECT_EQ(Created(second, GetParam().mode), GetParam().second);
}

// The models differ in mode 0, where each has its own single-shot class, and in modes 8 and 9,
// which the first model does not offer. Modes 3 and 4 create nothing on either, and neither do the
// values 10 and -1 outside the range.
INSTANTIATE_TEST_SUITE_P(
    Modes, CreateCaptureTable,
    testing::Values(ModeCase{0, CaptureClass::Singleshot940, CaptureClass::Singleshot941},
                    ModeCase{1, CaptureClass::Repetitive, CaptureClass::Repetitive},
                    ModeCase{2, CaptureClass::Waveform, CaptureClass::Waveform},
                    ModeCase{3, std::nullopt, std::nullopt}, ModeCase{4, std::nullopt, std::nullopt},
                    ModeCase{5, CaptureClass::MDA, CaptureClass::MDA}, ModeCase{6, CaptureClass::FM, CaptureClass::FM},
                    ModeCase{7, CaptureClass::Burst, CaptureClass::Burst},
                    ModeCase{8, std::nullopt, CaptureClass::TIE}, ModeCase{9, std::nullopt, CaptureClass::FSK},
                    ModeCase{10, std::nullopt, std::nullopt}, ModeCase{-1, std::nullopt, std::nullopt}));

TEST(CreateCapture, NullWhileNoConstructorIsRegistered)
{
    ScriptedLink link;
    CZK941 instrument(&link);
    EXPECT_EQ(instrument.CreateCapture(0), nullptr);
    // The value is one past the last class. It has to be turned away before it is used to look up
    // a creator.
    EXPECT_EQ(CreateRegisteredCapture(static_cast<CaptureClass>(kCaptureClassCount), instrument), nullptr);
}

// ---- input entries

TEST(FillInputEnum, TheFunctionsListBecomesTheEntriesWithTheFirstSelected)
{
    TempFolder folder;
    const std::string path = folder.Write(
        "inputs.xml", R"(<inputs><ZK-941><OptionC><fn name="Frequency" enum="A|B|C"/></OptionC></ZK-941></inputs>)");
    // No option reply is scripted, so the instrument takes OptionC, the element that the file
    // above provides.
    ScriptedLink link;
    CZK941 instrument(&link);
    ASSERT_TRUE(instrument.LoadInputNames(path));
    CPEnum inputs(6, L"Inputs", 0, "");
    inputs.AddEntry(0, "X", "X", "");
    inputs.AddEntry(5, "Y", "Y", "");
    // Selects the second old entry, whose value is 5. After the refill the selection has to be the
    // first new entry, with no trace of the old ones.
    inputs.FromString("Y");

    instrument.FillInputEnum("Frequency", &inputs);
    std::vector<EnumEntry> entries;
    inputs.GetEntries(entries);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[2].display, "C");
    EXPECT_EQ(entries[2].scpi, "");
    EXPECT_EQ(inputs.GetValue(), 0u);
    EXPECT_EQ(inputs.GetDisplayText(), "A");

    // The file has no list for this function, so the entries of the previous one are removed and
    // none take their place.
    instrument.FillInputEnum("Phase", &inputs);
    EXPECT_EQ(inputs.GetEntryCount(), 0u);
    EXPECT_EQ(inputs.GetDisplayText(), "");
    // A null target has to be accepted without effect; the test passes by coming through this
    // call.
    instrument.FillInputEnum("Frequency", nullptr);
}

}
