/*
 * Finds the HtmlHelpW function in the system directory's hhctrl.ocx on first use and passes help
 * requests to it.
 */
#include "framework/win32/HtmlHelp.h"

namespace {
using HtmlHelpFunction = HWND(WINAPI*)(HWND, LPCWSTR, UINT, DWORD_PTR);

HtmlHelpFunction HelpViewer()
{
    // Runs once; a failure is remembered too, so later calls do not try again.
    static HtmlHelpFunction function = [] {
        wchar_t path[MAX_PATH] = {};
        const UINT length = ::GetSystemDirectoryW(path, MAX_PATH);
        // The 12 covers the 11 characters of the appended name and its terminating null.
        if (length == 0 || length + 12 >= MAX_PATH)
            return HtmlHelpFunction{};
        lstrcatW(path, L"\\hhctrl.ocx");
        HMODULE library = ::LoadLibraryW(path);
        return library ? reinterpret_cast<HtmlHelpFunction>(reinterpret_cast<void*>(::GetProcAddress(library, "HtmlHelpW"))) : HtmlHelpFunction{};
    }();
    return function;
}
}

bool ShowHtmlHelp(HWND owner, const CString& file, UINT command, DWORD_PTR data)
{
    HtmlHelpFunction viewer = HelpViewer();
    return viewer && viewer(owner, file, command, data) != nullptr;
}
