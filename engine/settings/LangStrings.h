#pragma once
// The user-visible names of capture modes, analysis commands, global settings, capture parameters and
// grid categories. The program holds numeric text ids; the texts of one language come from languages.xml
// in the data folder, loaded at start-up.
#include <map>
#include <string>

#include "framework/core/CString.h"

class TiXmlDocument;

// Text id -> text of the loaded language.
extern std::map<int, CString> g_langStrings;

// Fills the table from data folder + "languages.xml". A file that cannot be loaded is reported in a message
// box and gives false; a missing language gives true and an empty table.
bool LoadLanguage(const std::string& language);
bool LoadLanguageFile(const std::string& path, const std::string& language);
// Fills the table from a parsed languages document.
void ReadLanguage(const TiXmlDocument& document, const std::string& language);

// "?" while the table is empty; otherwise the text of the id, empty when the language has none.
CString GetLangString(int textId);
// The names behind the fixed id tables: empty for unknown modes, "???" for other unknown ids.
CString GetCaptureModeName(int modeId);
CString GetCommandName(unsigned commandId);
CString GetSettingName(int settingId);
CString GetCaptureParamName(int paramId);
