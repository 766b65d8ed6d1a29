/*
 * Builds a mailto link that opens a mail with subject and body filled in, both percent-encoded as
 * UTF-8 bytes.
 */
#include "ui/model/FeedbackLink.h"

namespace ui::model {

namespace {

// Plain ASCII ranges, so the result does not depend on the locale and bytes above 0x7F are always
// encoded.
bool IsUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// The mail body before the version line: greeting, a place to type, and an empty line.
constexpr const char* kBodyStart = "Hello, \r\n \r\n <Type your feedback here> \r\n \r\n \r\n\r\n";

}

std::wstring PercentEncode(const std::string& utf8)
{
    static const wchar_t* const kHex = L"0123456789ABCDEF";
    std::wstring out;
    // Unsigned, so that a high byte's upper half stays a valid index: 0xC3 becomes %C3.
    for (unsigned char c : utf8) {
        if (IsUnreserved(c)) {
            out += static_cast<wchar_t>(c);
            continue;
        }
        out += L'%';
        out += kHex[c >> 4];
        out += kHex[c & 0x0F];
    }
    return out;
}

std::wstring BuildFeedbackLink(const std::wstring& address, const std::string& version,
                               const std::string& identification)
{
    const std::string body = std::string(kBodyStart) + "\r\nZelvane III version: " + version +
                             "\r\nInstrument: " + identification;
    // The address goes in unencoded, so the caller must pass one that can stand in a link as it
    // is.
    return L"mailto:" + address + L"?subject=" + PercentEncode("Zelvane III Feedback") + L"&body=" +
           PercentEncode(body);
}

}
