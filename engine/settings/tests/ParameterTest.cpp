/*
 * Checks single parameters: how texts become values, how values become display, SCPI and XML
 * texts, and how a definition element becomes a parameter. Numbers clamp to their limits while
 * enumerations refuse a key without an entry, and a refused text leaves the value as it was.
 * ParameterFromXml picks class, id and name for an element, and ReadXml then takes value, limits
 * and unit from the same element. A parameter that belongs to a set reports its changes to that
 * owner, which RecordingSettings notes as events.
 */
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <climits>

#include "engine/settings/EnumParameters.h"
#include "engine/settings/LangStrings.h"
#include "engine/settings/NumberParameters.h"
#include "engine/settings/ParameterFromXml.h"
#include "engine/settings/PlainParameters.h"
#include "engine/settings/XmlFile.h"
#include "engine/settings/tests/RecordingSettings.h"

namespace {

using Events = std::vector<std::string>;

// An element parsed from its text, kept alive with its document.
struct Element {
    // EXPECT rather than ASSERT, because ASSERT returns from the function and cannot be used in a
    // constructor. The text must be well formed, since operator* dereferences the root element.
    explicit Element(const std::string& xml)
    {
        EXPECT_TRUE(ParseXmlText(xml, document, XmlEncoding::Legacy)) << xml;
    }
    const TiXmlElement& operator*() const { return *document.RootElement(); }
    TiXmlDocument document;
};

// The element is named after the parameter's id, and stream printing leaves out indentation and
// line breaks, so the result compares as one line.
std::string Printed(const CParameter& parameter)
{
    TiXmlElement element(ParameterElementName(parameter));
    EXPECT_TRUE(parameter.WriteXml(element));
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    element.Accept(&printer);
    return printer.Str();
}

struct TextCase {
    const char* text;
    bool accepted;
    double value;  // the value afterwards
};

// Sets the start value again before each text, so a refused text must leave start and not the
// result of the case before. start has to lie within the parameter's limits, or SetValue would
// clamp it. Values are compared as double, which holds int and unsigned values exactly.
template <class P, class T>
void ExpectTexts(P& parameter, const T& start, std::initializer_list<TextCase> cases)
{
    for (const TextCase& c : cases) {
        parameter.SetValue(start, false);
        EXPECT_EQ(parameter.FromString(c.text), c.accepted) << '"' << c.text << '"';
        EXPECT_EQ(static_cast<double>(parameter.GetValue()), c.value) << '"' << c.text << '"';
    }
}

TEST(Parameter, IntegerTextMustBeTheWholeText)
{
    // Leading blanks pass, a trailing one does not. 500 clamps to 100, but 99999999999 does not
    // fit an int and is refused instead of clamped.
    CPInt parameter(1, L"int", 0, "", -100, 100, "");
    ExpectTexts(parameter, 7, {
        {"12", true, 12}, {"  12", true, 12}, {"-12", true, -12}, {"500", true, 100},
        {"12 ", false, 7}, {"12abc", false, 7}, {"", false, 7}, {"   ", false, 7}, {"1.5", false, 7},
        {"99999999999", false, 7},
    });
}

TEST(Parameter, UnsignedTextReadsTheLeadingNumber)
{
    // The text is read as a real number, cut to an integer and clamped: 12.7 gives 12, 1e3 gives
    // 1000 and -5 gives the minimum 2. What follows the number is ignored, so 5k is 5 and not
    // 5000.
    CPUint parameter(1, L"uint", 500, "", 2, 10000, "");
    ExpectTexts(parameter, 500u, {
        {"12.7", true, 12}, {"-5", true, 2}, {"1e3", true, 1000}, {"100abc", true, 100}, {"5k", true, 5},
        {"99999999999", true, 10000}, {"abc", false, 500}, {"", false, 500}, {"nan", false, 500},
    });
    CPUint wide(2, L"uint", 0, "", 0, UINT_MAX, "");
    ExpectTexts(wide, 0u, {{"5000000000", true, 4294967295.0}, {"-1e30", true, 0}, {"inf", true, 4294967295.0}});
}

TEST(Parameter, RealNumberTextTakesThePrefixOfItsUnit)
{
    // 2.5 ms is 2.5 times 0.001, since the m stands before the unit s; a bare 3 is in the unit
    // itself. 1e400 overflows to infinity and clamps to 10, while nan is refused.
    CPDouble seconds(1, L"time", 1, "s", 0, 10, "");
    ExpectTexts(seconds, 1.0, {
        {"2.5 ms", true, 0.0025}, {"2.5ms", true, 0.0025}, {"3", true, 3}, {"50", true, 10}, {"1e400", true, 10},
        {"abc", false, 1}, {"", false, 1}, {"nan", false, 1},
    });
    // Without a unit there is nothing for a prefix to stand before, so the m is ignored.
    CPDouble plain(2, L"plain", 1, "", 0, 10, "");
    ExpectTexts(plain, 1.0, {{"2.5 m", true, 2.5}});
}

TEST(Parameter, RealNumberTexts)
{
    CPDouble seconds(1, L"time", 0.0025, "s", 0, 2000, ":ACQ:APER");
    EXPECT_EQ(seconds.GetDisplayText(), "2.5 ms");
    seconds.SetValue(1000, false);
    EXPECT_EQ(seconds.GetDisplayText(), "1000 s");
    CPDouble level(2, L"level", 0.001, "dB", -10, 10, "");
    EXPECT_EQ(level.GetDisplayText(), "0.001 dB");

    // ToString and the val attribute keep 15 digits, so that a saved value comes back the same;
    // the SCPI command and the limits are written with 6.
    CPDouble precise(3, L"interval", 1.23456789012345, "s", 0.123456789, 9.87654321, ":ACQ:APER");
    EXPECT_EQ(precise.ToString(), "1.23456789012345");
    EXPECT_EQ(precise.GetScpiCommand(), ":ACQ:APER 1.23457");
    EXPECT_EQ(Printed(precise), "<id3 type=\"4\" val=\"1.23456789012345\" min=\"0.123457\" max=\"9.87654\" unit=\"s\" />");
}

TEST(Parameter, NumbersAreClampedEnumerationsRefused)
{
    CPUint count(1, L"count", 50, "", 10, 100, "");
    // A clamped number still counts as accepted: 150 becomes 100 and the call returns true.
    EXPECT_TRUE(count.SetValue(150, true));
    EXPECT_EQ(count.GetValue(), 100u);
    EXPECT_TRUE(count.SetValue(3, true));
    EXPECT_EQ(count.GetValue(), 10u);

    CPOnOff onOff(2, L"switch", 1, "");
    EXPECT_FALSE(onOff.SetValue(2, true));
    EXPECT_EQ(onOff.GetValue(), 1u);
    EXPECT_FALSE(onOff.SetDefault(5));
    EXPECT_EQ(onOff.GetDefault(), 1u);
}

TEST(Parameter, EnumerationTextSelectsAnEntry)
{
    CPEnum function(1, L"function", 0, ":FUNC");
    function.AddEntry(0, "Frequency", "Frequency", "FREQ");
    function.AddEntry(1, "PeriodValue", "Period", "PER");
    function.AddEntry(5, "Ratio", "Ratio", "");
    // A text selects an entry by its value, display or SCPI text or by its key. The empty text
    // matches Ratio, whose SCPI text is empty. Case and blanks count, and 3 is not a key here.
    ExpectTexts(function, 0u, {
        {"Period", true, 1}, {"PeriodValue", true, 1}, {"PER", true, 1}, {"5", true, 5}, {"", true, 5},
        {"period", false, 0}, {"3", false, 0}, {" Period", false, 0},
    });
    function.SetValue(1, false);
    EXPECT_EQ(function.ToString(), "PeriodValue");
    EXPECT_EQ(function.GetDisplayText(), "Period");
    EXPECT_EQ(function.GetScpiCommand(), ":FUNC PER");

    CPOnOff onOff(2, L"switch", 0, ":INP:FILT");
    ExpectTexts(onOff, 0u, {{"On", true, 1}, {"ON", true, 1}, {"1", true, 1}, {"", false, 0}, {"on", false, 0}});
    onOff.SetValue(1, false);
    EXPECT_EQ(onOff.GetScpiCommand(), ":INP:FILT ON");
}

TEST(Parameter, EnumerationWithoutEntryForItsKey)
{
    // Key 3 has no entry, so both texts are empty, and the command is just the blank between an
    // empty header and an empty text.
    CPEnum inputs(6, L"inputs", 3, "");
    EXPECT_EQ(inputs.ToString(), "");
    EXPECT_EQ(inputs.GetDisplayText(), "");
    EXPECT_EQ(inputs.GetScpiCommand(), " ");
}

TEST(Parameter, EntriesFromListsSkipEmptyItems)
{
    CPEnum parameter(1, L"enum", 0, "");
    // Empty items are dropped before keys are given and SCPI texts are paired: A and B become 0
    // and 1 with X and Y. The stale entry below must be gone after GetEntries.
    ASSERT_TRUE(parameter.SetEntriesFromLists("B", "A||B|", "X|Y"));
    std::vector<EnumEntry> entries{EnumEntry{9, "stale", "", ""}};
    parameter.GetEntries(entries);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].key, 0u);
    EXPECT_EQ(entries[0].value, "A");
    EXPECT_EQ(entries[0].display, "A");
    EXPECT_EQ(entries[0].scpi, "X");
    EXPECT_EQ(entries[1].value, "B");
    EXPECT_EQ(entries[1].scpi, "Y");
    EXPECT_EQ(parameter.GetValue(), 1u);
    EXPECT_EQ(parameter.GetDefault(), 1u);

    // Refused because C is not among the entries; two entries are there all the same.
    EXPECT_FALSE(parameter.SetEntriesFromLists("C", "A|B", ""));
    EXPECT_EQ(parameter.GetEntryCount(), 2u);
}

TEST(Parameter, CloneCopiesEverythingButTheOwner)
{
    RecordingSettings owner;
    auto original = std::make_unique<CPDouble>(7, L"time", 2, "s", 1, 5, ":TIME");
    original->SetValue(3, false);
    original->SetEnabled(false);
    // The raw pointer stays good after the move, because the set takes over the object itself.
    CPDouble* held = original.get();
    owner.AddParameter(std::move(original));

    const std::unique_ptr<CParameter> clone = held->Clone();
    auto* copy = dynamic_cast<CPDouble*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetOwner(), nullptr);
    EXPECT_EQ(held->GetOwner(), &owner);
    EXPECT_EQ(copy->GetId(), 7u);
    EXPECT_EQ(copy->GetName(), L"time");
    EXPECT_EQ(copy->GetValue(), 3.0);
    EXPECT_EQ(copy->GetDefault(), 2.0);
    EXPECT_EQ(copy->GetMin(), 1.0);
    EXPECT_EQ(copy->GetMax(), 5.0);
    EXPECT_EQ(copy->GetUnit(), "s");
    EXPECT_EQ(copy->GetScpi(), ":TIME");
    EXPECT_FALSE(copy->IsEnabled());

    // An on/off switch has its two entries from construction, so its clone must not end up with
    // four.
    CPOnOff onOff(8, L"switch", 1, "");
    const std::unique_ptr<CParameter> onOffClone = onOff.Clone();
    auto* onOffCopy = dynamic_cast<CPOnOff*>(onOffClone.get());
    ASSERT_NE(onOffCopy, nullptr);
    EXPECT_EQ(onOffCopy->GetEntryCount(), 2u);
    EXPECT_EQ(onOffCopy->GetDisplayText(), "On");
}

TEST(Parameter, ChangesGoThroughTheOwner)
{
    RecordingSettings owner;
    owner.AddParameter(std::make_unique<CPUint>(3, L"count", 5, "", 0, 10, ""));
    auto* count = dynamic_cast<CPUint*>(owner.GetParameter(3));
    count->SetValue(4, true);
    EXPECT_EQ(owner.events, (Events{"before 3", "handled 3", "master 3"}));

    owner.events.clear();
    count->SetValue(4, false);  // an equal value is stored and handled as well
    EXPECT_EQ(owner.events, (Events{"before 3", "handled 3"}));

    owner.events.clear();
    // Enabling or disabling reports a master change without a change of value, which lets
    // dependency rules run.
    count->SetEnabled(false);
    count->RequestLimits();
    EXPECT_EQ(owner.events, (Events{"master 3", "limits 3"}));
}

TEST(Parameter, LimitsFromTextKeepALimitThatHoldsNoNumber)
{
    CPUint count(1, L"count", 5, "", 1, 10, "");
    // A limit comes from the leading number of its text: 12.9 gives 12 and 1e3 gives 1000. Further
    // down, -5 and 1e20 saturate to the ends of the unsigned range.
    count.SetLimits("12.9", "1e3");
    EXPECT_EQ(count.GetMin(), 12u);
    EXPECT_EQ(count.GetMax(), 1000u);
    count.SetLimits("", "no number");
    EXPECT_EQ(count.GetMin(), 12u);
    EXPECT_EQ(count.GetMax(), 1000u);
    count.SetLimits("-5", "1e20");
    EXPECT_EQ(count.GetMin(), 0u);
    EXPECT_EQ(count.GetMax(), UINT_MAX);

    // -1e20 saturates to INT_MIN, and nan holds no number, so the maximum stays 1.
    CPInt offset(2, L"offset", 0, "", -1, 1, "");
    offset.SetLimits("-1e20", "nan");
    EXPECT_EQ(offset.GetMin(), INT_MIN);
    EXPECT_EQ(offset.GetMax(), 1);

    CPDouble time(3, L"time", 0, "s", 0, 1, "");
    time.SetLimits("1e-3 s", "2.5");
    EXPECT_EQ(time.GetMin(), 1e-3);
    EXPECT_EQ(time.GetMax(), 2.5);
}

TEST(Parameter, WrittenElements)
{
    CPUint length(3, L"", 512, "", 128, 1048576, "");
    CPUint limit(350, L"", 20000, "samples", 10, 4294967295u, "");
    CPInt offset(7, L"", -3, "", -10, 10, ":OFFS");
    CPOnOff onOff(2, L"", 1, "");
    CPColor color(53, L"", 51200);
    CPStr text(9, L"", "A,B");
    // Limits are written for numbers alone, and the unit where it is not empty. The SCPI header is
    // not written, as offset shows with its :OFFS. A text or a colour gives no command.
    EXPECT_EQ(Printed(length), "<id3 type=\"2\" val=\"512\" min=\"128\" max=\"1048576\" />");
    EXPECT_EQ(Printed(limit), "<id350 type=\"2\" val=\"20000\" min=\"10\" max=\"4294967295\" unit=\"samples\" />");
    EXPECT_EQ(Printed(offset), "<id7 type=\"1\" val=\"-3\" min=\"-10\" max=\"10\" />");
    EXPECT_EQ(Printed(onOff), "<id2 type=\"3\" val=\"1\" />");
    EXPECT_EQ(Printed(color), "<id53 type=\"6\" val=\"51200\" />");
    EXPECT_EQ(Printed(text), "<id9 type=\"5\" val=\"A,B\" />");
    EXPECT_EQ(offset.GetScpiCommand(), ":OFFS -3");
    EXPECT_EQ(text.GetScpiCommand(), "");
    EXPECT_EQ(color.GetScpiCommand(), "");
}

// Definition elements through ParameterFromXml and ReadXml, as the capture-parameter files hold them.
struct DefinitionCase {
    const char* xml;
    unsigned type;      // 0: no parameter
    bool read;          // ReadXml's result
    const char* value;  // ToString afterwards
};

class Definition : public ::testing::TestWithParam<DefinitionCase> {};

TEST_P(Definition, CreatesAndReads)
{
    const DefinitionCase& c = GetParam();
    Element element(c.xml);
    const std::unique_ptr<CParameter> parameter = ParameterFromXml(*element);
    if (c.type == 0) {
        EXPECT_EQ(parameter, nullptr);
        return;
    }
    ASSERT_NE(parameter, nullptr);
    EXPECT_EQ(parameter->GetType(), c.type);
    // Creation leaves a number at 0 until ReadXml fills it, which is why the refused numbers below
    // show 0.
    EXPECT_EQ(parameter->ReadXml(*element), c.read);
    EXPECT_EQ(parameter->ToString(), c.value);
}

// For an unsigned id3 a min of -5 becomes 0 and a max of 99999999999 becomes 4294967295, to which
// the oversized val is then clamped. A min of 10 above a max of 2 is refused. A text ends at its
// first blank, so "two words" gives "two". A colour, type 6, is not created from a definition, nor
// is an element with an unusable id or type.
INSTANTIATE_TEST_SUITE_P(Elements, Definition, ::testing::Values(
    DefinitionCase{"<id1205 type='2' scpi=':ARM:COUN' val='100' min='2' max='3800000'/>", 2, true, "100"},
    DefinitionCase{"<id1205 type='2' val='100' min='2' max='3800000' unit='samples'/>", 2, true, "100"},
    DefinitionCase{"<id5 type='1' val='-7' min='-10' max='10'/>", 1, true, "-7"},
    DefinitionCase{"<id1204 type='4' val='1e-4' min='1e-8' max='1000' unit='s'/>", 4, true, "0.0001"},
    DefinitionCase{"<id1 type='3' val='Period' enum='Frequency|Period' scpi_enum='FREQ|PER'/>", 3, true, "Period"},
    DefinitionCase{"<id6 type='3' val='A'/>", 3, true, "A"},
    DefinitionCase{"<id9 type='5' val='word'/>", 5, true, "word"},
    DefinitionCase{"<id9 type='5' val='two words'/>", 5, true, "two"},
    // values saved while they were empty come back
    DefinitionCase{"<id9 type='5' val=''/>", 5, true, ""},
    DefinitionCase{"<id6 type='3' val=''/>", 3, true, ""},
    DefinitionCase{"<id6 type='3' val='' enum='A|B' scpi_enum='X|Y'/>", 3, false, "A"},
    // out-of-range numbers saturate, and then clamp
    DefinitionCase{"<id3 type='2' val='99999999999999999999' min='-5' max='99999999999'/>", 2, true, "4294967295"},
    DefinitionCase{"<id3 type='2' val='7' min='0' max='1e30'/>", 2, true, "1"},  // an integer is read as a stream reads it
    DefinitionCase{"<id3 type='2' val='-1' min='-5' max='10'/>", 2, true, "0"},
    DefinitionCase{"<id5 type='1' val='-99999999999' min='-99999999999' max='0'/>", 1, true, "-2147483648"},
    DefinitionCase{"<id3 type='2' val='50' min='10' max='20'/>", 2, true, "20"},
    DefinitionCase{"<id4 type='4' val='1e999' min='0' max='5'/>", 4, true, "5"},
    // refused
    DefinitionCase{"<id3 type='2' min='1' max='5'/>", 2, false, "0"},
    DefinitionCase{"<id3 type='2' val='3' max='5'/>", 2, false, "0"},
    DefinitionCase{"<id3 type='2' val='3' min='1'/>", 2, false, "0"},
    DefinitionCase{"<id3 type='2' val='abc' min='1' max='5'/>", 2, false, "0"},
    DefinitionCase{"<id3 type='2' val='3' min='10' max='2'/>", 2, false, "0"},
    DefinitionCase{"<id4 type='4' val='nan' min='0' max='1'/>", 4, false, "0"},
    DefinitionCase{"<id1 type='3' val='Ratio' enum='Frequency|Period'/>", 3, false, "Frequency"},
    DefinitionCase{"<id1 type='3' enum='Frequency|Period'/>", 3, false, ""},
    DefinitionCase{"<id52 type='6' val='0'/>", 0, false, ""},
    DefinitionCase{"<id52 type='7' val='0'/>", 0, false, ""},
    DefinitionCase{"<id52 type='x' val='0'/>", 0, false, ""},
    DefinitionCase{"<id52 val='0'/>", 0, false, ""},
    DefinitionCase{"<idx type='2' val='0' min='0' max='1'/>", 0, false, ""},
    DefinitionCase{"<id-3 type='2' val='0' min='0' max='1'/>", 0, false, ""}));

TEST(Parameter, ReadValueBecomesTheDefaultWhenInRange)
{
    Element inRange("<id3 type='2' val='15' min='10' max='20'/>");
    Element outOfRange("<id3 type='2' val='50' min='10' max='20' unit='Hz'/>");
    CPUint count(3, L"", 12, "", 0, 100, "");
    ASSERT_TRUE(count.ReadXml(*inRange));
    EXPECT_EQ(count.GetDefault(), 15u);
    // 50 lies outside 10 to 20: the value clamps to 20, but the default keeps the 15 read before.
    ASSERT_TRUE(count.ReadXml(*outOfRange));
    EXPECT_EQ(count.GetDefault(), 15u);
    EXPECT_EQ(count.GetValue(), 20u);
    EXPECT_EQ(count.GetUnit(), "Hz");
}

TEST(Parameter, DefinitionTakesItsNameAndHeader)
{
    // Id 1 takes text 20, and id 9 is unknown to the tables. Names are fetched at creation, so the
    // table can be cleared before the checks. A text parameter takes no SCPI header, so its scpi
    // attribute has no effect.
    g_langStrings = {{20, L"Function"}};
    Element function("<id1 type='3' scpi=':FUNC' val='A'/>");
    Element text("<id9 type='5' scpi=':TEXT' val='A'/>");
    const std::unique_ptr<CParameter> fromFunction = ParameterFromXml(*function);
    const std::unique_ptr<CParameter> fromText = ParameterFromXml(*text);
    g_langStrings.clear();
    EXPECT_EQ(fromFunction->GetName(), L"Function");
    EXPECT_EQ(fromFunction->GetScpi(), ":FUNC");
    EXPECT_EQ(fromText->GetName(), L"???");
    EXPECT_EQ(fromText->GetScpi(), "");
}

TEST(Parameter, ElementNames)
{
    CPUint parameter(42, L"", 0, "", 0, 1, "");
    EXPECT_EQ(ParameterElementName(parameter), "id42");

    // After the prefix an id is made of digits alone and is at most 2147483647, although the
    // variable is unsigned; leading zeros are allowed.
    const struct {
        const char* name;
        bool ok;
        unsigned id;
    } cases[] = {
        {"id0", true, 0}, {"id5", true, 5}, {"id007", true, 7}, {"id2147483647", true, 2147483647u},
        {"id2147483648", false, 0}, {"id99999999999", false, 0}, {"id 5", false, 0}, {"id-1", false, 0},
        {"id+1", false, 0}, {"id5x", false, 0}, {"id", false, 0}, {"ID5", false, 0}, {"xid5", false, 0}, {"", false, 0},
    };
    for (const auto& c : cases) {
        // The 99 shows that a refused name leaves the variable alone.
        unsigned id = 99;
        EXPECT_EQ(ParameterIdFromName(c.name, id), c.ok) << c.name;
        EXPECT_EQ(id, c.ok ? c.id : 99u) << c.name;
    }
}

}
