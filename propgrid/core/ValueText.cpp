/*
 * Converts numbers, colours, dates, times, hot keys and fonts to text, and reads numbers and
 * colours back. The parsers work on local variables and write to the caller's only on success, so
 * a failed read leaves the old value standing. Date and time pictures are first normalised by
 * TimePicture or DatePicture, then walked run by run in FormatByPicture, while PickerPicture
 * adapts the same picture for a picker. Locale formats, am/pm texts and key names all come in as
 * arguments.
 */
#include "propgrid/core/ValueText.h"

#include <cmath>
#include <limits>

#include "framework/core/NumberText.h"

namespace gx {
namespace {

// Space and the range from tab to carriage return; a no-break space does not count.
bool IsBlank(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }

// Gives text.size() when only blanks are left, so callers check the bound before they index.
size_t SkipBlanks(const std::wstring& text, size_t i = 0)
{
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    return i;
}

// Widens char by char, which is right only for ASCII such as the number texts passed here.
std::wstring Widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// The ASCII run at the start of text (after blanks) that a number can be read from.
std::string NarrowNumberRun(const std::wstring& text)
{
    std::string run;
    // Stops at the first blank, control or non-ASCII character, so the cast loses nothing: "3.5
    // mm" gives "3.5".
    for (size_t i = SkipBlanks(text); i < text.size() && text[i] > L' ' && text[i] < 0x7F; ++i)
        run += static_cast<char>(text[i]);
    return run;
}

int HexDigit(wchar_t c)
{
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

// Capital M is left out because it stands for the month in a picture.
bool IsTimeLetter(wchar_t c) { return c == L'h' || c == L'H' || c == L'm' || c == L's' || c == L't'; }

std::wstring TwoDigits(int value)
{
    std::wstring text = FormatInteger(value);
    return text.size() < 2 ? L"0" + text : text;
}

}

std::wstring FormatInteger(int64_t value) { return Widen(numtext::FormatInt(value)); }

bool ParseIntegerPrefix(const std::wstring& text, int64_t low, int64_t high, int64_t& value)
{
    size_t i = SkipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
        negative = text[i++] == L'-';
    if (i >= text.size() || text[i] < L'0' || text[i] > L'9')
        return false;
    // Refuses "-0" as well, since the sign alone decides.
    if (negative && low == 0)
        return false;
    // Accumulate towards the sign so that the lowest int64 still reads; stop counting once far out of range.
    const int64_t limit = negative ? low : high;
    int64_t number = 0;
    bool outOfRange = false;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        const int digit = text[i] - L'0';
        if (outOfRange)
            continue;
        // Tests before multiplying, so number cannot overflow. With low -128 and number -12, digit
        // 8 gives (-128 + 8) / 10 = -12 and is taken; digit 9 gives -11, and -12 is below it, so
        // it is refused.
        if (negative) {
            if (number < (limit + digit) / 10) outOfRange = true;
            else number = number * 10 - digit;
        } else {
            if (number > (limit - digit) / 10) outOfRange = true;
            else number = number * 10 + digit;
        }
    }
    // Still needed after the loop, whose division rounds towards zero: with high 5, the digit 9
    // gives (5 - 9) / 10 = 0 and passes there. It also catches a number below a positive low.
    if (outOfRange || number < low || number > high)
        return false;
    value = number;
    return true;
}

std::wstring FormatFixed(double value, int precision) { return Widen(numtext::FormatFixed(value, precision)); }

bool ParseRealPrefix(const std::wstring& text, bool asFloat, double& value)
{
    double parsed = 0;
    if (!numtext::ParseDouble(NarrowNumberRun(text), parsed) || !std::isfinite(parsed))
        return false;
    // Only the upper end is checked: 1e39 is refused, while 1e-50 passes though a float cannot
    // hold it.
    if (asFloat && std::fabs(parsed) > std::numeric_limits<float>::max())
        return false;
    value = parsed;
    return true;
}

std::wstring FormatRgbHex(uint8_t red, uint8_t green, uint8_t blue)
{
    static const wchar_t digits[] = L"0123456789ABCDEF";
    std::wstring text;
    for (uint8_t channel : {red, green, blue}) {
        text += digits[channel >> 4];
        text += digits[channel & 0xF];
    }
    return text;
}

bool ParseRgbHex(const std::wstring& text, uint8_t& red, uint8_t& green, uint8_t& blue)
{
    uint8_t fields[3] = {0, 0, 0};
    int read = 0;
    size_t i = 0;
    for (; read < 3; ++read) {
        // Blanks may stand before each field but are not needed: "FF800A" and "FF 80 0A" read
        // alike. "FF8" gives 255, 8 and 0.
        i = SkipBlanks(text, i);
        int field = 0, digits = 0;
        for (; digits < 2 && i < text.size() && HexDigit(text[i]) >= 0; ++digits, ++i)
            field = field * 16 + HexDigit(text[i]);
        if (digits == 0)
            break;
        fields[read] = static_cast<uint8_t>(field);
    }
    // Text with a wrong first character, such as "#FF0000", fails here. Empty or blank text passes
    // and gives 0, 0, 0.
    if (read == 0 && SkipBlanks(text) < text.size())
        return false;
    red = fields[0];
    green = fields[1];
    blue = fields[2];
    return true;
}

std::wstring TimePicture(const std::wstring& localeFormat)
{
    std::wstring picture;
    for (size_t i = 0; i < localeFormat.size(); ++i) {
        const wchar_t c = localeFormat[i];
        picture += c;
        if (IsTimeLetter(c)) {
            picture += c;
            // Skips only one twin, so "h" and "hh" both give "hh".
            if (i + 1 < localeFormat.size() && localeFormat[i + 1] == c)
                ++i;
        }
    }
    return picture;
}

std::wstring DatePicture(const std::wstring& localeFormat)
{
    std::wstring picture;
    for (size_t i = 0; i < localeFormat.size(); ++i) {
        const wchar_t c = localeFormat[i];
        picture += c;
        if (c != L'd' && c != L'M' && c != L'y')
            continue;
        picture += c;
        if (c == L'y')
            picture += c;
        // Swallows the whole run, unlike TimePicture, so "M/d/yyyy" becomes "MM/dd/yyy" and day or
        // month names turn into numbers.
        while (i + 1 < localeFormat.size() && localeFormat[i + 1] == c)
            ++i;
    }
    return picture;
}

std::wstring PickerPicture(const std::wstring& picture)
{
    std::wstring out;
    for (size_t i = 0; i < picture.size();) {
        const wchar_t c = picture[i];
        if (c == L'\'') {
            const size_t close = picture.find(L'\'', i + 1);
            // A quote that is never closed runs to the end of the picture; the quotes themselves
            // are kept for the picker.
            const size_t end = close == std::wstring::npos ? picture.size() : close + 1;
            out += picture.substr(i, end - i);
            i = end;
            continue;
        }
        size_t run = 1;
        while (i + run < picture.size() && picture[i + run] == c)
            ++run;
        out.append(c == L'y' && run == 3 ? 4 : run, c);
        i += run;
    }
    return out;
}

std::wstring FormatByPicture(const std::wstring& picture, const DateTimeFields& when, const std::wstring& am,
                             const std::wstring& pm)
{
    std::wstring text;
    for (size_t i = 0; i < picture.size();) {
        const wchar_t c = picture[i];
        if (c == L'\'') {
            const size_t close = picture.find(L'\'', i + 1);
            // Without a closing quote the rest is literal; i then lands one past the size, which
            // ends the loop. A quote as the last character adds nothing.
            const size_t end = close == std::wstring::npos ? picture.size() : close;
            text += picture.substr(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        size_t run = 1;
        while (i + run < picture.size() && picture[i + run] == c)
            ++run;
        const bool two = run >= 2;
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        const int hour12 = when.hour % 12 == 0 ? 12 : when.hour % 12;
        switch (c) {
        case L'd': text += two ? TwoDigits(when.day) : FormatInteger(when.day); break;
        case L'M': text += two ? TwoDigits(when.month) : FormatInteger(when.month); break;
        // A single y also gives two digits: 2007 is "07" for y and yy, "2007" from three letters
        // on.
        case L'y': text += run >= 3 ? FormatInteger(when.year) : TwoDigits(when.year % 100); break;
        case L'H': text += two ? TwoDigits(when.hour) : FormatInteger(when.hour); break;
        case L'h': text += two ? TwoDigits(hour12) : FormatInteger(hour12); break;
        case L'm': text += two ? TwoDigits(when.minute) : FormatInteger(when.minute); break;
        case L's': text += two ? TwoDigits(when.second) : FormatInteger(when.second); break;
        case L't': {
            const std::wstring& marker = when.hour < 12 ? am : pm;
            text += two ? marker : marker.substr(0, 1);
            break;
        }
        // Separators and unknown letters are copied as they stand, the whole run at once.
        default: text.append(run, c); break;
        }
        i += run;
    }
    return text;
}

std::wstring HotKeyText(uint32_t hotKey, const std::function<std::wstring(unsigned, bool)>& keyName)
{
    const unsigned key = hotKey & 0xFFFF;
    // Modifiers without a key give no text, and keyName is not called.
    if (key == 0)
        return std::wstring();
    const uint32_t flags = hotKey >> 16;
    constexpr unsigned kShift = 0x10, kControl = 0x11, kAlt = 0x12;  // the virtual keys of the modifiers
    std::wstring text;
    // The order of the names is fixed here, not by the bit values: 0x0003004B, Shift and Control
    // with K, puts Control first.
    if (flags & kHotKeyControl) text += keyName(kControl, false) + L" + ";
    if (flags & kHotKeyShift) text += keyName(kShift, false) + L" + ";
    if (flags & kHotKeyAlt) text += keyName(kAlt, false) + L" + ";
    // The extended flag adds no text of its own; it only tells keyName which key is meant.
    return text + keyName(key, (flags & kHotKeyExtended) != 0);
}

std::wstring FontText(const std::wstring& faceName, int logicalHeight, int pixelsPerInch)
{
    // A height may be negative, hence fabs: -13 at 96 pixels per inch is 9.75, shown as 10. A
    // resolution of zero or less gives 0 points instead of a division by zero.
    const double points = pixelsPerInch > 0 ? std::fabs(logicalHeight * 72.0 / pixelsPerInch) : 0.0;
    return faceName + L" (" + FormatInteger(static_cast<int64_t>(std::floor(points + 0.5))) + L" pts)";
}

}
