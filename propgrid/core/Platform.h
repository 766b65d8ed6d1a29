#pragma once
// What the values ask of the system: the user's locale formats for dates and times, the names of keys and the
// screen's resolution. The windows build asks the system; the native build answers with fixed invariant ones.
#include <string>

namespace gx {

struct LocaleFormats {
    std::wstring firstTimeFormat;       // the first time format the user's locale lists
    std::wstring firstShortDateFormat;  // the first short date format
    std::wstring am, pm;                // the am/pm markers
};
LocaleFormats UserLocaleFormats();
// The name the keyboard layout gives a virtual key (at most 20 characters).
std::wstring KeyName(unsigned virtualKey, bool extended);
int ScreenPixelsPerInch();

}

class TGXPropertyValue;
namespace gx {
// The character a password is masked with in the value's grid (the painting style's; natively '*').
wchar_t PasswordMask(const TGXPropertyValue* value);
}

namespace gx {
// A system colour by its index (COLOR_WINDOWTEXT = 8 ...); natively the classic scheme's colours.
unsigned long SystemColour(int index);
constexpr int kColourWindow = 5, kColourWindowText = 8, kColourHighlight = 13, kColourHighlightText = 14,
              kColourBtnFace = 15, kColourGrayText = 17;
}
