#pragma once
// Start-up of the capture engine: the instruments learn the capture class of every mode, the documents where
// the current capture's settings are, and the signal monitor is installed for the connection and the capture
// settings. Called once before the first connection;
// calling it again changes nothing.
void InitCaptureEngine();
