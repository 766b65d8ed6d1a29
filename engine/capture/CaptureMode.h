#pragma once
// The capture modes. Their ids are also the document type ids of the measurement documents; their names are
// the element names of the modes in the capture-parameter files.
#include <string>

enum CaptureMode : int {
    CaptureModeSingleShot = 0,
    CaptureModeRepetitive = 1,
    CaptureModeWaveform = 2,
    CaptureModeMDA = 5,
    CaptureModeFM = 6,
    CaptureModeBurst = 7,
    CaptureModeTIE = 8,  // second model only
    CaptureModeFSK = 9,  // second model only
    CaptureModeNone = 20,
};

// The id of a mode's element name, compared exactly (case included); CaptureModeNone for any other name.
int CaptureModeFromName(const std::string& name);
