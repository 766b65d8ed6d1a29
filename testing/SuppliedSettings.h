#pragma once
// The capture settings of a mode as the supplied definitions and rules of the data folder give them for the
// first counter model, without a counter, with the English texts loaded: for tests that work on real
// parameter sets. Header-only, so that only the programs that use it link the capture settings.
#include <memory>
#include <string>

#include "engine/appservices/AppServices.h"
#include "engine/capturesettings/CaptureSettings.h"
#include "engine/settings/LangStrings.h"

// Loads the language once per program; false when the supplied file is missing.
inline bool LoadSuppliedEnglish()
{
    static const bool loaded = LoadLanguage("English");
    return loaded;
}

// The definitions of the mode ("SingleShot", "MDA" ...) into the set.
inline bool LoadSuppliedDefinitions(CCaptureSettings& settings, const std::string& mode)
{
    return LoadSuppliedEnglish() &&
           settings.LoadDefinitions(GetAppDataFolder() + "CaptureParameters_default.xml", mode, "ZK-941");
}

// A new set of the mode, or null when the definitions cannot be read.
inline std::unique_ptr<CCaptureSettings> SuppliedSettings(const std::string& mode)
{
    auto settings = std::make_unique<CCaptureSettings>(nullptr);
    if (!LoadSuppliedDefinitions(*settings, mode))
        return nullptr;
    return settings;
}
