#pragma once
// The global application settings: one static set, defined at start-up, read from Settings.xml in the
// data folder and written back there at shut-down.
#include <string>

#include "engine/settings/SettingsTyped.h"

class TiXmlDocument;

// Ids of the global settings.
enum GlobalSettingId : int {
    SmoothWindow = 0,
    FftAutoLength = 2,
    FftLength = 3,
    FftWindow = 4,
    HistogramMode = 5,
    HistogramBins = 6,
    GraphLineStyle = 50,
    GraphMarkerStyle = 51,
    GraphStyleColor0 = 52,  // first series of a document
    GraphStyleColor1 = 53,  // every further series
    GraphStyleColor2 = 54,  // background
    GraphStyleColor3 = 55,  // grid lines
    GraphStyleColor4 = 56,  // frame of the plotting area, zoom box
    GraphStyleColor5 = 57,  // mark of an axis with a fixed range
    GraphStyleColor6 = 58,  // left cursor
    GraphStyleColor7 = 59,  // right cursor
    GraphStyleColor8 = 60,  // graph text
    GraphShowGrid = 61,
    ShowPanorama = 62,
    ContinuousCapture = 100,
    CalculationRange = 150,
    GPIBtimeout = 200,      // milliseconds
    CheckSignalMode = 250,  // 0 never, 1 at the start of a measurement, 2 continuously
    ShowWizard = 300,
    ExactCalculationLimit = 350,
    StepDensity = 351,
};

class CZelvaneIIISettings : public CSettingsTyped {
public:
    // Creates every global parameter; the display names come from the loaded language.
    void DefineSettings();
    // Reads data folder + "Settings.xml" over the defined parameters; without a usable file the defaults stay.
    // Called at start-up, it first removes what interrupted saves left in the data folder.
    void LoadSettings();
    // Writes data folder + "Settings.xml"; a failure is reported and leaves the old file as it was.
    void SaveSettings();

    // The same for a given file; false when it cannot be read (or written, with the cause in *reason). A
    // damaged file is set aside with a word to the user.
    bool LoadSettingsFile(const std::string& path);
    bool SaveSettingsFile(const std::string& path, CString* reason = nullptr) const;
    // Takes the "val" of every child of the root "Settings" whose name is the element name of a defined
    // parameter; false when there is no such root.
    bool ReadSettings(const TiXmlDocument& document);
    // The whole Settings.xml document.
    void WriteSettings(TiXmlDocument& document) const;
};

extern CZelvaneIIISettings g_settings;
