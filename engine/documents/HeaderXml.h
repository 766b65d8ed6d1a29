#pragma once
// The XML document of a native file's header line. In memory its texts are the engine's narrow text: the
// ANSI code page, except below the "Settings" element, where the capture settings write and read their
// values in the code page of the settings files (windows-1251). The line itself is UTF-8, as its
// declaration says, so every character survives the way to the file and back and a parser that honours the
// declaration reads what was written.
#include <cstddef>
#include <string>

class TiXmlDocument;
enum class XmlRefusal;

// The longest header line a file may have, in UTF-16 units. A document's header holds a few kilobytes
// (mostly its capture settings); a longer first line means the file is not a document.
constexpr size_t kMaxHeaderUnits = 1u << 20;

// Converts the document's texts to UTF-8 and prints it on one line (no indentation, no line breaks).
std::string PrintHeaderXml(TiXmlDocument& document);
// Parses UTF-8 header text and converts its texts to the code pages above. false, with the document
// empty and *refusal (when given) saying why, for text that is refused, does not parse or has no root.
bool ParseHeaderXml(const std::string& utf8, TiXmlDocument& document, XmlRefusal* refusal = nullptr);
