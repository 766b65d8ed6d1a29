#pragma once
// Conversions between the engine's narrow text and the user interface's wide text through a code page.
#include <string>

#include "framework/core/CString.h"

// The whole narrow text, embedded zero bytes included, converted with the code page.
CString ToCString(unsigned codePage, const std::string& text);
// Characters the code page cannot hold become a blank; the result ends at the first zero byte.
std::string ToStdString(unsigned codePage, const CString& text);

// The same with the system's ANSI code page, in which the engine keeps its narrow text.
CString AnsiToCString(const std::string& text);
std::string CStringToAnsi(const CString& text);

// A file path as it is shown to the user (paths are ANSI text on Windows and UTF-8 natively).
CString PathToCString(const std::string& path);
