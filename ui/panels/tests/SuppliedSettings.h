#pragma once
// The capture settings of a mode as the supplied definitions and rules give them for the first counter model,
// with the English texts loaded, for tests that build grids over real parameter sets.
#include <memory>
#include <string>

#include "engine/capturesettings/CaptureSettings.h"

namespace panels::testing {

// Loads the language once per program; false when the supplied file is missing.
bool LoadEnglish();
// The definitions of the mode ("SingleShot", "MDA" ...) from the data folder into the set, without a counter.
bool LoadSuppliedDefinitions(CCaptureSettings& settings, const std::string& mode);
std::unique_ptr<CCaptureSettings> SuppliedSettings(const std::string& mode);

}
