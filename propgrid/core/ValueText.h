#pragma once
// The text of typed values, written and read the same way in every build (no C library formatting, no locale):
// numbers as the printf/scanf conversions of the grid's value types give them, colours as hex triples, date and
// time pictures, hot-key and font texts.
#include <cstdint>
#include <functional>
#include <string>

namespace gx {

// Integers as "%d"/"%u"/"%hd"/"%hu" write them.
std::wstring FormatInteger(int64_t value);
// Reads an integer at the start of text as "%d" does ("12a" gives 12, "3.7" gives 3): blanks, an optional sign,
// digits. False, and value untouched, when there are no digits, when the number does not fit [low, high], or
// when a minus sign stands before an unsigned number (low == 0).
bool ParseIntegerPrefix(const std::wstring& text, int64_t low, int64_t high, int64_t& value);

// Reals as "%.*f" writes them (a negative precision means 6).
std::wstring FormatFixed(double value, int precision);
// Reads a real at the start of text as "%lf" does. Text that holds no number, or whose number is not finite
// (or, with asFloat, does not fit a float), does not scan: false, value untouched.
bool ParseRealPrefix(const std::wstring& text, bool asFloat, double& value);

// A colour as "%02X%02X%02X" of red, green and blue.
std::wstring FormatRgbHex(uint8_t red, uint8_t green, uint8_t blue);
// Reads up to three hex fields of at most two digits each; fields not read are 0. False when no field at all
// could be read (the colour is then left as it was).
bool ParseRgbHex(const std::wstring& text, uint8_t& red, uint8_t& green, uint8_t& blue);

// The pictures the grid uses for dates and times, made from the first format the user's locale lists:
// every hour, minute, second and am/pm letter doubled (H and HH give HH, t gives tt); days and months two
// letters (d, dd, dddd give dd), years three (y, yy, yyyy give yyy).
std::wstring TimePicture(const std::wstring& localeFormat);
std::wstring DatePicture(const std::wstring& localeFormat);
// The picture a date-time picker is given for a cell's picture, so that both show the same text: a run of three
// y, which the cells show as the full year, becomes four (pickers and the system's formatter differ on it).
std::wstring PickerPicture(const std::wstring& picture);

struct DateTimeFields {
    int year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};
// A date or time written by a picture: d/dd day, M/MM month, y/yy two-digit year, yyy/yyyy four-digit year,
// h/hh 12-hour, H/HH 24-hour, m/mm, s/ss, t (first letter) / tt am/pm text; quoted text ('...') stands as it is.
std::wstring FormatByPicture(const std::wstring& picture, const DateTimeFields& when, const std::wstring& am,
                             const std::wstring& pm);

// Modifier flags of a hot key, in the high word of its packed value.
constexpr uint32_t kHotKeyShift = 1, kHotKeyControl = 2, kHotKeyAlt = 4, kHotKeyExtended = 8;
// The names of the keys of a packed hot key (virtual key in the low word), "Ctrl + Shift + K"; the key-name
// source gives the name of a virtual key (extended = the extended-key flag). Empty for key 0.
std::wstring HotKeyText(uint32_t hotKey, const std::function<std::wstring(unsigned virtualKey, bool extended)>& keyName);

// "Arial (10 pts)": the face name and the height in points (|height| x 72 / pixels per inch, rounded half away
// from zero).
std::wstring FontText(const std::wstring& faceName, int logicalHeight, int pixelsPerInch);

}
