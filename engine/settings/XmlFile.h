#pragma once
// Reading and writing the program's XML files with TinyXML. Every file read is untrusted: text that the
// parser could mis-step through (broken multi-byte sequences in UTF-8 mode) or that nests deeper than any
// of the program's files is refused before the parser, which recurses once per level, ever sees it.
#include <string>

class TiXmlDocument;
class TiXmlElement;

// How the parser reads bytes: one by one (the settings files, declared "windows-1251") or as UTF-8.
enum class XmlEncoding { Legacy, Utf8 };

constexpr size_t kMaxXmlDepth = 100;                 // far beyond the few levels of every file of the program
constexpr size_t kMaxXmlFileBytes = 8u * 1024 * 1024;  // settings files hold kilobytes

// Parses the text (up to its first zero byte; a leading byte-order mark is dropped). False for text that is
// not well-formed, has no root element, or is refused as described above; the document is then left empty.
bool ParseXmlText(const std::string& text, TiXmlDocument& document, XmlEncoding encoding);
// Reads the whole file and parses it; false when it cannot be read or parsed.
bool LoadXmlFile(const std::string& path, TiXmlDocument& document, XmlEncoding encoding);
// Starts an empty document with the declaration every settings file carries.
void StartSettingsDocument(TiXmlDocument& document);
// Prints the document and puts it in the place of the file only once it is written completely;
// false leaves the old file as it was.
bool SaveXmlFile(const TiXmlDocument& document, const std::string& path);

// The text of an attribute, or null when the element has none.
const std::string* XmlAttribute(const TiXmlElement& element, const char* name);
