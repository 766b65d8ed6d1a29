/*
 * Turns colours into text and back, and computes the swatch, image and text rectangles of a cell
 * in integer arithmetic. Reading tries one separator after another through ReadThree, which takes
 * its numbers from ReadDecimal and moves one text position along. Nothing is kept between calls.
 */
#include "propgrid/core/LookLayout.h"

#include <algorithm>
#include <cwctype>

#include "propgrid/core/ValueText.h"

namespace gx {

std::wstring DataColourText(uint8_t red, uint8_t green, uint8_t blue, bool hex)
{
    if (hex)
        return FormatRgbHex(red, green, blue);
    return FormatInteger(red) + L", " + FormatInteger(green) + L", " + FormatInteger(blue);
}

namespace {

// One "%d" at pos: blanks, an optional sign, digits; saturates far beyond the clamp so that huge numbers stay
// huge. False, pos untouched, when there are no digits.
bool ReadDecimal(const std::wstring& text, size_t& pos, long long& value)
{
    size_t at = pos;
    while (at < text.size() && std::iswspace(text[at]))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == L'+' || text[at] == L'-'))
        negative = text[at++] == L'-';
    if (at >= text.size() || !std::iswdigit(text[at]))
        return false;
    long long number = 0;
    // The cap is applied after every digit, so number stays at or below 2^40 and the next
    // multiplication by 10 fits in 64 bits.
    for (; at < text.size() && std::iswdigit(text[at]); ++at)
        number = std::min(number * 10 + (text[at] - L'0'), 1LL << 40);
    value = negative ? -number : number;
    pos = at;
    return true;
}

// The fields "%d<separator> %d<separator> %d" reads (a separator of 0 stands for none): how many were read.
int ReadThree(const std::wstring& text, wchar_t separator, long long fields[3])
{
    size_t pos = 0;
    for (int read = 0; read < 3; ++read) {
        if (read > 0) {
            if (separator) {
                // Blanks before the separator are not skipped: "1 ,2" stops here after one field.
                if (pos >= text.size() || text[pos] != separator)
                    return read;
                ++pos;
            }
            while (pos < text.size() && std::iswspace(text[pos]))
                ++pos;
        }
        if (!ReadDecimal(text, pos, fields[read]))
            return read;
    }
    return 3;
}

}

bool ReadDataColour(const std::wstring& text, uint8_t& red, uint8_t& green, uint8_t& blue)
{
    long long fields[3] = {0, 0, 0};
    int most = 0;
    // A later attempt overwrites only the fields it reaches. "10; 20; 30" gives one field with the
    // comma and three with the semicolon; "1 2,3" gets two at most, with blanks, and becomes 1, 2,
    // 0.
    for (wchar_t separator : {L',', L';', L'\0'}) {
        const int read = ReadThree(text, separator, fields);
        most = std::max(most, read);
        if (read == 3)
            break;
    }
    if (most == 0)
        return false;
    // Clamping must come before the narrowing, which would turn 300 into 44 instead of 255.
    auto channel = [](long long v) { return static_cast<uint8_t>(std::clamp(v, 0LL, 255LL)); };
    red = channel(fields[0]);
    green = channel(fields[1]);
    blue = channel(fields[2]);
    return true;
}

CRect DataColourSwatch(const CRect& cell, int margin)
{
    const int left = cell.left + margin;
    // A cell 20 high gives a swatch 15 high and 15 * 3 / 2 = 22 wide.
    return CRect(left, cell.top + 2, left + (cell.Height() - 5) * 3 / 2, cell.bottom - 3);
}

int DataColourTextLeft(const CRect& cell, int margin)
{
    return DataColourSwatch(cell, margin).right + margin + 5;
}

CRect IconImageRect(const CRect& cell, int margin, bool bitmap, int bitmapWidth, int bitmapHeight)
{
    const int height = cell.Height();
    int width = height - 1;
    // A 32 x 16 bitmap in a cell 20 high becomes 40 wide; the product is taken in 64 bits so that
    // large sizes do not overflow it.
    if (bitmap)
        width = bitmapHeight > 0 ? static_cast<int>(static_cast<long long>(bitmapWidth) * height / bitmapHeight) : 0;
    const int left = cell.left + margin;
    return CRect(left, cell.top, left + width, cell.bottom);
}

CRect MultilineTextArea(const CRect& cell, int margin, int editorRightMargin)
{
    return CRect(cell.left + margin, cell.top, cell.right - editorRightMargin, cell.bottom);
}

}
