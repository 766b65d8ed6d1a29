// Arbitrary bytes as Settings.xml, as a rules file, as capture-parameter definitions and values, and as
// languages.xml: the readers must neither crash nor hang, whatever the file holds.
#include <tinyxml.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/capturesettings/CaptureSettings.h"
#include "engine/settings/Dependency.h"
#include "engine/settings/EnumParameters.h"
#include "engine/settings/LangStrings.h"
#include "engine/settings/NumberParameters.h"
#include "engine/settings/XmlFile.h"
#include "engine/settings/ZelvaneIIISettings.h"

namespace {

// A set that evaluates its rules when a master changes, as the capture settings do.
class RuleSet : public CSettingsTyped {
public:
    RuleSet()
    {
        // The rules are bound to this set first, so that they look up and switch the parameters
        // added below.
        rules.Reset(this);
        for (unsigned id : {1u, 2u, 3u, 300u, 301u})
            AddParameter(std::make_unique<CPOnOff>(id, L"switch", 0u, ""));
        AddParameter(std::make_unique<CPDouble>(4, L"time", 1e-3, "s", 0.0, 1.0, ""));
    }
    void OnMasterChanged(int id) override { rules.Apply(id); }

    DependencyTable rules;
};

void ReadAsSettings(const std::string& text)
{
    TiXmlDocument document;
    if (!ParseXmlText(text, document, XmlEncoding::Legacy))
        return;
    CZelvaneIIISettings settings;
    settings.DefineSettings();
    settings.ReadSettings(document);
    // Writing back what was just read runs the writer on values that came from the input.
    TiXmlDocument written;
    settings.WriteSettings(written);
}

void ReadAsRules(const std::string& text)
{
    TiXmlDocument document;
    if (!ParseXmlText(text, document, XmlEncoding::Legacy))
        return;
    RuleSet set;
    set.rules.ReadRules(document, "SingleShot", "ZK-941");
    set.rules.ApplyAll();
    unsigned on = 1;
    // The switches start at 0, so ApplyAll meets that state first; setting the masters to 1 gives
    // the rules a second one.
    for (int id : {1, 2, 3, 300})
        set.ExchangeEnum(id, &on, true, true);
}

void ReadAsCaptureParameters(const std::string& text)
{
    TiXmlDocument document;
    if (!ParseXmlText(text, document, XmlEncoding::Legacy))
        return;
    CCaptureSettings set(nullptr);
    const TiXmlElement& root = *document.RootElement();
    // Unreadable elements are skipped, so that a bad one early in the input does not keep the
    // later ones from being tried.
    set.CreateParametersFromXml(root, true);
    // The same root serves as definitions and as values, so a parameter finds the element it was
    // created from. The set has no counter, so the notifications send nothing.
    for (const auto& [id, parameter] : set.GetParameters())
        ApplyXmlValue(*parameter, root);
    TiXmlElement written("Common");
    set.WriteValuesXml(written, true);
}

void ReadAsLanguage(const std::string& text)
{
    TiXmlDocument document;
    if (ParseXmlText(text, document, XmlEncoding::Utf8))
        ReadLanguage(document, "English");
    // The strings are global; without clearing, those of one input would still be there for the
    // next.
    g_langStrings.clear();
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The length is passed explicitly, so zero bytes inside the input do not end the text.
    const std::string text(reinterpret_cast<const char*>(data), size);
    ReadAsSettings(text);
    ReadAsRules(text);
    ReadAsCaptureParameters(text);
    ReadAsLanguage(text);
    return 0;
}
