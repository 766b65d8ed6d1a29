/*
 * Converts between CString and std::filesystem::path. On Windows the wide text passes through as
 * it is. Elsewhere each wchar_t is taken as one code point, and the path is built from UTF-8 by
 * AppendUtf8 and read back from UTF-8 by NextUtf8.
 */
#include "framework/core/FilePath.h"

#include <string>

namespace fw {

#ifdef _WIN32

std::filesystem::path ToFsPath(const CString& path) { return std::filesystem::path(path.str()); }

CString FromFsPath(const std::filesystem::path& path) { return CString(path.wstring()); }

#else

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(std::u8string& out, char32_t code) {
    // Surrogates and values beyond the Unicode range have no UTF-8 form, so they are replaced and
    // do not come back from a round trip.
    if (code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) code = kReplacement;
    if (code < 0x80) {
        out.push_back(static_cast<char8_t>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char8_t>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char8_t>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char8_t>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char8_t>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char8_t>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char8_t>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char8_t>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char8_t>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char8_t>(0x80 | (code & 0x3F)));
    }
}

// One character from UTF-8 at text[i], advancing i; a malformed sequence gives the replacement character.
char32_t NextUtf8(const std::u8string& text, size_t& i) {
    const unsigned lead = text[i++];
    const int length = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (length < 0) return kReplacement;
    // The mask keeps the payload bits of the lead byte. For 0xC3 0xA9 the length is 1, 0xC3 & 0x1F
    // gives 3, and the loop makes (3 << 6) | 0x29 = 0xE9.
    char32_t code = length == 0 ? lead : lead & (0x3F >> length);
    for (int k = 0; k < length; ++k) {
        // The byte that breaks a sequence is not consumed, so decoding resumes with it.
        if (i >= text.size() || (text[i] & 0xC0) != 0x80) return kReplacement;
        code = (code << 6) | (text[i++] & 0x3F);
    }
    return code;
}

}

std::filesystem::path ToFsPath(const CString& path) {
    std::u8string utf8;
    for (const wchar_t ch : path.str()) AppendUtf8(utf8, static_cast<char32_t>(ch));
    return std::filesystem::path(utf8);
}

CString FromFsPath(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    std::wstring text;
    for (size_t i = 0; i < utf8.size();) text.push_back(static_cast<wchar_t>(NextUtf8(utf8, i)));
    return CString(std::move(text));
}

#endif

}
