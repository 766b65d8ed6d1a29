/*
 * Draws themed parts through functions fetched by name from UxTheme.dll. Each public draw method
 * picks a class, part and state and hands them to DrawPart, which returns false when styles are
 * off or something is missing, so the caller can draw in another way. Theme handles are opened on
 * first use for the window given to InitializeTheme and shared by later draws until they are
 * closed. The destructor closes them before it frees the library, because the closing function
 * lives in it.
 */
#include "propgrid/win32/XPTheme.h"

#include "framework/win32/GdiDC.h"

namespace {
using OpenThemeDataFn = HANDLE(WINAPI*)(HWND, LPCWSTR);
using CloseThemeDataFn = HRESULT(WINAPI*)(HANDLE);
using IsAppThemedFn = BOOL(WINAPI*)();
using IsPartiallyTransparentFn = BOOL(WINAPI*)(HANDLE, int, int);
using DrawParentBackgroundFn = HRESULT(WINAPI*)(HWND, HDC, const RECT*);
using DrawBackgroundFn = HRESULT(WINAPI*)(HANDLE, HDC, int, int, const RECT*, const RECT*);
using DrawTextFn = HRESULT(WINAPI*)(HANDLE, HDC, int, int, LPCWSTR, int, DWORD, DWORD, const RECT*);

// Indexed by the Theme enum, so the order of the names must match the enum.
const wchar_t* const kClassNames[] = {L"TREEVIEW", L"COMBOBOX", L"BUTTON"};
constexpr int kGlyph = 2, kGlyphClosed = 1, kGlyphOpened = 2;
// Part numbers count within their class: 1 is the push button of BUTTON and also the drop-down
// button of COMBOBOX.
constexpr int kPushButton = 1, kRadioButton = 2, kCheckBox = 3, kDropDownButton = 1;

// The system folder's copy only: a library of that name beside the program or in the current folder is not
// taken.
HMODULE LoadSystemLibrary(const wchar_t* name)
{
    wchar_t path[MAX_PATH] = {};
    const UINT length = ::GetSystemDirectoryW(path, MAX_PATH);
    // Counts the folder, the backslash and the name, and leaves room for the terminator. A folder
    // of 19 characters with "UxTheme.dll" gives 19 + 1 + 11 = 31, which fits.
    if (length == 0 || length + 1 + wcslen(name) >= MAX_PATH)
        return nullptr;
    wcscat(path, L"\\");
    wcscat(path, name);
    return ::LoadLibraryW(path);
}

bool ProgramHasManifest()
{
    if (::FindResourceW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)))
        return true;
    // With no manifest among the program's resources, a file named after the program with
    // ".manifest" added also counts. The 16 extra characters hold that suffix, and a path that was
    // cut off is rejected first.
    wchar_t path[MAX_PATH + 16] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return false;
    wcscat(path, L".manifest");
    return ::GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

bool WindowsXpOrLater()
{
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof(version);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (!::GetVersionExW(&version))
        return false;
#pragma GCC diagnostic pop
    // Version 5.0 gives false; 5.1 and 6.0 give true.
    return version.dwMajorVersion > 5 || (version.dwMajorVersion == 5 && version.dwMinorVersion > 0);
}

// Check boxes and radio buttons share these states: 1 and 4 are unchecked, 5 and 8 checked, the
// second of each pair being disabled.
int ButtonState(bool checked, bool enabled) { return checked ? (enabled ? 5 : 8) : (enabled ? 1 : 4); }
}

TGXXPTheme::TGXXPTheme()
    : m_module(LoadSystemLibrary(L"UxTheme.dll")), m_hasManifest(ProgramHasManifest()), m_xpOrLater(WindowsXpOrLater())
{
}

TGXXPTheme::~TGXXPTheme()
{
    CloseAll();
    if (m_module)
        ::FreeLibrary(m_module);
}

FARPROC TGXXPTheme::Entry(const char* name) const { return m_module ? ::GetProcAddress(m_module, name) : nullptr; }

void TGXXPTheme::CloseAll()
{
    auto close = reinterpret_cast<CloseThemeDataFn>(Entry("CloseThemeData"));
    for (HANDLE& theme : m_themes) {
        if (theme && close)
            close(theme);
        // Cleared even when the closing function was not found, so the next use opens a new
        // handle.
        theme = nullptr;
    }
}

void TGXXPTheme::InitializeTheme(HWND owner)
{
    m_owner = owner;
    CloseAll();
}

bool TGXXPTheme::IsAppThemed() const
{
    // Asked afresh at each call, so turning styles off while the program runs takes effect with
    // the next draw.
    auto isThemed = reinterpret_cast<IsAppThemedFn>(Entry("IsAppThemed"));
    return m_hasManifest && isThemed && isThemed() == 1;
}

HANDLE TGXXPTheme::Handle(Theme which)
{
    // A failed open leaves the entry null and is tried again at the next call.
    if (!m_themes[which]) {
        if (auto open = reinterpret_cast<OpenThemeDataFn>(Entry("OpenThemeData")))
            m_themes[which] = open(m_owner, kClassNames[which]);
    }
    return m_themes[which];
}

bool TGXXPTheme::DrawPart(CDC* dc, Theme which, int part, int state, const RECT& rect)
{
    if (!IsAppThemed())
        return false;
    HANDLE theme = Handle(which);
    auto drawBackground = reinterpret_cast<DrawBackgroundFn>(Entry("DrawThemeBackground"));
    if (!theme || !drawBackground)
        return false;
    auto transparent = reinterpret_cast<IsPartiallyTransparentFn>(Entry("IsThemeBackgroundPartiallyTransparent"));
    auto parent = reinterpret_cast<DrawParentBackgroundFn>(Entry("DrawThemeParentBackground"));
    // A part with see-through areas needs the parent's background painted first, or old pixels
    // would show through. Without an owner window this step is skipped.
    if (transparent && parent && m_owner && transparent(theme, part, state))
        parent(m_owner, dc->GetSafeHdc(), &rect);
    return SUCCEEDED(drawBackground(theme, dc->GetSafeHdc(), part, state, &rect, nullptr));
}

bool TGXXPTheme::DrawPlusMinusSign(CDC* dc, CRect& rect, bool collapsed)
{
    return DrawPart(dc, kTreeView, kGlyph, collapsed ? kGlyphClosed : kGlyphOpened, rect);
}

bool TGXXPTheme::DrawCheckBox(CDC* dc, CRect& rect, bool checked, bool enabled)
{
    return DrawPart(dc, kButton, kCheckBox, ButtonState(checked, enabled), rect);
}

bool TGXXPTheme::DrawRadioButton(CDC* dc, CRect& rect, bool checked, bool enabled)
{
    return DrawPart(dc, kButton, kRadioButton, ButtonState(checked, enabled), rect);
}

bool TGXXPTheme::DrawButton(CDC* dc, CRect& rect, bool pressed)
{
    return DrawPart(dc, kButton, kPushButton, pressed ? 3 : 1, rect);
}

bool TGXXPTheme::DrawDropDownArrow(CDC* dc, CRect& rect, bool pressed)
{
    return DrawPart(dc, kComboBox, kDropDownButton, pressed ? 3 : 1, rect);
}

bool TGXXPTheme::DrawThemeText(CDC* dc, const wchar_t* themeClass, int part, int state, const wchar_t* text,
                               DWORD flags, const RECT& rect)
{
    // A class name that is not in the table falls back to BUTTON.
    Theme which = kButton;
    for (int i = 0; i < kThemes; ++i)
        if (wcscmp(kClassNames[i], themeClass) == 0)
            which = static_cast<Theme>(i);
    auto drawText = reinterpret_cast<DrawTextFn>(Entry("DrawThemeText"));
    // The check comes before Handle, so no theme is opened while styles are off. The -1 below
    // means the text ends at its terminator.
    HANDLE theme = IsAppThemed() ? Handle(which) : nullptr;
    return theme && drawText && SUCCEEDED(drawText(theme, dc->GetSafeHdc(), part, state, text, -1, flags, 0, &rect));
}

// Does not ask whether styles are switched on at the moment, so the round character stays when
// they are off.
wchar_t TGXXPTheme::GetPasswordChar() const { return m_hasManifest && m_xpOrLater ? L'\u25CF' : L'*'; }
