/*
 * Answers the property grid's questions about the platform with Win32 calls: locale formats, key
 * names, screen resolution, system colours and the password mask. The format enumerations report
 * through a callback that takes no context argument, so their result travels back to
 * UserLocaleFormats in a per-thread string.
 */
#include "propgrid/core/Platform.h"

#include <windows.h>

#include "propgrid/core/PropertyValue.h"
#include "propgrid/win32/DrawManagers.h"

namespace gx {
namespace {
// The first format an enumeration of the user's locale offers (the enumeration stops after it).
thread_local std::wstring t_firstFormat;
BOOL CALLBACK TakeFirstFormat(LPWSTR format)
{
    t_firstFormat = format;
    return FALSE;
}

std::wstring LocaleText(LCTYPE what)
{
    wchar_t text[32] = {};
    return ::GetLocaleInfoW(LOCALE_USER_DEFAULT, what, text, 32) > 0 ? text : L"";
}
}

LocaleFormats UserLocaleFormats()
{
    LocaleFormats formats;
    // Cleared before each enumeration, so that one which offers nothing leaves an empty format and
    // not the previous result.
    t_firstFormat.clear();
    ::EnumTimeFormatsW(TakeFirstFormat, LOCALE_USER_DEFAULT, 0);
    formats.firstTimeFormat = t_firstFormat;
    t_firstFormat.clear();
    ::EnumDateFormatsW(TakeFirstFormat, LOCALE_USER_DEFAULT, DATE_SHORTDATE);
    formats.firstShortDateFormat = t_firstFormat;
    formats.am = LocaleText(LOCALE_S1159);
    formats.pm = LocaleText(LOCALE_S2359);
    return formats;
}

std::wstring KeyName(unsigned virtualKey, bool extended)
{
    // GetKeyNameTextW expects the layout of a key message's lParam: the scan code from bit 16 and
    // the extended flag in bit 24. Scan code 0x53 becomes 0x530000, or 0x1530000 when extended.
    LONG scan = static_cast<LONG>(::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC)) << 16;
    if (extended)
        scan |= 1 << 24;
    wchar_t name[21] = {};
    return ::GetKeyNameTextW(scan, name, 21) > 0 ? name : L"";
}

int ScreenPixelsPerInch()
{
    HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    return dpi;
}

unsigned long SystemColour(int index) { return ::GetSysColor(index); }

}

namespace gx {
wchar_t PasswordMask(const TGXPropertyValue* value)
{
    GridHost* control = value ? value->GetPropCtrl() : nullptr;
    TGXCustomDrawManager* style = control ? control->GetCustomDrawManager() : nullptr;
    return style ? style->GetPasswordChar() : L'*';
}
}
