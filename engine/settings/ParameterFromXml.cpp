/*
 * Turns an XML definition element into a parameter object of the matching class. The checks on
 * type and element name come first, then the texts are gathered, then the type code picks the
 * constructor.
 */
#include "engine/settings/ParameterFromXml.h"

#include <tinyxml.h>

#include "engine/settings/EnumParameters.h"
#include "engine/settings/LangStrings.h"
#include "engine/settings/NumberParameters.h"
#include "engine/settings/PlainParameters.h"
#include "engine/settings/ValueText.h"
#include "engine/settings/XmlFile.h"

std::unique_ptr<CParameter> ParameterFromXml(const TiXmlElement& element)
{
    const std::string* typeText = XmlAttribute(element, "type");
    int type = 0;
    unsigned id = 0;
    if (!typeText || !valuetext::ParseLeadingValue(*typeText, type) || !ParameterIdFromName(element.ValueStr(), id))
        return nullptr;
    // The cast keeps the id unchanged, because ParameterIdFromName refuses ids above
    // kMaxParameterId.
    const CString name = GetCaptureParamName(static_cast<int>(id));
    const std::string* scpiText = XmlAttribute(element, "scpi");
    const std::string scpi = scpiText ? *scpiText : std::string();
    switch (type) {
    case ParamTypeInt:
        // The zeros and the empty unit only stand in until ReadXml supplies the real ones.
        return std::make_unique<CPInt>(id, name, 0, "", 0, 0, scpi);
    case ParamTypeUint:
        return std::make_unique<CPUint>(id, name, 0u, "", 0u, 0u, scpi);
    case ParamTypeEnum:
        return std::make_unique<CPEnum>(id, name, 0u, scpi);
    case ParamTypeDouble:
        return std::make_unique<CPDouble>(id, name, 0.0, "", 0.0, 0.0, scpi);
    case ParamTypeString:
        // CPStr takes no header, so a "scpi" attribute on a text element is dropped.
        return std::make_unique<CPStr>(id, name, "");
    default:
        return nullptr;
    }
}
