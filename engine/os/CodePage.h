#pragma once
// Code-page conversion between the engine's narrow text and wide text.
#include <string>

namespace os {

constexpr unsigned kCodePageAnsi = 0;      // the system's ANSI code page (1252 natively)
constexpr unsigned kCodePageUtf8 = 65001;
constexpr unsigned kCodePage1251 = 1251;
constexpr unsigned kCodePage1252 = 1252;

// Converts every byte of the narrow text (embedded zero bytes included).
std::wstring ToWide(unsigned codePage, const std::string& text);
// Characters the code page cannot hold become a blank; the result ends at the first zero byte.
std::string FromWide(unsigned codePage, const std::wstring& text);

}
