/*
 * Defines the program-wide settings with their defaults and limits, and moves their values between
 * memory and an XML file. DefineSettings has to run before a load, because reading only changes
 * parameters that already exist and creates none. Loading parses the file into a document and then
 * copies values out of it by element name; saving builds a fresh document from the parameters and
 * prints it. The variants without a path use the data folder.
 */
#include "engine/settings/ZelvaneIIISettings.h"

#include <tinyxml.h>

#include "engine/appservices/AppServices.h"
#include "engine/settings/EnumParameters.h"
#include "engine/settings/LangStrings.h"
#include "engine/settings/NumberParameters.h"
#include "engine/settings/PlainParameters.h"
#include "engine/settings/ProgramXmlFiles.h"
#include "engine/settings/SettingsFileText.h"
#include "engine/settings/TextConversion.h"
#include "engine/settings/XmlFile.h"
#include "framework/core/FilePath.h"
#include "framework/core/TempFile.h"

CZelvaneIIISettings g_settings;

namespace {

const char kFileName[] = "Settings.xml";
const char kRootName[] = "Settings";

// The settings that have no language text carry fixed names.
CString DisplayName(int id)
{
    switch (id) {
    case CalculationRange:
        return L"NoName";
    case GPIBtimeout:
        return L"GPIBtimeout";
    case CheckSignalMode:
        return L"CheckSignalMode";
    case ShowWizard:
        return L"ShowWizard";
    case ExactCalculationLimit:
        return L"Exact calculation limit";
    case StepDensity:
        return L"Step density";
    default:
        return GetSettingName(id);
    }
}

}

void CZelvaneIIISettings::DefineSettings()
{
    auto uintSetting = [this](int id, unsigned value, unsigned min, unsigned max, const char* unit = "") {
        AddParameter(std::make_unique<CPUint>(id, DisplayName(id), value, unit, min, max, ""));
    };
    auto onOff = [this](int id, unsigned value) {
        AddParameter(std::make_unique<CPOnOff>(id, DisplayName(id), value, ""));
    };
    auto color = [this](int id, unsigned red, unsigned green, unsigned blue) {
        // Packs red into the lowest byte, green into the next and blue into the third: 0, 200, 0
        // becomes 200 << 8 = 51200.
        AddParameter(std::make_unique<CPColor>(id, DisplayName(id), red | green << 8 | blue << 16));
    };
    // Entries as pairs of value text and display text, keys 0, 1, 2 ...
    auto enumSetting = [this](int id, std::initializer_list<const char*> valueDisplayPairs) {
        // Starts at key 0, so the first pair is the default. The loop below takes two texts per
        // step, so the list needs an even count; for FftWindow, key 1 gets the value text
        // "WinFuncHamming" and the display text "Hamming".
        auto parameter = std::make_unique<CPEnum>(id, DisplayName(id), 0u, "");
        unsigned key = 0;
        for (auto text = valueDisplayPairs.begin(); text != valueDisplayPairs.end(); text += 2)
            parameter->AddEntry(key++, *text, *(text + 1), "");
        AddParameter(std::move(parameter));
    };

    uintSetting(SmoothWindow, 10, 2, 10000);
    onOff(FftAutoLength, 1);
    uintSetting(FftLength, 512, 128, 1048576);
    enumSetting(FftWindow, {"WinFuncRect", "Rectangular", "WinFuncHamming", "Hamming", "WinFuncHanning", "Hanning"});
    enumSetting(HistogramMode, {"SamplesPerBin", "Samples/bin"});
    uintSetting(HistogramBins, 55, 10, 1000);
    enumSetting(GraphLineStyle, {"Lines", "Lines", "Dots", "Dots", "LinesAndDots", "Lines and dots"});
    enumSetting(GraphMarkerStyle, {"Cross", "Cross", "Circle", "Circle", "Square", "Square"});
    color(GraphStyleColor0, 0, 0, 0);
    color(GraphStyleColor1, 0, 200, 0);
    color(GraphStyleColor2, 255, 255, 255);
    color(GraphStyleColor3, 180, 180, 180);
    color(GraphStyleColor4, 0, 0, 0);
    color(GraphStyleColor5, 255, 0, 0);
    color(GraphStyleColor6, 255, 0, 0);
    color(GraphStyleColor7, 0, 150, 0);
    color(GraphStyleColor8, 0, 0, 0);
    onOff(GraphShowGrid, 1);
    onOff(ShowPanorama, 0);
    onOff(ContinuousCapture, 0);
    enumSetting(CalculationRange, {"AllData", "All data", "BetweenCursors", "Between cursors"});
    uintSetting(GPIBtimeout, 10000, 1000, 4294967295u);
    uintSetting(CheckSignalMode, 0, 0, 2);
    onOff(ShowWizard, 1);
    uintSetting(ExactCalculationLimit, 20000, 10, 4294967295u, "samples");
    uintSetting(StepDensity, 10, 1, 4294967295u);
}

void CZelvaneIIISettings::LoadSettings()
{
    // Saves that a crash or a kill ended in an earlier run left their temporary files in the data folder.
    fw::RemoveLeftoverTempFilesIn(fw::ToFsPath(PathToCString(GetAppDataFolder())));
    // The result is dropped on purpose of the defaults: after a failed load the parameters simply
    // keep the values they have. The name is appended without a separator, so the folder text must
    // end with one.
    LoadSettingsFile(GetAppDataFolder() + kFileName);
}

void CZelvaneIIISettings::SaveSettings()
{
    CString reason;
    const std::string path = GetAppDataFolder() + kFileName;
    if (!SaveSettingsFile(path, &reason))
        AppMessageBox(L"Can't write file " + PathToCString(path) + L"\n" + reason, kMbIconExclamation | kMbOk);
}

bool CZelvaneIIISettings::LoadSettingsFile(const std::string& path)
{
    TiXmlDocument document;
    // The parameters are touched only after the whole document has loaded, so a file that fails to
    // parse changes none of them.
    return LoadUserValuesXmlFile(path, document, XmlEncoding::Legacy) && ReadSettings(document);
}

bool CZelvaneIIISettings::SaveSettingsFile(const std::string& path, CString* reason) const
{
    TiXmlDocument document;
    WriteSettings(document);
    return SaveXmlFile(document, path, reason);
}

bool CZelvaneIIISettings::ReadSettings(const TiXmlDocument& document)
{
    const TiXmlElement* root = document.RootElement();
    // Checked before the loop, so a document with another root leaves every parameter as it was.
    if (!root || root->ValueStr() != kRootName)
        return false;
    // Elements are applied in file order, so of two with the same name the later one is applied
    // last. An unknown name, an id with no parameter or a missing "val" skips just that element,
    // and settings absent from the file keep their current values. The result of FromString is not
    // looked at, so one odd value does not end the reading.
    for (const TiXmlElement* element = root->FirstChildElement(); element; element = element->NextSiblingElement()) {
        unsigned id = 0;
        CParameter* parameter = ParameterIdFromName(element->ValueStr(), id) ? GetParameter(static_cast<int>(id)) : nullptr;
        const std::string* value = XmlAttribute(*element, "val");
        if (parameter && value)
            parameter->FromString(SettingsTextToAnsi(*value));
    }
    return true;
}

void CZelvaneIIISettings::WriteSettings(TiXmlDocument& document) const
{
    StartSettingsDocument(document);
    // LinkEndChild hands the element to its parent, which deletes it along with the document; that
    // is why the raw pointers made here are never deleted, and why they must not outlive the
    // document.
    auto* root = new TiXmlElement(kRootName);
    document.LinkEndChild(root);
    for (const auto& [id, parameter] : GetParameters()) {
        // The element name written here has to be one that ParameterIdFromName can turn back into
        // the same id, or the value would be skipped at the next load.
        auto* element = new TiXmlElement(ParameterElementName(*parameter));
        root->LinkEndChild(element);
        WriteParameterAttributes(*parameter, *element);
    }
}
