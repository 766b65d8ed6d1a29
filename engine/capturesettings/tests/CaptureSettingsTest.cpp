/*
 * Checks the capture settings against a scripted counter and small XML files in a temporary
 * folder. Most tests first load the definitions, because the set has no parameters before that,
 * then edit a value or call one operation and compare the resulting values and the recorded
 * commands, in their order. Replies are looked up by the exact query text, and a query without an
 * entry counts as a failed exchange. The fake counter shares a pause counter with the fixture and
 * notes commands that arrive while the monitor is not paused.
 */
#include "engine/capturesettings/CaptureSettings.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <filesystem>
#include <map>

#include "engine/appservices/AppServices.h"
#include "engine/capturesettings/MonitorPause.h"
#include "engine/instruments/Instrument.h"
#include "engine/settings/EnumParameters.h"
#include "engine/settings/NumberParameters.h"
#include "engine/settings/TextConversion.h"
#include "engine/settings/XmlFile.h"
#include "testing/TempFolder.h"

namespace {

using Commands = std::vector<std::string>;

// Counts the pause the settings hold, so the counter can tell whether each exchange was paused.
class CountingPause : public IMonitorPause {
public:
    CountingPause() { InstallMonitorPause(this); }
    // The installed pointer does not own the object, so it has to be taken back before the object
    // is gone; a later scope would otherwise call through it.
    ~CountingPause() { InstallMonitorPause(nullptr); }
    void Pause() override
    {
        ++depth;
        ++pauses;
    }
    void Resume() override { --depth; }

    int depth = 0;
    int pauses = 0;
};

// A counter that records what it is sent and answers queries from a table; other queries fail.
class FakeCounter : public CInstrument {
public:
    // Without a pause object nothing is ever noted as unpaused, since Record then has no depth to
    // look at.
    explicit FakeCounter(const CountingPause* pause = nullptr) : CInstrument(nullptr, 1e-12), m_pause(pause) {}

    std::string GetModelName() const override { return "TEST-1"; }
    bool Send(const char* command) override
    {
        Record(command);
        return true;
    }
    bool Query(const char* command, char** reply, unsigned* length) override
    {
        Record(command);
        const auto found = replies.find(command);
        // The caller gets a pointer into this member, not a copy, so the reply stays valid only
        // until the next query overwrites it.
        m_reply = found == replies.end() ? std::string() : found->second;
        *reply = m_reply.data();
        *length = static_cast<unsigned>(m_reply.size());
        // An entry with an empty text succeeds with length 0, while a missing entry fails, so both
        // kinds of absent reply can be tested.
        return found != replies.end();
    }
    void FillInputEnum(const std::string& function, CPEnum* parameter) override
    {
        // The function is noted even when there is no parameter to fill.
        filledFor.push_back(function);
        // For a function that is not in the table, operator[] adds an empty text, and the
        // parameter ends up with no inputs to choose from.
        if (parameter)
            parameter->SetEntriesFromLists("0", inputs[function], "");
    }
    int DecodeBlock(const char*, unsigned, IData*, ISampleProcessor*) override { return 0; }
    // The two sizes differ so that a test can tell which one the memory flag selected.
    int GetMaxSamples(bool halfMemory) const override { return halfMemory ? 1900000 : 3800000; }
    double GetFixedValue() const override { return 0; }
    ICapture* CreateCapture(int) override { return nullptr; }
    void FillFixedList(std::vector<int>&) const override {}

    Commands sent;
    Commands unpaused;  // commands that went out while the monitor ran
    std::map<std::string, std::string> replies;
    std::map<std::string, std::string> inputs;
    Commands filledFor;

private:
    void Record(const char* command)
    {
        sent.push_back(command);
        if (m_pause && m_pause->depth <= 0)
            unpaused.push_back(command);
    }

    const CountingPause* m_pause;
    std::string m_reply;
};

// Capture settings that read their rules from a file of the test.
class TestSettings : public CCaptureSettings {
public:
    explicit TestSettings(CInstrument* instrument, std::string rulesPath = "")
        : CCaptureSettings(instrument), m_rulesPath(std::move(rulesPath))
    {
    }

protected:
    std::string DependencyRulesPath() const override { return m_rulesPath; }

private:
    std::string m_rulesPath;
};

// OTHER-2 stands first and has its own 1205 with the value 7, so a lookup that ignored the model
// would show. In TEST-1, 300 is defined both in SingleShot and in Common with different values,
// which makes it visible which definition wins.
const char kDefinitions[] =
    "<Parameters>\n"
    "  <OTHER-2><SingleShot><id1205 type='2' val='7' min='1' max='9'/></SingleShot><Common/></OTHER-2>\n"
    "  <TEST-1>\n"
    "    <SingleShot>\n"
    "      <id1 type='3' val='Frequency' enum='Frequency|Period|Time Interval' scpi_enum='FREQ|PER|TINT'/>\n"
    "      <id6 type='3' val='A' enum='A|B'/>\n"
    "      <id1205 type='2' scpi=':ARM:COUN' val='100' min='2' max='3800000'/>\n"
    "      <id300 type='3' val='Off' enum='Off|A|B'/>\n"
    "    </SingleShot>\n"
    "    <Repetitive><id1600 type='4' val='0' min='0' max='1' unit='s'/></Repetitive>\n"
    "    <Common>\n"
    "      <id204 type='3' scpi=':INP2:IMP' val='1 MOhm' enum='50 Ohm|1 MOhm' scpi_enum='50|1e6'/>\n"
    "      <id300 type='3' val='A' enum='Off|A|B|E'/>\n"
    "      <id301 type='3' val='Pos' enum='Pos|Neg'/>\n"
    "      <id701 type='4' scpi=':TIE:NOM' val='1e7' min='1' max='1e9' unit='Hz'/>\n"
    "    </Common>\n"
    "    <NoCommon><id2 type='4' val='1' min='0' max='2'/></NoCommon>\n"
    "  </TEST-1>\n"
    "</Parameters>\n";

// The single rule disables 301 while 300 is "Off". The definitions give 300 the value "A", so 301
// starts enabled and a test has to select "Off" to see the rule act.
const char kRules[] =
    "<Dependencies><TEST-1><SingleShot>"
    "<id300><id301 MasterValue='Off' Action='disable'/></id300>"
    "</SingleShot></TEST-1></Dependencies>";

class CaptureSettings : public ::testing::Test {
protected:
    CaptureSettings()
        : counter(&pause),
          settings(&counter, folder.Write("rules.xml", kRules)),
          definitions(folder.Write("CaptureParameters_default.xml", kDefinitions))
    {
        // "Period" is left out on purpose: the tests use it as a function for which the counter
        // names no inputs.
        counter.inputs = {{"Frequency", "A|B|C"}, {"Time Interval", "A,B|B,A"}};
    }

    std::string Value(int id) const { return settings.GetParameter(id)->ToString(); }

    void Select(int id, const std::string& text)
    {
        // Clearing first means that the list afterwards holds only the traffic of this edit. A
        // test that wants to look at earlier commands has to do so before calling Select.
        counter.sent.clear();
        // A failed ASSERT leaves only this helper, not the calling test, which then carries on
        // with the old value.
        ASSERT_TRUE(settings.GetParameter(id)->FromString(text)) << text;
    }

    // The order of these members matters. The folder comes first because the settings and the
    // definitions are built from paths of files written into it, and the pause precedes the
    // counter that keeps its address. Destruction runs backwards, so the settings are gone before
    // the counter they talk to.
    TempFolder folder;
    CountingPause pause;
    FakeCounter counter;
    TestSettings settings;
    std::string definitions;
};

TEST_F(CaptureSettings, DefinitionsOfTheModeAndOfCommon)
{
    ASSERT_TRUE(settings.LoadDefinitions(definitions, "SingleShot", "TEST-1"));
    // SingleShot gives 1, 6, 300 and 1205, Common gives 204, 300, 301 and 701; 300 counts once, so
    // 4 + 4 - 1 = 7.
    EXPECT_EQ(settings.GetParameters().size(), 7u);
    EXPECT_EQ(Value(StartArmingSource), "A");  // the common definition wins ...
    EXPECT_TRUE(settings.IsModeSpecific(StartArmingSource));  // ... and is saved with the mode
    EXPECT_FALSE(settings.IsModeSpecific(ImpedanceB));
    EXPECT_EQ(settings.GetParameter(CaptureInputs)->GetDisplayText(), "A");
    EXPECT_EQ(counter.filledFor, (Commands{"Frequency", "Frequency"}));  // after each group
    // The definition of 6 lists two entries, so three can only come from the counter's "A|B|C" for
    // "Frequency".
    EXPECT_EQ(dynamic_cast<CPEnum&>(*settings.GetParameter(CaptureInputs)).GetEntryCount(), 3u);
    EXPECT_EQ(counter.sent, Commands{});  // definitions are read, not sent
}

TEST_F(CaptureSettings, RulesActAsSoonAsTheDefinitionsAreRead)
{
    ASSERT_TRUE(settings.LoadDefinitions(definitions, "SingleShot", "TEST-1"));
    EXPECT_EQ(settings.GetDependencyRules().GetRules().size(), 1u);
    EXPECT_TRUE(settings.GetParameter(301)->IsEnabled());
    // The edit notifies the set, which runs the rules whose master is 300; 301 is switched without
    // being touched directly.
    Select(StartArmingSource, "Off");
    EXPECT_FALSE(settings.GetParameter(301)->IsEnabled());
}

TEST_F(CaptureSettings, IncompleteDefinitionsChangeNothing)
{
    // Repetitive is loaded first because only it has 1600. If one of the failing loads below
    // replaced the set, that parameter would be missing at the end.
    ASSERT_TRUE(settings.LoadDefinitions(definitions, "Repetitive", "TEST-1"));
    const auto before = settings.GetParameters().size();
    EXPECT_FALSE(settings.LoadDefinitions(definitions, "FM", "TEST-1"));
    EXPECT_FALSE(settings.LoadDefinitions(definitions, "SingleShot", "NOSUCH"));
    EXPECT_FALSE(settings.LoadDefinitions(folder.PathOf("missing.xml"), "SingleShot", "TEST-1"));
    // Cutting the text after 300 characters leaves elements unclosed, which stands for a file that
    // exists but cannot be parsed.
    EXPECT_FALSE(settings.LoadDefinitions(folder.Write("cut.xml", std::string(kDefinitions).substr(0, 300)),
                                          "SingleShot", "TEST-1"));
    EXPECT_EQ(settings.GetParameters().size(), before);
    EXPECT_TRUE(settings.HasParameter(StartDelay));
}

TEST_F(CaptureSettings, BadDefinitionStopsReadingOrIsSkipped)
{
    TiXmlDocument document;
    // The element in the middle, with type 6, yields no parameter, so there is one good element
    // before it and one after it.
    ASSERT_TRUE(ParseXmlText("<Settings><id1 type='4' val='1' min='0' max='2'/><id2 type='6' val='0'/>"
                             "<id3 type='2' val='5' min='0' max='9'/></Settings>",
                             document, XmlEncoding::Legacy));
    CCaptureSettings stopping(nullptr);
    EXPECT_FALSE(stopping.CreateParametersFromXml(*document.RootElement()));
    // Only 1 remains: it was created before the bad element, and 3 was not reached.
    EXPECT_EQ(stopping.GetParameters().size(), 1u);
    CCaptureSettings skipping(nullptr);
    EXPECT_TRUE(skipping.CreateParametersFromXml(*document.RootElement(), true));
    EXPECT_EQ(skipping.GetParameters().size(), 2u);
    EXPECT_EQ(skipping.GetParameter(3)->ToString(), "5");
}

TEST_F(CaptureSettings, AnEditIsSentAndReadBack)
{
    ASSERT_TRUE(settings.LoadDefinitions(definitions, "SingleShot", "TEST-1"));
    // The reply differs from the value sent, so the test shows that the counter has the last word:
    // 300 goes out, 250 is kept. The line end checks that it does not spoil the number.
    counter.replies[":ARM:COUN?"] = "250\r\n";
    Select(SampleCount, "300");
    EXPECT_EQ(counter.sent, (Commands{":ARM:COUN 300", ":ARM:COUN?"}));
    EXPECT_EQ(Value(SampleCount), "250");
    EXPECT_EQ(counter.unpaused, Commands{});

    counter.replies.clear();  // no reply: the value stays as edited
    Select(SampleCount, "400");
    EXPECT_EQ(Value(SampleCount), "400");

    settings.GetParameter(SampleCount)->SetEnabled(false);
    counter.replies[":ARM:COUN?"] = "500";
    Select(SampleCount, "450");  // a disabled parameter is not sent, but still read back
    EXPECT_EQ(counter.sent, (Commands{":ARM:COUN?"}));
    EXPECT_EQ(Value(SampleCount), "500");
}

TEST_F(CaptureSettings, ImpedanceAndAttenuationRepliesAreNumbers)
{
    ASSERT_TRUE(settings.LoadDefinitions(definitions, "SingleShot", "TEST-1"));
    // The cases share one parameter and their order counts: the empty reply has to leave the "1
    // MOhm" that "1000000" set just before it. The other spellings show that replies are compared
    // with the command texts 50 and 1e6 as numbers, so "5.0E+01" finds "50 Ohm".
    const struct {
        const char* reply;
        const char* value;
    } cases[] = {{"5.0E+01", "50 Ohm"}, {"50", "50 Ohm"}, {"1000000", "1 MOhm"}, {"", "1 MOhm"},
                 {"5.0E+01\n", "50 Ohm"}, {"garbage", "50 Ohm"}, {"1E6", "1 MOhm"}};
    for (const auto& c : cases) {
        counter.replies[":INP2:IMP?"] = c.reply;
        settings.QueryFromInstrument(settings.GetParameter(ImpedanceB));
        EXPECT_EQ(Value(ImpedanceB), c.value) << c.reply;
    }
}

TEST_F(CaptureSettings, SampleCountIsCutToTheMemoryOfTheCounter)
{
    ASSERT_TRUE(settings.LoadDefinitions(definitions, "SingleShot", "TEST-1"));
    // The definitions have no 1102, so the memory flag is added by hand, switched off, which
    // selects the larger limit of 3800000.
    settings.AddParameter(std::make_unique<CPOnOff>(1102, L"half memory", 0u, ""));
    Select(SampleCount, "5000000");
    EXPECT_EQ(Value(SampleCount), "3800000");
    // The value is cut before it is sent, so the first command already carries the limit. No reply
    // is scripted, hence the value seen above is the adjusted one and not one read back.
    EXPECT_EQ(counter.sent.front(), ":ARM:COUN 3800000");
    Select(1102, "On");
    EXPECT_EQ(settings.GetSampleLimit(), 1900000u);
    // 2000000 lies within the 3800000 that the definition allows, so only the halved memory can
    // bring it down to 1900000.
    Select(SampleCount, "2000000");
    EXPECT_EQ(Value(SampleCount), "1900000");

    // Without a counter the limit is 0, which means that no limit is known; 4000000 is kept and
    // not cut to nothing.
    CCaptureSettings offline(nullptr);
    offline.AddParameter(std::make_unique<CPUint>(SampleCount, L"count", 10u, "", 1u, 5000000u, ""));
    offline.GetParameter(SampleCount)->FromString("4000000");
    EXPECT_EQ(offline.GetParameter(SampleCount)->ToString(), "4000000");
    EXPECT_EQ(offline.GetSampleLimit(), 0u);
}

TEST_F(CaptureSettings, NominalFrequencyKeepsFiveDigits)
{
    ASSERT_TRUE(settings.LoadDefinitions(definitions, "SingleShot", "TEST-1"));
    Select(TieNominalFrequency, "10.0000123");
    // The query after the edit has no scripted reply, so this is the set's own rounding and not a
    // value returned by the counter.
    EXPECT_EQ(Value(TieNominalFrequency), "10");
    EXPECT_EQ(counter.sent.front(), ":TIE:NOM 10");
}

TEST_F(CaptureSettings, ChannelList)
{
    CCaptureSettings set(nullptr);
    EXPECT_EQ(set.GetChannelList(), "");
    auto inputs = std::make_unique<CPEnum>(CaptureInputs, L"inputs", 0u, "");
    // The set takes ownership of the parameter; this pointer stays usable because the set outlives
    // the loop.
    CPEnum* held = inputs.get();
    set.AddParameter(std::move(inputs));
    const struct {
        const char* text;
        const char* channels;
    } cases[] = {{"A", "1"}, {"B", "2"}, {"E", "4"}, {"B,C", "2,3"}, {"A,B", "1,2"}, {"C/E", "3/4"}, {"Bx", "2x"}};
    for (const auto& c : cases) {
        // The text becomes the only entry and thereby the value. Entries are separated by '|', so
        // the comma in "B,C" stays part of it: B turns into 2, the comma is kept, C turns into 3.
        // "Bx" shows that the character at position 1 is left alone.
        held->SetEntriesFromLists(c.text, c.text, "");
        EXPECT_EQ(set.GetChannelList(), c.channels) << c.text;
    }
    EXPECT_EQ(ChannelLetterToDigit('B'), '2');
    // Lower case is not recognised as an input letter, so 'b' falls to the default digit.
    EXPECT_EQ(ChannelLetterToDigit('b'), '1');
}

TEST_F(CaptureSettings, ApplyAllSendsTheWholeSet)
{
    ASSERT_TRUE(settings.LoadDefinitions(definitions, "SingleShot", "TEST-1"));
    // A disabled parameter must be missing from the commands below, although it has a header.
    settings.GetParameter(TieNominalFrequency)->SetEnabled(false);
    counter.sent.clear();
    settings.ApplyAllToInstrument();
    // The reset has to lead, since it would wipe whatever was sent before it. The function follows
    // the display and format commands, with "Frequency" sent as FREQ and input A as 1. Then come
    // the enabled parameters with a header, 204 before 1205; 6, 300 and 301 have none and do not
    // appear.
    EXPECT_EQ(counter.sent, (Commands{"*RST; *CLS", ":DISP:ENAB OFF", ":FORM PACK; :FORM:TINF ON;", ":FUNC 'FREQ 1'",
                                      ":INP2:IMP 1e6", ":ARM:COUN 100"}));
    EXPECT_EQ(counter.unpaused, Commands{});
    // Each pause was matched by a resume; a depth above 0 would leave the monitor stopped.
    EXPECT_EQ(pause.depth, 0);

    Select(CaptureFunction, "Time Interval");
    // This works only after the function was selected: the change of 1 makes the counter replace
    // the list of 6, and "B,A" exists only among the inputs of "Time Interval".
    Select(CaptureInputs, "B,A");
    counter.sent.clear();
    settings.SendFunction();
    EXPECT_EQ(counter.sent, (Commands{":FUNC 'TINT 2,1'"}));

    Select(CaptureFunction, "Period");  // the counter names no inputs for it
    // Select emptied the list and parameter 1 has no header of its own, so the only command
    // expected comes from this call. With an empty channel list the space after PER is dropped as
    // well.
    settings.SendFunction();
    EXPECT_EQ(counter.sent, (Commands{":FUNC 'PER'"}));
}

TEST_F(CaptureSettings, ApplyAllWithoutFunctionOrCounter)
{
    // Repetitive has no parameter 1, so no :FUNC command may appear between the format command and
    // the parameters. 701 stays enabled here and is therefore sent.
    ASSERT_TRUE(settings.LoadDefinitions(definitions, "Repetitive", "TEST-1"));
    counter.sent.clear();
    settings.ApplyAllToInstrument();
    EXPECT_EQ(counter.sent, (Commands{"*RST; *CLS", ":DISP:ENAB OFF", ":FORM PACK; :FORM:TINF ON;", ":INP2:IMP 1e6",
                                      ":TIE:NOM 1e+07"}));

    // The clone has no counter, so applying it has to return without doing anything, and a query
    // gives an empty text.
    const std::unique_ptr<CCaptureSettings> copy = settings.Clone();
    copy->ApplyAllToInstrument();
    EXPECT_EQ(copy->Query("*IDN?"), "");
}

TEST_F(CaptureSettings, LimitsFromTheCounter)
{
    ASSERT_TRUE(settings.LoadDefinitions(definitions, "SingleShot", "TEST-1"));
    // Both replies differ from the defined limits 2 and 3800000, so a change can be told from the
    // old values. The maximum comes in exponent form although the parameter is an integer: 1.9E+06
    // has to become 1900000.
    counter.replies = {{":ARM:COUN? MIN", "1"}, {":ARM:COUN? MAX", "1.9E+06"}};
    settings.RequestAllLimits();
    auto& count = dynamic_cast<CPUint&>(*settings.GetParameter(SampleCount));
    EXPECT_EQ(count.GetMin(), 1u);
    EXPECT_EQ(count.GetMax(), 1900000u);
    counter.replies.clear();  // no replies: the limits stay
    settings.QueryAndSetLimits(&count);
    EXPECT_EQ(count.GetMax(), 1900000u);
    // Parameter 1 has no header, so there is nothing to ask the counter.
    EXPECT_EQ(settings.QueryLimit(settings.GetParameter(CaptureFunction), true), "");
}

TEST_F(CaptureSettings, ValuesAreSavedUnderModeAndCommonAndComeBack)
{
    ASSERT_TRUE(settings.LoadDefinitions(definitions, "SingleShot", "TEST-1"));
    // The existing file holds values of another model, which must survive, and an old "50 Ohm" for
    // 204, which must be replaced by the current "1 MOhm".
    const std::string values = folder.Write("CaptureParameters.xml",
        "<?xml version=\"1.0\" encoding=\"windows-1251\" standalone=\"yes\" ?>\n"
        "<Parameters>\n"
        "    <OTHER-2>\n        <SingleShot>\n            <id1205 type=\"2\" val=\"7\" />\n        </SingleShot>\n    </OTHER-2>\n"
        "    <TEST-1>\n        <Common>\n            <id204 type=\"3\" val=\"50 Ohm\" scpi=\":INP2:IMP\" />\n        </Common>\n    </TEST-1>\n"
        "</Parameters>\n");
    Select(CaptureFunction, "Period");
    Select(SampleCount, "1234");
    ASSERT_TRUE(settings.SaveValues(values, "SingleShot", "TEST-1"));
    const std::string saved = TempFolder::ReadBytes(values);
    // The whole file is compared byte for byte, so indentation, attribute order and number format
    // count too. The OTHER-2 block is unchanged, SingleShot is added after the Common element that
    // was already there, and the parameters follow in ascending id. 300 is saved with the mode
    // although its definition came from Common.
    EXPECT_EQ(saved,
              "<?xml version=\"1.0\" encoding=\"windows-1251\" standalone=\"yes\" ?>\n"
              "<Parameters>\n"
              "    <OTHER-2>\n        <SingleShot>\n            <id1205 type=\"2\" val=\"7\" />\n        </SingleShot>\n    </OTHER-2>\n"
              "    <TEST-1>\n"
              "        <Common>\n"
              "            <id204 type=\"3\" val=\"1 MOhm\" scpi=\":INP2:IMP\" />\n"
              "            <id301 type=\"3\" val=\"Pos\" />\n"
              "            <id701 type=\"4\" val=\"10000000\" min=\"1\" max=\"1e+09\" unit=\"Hz\" />\n"
              "        </Common>\n"
              "        <SingleShot>\n"
              "            <id1 type=\"3\" val=\"Period\" />\n"
              "            <id6 type=\"3\" val=\"\" />\n"  // the counter names no inputs for "Period"
              "            <id300 type=\"3\" val=\"A\" />\n"
              "            <id1205 type=\"2\" val=\"1234\" min=\"2\" max=\"3800000\" />\n"
              "        </SingleShot>\n"
              "    </TEST-1>\n"
              "</Parameters>\n");

    TestSettings reloaded(&counter, folder.PathOf("rules.xml"));
    // The definitions have to be loaded before the values, because a saved value is applied to a
    // parameter that already exists.
    ASSERT_TRUE(reloaded.LoadDefinitions(definitions, "SingleShot", "TEST-1"));
    ASSERT_TRUE(reloaded.LoadValues(values, "SingleShot", "TEST-1", false));
    EXPECT_EQ(reloaded.GetParameter(CaptureFunction)->ToString(), "Period");
    EXPECT_EQ(reloaded.GetParameter(SampleCount)->ToString(), "1234");
    reloaded.ResetAll();  // the definitions' values are the defaults
    EXPECT_EQ(reloaded.GetParameter(SampleCount)->ToString(), "100");
    EXPECT_EQ(pause.depth, 0);
}

TEST_F(CaptureSettings, ValuesFromAFileThatDoesNotHoldThem)
{
    ASSERT_TRUE(settings.LoadDefinitions(definitions, "SingleShot", "TEST-1"));
    // The element has only "val": type and limits belong to the definitions and are not needed to
    // take a value.
    const std::string onlyMode = folder.Write("values.xml", "<Parameters><TEST-1><SingleShot><id1205 val='42'/>"
                                                            "</SingleShot></TEST-1></Parameters>");
    EXPECT_FALSE(settings.LoadValues(folder.PathOf("missing.xml"), "SingleShot", "TEST-1", false));
    EXPECT_FALSE(settings.LoadValues(onlyMode, "Repetitive", "TEST-1", false));
    EXPECT_FALSE(settings.LoadValues(onlyMode, "SingleShot", "TEST-1", false));  // no "Common"
    // A false result does not mean that nothing changed: the mode's values are taken before the
    // missing "Common" is noticed, so 42 is already in place.
    EXPECT_EQ(Value(SampleCount), "42");

    counter.replies[":INP2:IMP?"] = "50";
    // With the last argument true the common values are asked from the counter, so the same file
    // without "Common" is now sufficient.
    EXPECT_TRUE(settings.LoadValues(onlyMode, "SingleShot", "TEST-1", true));
    EXPECT_EQ(Value(ImpedanceB), "50 Ohm");
    // The monitor must be running again after the early failures as well as after the successful
    // load.
    EXPECT_EQ(pause.depth, 0);
}

TEST_F(CaptureSettings, NewValuesFileStartsWithTheDeclaration)
{
    ASSERT_TRUE(settings.LoadDefinitions(definitions, "Repetitive", "TEST-1"));
    const std::string path = folder.PathOf("new.xml");
    ASSERT_TRUE(settings.SaveValues(path, "Repetitive", "TEST-1"));
    // Searching backwards from position 0 can match only at the start, so this compares the
    // beginning of the file and leaves the rest open. It also shows that the mode is written
    // before "Common" in a new file.
    EXPECT_EQ(TempFolder::ReadBytes(path).rfind("<?xml version=\"1.0\" encoding=\"windows-1251\" standalone=\"yes\" ?>\n"
                                           "<Parameters>\n    <TEST-1>\n        <Repetitive>\n", 0),
              0u);

    // The number of messages is global and may include those of other tests, so only the
    // difference is checked.
    const int shown = AppMessageBoxCount();
    EXPECT_FALSE(settings.SaveValues(folder.PathOf("missing folder/values.xml"), "Repetitive", "TEST-1"));
    EXPECT_EQ(AppMessageBoxCount(), shown + 1);
}

TEST_F(CaptureSettings, ReadOnlyExportFileIsRefusedWithTheReason)
{
    ASSERT_TRUE(settings.LoadDefinitions(definitions, "Repetitive", "TEST-1"));
    const std::string path = folder.Write("exported.xml", "kept");
    // Taking away the write permission of owner, group and others makes the file read-only; on
    // Windows this sets its read-only attribute.
    std::filesystem::permissions(path, std::filesystem::perms::owner_write | std::filesystem::perms::group_write
                                           | std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    EXPECT_FALSE(settings.SaveValues(path, "Repetitive", "TEST-1"));
    EXPECT_EQ(LastAppMessageBoxText(), L"Can't write file " + PathToCString(path) + L"\nAccess to the file is denied.");
    // The refusal must come before the file is opened for writing in a way that would empty it.
    EXPECT_EQ(TempFolder::ReadBytes(path), "kept");
}

TEST_F(CaptureSettings, CloneIsAPlainCopyWithoutCounter)
{
    ASSERT_TRUE(settings.LoadDefinitions(definitions, "SingleShot", "TEST-1"));
    const std::unique_ptr<CCaptureSettings> clone = settings.Clone();
    const CCaptureSettings& plain = *clone;
    // The settings are a TestSettings, and typeid on a reference to a polymorphic class gives the
    // class of the actual object. The check would fail if Clone kept the subclass.
    EXPECT_EQ(typeid(plain), typeid(CCaptureSettings));
    EXPECT_EQ(clone->GetInstrument(), nullptr);
    EXPECT_TRUE(clone->IsModeSpecific(CaptureFunction));
    EXPECT_EQ(clone->GetParameters().size(), settings.GetParameters().size());

    counter.sent.clear();
    clone->GetParameter(StartArmingSource)->FromString("Off");  // the copied rules act on the clone
    EXPECT_FALSE(clone->GetParameter(301)->IsEnabled());
    EXPECT_TRUE(settings.GetParameter(301)->IsEnabled());
    // 1205 has a header, so on the original this edit would be sent; on the clone the command list
    // has to stay empty.
    clone->GetParameter(SampleCount)->FromString("77");
    EXPECT_EQ(counter.sent, Commands{});

    // The copy constructor differs from Clone in this point: the copy stays bound to the same
    // counter, and its edits would be sent.
    CCaptureSettings copy(settings);
    EXPECT_EQ(copy.GetInstrument(), &counter);
}

}
