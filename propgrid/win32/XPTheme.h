#pragma once
// Access to the system's visual styles, loaded at run time: themed check boxes, radio buttons, push buttons,
// drop-down arrows and tree glyphs when styles are in force for this program, and nothing (the caller draws the
// classic form) otherwise. Every entry point is looked up by name at each call; a missing one draws nothing.
#include <windows.h>

#include "propgrid/TgxApi.h"

class CDC;
class CRect;

class TGX_API TGXXPTheme {
public:
    TGXXPTheme();
    virtual ~TGXXPTheme();
    TGXXPTheme(const TGXXPTheme&) = delete;
    TGXXPTheme& operator=(const TGXXPTheme&) = delete;

    // Remembers the window whose background shows through, and closes the open handles (they reopen on use).
    void InitializeTheme(HWND owner);
    // Styles are in force: the library is there, the program has a manifest, and the system says so.
    bool IsAppThemed() const;
    bool DrawPlusMinusSign(CDC* dc, CRect& rect, bool collapsed);
    bool DrawCheckBox(CDC* dc, CRect& rect, bool checked, bool enabled);
    bool DrawRadioButton(CDC* dc, CRect& rect, bool checked, bool enabled);
    bool DrawButton(CDC* dc, CRect& rect, bool pressed);
    bool DrawDropDownArrow(CDC* dc, CRect& rect, bool pressed);
    // U+25CF with a manifest on a system that has visual styles, else '*'.
    wchar_t GetPasswordChar() const;

protected:
    bool DrawThemeText(CDC* dc, const wchar_t* themeClass, int part, int state, const wchar_t* text, DWORD flags,
                       const RECT& rect);

private:
    enum Theme { kTreeView, kComboBox, kButton, kThemes };
    FARPROC Entry(const char* name) const;
    HANDLE Handle(Theme which);
    void CloseAll();
    bool DrawPart(CDC* dc, Theme which, int part, int state, const RECT& rect);

    HMODULE m_module = nullptr;
    HANDLE m_themes[kThemes] = {};
    HWND m_owner = nullptr;
    bool m_hasManifest = false;
    bool m_xpOrLater = false;
};
