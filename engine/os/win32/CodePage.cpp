/*
 * Converts text between Windows code pages and UTF-16 with two functions that mirror each other.
 * Both turn away empty or oversized input, ask Windows for the length, then convert into a string
 * of exactly that size. An empty result therefore stands for empty input and for failure alike.
 */
#include "engine/os/CodePage.h"

#include <windows.h>

#include <climits>

namespace os {
namespace {

UINT SystemCodePage(unsigned codePage)
{
    return codePage == kCodePageAnsi ? CP_ACP : codePage;
}

// The Windows calls take lengths as int; a longer size would not survive the cast.
bool FitsInt(size_t length)
{
    return length <= static_cast<size_t>(INT_MAX);
}

}

std::wstring ToWide(unsigned codePage, const std::string& text)
{
    if (text.empty() || !FitsInt(text.size()))
        return {};
    const UINT cp = SystemCodePage(codePage);
    const int length = static_cast<int>(text.size());
    // With an explicit length instead of -1, no terminating zero is counted or written.
    const int needed = MultiByteToWideChar(cp, 0, text.data(), length, nullptr, 0);
    if (needed <= 0)
        return {};
    std::wstring wide(static_cast<size_t>(needed), L'\0');
    MultiByteToWideChar(cp, 0, text.data(), length, wide.data(), needed);
    return wide;
}

std::string FromWide(unsigned codePage, const std::wstring& text)
{
    // Text ends at its first zero: five characters "ab\0cd" give "ab".
    const size_t end = text.find(L'\0');
    const size_t used = end == std::wstring::npos ? text.size() : end;
    if (used == 0 || !FitsInt(used))
        return {};
    const UINT cp = SystemCodePage(codePage);
    const int length = static_cast<int>(used);
    // UTF-8 takes neither a default character nor flags; the single-byte pages put a blank for what they
    // cannot hold instead of a look-alike letter.
    const bool utf8 = cp == CP_UTF8;
    const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const char* blank = utf8 ? nullptr : " ";
    const int needed = WideCharToMultiByte(cp, flags, text.data(), length, nullptr, 0, blank, nullptr);
    if (needed <= 0)
        return {};
    std::string narrow(static_cast<size_t>(needed), '\0');
    WideCharToMultiByte(cp, flags, text.data(), length, narrow.data(), needed, blank, nullptr);
    return narrow;
}

}
