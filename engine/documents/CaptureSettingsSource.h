#pragma once
// Where a document finds the settings of the capture that is starting. The capture modes live above the
// documents, so the capture-mode manager registers the function that gives the current capture's
// settings; while none is registered, a measurement starts without settings.
class CCaptureSettings;

// Gives the settings of the current capture, or null when there is none.
using CaptureSettingsSource = const CCaptureSettings* (*)();

// Registers the function (null removes it); safe from any thread.
void SetCaptureSettingsSource(CaptureSettingsSource source);
// The settings of the current capture, or null.
const CCaptureSettings* GetCurrentCaptureSettings();
