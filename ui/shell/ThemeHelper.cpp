/*
 * Finds the theme functions at run time and calls them through stored pointers. OpenButtonTheme
 * comes first: it loads the library, asks whether a style is active and opens the theme; until
 * that has succeeded DrawBackground does nothing. One global object owns the library and the theme
 * handle.
 */
#include "ui/shell/ThemeHelper.h"

ThemeHelper g_themeHelper;

namespace {
template <class Fn>
bool LookUp(HMODULE library, const char* name, Fn& out)
{
    out = reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(library, name)));
    return out != nullptr;
}
}

ThemeHelper::~ThemeHelper()
{
    // The theme is closed before the library is freed, since the function that closes it lives
    // there.
    if (m_theme && m_closeThemeData)
        m_closeThemeData(m_theme);
    if (m_library)
        ::FreeLibrary(m_library);
}

bool ThemeHelper::LoadLibrary()
{
    // Only success is remembered; after a failure the next call tries again.
    if (m_libraryLoaded)
        return true;
    wchar_t path[MAX_PATH];
    const UINT length = ::GetSystemDirectoryW(path, MAX_PATH);
    // The name appended below takes 12 characters and a terminator. A length of 245 is the longest
    // accepted and needs 258 of the 260 places.
    if (length == 0 || length + 14 >= MAX_PATH)
        return false;
    lstrcatW(path, L"\\uxtheme.dll");
    m_library = ::LoadLibraryW(path);
    if (!m_library)
        return false;
    // All five or none: later code calls the pointers without testing each one.
    if (!LookUp(m_library, "OpenThemeData", m_openThemeData) ||
        !LookUp(m_library, "DrawThemeBackground", m_drawThemeBackground) ||
        !LookUp(m_library, "CloseThemeData", m_closeThemeData) || !LookUp(m_library, "IsThemeActive", m_isThemeActive) ||
        !LookUp(m_library, "IsAppThemed", m_isAppThemed)) {
        ::FreeLibrary(m_library);
        m_library = nullptr;
        return false;
    }
    m_libraryLoaded = true;
    return true;
}

void ThemeHelper::OpenButtonTheme(HWND window)
{
    // The library's own answer tells whether a style is active: the appearance value of old systems is gone
    // on current ones.
    m_visualStyle = LoadLibrary() && m_isThemeActive() && m_isAppThemed();
    if (!m_visualStyle)
        return;
    // A repeated call replaces the theme, so the earlier handle is closed here and not leaked.
    if (m_theme)
        m_closeThemeData(m_theme);
    m_theme = m_openThemeData(window, L"Button");
    m_themeOpen = m_theme != nullptr;
}

void ThemeHelper::DrawBackground(HDC dc, const RECT& rect, int part, int state, const RECT* clip) const
{
    if (!m_themeOpen)
        return;
    RECT area = rect;
    ::InflateRect(&area, 1, 1);
    // The clip rectangle is passed on as it came, so a caller's clip also limits the enlarged
    // border.
    m_drawThemeBackground(m_theme, dc, part, state, &area, clip);
}
