#include "engine/settings/XmlFile.h"

#include <tinyxml.h>

#include <algorithm>
#include <fstream>
#include <string_view>

#include "engine/settings/WholeFile.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsAsciiLetter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsNameStart(unsigned char c)
{
    return IsAsciiLetter(c) || c == '_' || c >= 127;  // the parser takes every byte from 127 up as a letter
}

bool IsNameChar(unsigned char c)
{
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':';
}

bool IsBlank(unsigned char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool StartsWith(std::string_view text, size_t at, std::string_view prefix)
{
    return text.substr(at, prefix.size()) == prefix;
}

bool StartsWithNoCase(std::string_view text, size_t at, std::string_view prefix)
{
    if (text.size() - std::min(at, text.size()) < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        const char c = text[at + i];
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != prefix[i])
            return false;
    }
    return true;
}

// The index just past the next occurrence of end from 'from', or the end of the text.
size_t Past(std::string_view text, size_t from, std::string_view end)
{
    const size_t at = text.find(end, from);
    return at == std::string_view::npos ? text.size() : at + end.size();
}

// The length the parser gives, in UTF-8 mode, to the sequence that starts with this byte.
size_t Utf8SequenceLength(unsigned char lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 1;
}

// In UTF-8 mode the parser takes a lead byte together with the bytes its value announces, whatever they are,
// so a broken sequence would swallow a quote, a '<' or the terminating zero. Such text, and the characters
// U+FEFF, U+FFFE and U+FFFF that the parser skips as blanks there, are refused.
bool IsSafeUtf8(std::string_view text)
{
    for (size_t i = 0; i < text.size();) {
        const size_t length = Utf8SequenceLength(static_cast<unsigned char>(text[i]));
        if (i + length > text.size())
            return false;
        for (size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        }
        if (StartsWith(text, i, "\xEF\xBB\xBF") || StartsWith(text, i, "\xEF\xBF\xBE") || StartsWith(text, i, "\xEF\xBF\xBF"))
            return false;
        i += length;
    }
    return true;
}

// Follows how the parser splits the text into markup, far enough to know the nesting it will recurse
// through, the nodes it will make and the attributes of each element: comments, CDATA sections and other
// markup are stepped over as it steps over them, and so are quoted attribute values (a quote anywhere else
// in a tag is an error that stops the parser there). Every attribute the parser reads has its '=', so the
// '=' outside quotes of a start tag are at least as many as its attributes.
class MarkupScan {
public:
    explicit MarkupScan(std::string_view text) : m_text(text) {}

    // Stops at the first limit the text passes.
    XmlRefusal Check()
    {
        size_t depth = 0;
        size_t nodes = 0;
        size_t i = 0;
        while ((i = m_text.find('<', i)) != std::string_view::npos) {
            const bool endTag = StartsWith(m_text, i, "</");  // the end of an element is no node of its own
            if (!endTag && ++nodes > kMaxXmlNodes)
                return XmlRefusal::TooManyNodes;
            if (endTag) {
                depth -= depth > 0 ? 1 : 0;
                i = Past(m_text, i, ">");
            } else if (StartsWithNoCase(m_text, i, "<?xml")) {
                i = SkipDeclaration(i + 5);
            } else if (StartsWith(m_text, i, "<!--")) {
                i = Past(m_text, i + 4, "-->");
            } else if (StartsWith(m_text, i, "<![CDATA[")) {
                i = Past(m_text, i + 9, "]]>");
            } else if (i + 1 < m_text.size() && IsNameStart(static_cast<unsigned char>(m_text[i + 1]))) {
                bool empty = false;
                size_t attributes = 0;
                i = SkipStartTag(i + 1, empty, attributes);
                if (attributes > kMaxXmlAttributes)
                    return XmlRefusal::TooManyAttributes;
                if (!empty && ++depth > kMaxXmlDepth)
                    return XmlRefusal::TooDeep;
            } else {
                i = Past(m_text, i, ">");  // "<!DOCTYPE", "<?name" and other markup run to the next '>'
            }
        }
        return XmlRefusal::None;
    }

private:
    size_t SkipStartTag(size_t i, bool& empty, size_t& attributes)
    {
        char quote = 0;
        for (; i < m_text.size(); ++i) {
            const char c = m_text[i];
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '=') {
                ++attributes;
            } else if (c == '>') {
                empty = m_text[i - 1] == '/';
                return i + 1;
            }
        }
        empty = true;
        return m_text.size();
    }

    // The declaration honours quotes only in its "version", "encoding" and "standalone" attributes.
    size_t SkipDeclaration(size_t i)
    {
        while (i < m_text.size()) {
            if (m_text[i] == '>')
                return i + 1;
            while (i < m_text.size() && IsBlank(static_cast<unsigned char>(m_text[i])))
                ++i;
            if (StartsWithNoCase(m_text, i, "version") || StartsWithNoCase(m_text, i, "encoding")
                || StartsWithNoCase(m_text, i, "standalone")) {
                i = SkipAttribute(i);
            } else {
                while (i < m_text.size() && m_text[i] != '>' && !IsBlank(static_cast<unsigned char>(m_text[i])))
                    ++i;
            }
        }
        return m_text.size();
    }

    // Name, '=', value; where the parser would fail, the rest of the text does not matter.
    size_t SkipAttribute(size_t i)
    {
        while (i < m_text.size() && IsNameChar(static_cast<unsigned char>(m_text[i])))
            ++i;
        while (i < m_text.size() && IsBlank(static_cast<unsigned char>(m_text[i])))
            ++i;
        if (i >= m_text.size() || m_text[i] != '=')
            return m_text.size();
        ++i;
        while (i < m_text.size() && IsBlank(static_cast<unsigned char>(m_text[i])))
            ++i;
        if (i < m_text.size() && (m_text[i] == '"' || m_text[i] == '\''))
            return Past(m_text, i + 1, std::string_view(&m_text[i], 1));
        while (i < m_text.size() && !IsBlank(static_cast<unsigned char>(m_text[i])) && m_text[i] != '/'
               && m_text[i] != '>') {
            if (m_text[i] == '"' || m_text[i] == '\'')
                return m_text.size();
            ++i;
        }
        return i;
    }

    std::string_view m_text;
};

}

CString XmlRefusalText(XmlRefusal refusal)
{
    switch (refusal) {
    case XmlRefusal::None:
        return CString();
    case XmlRefusal::Unreadable:
        return L"The file cannot be read.";
    case XmlRefusal::TooLarge:
        return L"The file is larger than the program's files can be.";
    case XmlRefusal::BadEncoding:
        return L"The file is damaged: it holds characters that are not valid UTF-8.";
    case XmlRefusal::TooDeep:
        return L"The file is damaged: its elements nest deeper than the program's files do.";
    case XmlRefusal::TooManyAttributes:
        return L"The file is damaged: an element carries more attributes than the program's files use.";
    case XmlRefusal::TooManyNodes:
        return L"The file is damaged: it holds more elements than the program's files do.";
    case XmlRefusal::NotWellFormed:
        break;
    }
    return L"The file is damaged: it is not well-formed XML.";
}

bool ParseXmlText(const std::string& text, TiXmlDocument& document, XmlEncoding encoding, XmlRefusal* refusal)
{
    XmlRefusal ignored = XmlRefusal::None;
    XmlRefusal& why = refusal ? *refusal : ignored;
    why = XmlRefusal::None;
    document.Clear();
    std::string_view view(text.c_str());  // the parser stops at the first zero byte
    if (view.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        view.remove_prefix(kByteOrderMark.size());
    if (encoding == XmlEncoding::Utf8 && !IsSafeUtf8(view))
        why = XmlRefusal::BadEncoding;
    else
        why = MarkupScan(view).Check();
    if (why != XmlRefusal::None)
        return false;
    const std::string parsed(view);
    document.Parse(parsed.c_str(), nullptr, encoding == XmlEncoding::Utf8 ? TIXML_ENCODING_UTF8 : TIXML_ENCODING_LEGACY);
    if (document.Error() || !document.RootElement()) {  // every file of the program has a root element
        document.Clear();
        why = XmlRefusal::NotWellFormed;
        return false;
    }
    return true;
}

bool LoadXmlFile(const std::string& path, TiXmlDocument& document, XmlEncoding encoding, XmlRefusal* refusal)
{
    XmlRefusal ignored = XmlRefusal::None;
    XmlRefusal& why = refusal ? *refusal : ignored;
    why = XmlRefusal::Unreadable;
    document.Clear();
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    if (size < 0)
        return false;
    if (static_cast<unsigned long long>(size) > kMaxXmlFileBytes) {
        why = XmlRefusal::TooLarge;
        return false;
    }
    std::string text(static_cast<size_t>(size), '\0');
    file.seekg(0, std::ios::beg);
    if (!file.read(text.data(), size))
        return false;
    return ParseXmlText(text, document, encoding, refusal);
}

void StartSettingsDocument(TiXmlDocument& document)
{
    document.Clear();
    document.LinkEndChild(new TiXmlDeclaration("1.0", "windows-1251", "yes"));
}

bool SaveXmlFile(const TiXmlDocument& document, const std::string& path, CString* reason)
{
    TiXmlPrinter printer;
    document.Accept(&printer);
    return SaveWholeFile(path, printer.Str(), reason);
}

const std::string* XmlAttribute(const TiXmlElement& element, const char* name)
{
    return element.Attribute(std::string(name));
}
