/*
 * Converts text between bytes and wide strings, one code page per call. ToWide and FromWide try
 * UTF-8 first and otherwise look up a table of the upper 128 characters; bytes below 0x80 are
 * ASCII in both tables and bypass them. The way back uses hash maps built once from the same
 * tables, so the two directions agree. An unknown code page gives empty text. Zero is treated
 * differently by direction: ToWide keeps it as a character, while FromWide ends the text there.
 */
#include "engine/os/CodePage.h"

#include <array>
#include <unordered_map>

// The engine's own codec: UTF-8 and the two single-byte code pages the program's files use.
// Bytes a code page leaves undefined map to the control character of the same number, as the
// platform's own conversion does, so every byte survives a round trip.
namespace os {
namespace {

// The casts between wchar_t and char32_t below depend on this: in 16 bits a character above 0xFFFF
// would be cut off, and surrogate pairs would have to be joined.
static_assert(sizeof(wchar_t) == 4, "natively a wide character holds a whole code point");

using HighHalf = std::array<char16_t, 128>;  // characters of the bytes 0x80 to 0xFF

// Indexed by the byte minus 0x80, so byte 0x80 gives 0x20AC, the euro sign. No character may
// appear twice, or one of its bytes would not survive the way back.
constexpr HighHalf kWindows1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7, 0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7, 0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7, 0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7, 0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};

// The euro sign sits at byte 0x88 here, and 0x98 is the undefined byte that maps to itself.
// WideToSingleByte recognises this table by its address.
constexpr HighHalf kWindows1251 = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// Used in both directions: for malformed bytes when decoding and for values that are no valid code
// point when encoding.
constexpr char32_t kReplacement = 0xFFFD;
constexpr char kUnmappable = ' ';

// The ANSI code page is fixed to Windows-1252 whatever the locale. Null tells the callers that the
// code page is unknown.
const HighHalf* SingleByteTable(unsigned codePage)
{
    switch (codePage) {
    case kCodePageAnsi:
    case kCodePage1252:
        return &kWindows1252;
    case kCodePage1251:
        return &kWindows1251;
    default:
        return nullptr;
    }
}

std::wstring SingleByteToWide(const HighHalf& table, const std::string& text)
{
    std::wstring wide;
    wide.reserve(text.size());
    // The byte must be unsigned: as a negative char, 0xE9 would pass the test for ASCII and never
    // reach the table.
    for (unsigned char byte : text)
        wide += byte < 0x80 ? static_cast<wchar_t>(byte) : static_cast<wchar_t>(table[byte - 0x80]);
    return wide;
}

using ReverseTable = std::unordered_map<char32_t, char>;

// Holds the upper half only, so callers must handle ASCII themselves. If a character occurred
// twice, emplace would keep the lower byte.
ReverseTable ReverseOf(const HighHalf& table)
{
    ReverseTable reverse;
    for (unsigned i = 0; i < table.size(); ++i)
        reverse.emplace(table[i], static_cast<char>(0x80 + i));
    return reverse;
}

std::string WideToSingleByte(const HighHalf& table, const std::wstring& text)
{
    // Built on the first call and shared by later ones; the language makes this initialisation
    // thread-safe.
    static const ReverseTable reverse1252 = ReverseOf(kWindows1252);
    static const ReverseTable reverse1251 = ReverseOf(kWindows1251);
    // The table is told by address, not by content: a third table would need its own branch here,
    // or it would be encoded as Windows-1252.
    const ReverseTable& reverse = &table == &kWindows1251 ? reverse1251 : reverse1252;
    std::string narrow;
    narrow.reserve(text.size());
    for (wchar_t ch : text) {
        if (ch == 0)
            break;
        const char32_t code = static_cast<char32_t>(ch);
        if (code < 0x80) {
            narrow += static_cast<char>(code);
            continue;
        }
        const auto found = reverse.find(code);
        // Each unmappable character becomes one blank, so the length is kept: under Windows-1252,
        // a, 0x0416, b gives "a b".
        narrow += found != reverse.end() ? found->second : kUnmappable;
    }
    return narrow;
}

bool IsContinuation(unsigned char byte)
{
    // Continuation bytes have the form 10xxxxxx, that is 0x80 to 0xBF.
    return (byte & 0xC0) == 0x80;
}

// Decodes the sequence at text[i]; returns its length, or 0 when it is not well formed.
size_t DecodeUtf8(const std::string& text, size_t i, char32_t& code)
{
    // Does no bounds check of its own: i must lie inside the text, and later bytes are read only
    // after the length check below.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned char lead = byte(0);
    size_t length;
    // The smallest code that needs this length. It exposes overlong forms: C0 80 decodes to 0,
    // which is below 0x80, and is refused.
    char32_t minimum;
    if (lead < 0x80) {
        code = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is malformed: for "a" followed by C3, i is 1 and
    // length 2, and 3 exceeds the size of 2.
    if (i + length > text.size())
        return 0;
    for (size_t k = 1; k < length; ++k) {
        if (!IsContinuation(byte(k)))
            return 0;
        // Each continuation byte adds six bits: C3 A9 starts with 3, and 3 << 6 | 0x29 gives 0xE9.
        code = (code << 6) | (byte(k) & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (code < minimum || code > 0x10FFFF || surrogate)
        return 0;
    return length;
}

std::wstring Utf8ToWide(const std::string& text)
{
    std::wstring wide;
    wide.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t code = 0;
        const size_t length = DecodeUtf8(text, i, code);
        // A malformed byte stands for itself as one replacement character.
        wide += static_cast<wchar_t>(length ? code : kReplacement);
        // Only one byte is skipped after a failure, so decoding can resume at the next valid lead
        // byte. A lone E2 82 therefore gives two replacement characters. The step is never 0,
        // which guarantees that the loop ends.
        i += length ? length : 1;
    }
    return wide;
}

// Picks the shortest form for the code, the only one DecodeUtf8 accepts. Example: 0x20AC takes
// three bytes, 0xE0 | 2, 0x80 | 0x02 and 0x80 | 0x2C, which is E2 82 AC.
void AppendUtf8(std::string& narrow, char32_t code)
{
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        code = kReplacement;
    const auto put = [&](unsigned value) { narrow += static_cast<char>(value); };
    if (code < 0x80) {
        put(code);
    } else if (code < 0x800) {
        put(0xC0 | (code >> 6));
        put(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        put(0xE0 | (code >> 12));
        put(0x80 | ((code >> 6) & 0x3F));
        put(0x80 | (code & 0x3F));
    } else {
        put(0xF0 | (code >> 18));
        put(0x80 | ((code >> 12) & 0x3F));
        put(0x80 | ((code >> 6) & 0x3F));
        put(0x80 | (code & 0x3F));
    }
}

std::string WideToUtf8(const std::wstring& text)
{
    std::string narrow;
    // Only a starting capacity: characters from 0x80 up take two to four bytes, and the string
    // grows as needed.
    narrow.reserve(text.size());
    for (wchar_t ch : text) {
        if (ch == 0)
            break;
        AppendUtf8(narrow, static_cast<char32_t>(ch));
    }
    return narrow;
}

}

std::wstring ToWide(unsigned codePage, const std::string& text)
{
    if (codePage == kCodePageUtf8)
        return Utf8ToWide(text);
    // UTF-8 has no table, so it must be handled before this lookup, which would report it as
    // unknown.
    const HighHalf* table = SingleByteTable(codePage);
    return table ? SingleByteToWide(*table, text) : std::wstring();
}

std::string FromWide(unsigned codePage, const std::wstring& text)
{
    if (codePage == kCodePageUtf8)
        return WideToUtf8(text);
    const HighHalf* table = SingleByteTable(codePage);
    return table ? WideToSingleByte(*table, text) : std::string();
}

}
