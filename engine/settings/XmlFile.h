#pragma once
// Reading and writing the program's XML files with TinyXML. Every file read is untrusted: text that the
// parser could mis-step through (broken multi-byte sequences in UTF-8 mode), that nests deeper than any of
// the program's files, or that holds more elements or more attributes in one element than they do, is
// refused by one linear scan before the parser (which recurses once per level and compares each attribute
// with every earlier one of its element) ever sees it.
#include <string>

#include "framework/core/CString.h"

class TiXmlDocument;
class TiXmlElement;

// How the parser reads bytes: one by one (the settings files, declared "windows-1251") or as UTF-8.
enum class XmlEncoding { Legacy, Utf8 };

constexpr size_t kMaxXmlDepth = 100;                 // far beyond the few levels of every file of the program
constexpr size_t kMaxXmlFileBytes = 8u * 1024 * 1024;  // settings files hold kilobytes
constexpr size_t kMaxXmlAttributes = 32;              // per element; a document's "Data" element has 17
constexpr size_t kMaxXmlNodes = 100000;               // elements, comments and other markup of one file

// Why a text or file was not read.
enum class XmlRefusal {
    None,
    Unreadable,
    TooLarge,
    BadEncoding,
    TooDeep,
    TooManyAttributes,
    TooManyNodes,
    NotWellFormed,
};

// One sentence for a message box, after the line that names the file.
CString XmlRefusalText(XmlRefusal refusal);

// Parses the text (up to its first zero byte; a leading byte-order mark is dropped). False for text that is
// not well-formed, has no root element, or is refused as described above; the document is then left empty
// and *refusal (when given) says why.
bool ParseXmlText(const std::string& text, TiXmlDocument& document, XmlEncoding encoding,
                  XmlRefusal* refusal = nullptr);
// Reads the whole file and parses it; false when it cannot be read or parsed.
bool LoadXmlFile(const std::string& path, TiXmlDocument& document, XmlEncoding encoding,
                 XmlRefusal* refusal = nullptr);
// Starts an empty document with the declaration every settings file carries.
void StartSettingsDocument(TiXmlDocument& document);
// Prints the document and puts it in the place of the file only once it is written completely and on the
// disk; false leaves the old file as it was, with the cause in *reason when given. A read-only file is
// refused, as a read-only document is.
bool SaveXmlFile(const TiXmlDocument& document, const std::string& path, CString* reason = nullptr);

// The text of an attribute, or null when the element has none.
const std::string* XmlAttribute(const TiXmlElement& element, const char* name);
