/*
 * Checks the loading and saving of XML files on top of TinyXML, above all the limits that
 * ParseXmlText puts on depth, attributes, nodes and file size. Small helpers build texts exactly
 * at a limit or one past it, and the tests check acceptance or the reported XmlRefusal. Further
 * tests cover how quotes, comments, encodings and zero bytes affect the result. The last ones
 * write files into a TempFolder and read them back.
 */
#include "engine/settings/XmlFile.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "testing/TempFolder.h"

namespace {

std::string Repeat(const std::string& piece, size_t count)
{
    std::string text;
    for (size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

// Gives well-formed text whose innermost element lies at exactly this depth, so a refusal can only
// come from the depth limit.
std::string Nested(size_t depth)
{
    return Repeat("<a>", depth) + Repeat("</a>", depth);
}

bool Parses(const std::string& text, XmlEncoding encoding = XmlEncoding::Legacy)
{
    TiXmlDocument document;
    return ParseXmlText(text, document, encoding);
}

TEST(XmlFile, NestingUpToTheLimitIsRead)
{
    EXPECT_TRUE(Parses(Nested(kMaxXmlDepth)));
    // Ten thousand siblings stay at depth two: both self-closed and closed elements must lower the
    // count again.
    EXPECT_TRUE(Parses("<r>" + Repeat("<a/><b x='1'></b>", 5000) + "</r>"));
}

TEST(XmlFile, DeeperNestingIsRefusedBeforeParsing)
{
    EXPECT_FALSE(Parses(Nested(kMaxXmlDepth + 1)));
    EXPECT_FALSE(Parses(Repeat("<a>", 200000)));                 // unclosed, far beyond any stack
    EXPECT_FALSE(Parses(Repeat("<a b='1' c=\"2\">", 200000)));
    // Declarations, comments and CDATA sections between the tags must not disturb the depth count.
    EXPECT_FALSE(Parses("<?xml version=\"1.0\" ?>" + Repeat("<a><!-- x --><![CDATA[y]]>", 200000)));
}

// The attributes are numbered a0, a1 and so on because a repeated name is refused as damage, which
// would hide the limit being tested.
std::string ElementWithAttributes(size_t count, const std::string& value = "")
{
    std::string text = "<r";
    for (size_t i = 0; i < count; ++i)
        text += " a" + std::to_string(i) + "=\"" + value + "\"";
    return text + "/>";
}

// Expects the text to be refused and returns the reason.
XmlRefusal RefusalOf(const std::string& text)
{
    TiXmlDocument document;
    XmlRefusal refusal = XmlRefusal::None;
    EXPECT_FALSE(ParseXmlText(text, document, XmlEncoding::Legacy, &refusal));
    return refusal;
}

// Each attribute costs the parser a comparison with every earlier one of its element, so one element with
// tens of thousands of them would take minutes: no file of the program has more than a few.
TEST(XmlFile, AttributesPerElementAreBounded)
{
    EXPECT_TRUE(Parses(ElementWithAttributes(kMaxXmlAttributes)));
    // The count starts afresh for each element: a thousand elements at the limit are fine.
    EXPECT_TRUE(Parses("<r>" + Repeat(ElementWithAttributes(kMaxXmlAttributes), 1000) + "</r>"));
    EXPECT_TRUE(Parses(ElementWithAttributes(kMaxXmlAttributes, "a=b c='d' e=&quot;")));  // '=' in values
    EXPECT_EQ(RefusalOf(ElementWithAttributes(kMaxXmlAttributes + 1)), XmlRefusal::TooManyAttributes);
    // substr(2) drops the "<r", so the attributes land on <b>, a later child, and not on the root.
    EXPECT_EQ(RefusalOf("<r><a/><b " + ElementWithAttributes(95000).substr(2)), XmlRefusal::TooManyAttributes);
    // The repeated name and the missing end are faults too, but the attribute count is what gets
    // reported.
    EXPECT_EQ(RefusalOf("<r " + Repeat("x='1' ", kMaxXmlAttributes + 1)), XmlRefusal::TooManyAttributes);  // unclosed
}

TEST(XmlFile, NodesAreBounded)
{
    // The root is a node as well, so kMaxXmlNodes - 1 children reach the limit exactly and one
    // more exceeds it. Comments count like elements.
    EXPECT_TRUE(Parses("<r>" + Repeat("<a/>", kMaxXmlNodes - 1) + "</r>"));
    EXPECT_EQ(RefusalOf("<r>" + Repeat("<a/>", kMaxXmlNodes) + "</r>"), XmlRefusal::TooManyNodes);
    EXPECT_EQ(RefusalOf("<r>" + Repeat("<!---->", kMaxXmlNodes) + "</r>"), XmlRefusal::TooManyNodes);
    EXPECT_EQ(RefusalOf("<r>"), XmlRefusal::NotWellFormed);
    EXPECT_EQ(RefusalOf(Nested(kMaxXmlDepth + 1)), XmlRefusal::TooDeep);
}

TEST(XmlFile, RefusedFilesSayWhy)
{
    TempFolder folder;
    TiXmlDocument document;
    XmlRefusal refusal = XmlRefusal::None;
    EXPECT_FALSE(LoadXmlFile(folder.Write("wide.xml", ElementWithAttributes(95000)), document, XmlEncoding::Legacy,
                             &refusal));
    EXPECT_EQ(XmlRefusalText(refusal),
              L"The file is damaged: an element carries more attributes than the program's files use.");
    EXPECT_FALSE(LoadXmlFile(folder.PathOf("missing.xml"), document, XmlEncoding::Legacy, &refusal));
    EXPECT_EQ(refusal, XmlRefusal::Unreadable);
    // Blanks alone are no valid document either, so TooLarge shows that the size is judged before
    // the content.
    EXPECT_FALSE(LoadXmlFile(folder.Write("huge.xml", std::string(kMaxXmlFileBytes + 1, ' ')), document,
                             XmlEncoding::Legacy, &refusal));
    EXPECT_EQ(refusal, XmlRefusal::TooLarge);
}

// Markup inside comments, CDATA sections and quoted values is no nesting, as the parser sees it.
TEST(XmlFile, MarkupThatIsNotElementsDoesNotCount)
{
    const std::string deep = Repeat("<a>", 1000);
    EXPECT_TRUE(Parses("<r><!-- " + deep + " --></r>"));
    EXPECT_TRUE(Parses("<r><![CDATA[" + deep + "]]></r>"));
    EXPECT_TRUE(Parses("<r v=\"" + deep + "\" w='" + deep + "'/>"));
    // The '>' inside the quoted encoding name must not end the declaration early.
    EXPECT_TRUE(Parses("<?xml version=\"1.0\" encoding=\"windows-1251>\" ?><r/>"));
    EXPECT_TRUE(Parses("<!DOCTYPE r><r/>"));
}

// Text the parser would read differently from the scan is refused rather than trusted.
TEST(XmlFile, QuotesThatHideElementsFromTheScanStillCount)
{
    // The nesting is one level too deep in each text. The stray quote before it would make a scan
    // that pairs quotes everywhere skip the elements as if they were a value.
    const std::string deep = Nested(kMaxXmlDepth + 1);
    EXPECT_FALSE(Parses("<?xml foo='x ?>" + deep + "<r/>"));
    EXPECT_FALSE(Parses("<?xml version='1.0' x=\"?>" + deep + "<r/>"));
    EXPECT_FALSE(Parses("<!-- a' -->" + deep));
}

TEST(XmlFile, BrokenMultiByteSequencesAreRefusedInUtf8Mode)
{
    // \xC3 announces a two-byte character, but the closing quote follows it. A UTF-8 reader that
    // trusts the lead byte would swallow the quote and run on into the next attribute. In Legacy
    // mode each byte is a character of its own, so the same text is fine.
    const std::string broken = "<r v=\"\xC3\" w=\"x\"/>";
    EXPECT_FALSE(Parses(broken, XmlEncoding::Utf8));
    EXPECT_TRUE(Parses(broken, XmlEncoding::Legacy));
    EXPECT_FALSE(Parses("<r>\xE2\x82</r>", XmlEncoding::Utf8));
    // A byte order mark is accepted only at the start of the text, not inside it.
    EXPECT_FALSE(Parses("<r>a\xEF\xBB\xBF</r>", XmlEncoding::Utf8));
    EXPECT_TRUE(Parses("<r v=\"Z\xC3\xA4hler \xE2\x82\xAC\"/>", XmlEncoding::Utf8));
}

TEST(XmlFile, ByteOrderMarkIsDropped)
{
    for (XmlEncoding encoding : {XmlEncoding::Legacy, XmlEncoding::Utf8}) {
        TiXmlDocument document;
        ASSERT_TRUE(ParseXmlText("\xEF\xBB\xBF<r/>", document, encoding));
        EXPECT_EQ(document.RootElement()->ValueStr(), "r");
    }
}

TEST(XmlFile, DamagedTextIsRefused)
{
    const std::string damaged[] = {
        "", "   ", "plain text", "<r>", "<r></s>", "<r a='1' a='2'/>", "<r a=1\"/>", "<r><a></r>",
        "<?xml version=\"1.0\" ?", "<r>&#xZZ;</r>", std::string("\0<r/>", 5),
    };
    for (const std::string& text : damaged) {
        TiXmlDocument document;
        EXPECT_FALSE(ParseXmlText(text, document, XmlEncoding::Legacy)) << text;
        // A refused text must leave no partly built tree behind for the caller to use by mistake.
        EXPECT_EQ(document.FirstChild(), nullptr);
    }
}

TEST(XmlFile, TextAfterTheFirstZeroByteIsIgnored)
{
    // The 8 bytes are the element, the zero and three '<' that would be damage if they were read.
    EXPECT_TRUE(Parses(std::string("<r/>\0<<<", 8)));
}

TEST(XmlFile, FilesAreLoadedWhole)
{
    TempFolder folder;
    TiXmlDocument document;
    // About 200,000 bytes; the check of the last child shows that the end of the file arrived too.
    const std::string content = "<r>" + Repeat("<a v=\"1\"/>", 20000) + "</r>";
    ASSERT_TRUE(LoadXmlFile(folder.Write("big.xml", content), document, XmlEncoding::Legacy));
    EXPECT_EQ(document.RootElement()->LastChild()->ToElement()->ValueStr(), "a");

    EXPECT_FALSE(LoadXmlFile(folder.PathOf("missing.xml"), document, XmlEncoding::Legacy));
    EXPECT_FALSE(LoadXmlFile(folder.PathOf(""), document, XmlEncoding::Legacy));
    // Well-formed apart from its size, seven bytes over the limit, so only the size check can
    // refuse it.
    const std::string tooLarge = "<r>" + std::string(kMaxXmlFileBytes, ' ') + "</r>";
    EXPECT_FALSE(LoadXmlFile(folder.Write("huge.xml", tooLarge), document, XmlEncoding::Legacy));
}

TEST(XmlFile, SavedFileCarriesTheSettingsDeclaration)
{
    TempFolder folder;
    TiXmlDocument document;
    StartSettingsDocument(document);
    // LinkEndChild hands the node to its parent, which deletes it, so neither element is deleted
    // here.
    auto* root = new TiXmlElement("Settings");
    document.LinkEndChild(root);
    auto* element = new TiXmlElement("id3");
    element->SetAttribute("type", "2");
    element->SetAttribute("val", "a&b<'");
    root->LinkEndChild(element);

    // The old content shows that saving replaces an existing file completely.
    const std::string path = folder.Write("Settings.xml", "old content");
    ASSERT_TRUE(SaveXmlFile(document, path));
    EXPECT_EQ(TempFolder::ReadBytes(path),
              "<?xml version=\"1.0\" encoding=\"windows-1251\" standalone=\"yes\" ?>\n"
              "<Settings>\n"
              "    <id3 type=\"2\" val=\"a&amp;b&lt;&apos;\" />\n"
              "</Settings>\n");

    TiXmlDocument reread;
    ASSERT_TRUE(LoadXmlFile(path, reread, XmlEncoding::Legacy));
    // XmlAttribute returns a pointer, null when the attribute is absent, so it may be dereferenced
    // only for one known to exist. The escaped characters come back as they were set.
    EXPECT_EQ(*XmlAttribute(*reread.RootElement()->FirstChildElement(), "val"), "a&b<'");
    EXPECT_EQ(XmlAttribute(*reread.RootElement()->FirstChildElement(), "unit"), nullptr);
}

TEST(XmlFile, FailedSaveReportsFalse)
{
    TempFolder folder;
    TiXmlDocument document;
    StartSettingsDocument(document);
    // The folder in the path does not exist, so the file cannot be opened, and saving must report
    // this instead of creating the folder.
    EXPECT_FALSE(SaveXmlFile(document, folder.PathOf("no such folder/Settings.xml")));
}

}
