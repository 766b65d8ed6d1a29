/*
 * Fills a mode's capture settings from the supplied definitions, with nothing returned when the
 * texts or the definitions fail to load.
 */
#include "ui/panels/tests/SuppliedSettings.h"

#include "engine/appservices/AppServices.h"
#include "engine/settings/LangStrings.h"

namespace panels::testing {

bool LoadEnglish()
{
    // The static keeps the first result, so a failed load is not tried again.
    static const bool loaded = LoadLanguage("English");
    return loaded;
}

bool LoadSuppliedDefinitions(CCaptureSettings& settings, const std::string& mode)
{
    return LoadEnglish() &&
           settings.LoadDefinitions(GetAppDataFolder() + "CaptureParameters_default.xml", mode, "ZK-941");
}

std::unique_ptr<CCaptureSettings> SuppliedSettings(const std::string& mode)
{
    auto settings = std::make_unique<CCaptureSettings>(nullptr);
    if (!LoadSuppliedDefinitions(*settings, mode))
        return nullptr;
    return settings;
}

}
