/*
 * Translates a mode's element name to its id by searching a constant table.
 */
#include "engine/capture/CaptureMode.h"

#include <array>
#include <utility>

namespace {

// The size is written out: a size above the number of rows would leave null names for the
// comparison.
constexpr std::array<std::pair<const char*, int>, 8> kModeNames = {{
    {"MDA", CaptureModeMDA},
    {"TIE", CaptureModeTIE},
    {"Burst", CaptureModeBurst},
    {"FM", CaptureModeFM},
    {"SingleShot", CaptureModeSingleShot},
    {"Repetitive", CaptureModeRepetitive},
    {"Waveform", CaptureModeWaveform},
    {"FSK", CaptureModeFSK},
}};

}

int CaptureModeFromName(const std::string& name)
{
    for (const auto& [modeName, mode] : kModeNames)
        if (name == modeName)
            return mode;
    return CaptureModeNone;
}

