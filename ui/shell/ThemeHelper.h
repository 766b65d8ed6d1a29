#pragma once
// Access to the system's visual styles, loaded at run time: whether a style is active, and the push-button
// theme drawn behind the auto-set button. Without the library, its entry points or an open theme, nothing is
// themed and the buttons are drawn plainly.
#include "framework/win32/Win32.h"

class ThemeHelper {
public:
    ThemeHelper() = default;
    ~ThemeHelper();
    ThemeHelper(const ThemeHelper&) = delete;
    ThemeHelper& operator=(const ThemeHelper&) = delete;

    // Loads the library (once) and opens the "Button" theme for window.
    void OpenButtonTheme(HWND window);
    // A visual style is active for this program.
    bool IsVisualStyle() const { return m_visualStyle; }
    // Drawing goes through the theme: a style is active and its button theme is open.
    bool IsThemed() const { return m_visualStyle && m_themeOpen; }
    // Draws the theme background of the part and state into rect enlarged by one pixel on every side.
    void DrawBackground(HDC dc, const RECT& rect, int part, int state, const RECT* clip) const;

private:
    bool LoadLibrary();

    using OpenThemeDataFn = HANDLE(WINAPI*)(HWND, LPCWSTR);
    using DrawThemeBackgroundFn = HRESULT(WINAPI*)(HANDLE, HDC, int, int, const RECT*, const RECT*);
    using CloseThemeDataFn = HRESULT(WINAPI*)(HANDLE);
    using IsThemeActiveFn = BOOL(WINAPI*)();

    bool m_visualStyle = false;
    bool m_themeOpen = false;
    bool m_libraryLoaded = false;
    HMODULE m_library = nullptr;
    HANDLE m_theme = nullptr;
    OpenThemeDataFn m_openThemeData = nullptr;
    DrawThemeBackgroundFn m_drawThemeBackground = nullptr;
    CloseThemeDataFn m_closeThemeData = nullptr;
    IsThemeActiveFn m_isThemeActive = nullptr;
    IsThemeActiveFn m_isAppThemed = nullptr;
};

extern ThemeHelper g_themeHelper;
