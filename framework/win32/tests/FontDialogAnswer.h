#pragma once
// Answers the system's font dialog as a user would: a face, a size and a colour picked in its lists, then OK.
#include <windows.h>
#include <dlgs.h>

#include "framework/core/CString.h"

namespace testing_support {

// The last scalable text font family the system lists (no symbol font), so that the dialog surely offers it.
inline CString SomeInstalledFace() {
    CString face;
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    HDC screen = ::GetDC(nullptr);
    ::EnumFontFamiliesExW(screen, &wanted, [](const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM out) -> int {
        if ((type & TRUETYPE_FONTTYPE) && font->lfCharSet != SYMBOL_CHARSET && font->lfFaceName[0] != L'@')
            *reinterpret_cast<CString*>(out) = font->lfFaceName;
        return 1;
    }, reinterpret_cast<LPARAM>(&face), 0);
    ::ReleaseDC(nullptr, screen);
    return face;
}

// Selects the entry of one of the dialog's lists that starts with text (or, with text null, the entry at index)
// and tells the dialog, as a click in the list would. False when the list has no such entry.
inline bool PickInList(HWND dialog, int list, const wchar_t* text, int index = -1) {
    HWND combo = ::GetDlgItem(dialog, list);
    if (!combo)
        return false;
    const LRESULT picked = text ? ::SendMessageW(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text))
                                : ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    if (picked == CB_ERR)
        return false;
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(list, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    return true;
}

// The colour list's entry of the given colour, -1 when it has none.
inline int ColourEntry(HWND dialog, COLORREF colour) {
    HWND combo = ::GetDlgItem(dialog, cmb4);
    const int count = combo ? static_cast<int>(::SendMessageW(combo, CB_GETCOUNT, 0, 0)) : 0;
    for (int i = 0; i < count; ++i)
        if (static_cast<COLORREF>(::SendMessageW(combo, CB_GETITEMDATA, i, 0)) == colour)
            return i;
    return -1;
}

struct FontChoice {
    CString face;
    const wchar_t* size = L"14";
    COLORREF colour = RGB(0, 0, 255);
};

// Picks the choice in the open font dialog and presses OK; false (and the dialog left open) when the dialog
// does not offer it.
inline bool AnswerFontDialog(HWND dialog, const FontChoice& choice) {
    if (!PickInList(dialog, cmb1, choice.face) || !PickInList(dialog, cmb3, choice.size) ||
        !PickInList(dialog, cmb4, nullptr, ColourEntry(dialog, choice.colour)))
        return false;
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDOK)));
    return true;
}

}
