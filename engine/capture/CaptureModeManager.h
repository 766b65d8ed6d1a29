#pragma once
// The one current capture mode, its capture object and the settings-grid layout the side panel shows for it;
// switching modes and listing the modes the connected model offers. Everything runs on the user-interface
// thread; the capture thread reads the current capture.
#include <functional>
#include <list>
#include <string>

#include "engine/capture/CaptureMode.h"

class ICapture;
class IGridLayoutBase;
class TiXmlDocument;

// Makes mode current and re-creates its capture and layout on the connected counter; the capture loads its
// settings (from the counter with the flag). The same mode does nothing; CaptureModeNone keeps the mode and
// re-creates its objects. Offline the mode is only remembered. Refused (false, nothing changed) while the
// current capture runs (its thread still fills a document) or is lent.
bool SetCaptureMode(bool fromInstrument, int mode);
// Deletes the capture (saving its settings; a run still under way is stopped first, a borrower asked to give
// it back and waited for) and the layout; no mode.
void ResetCaptureMode();

int GetCurrentCaptureMode();
ICapture* GetCurrentCapture();
// Lends the current capture to a user that keeps it beyond one call (the live readout): until it is given
// back, the mode is not changed and ResetCaptureMode calls stop and waits. Null, lending nothing, without a
// current capture or while it is lent already. Safe from any thread.
ICapture* LendCurrentCapture(std::function<void()> stop);
void ReturnCurrentCapture();
IGridLayoutBase* GetCurrentGridLayout();

// The modes of the connected model in the order of the definitions file; empty while offline. Read from the
// file on the first call that finds any, then kept.
void GetCaptureModes(std::list<int>& out);
// Reads the list anew from "CaptureParameters_default.xml" in the data folder.
void LoadCaptureModes();
// The modes that a definitions document offers for the model, in file order; empty when it holds no element
// for the model.
std::list<int> ReadCaptureModes(const TiXmlDocument& definitions, const std::string& model);
