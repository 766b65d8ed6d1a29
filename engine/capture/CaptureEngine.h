#pragma once
// Start-up of the capture engine: the instruments learn the capture class of every mode, and the signal
// monitor is installed for the connection and the capture settings. Called once before the first connection;
// calling it again changes nothing.
void InitCaptureEngine();
