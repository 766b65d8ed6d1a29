/*
 * Answers the platform questions with constants, so results do not depend on the machine or the
 * user's settings.
 */
#include "propgrid/core/Platform.h"

#include "propgrid/core/ValueText.h"

namespace gx {

LocaleFormats UserLocaleFormats() { return {L"HH:mm:ss", L"MM/dd/yyyy", L"AM", L"PM"}; }

std::wstring KeyName(unsigned virtualKey, bool)
{
    switch (virtualKey) {
    case 0x10: return L"Shift";
    case 0x11: return L"Ctrl";
    case 0x12: return L"Alt";
    default: break;
    }
    // In these two ranges the key code equals its character, so 0x41 gives "A"; a key such as 0x70
    // ends up as "Key 112".
    if ((virtualKey >= L'0' && virtualKey <= L'9') || (virtualKey >= L'A' && virtualKey <= L'Z'))
        return std::wstring(1, static_cast<wchar_t>(virtualKey));
    return L"Key " + FormatInteger(virtualKey);
}

int ScreenPixelsPerInch() { return 96; }

}

namespace gx {
unsigned long SystemColour(int index)
{
    // Values are laid out as 0xBBGGRR: 0x6A240A is red 10, green 36, blue 106. Window text has no
    // case of its own and gets the default, black.
    switch (index) {
    case kColourWindow: return 0xFFFFFF;
    case kColourHighlight: return 0x6A240A;
    case kColourHighlightText: return 0xFFFFFF;
    case kColourBtnFace: return 0xC8D0D4;
    case kColourGrayText: return 0x808080;
    default: return 0;
    }
}
}

namespace gx {
wchar_t PasswordMask(const TGXPropertyValue*) { return L'*'; }
}
