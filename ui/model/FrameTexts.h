#pragma once
// Texts and paths that the main frame's commands put together.
#include "framework/core/CString.h"

namespace ui::model {

// "No signal on following inputs: A, B\nContinue anyway?" from the letters of the inputs without a signal.
CString NoSignalQuestion(const CString& missingInputs);

// The path with ".xml" appended unless it already ends so (in any letter case).
CString WithXmlExtension(const CString& path);
// The folder part of a path, up to its last backslash (empty without one).
CString FolderOf(const CString& path);

// Whether a command-line parameter is the word that connects the simulated counter (any letter case).
bool IsDemoWord(const wchar_t* parameter);

}
