/*
 * Carries a parameter's attributes to and from a settings file through a temporary element, so
 * that WriteXml and ReadXml deal only with ANSI text.
 */
#include "engine/settings/SettingsFileText.h"

#include <tinyxml.h>

#include "engine/os/CodePage.h"
#include "engine/settings/Parameter.h"
#include "engine/settings/TextConversion.h"

std::string AnsiToSettingsText(const std::string& text)
{
    return ToStdString(os::kCodePage1251, AnsiToCString(text));
}

std::string SettingsTextToAnsi(const std::string& text)
{
    return CStringToAnsi(ToCString(os::kCodePage1251, text));
}

void WriteParameterAttributes(const CParameter& parameter, TiXmlElement& element)
{
    // Only what the parameter itself writes lands in this element and is converted; attributes
    // already on the target do not go through a conversion again.
    TiXmlElement written(element.ValueStr());
    parameter.WriteXml(written);
    for (const TiXmlAttribute* attribute = written.FirstAttribute(); attribute; attribute = attribute->Next())
        element.SetAttribute(attribute->NameTStr(), AnsiToSettingsText(attribute->ValueStr()));
}

bool ReadParameterAttributes(CParameter& parameter, const TiXmlElement& element)
{
    // The copy has the attributes but no child elements, and the caller's element stays unchanged.
    TiXmlElement converted(element.ValueStr());
    for (const TiXmlAttribute* attribute = element.FirstAttribute(); attribute; attribute = attribute->Next())
        converted.SetAttribute(attribute->NameTStr(), SettingsTextToAnsi(attribute->ValueStr()));
    return parameter.ReadXml(converted);
}
