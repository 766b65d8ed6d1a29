/*
 * Turns doubles into XML attribute texts and back, through the number routines of numtext.
 */
#include "engine/documents/DataAttributes.h"

#include <tinyxml.h>

#include "engine/settings/XmlFile.h"
#include "framework/core/NumberText.h"

namespace {
// 17 significant digits tell any two doubles apart: 0.1 is written as 0.10000000000000001 and
// reads back as the same value.
constexpr int kRoundTripDigits = 17;
}

void WriteDoubleAttribute(TiXmlElement& element, const char* name, double value)
{
    element.SetAttribute(name, numtext::FormatG(value, kRoundTripDigits));
}

bool ReadDoubleAttribute(const TiXmlElement& element, const char* name, double& value)
{
    const std::string* text = XmlAttribute(element, name);
    return text && numtext::ParseWholeDouble(*text, value);
}
