#pragma once
// What the engine needs of the application besides its worker threads: the main window's interface, the
// data folder that holds every settings file, the program's version text and the message box.
#include <cstdarg>
#include <functional>
#include <string>

#include "engine/appservices/IGUI.h"
#include "framework/core/CString.h"
#include "framework/core/UiHooks.h"

// The main window's interface, null while there is none. The caller never deletes it.
IGUI* GetGUI();
// The main frame installs itself when its window exists and null when it goes.
void SetGUI(IGUI* gui);

// The data folder, ending in the platform's separator: "AppData" beside the program when that folder exists,
// otherwise "Korvalis Instruments/Zelvane III" in the common application-data folder, created when missing.
std::string GetAppDataFolder();
// Puts the data folder elsewhere from now on (a folder ending in the separator; empty returns to the rule
// below): test programs work on a copy of their own, so that two running at once never share a file.
void SetAppDataFolder(const std::string& folder);
// The rule behind GetAppDataFolder for a given program folder and common folder (both ending in the separator).
std::string ChooseAppDataFolder(const std::string& programFolder, const std::string& commonAppDataFolder);

// A value ("ProductVersion", "CompanyName" ...) of a module's version resource; an empty module name means
// the program itself. Empty when anything fails (natively always empty: there are no version resources).
std::string GetVersionInfoString(const std::string& moduleFile, const std::string& valueName);

// A status text expanded once from its format, cut to IGUI::kMaxStatusText characters; what IGUI::SetStatusText
// shows, so that a "%" in the arguments stays as it is.
std::string ExpandStatusText(const char* format, va_list args);

// The message box is the framework's (framework/core/UiHooks.h): the same types, answers and handler.
using fw::kMbOk;
using fw::kMbOkCancel;
using fw::kMbYesNoCancel;
using fw::kMbYesNo;
using fw::kMbIconQuestion;
using fw::kMbIconExclamation;
using fw::kMbIconInformation;
using fw::kMbButtonsMask;
constexpr unsigned kMbIconError = fw::kMbIconStop;
using fw::kIdOk;
using fw::kIdCancel;
using fw::kIdYes;
using fw::kIdNo;

// Shows a message box of the given type (buttons | icon) through the framework and returns the answer.
int AppMessageBox(const CString& text, unsigned type = kMbOk);

// Installs the framework's message-box handler; an empty one puts back the default, which writes the text to
// the error stream and answers with the first button of the type.
using AppMessageBoxHandler = fw::MessageBoxHandler;
void SetAppMessageBoxHandler(AppMessageBoxHandler handler);

// The text of the last message box shown through AppMessageBox and how many were shown: tests check them.
CString LastAppMessageBoxText();
int AppMessageBoxCount();
