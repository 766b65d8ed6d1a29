#pragma once
// What the engine needs of the application besides its worker threads: the main window's interface, the
// data folder that holds every settings file, the program's version text and the message box.
#include <cstdarg>
#include <functional>
#include <string>

#include "framework/core/CString.h"
#include "ui/shell/IGUI.h"

// The main window's interface, null while there is none. The caller never deletes it.
IGUI* GetGUI();
// The main frame installs itself when its window exists and null when it goes.
void SetGUI(IGUI* gui);

// The data folder, ending in the platform's separator: "AppData" beside the program when that folder exists,
// otherwise "Korvalis Instruments/Zelvane III" in the common application-data folder, created when missing.
std::string GetAppDataFolder();
// The rule behind GetAppDataFolder for a given program folder and common folder (both ending in the separator).
std::string ChooseAppDataFolder(const std::string& programFolder, const std::string& commonAppDataFolder);

// A value ("ProductVersion", "CompanyName" ...) of a module's version resource; an empty module name means
// the program itself. Empty when anything fails (natively always empty: there are no version resources).
std::string GetVersionInfoString(const std::string& moduleFile, const std::string& valueName);

// A status text expanded once from its format, cut to IGUI::kMaxStatusText characters; what IGUI::SetStatusText
// shows, so that a "%" in the arguments stays as it is.
std::string ExpandStatusText(const char* format, va_list args);

// Message-box types and answers; the values are the platform's own, so they pass straight through.
constexpr unsigned kMbOk = 0x00;
constexpr unsigned kMbOkCancel = 0x01;
constexpr unsigned kMbYesNoCancel = 0x03;
constexpr unsigned kMbYesNo = 0x04;
constexpr unsigned kMbIconError = 0x10;
constexpr unsigned kMbIconQuestion = 0x20;
constexpr unsigned kMbIconExclamation = 0x30;
constexpr unsigned kMbIconInformation = 0x40;
constexpr unsigned kMbButtonsMask = 0x0F;

constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
constexpr int kIdYes = 6;
constexpr int kIdNo = 7;

// Shows a message box of the given type (buttons | icon) and returns the answer (kIdOk ...).
int AppMessageBox(const CString& text, unsigned type = kMbOk);

// The framework installs the real message box; an empty handler puts back the default one, which writes
// the text to the error stream and answers with the first button of the type (kIdOk, or kIdYes).
using AppMessageBoxHandler = std::function<int(const CString& text, unsigned type)>;
void SetAppMessageBoxHandler(AppMessageBoxHandler handler);

// The text of the last message box shown (by any handler) and how many were shown: tests check them.
CString LastAppMessageBoxText();
int AppMessageBoxCount();
