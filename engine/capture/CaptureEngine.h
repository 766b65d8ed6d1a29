#pragma once
// The capture engine's part of the start-up (engine/capture/StartUp.h): the instruments learn the capture class of
// every mode, the documents where the current capture's settings are, and the signal monitor is installed for the
// connection and the capture settings. Called before the first connection; calling it again changes nothing.
void InitCaptureEngine();
// Undoes InitCaptureEngine once no capture runs: no capture class, no settings source, no monitor installed.
void ExitCaptureEngine();
