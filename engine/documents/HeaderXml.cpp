/*
 * Converts a header document between the narrow code pages of its texts in memory and the UTF-8 of
 * the file's line. Printing recodes the tree and then prints it; parsing runs the parser on the
 * UTF-8 text and then recodes the tree. Both directions share one walk that picks the code page
 * for each node, so they choose alike.
 */
#include "engine/documents/HeaderXml.h"

#include <tinyxml.h>

#include <algorithm>

#include "engine/os/CodePage.h"
#include "engine/settings/XmlFile.h"

namespace {

constexpr unsigned kSettingsCodePage = os::kCodePage1251;

bool IsAscii(const std::string& text)
{
    // Where char is signed, a byte such as 0xE9 is negative and would pass for ASCII without the
    // cast.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Between UTF-8 and a narrow code page, either way.
struct Recoding {
    bool toUtf8;

    std::string operator()(const std::string& text, unsigned narrowCodePage) const
    {
        if (IsAscii(text))
            return text;  // the same bytes in every code page
        const unsigned from = toUtf8 ? narrowCodePage : os::kCodePageUtf8;
        const unsigned to = toUtf8 ? os::kCodePageUtf8 : narrowCodePage;
        return os::FromWide(to, os::ToWide(from, text));
    }
};

// Matches only directly below a top-level element; a "Settings" nested deeper keeps the code page
// of its surroundings.
bool IsSettingsElement(const TiXmlNode& node)
{
    const TiXmlNode* parent = node.Parent();
    return node.ToElement() && node.ValueStr() == "Settings" && parent && parent->ToElement()
           && parent->Parent() && parent->Parent()->Type() == TiXmlNode::TINYXML_DOCUMENT;
}

// Every name, attribute value and text below the node. The depth is that of a header the program built or
// of one the parser accepted, both shallow.
void RecodeTexts(TiXmlNode& node, unsigned codePage, const Recoding& recode)
{
    for (TiXmlNode* child = node.FirstChild(); child; child = child->NextSibling()) {
        if (child->Type() == TiXmlNode::TINYXML_DECLARATION)
            continue;
        // Passed down to the whole subtree. Below "Settings" the byte 0xC0 is U+0410 and becomes
        // the UTF-8 bytes D0 90.
        const unsigned childCodePage = IsSettingsElement(*child) ? kSettingsCodePage : codePage;
        child->SetValue(recode(child->ValueStr(), childCodePage));
        if (TiXmlElement* element = child->ToElement()) {
            for (TiXmlAttribute* attribute = element->FirstAttribute(); attribute; attribute = attribute->Next())
                attribute->SetValue(recode(attribute->ValueStr(), childCodePage));
        }
        RecodeTexts(*child, childCodePage, recode);
    }
}

}

std::string PrintHeaderXml(TiXmlDocument& document)
{
    // Works in place: the tree holds UTF-8 afterwards, and printing it again would convert its
    // non-ASCII texts twice.
    RecodeTexts(document, os::kCodePageAnsi, Recoding{true});
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    document.Accept(&printer);
    return printer.Str();
}

bool ParseHeaderXml(const std::string& utf8, TiXmlDocument& document, XmlRefusal* refusal)
{
    if (!ParseXmlText(utf8, document, XmlEncoding::Utf8, refusal))
        return false;
    RecodeTexts(document, os::kCodePageAnsi, Recoding{false});
    return true;
}
