/*
 * Checks how a CLinkInfo is filled from an instrument's comma-separated identification reply,
 * written as semicolon-separated text, read back, compared and copied. The tests flatten a
 * description into a Values through ValuesOf, so that one comparison covers both kinds and all
 * five strings. Parsed supplies the starting description, by default VISA over USB, which is why
 * the expected kinds often read 1 and 2. A rejected reply empties the description, whereas a
 * rejected text leaves it as it was.
 */
#include "engine/lib488/LinkInfo.h"

#include <gtest/gtest.h>

#include <cstring>

using lib488::CLinkInfo;
namespace DriverKind = lib488::DriverKind;
namespace InterfaceKind = lib488::InterfaceKind;

namespace {

struct Values {
    int driverKind;
    int interfaceKind;
    std::string identification, manufacturer, model, serial, firmware;
};

// Copies the strings out, so the result stays valid after info is gone; the first test passes a
// temporary.
Values ValuesOf(const lib488::ILinkInfo& info)
{
    return {info.GetDriverKind(),   info.GetInterfaceKind(), info.GetIdentification(), info.GetManufacturer(),
            info.GetModel(),        info.GetSerialNumber(),  info.GetFirmwareVersion()};
}

bool operator==(const Values& a, const Values& b)
{
    return a.driverKind == b.driverKind && a.interfaceKind == b.interfaceKind &&
           a.identification == b.identification && a.manufacturer == b.manufacturer && a.model == b.model &&
           a.serial == b.serial && a.firmware == b.firmware;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Values. The brackets make blanks and empty strings visible in a failure message.
void PrintTo(const Values& v, std::ostream* os)
{
    *os << v.driverKind << ';' << v.interfaceKind << ";[" << v.identification << "];[" << v.manufacturer << "];["
        << v.model << "];[" << v.serial << "];[" << v.firmware << ']';
}

CLinkInfo Parsed(const char* reply, int driverKind = DriverKind::VISA, int interfaceKind = InterfaceKind::USB)
{
    CLinkInfo info;
    info.SetFromIdentification(reply, driverKind, interfaceKind);
    return info;
}

// Both kinds are 0 here although Parsed hands over VISA and USB: a reply that is not understood
// discards the kinds as well.
const Values kUnidentified{0, 0, "", "", "", "", ""};

}

TEST(LinkInfo, StartsUnidentifiedAndEmpty)
{
    EXPECT_EQ(ValuesOf(CLinkInfo()), kUnidentified);
}

TEST(LinkInfo, ParsesFourCommaSeparatedFields)
{
    struct Case {
        const char* reply;
        Values parsed;
    };
    // A reply needs exactly three commas. Outer blanks go from the whole identification and from
    // each field, while inner blanks stay in the identification. An empty field is accepted, so
    // "BRAXO,VX7751,,1.0" has an empty serial number.
    const Case cases[] = {
        {"KORVALIS, ZK-941, 123456, v1.02",
         {1, 2, "KORVALIS, ZK-941, 123456, v1.02", "KORVALIS", "ZK-941", "123456", "v1.02"}},
        {"  BRAXO,VX7751,,1.0  ", {1, 2, "BRAXO,VX7751,,1.0", "BRAXO", "VX7751", "", "1.0"}},
        {",,,", {1, 2, ",,,", "", "", "", ""}},
        {"A ,\tB, C ,D", {1, 2, "A ,\tB, C ,D", "A", "\tB", "C", "D"}},  // only blanks are trimmed
        {"KORVALIS, ZK-941", kUnidentified},
        {"KORVALIS, ZK-941, 1, v1, extra", kUnidentified},
        {"", kUnidentified},
        {nullptr, kUnidentified},
    };
    for (const Case& c : cases) EXPECT_EQ(ValuesOf(Parsed(c.reply)), c.parsed) << (c.reply ? c.reply : "null");
}

TEST(LinkInfo, ParsingAgainReplacesEveryValue)
{
    CLinkInfo info = Parsed("KORVALIS, ZK-941, 1, v1");
    // "garbage" is a single field, so the old strings must go and the new kinds, CEC488 and GPIB,
    // must not be taken over.
    info.SetFromIdentification("garbage", DriverKind::CEC488, InterfaceKind::GPIB);
    EXPECT_EQ(ValuesOf(info), kUnidentified);
}

TEST(LinkInfo, TextRoundTripGivesTheSameDescription)
{
    const CLinkInfo original = Parsed("KORVALIS, ZK-941, 123456, v1.02", DriverKind::NI4882, InterfaceKind::GPIB);
    char text[128];
    ASSERT_TRUE(original.ToText(text, sizeof text));
    // The identification travels whole, with its commas, beside the four fields cut from it; only
    // semicolons separate values here.
    EXPECT_STREQ(text, "2;1;KORVALIS, ZK-941, 123456, v1.02;KORVALIS;ZK-941;123456;v1.02");
    CLinkInfo copy;
    ASSERT_TRUE(copy.FromText(text));
    EXPECT_TRUE(copy.IsSameAs(&original));
    EXPECT_TRUE(original.IsSameAs(&copy));
}

TEST(LinkInfo, ToTextNeedsRoomForTheTerminator)
{
    const CLinkInfo info = Parsed("A,B,C,D");
    const std::string expected = "1;2;A,B,C,D;A;B;C;D";
    // The text has 19 characters and the buffer 20 bytes. A stated size of 19 would hold the
    // characters but not the closing zero, so it is refused; 20 is just enough.
    std::vector<char> buffer(expected.size() + 1, 'x');
    EXPECT_FALSE(info.ToText(buffer.data(), static_cast<unsigned>(expected.size())));
    EXPECT_EQ(buffer[0], 'x');  // nothing written
    EXPECT_FALSE(info.ToText(nullptr, 100));
    ASSERT_TRUE(info.ToText(buffer.data(), static_cast<unsigned>(buffer.size())));
    EXPECT_EQ(std::string(buffer.data()), expected);
}

TEST(LinkInfo, FromTextNeedsExactlySevenFields)
{
    struct Case {
        const char* text;
        bool accepted;
        Values parsed;
    };
    // Equals what Parsed("A,B,C,D") gives, so the refused rows prove that a failed FromText
    // changes nothing.
    const Values before{1, 2, "A,B,C,D", "A", "B", "C", "D"};
    // Six semicolons make seven fields, which may be empty. A kind without leading digits becomes
    // 0 and "7abc" becomes 7. Six or eight fields are refused.
    const Case cases[] = {
        {"3;1;;;;;", true, {3, 1, "", "", "", "", ""}},
        {"x;7abc;i;m;o;s;f", true, {0, 7, "i", "m", "o", "s", "f"}},  // kinds read like atoi
        {" -1;+2;i;m;o;s;f", true, {-1, 2, "i", "m", "o", "s", "f"}},
        {"1;2;i;m;o;s", false, before},
        {"1;2;i;m;o;s;f;x", false, before},
        {"", false, before},
        {nullptr, false, before},
    };
    for (const Case& c : cases) {
        CLinkInfo info = Parsed("A,B,C,D");
        EXPECT_EQ(info.FromText(c.text), c.accepted) << (c.text ? c.text : "null");
        EXPECT_EQ(ValuesOf(info), c.parsed) << (c.text ? c.text : "null");
    }
}

TEST(LinkInfo, IdentificationWithASemicolonDoesNotSurviveTheTextForm)
{
    // The semicolon lands in both the identification and the manufacturer "A;1", so the text
    // splits into nine fields instead of seven. ToText still succeeds; the loss shows only on
    // reading.
    const CLinkInfo info = Parsed("A;1,B,C,D");
    char text[64];
    ASSERT_TRUE(info.ToText(text, sizeof text));
    CLinkInfo copy;
    EXPECT_FALSE(copy.FromText(text));
}

TEST(LinkInfo, IsSameAsComparesEveryValueCaseSensitively)
{
    const CLinkInfo base = Parsed("KORVALIS, ZK-941, 1, v1", DriverKind::VISA, InterfaceKind::GPIB);
    // Each row changes one value of base's own text "1;1;...". This works because FromText stores
    // the fields as given and does not derive the last four from the identification again.
    const char* differing[] = {
        "2;1;KORVALIS, ZK-941, 1, v1;KORVALIS;ZK-941;1;v1",  // driver kind
        "1;2;KORVALIS, ZK-941, 1, v1;KORVALIS;ZK-941;1;v1",  // interface kind
        "1;1;KORVALIS,ZK-941,1,v1;KORVALIS;ZK-941;1;v1",     // identification
        "1;1;KORVALIS, ZK-941, 1, v1;korvalis;ZK-941;1;v1",  // manufacturer, by case
        "1;1;KORVALIS, ZK-941, 1, v1;KORVALIS;ZK-940;1;v1",
        "1;1;KORVALIS, ZK-941, 1, v1;KORVALIS;ZK-941;2;v1",
        "1;1;KORVALIS, ZK-941, 1, v1;KORVALIS;ZK-941;1;v2",
    };
    for (const char* text : differing) {
        CLinkInfo other;
        ASSERT_TRUE(other.FromText(text));
        EXPECT_FALSE(base.IsSameAs(&other)) << text;
    }
    CLinkInfo same;
    ASSERT_TRUE(same.FromText("1;1;KORVALIS, ZK-941, 1, v1;KORVALIS;ZK-941;1;v1"));
    EXPECT_TRUE(base.IsSameAs(&same));
    EXPECT_FALSE(base.IsSameAs(nullptr));
}

TEST(LinkInfo, CopiesAnyDescriptionThroughItsGetters)
{
    const CLinkInfo original = Parsed("KORVALIS, ZK-941, 1, v1", DriverKind::CEC488, InterfaceKind::GPIB);
    // The reference to the interface selects the constructor that takes an ILinkInfo; passing
    // original itself would select the copy constructor.
    const lib488::ILinkInfo& asInterface = original;
    const CLinkInfo copy(asInterface);
    EXPECT_EQ(ValuesOf(copy), ValuesOf(original));
}
