#include "framework/core/CArchive.h"

#include <string>

namespace {

// Reads one UTF-16 little-endian unit; false at the end of the file (an odd last byte counts as the end).
bool ReadUnit(CArchive& archive, char16_t& unit) {
    unsigned char bytes[2];
    if (archive.Read(bytes, 2) != 2) return false;
    unit = static_cast<char16_t>(bytes[0] | (bytes[1] << 8));
    return true;
}

// Wide text to UTF-16: on Windows wchar_t already is UTF-16; natively characters above U+FFFF become pairs.
std::u16string ToUtf16(const CString& text) {
    std::u16string units;
    units.reserve(static_cast<size_t>(text.GetLength()));
    for (const wchar_t ch : text.str()) {
        const auto code = static_cast<std::uint32_t>(ch);
        if (code > 0xFFFF && code <= 0x10FFFF) {
            units.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(code));
        }
    }
    return units;
}

// UTF-16 to wide text; natively a surrogate pair becomes one character, a lone surrogate stays as it is.
CString FromUtf16(const std::u16string& units) {
    std::wstring text;
    text.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        const bool pair = sizeof(wchar_t) > 2 && unit >= 0xD800 && unit < 0xDC00 && i + 1 < units.size() &&
                          units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000;
        if (pair) {
            text.push_back(static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00)));
            ++i;
        } else {
            text.push_back(static_cast<wchar_t>(unit));
        }
    }
    return CString(std::move(text));
}

}

size_t CArchive::Read(void* buffer, size_t count) {
    if (IsStoring()) throw CArchiveException(CArchiveException::writeOnly, GetFilePath());
    return m_file->Read(buffer, count);
}

void CArchive::Write(const void* buffer, size_t count) {
    if (IsLoading()) throw CArchiveException(CArchiveException::readOnly, GetFilePath());
    m_file->Write(buffer, count);
}

std::uint64_t CArchive::GetRemainingLength() const {
    const std::uint64_t length = m_file->GetLength();
    const std::uint64_t position = m_file->GetPosition();
    return position < length ? length - position : 0;
}

void CArchive::WriteUtf16(const CString& text) {
    const std::u16string units = ToUtf16(text);
    std::string bytes;
    bytes.reserve(units.size() * 2);
    for (const char16_t unit : units) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    Write(bytes.data(), bytes.size());
}

bool CArchive::ReadLineUtf16(CString& line, size_t maxUnits) {
    std::u16string units;
    char16_t unit = 0;
    bool any = false;
    while (ReadUnit(*this, unit)) {
        any = true;
        if (unit == u'\n') break;
        if (unit == u'\r') {
            // Only the line feed of a CR LF pair belongs to the line end; anything else is the next line's.
            const std::uint64_t next = m_file->GetPosition();
            if (ReadUnit(*this, unit) && unit != u'\n') m_file->Seek(next);
            break;
        }
        if (units.size() >= maxUnits) throw CArchiveException(CArchiveException::badFormat, GetFilePath());
        units.push_back(unit);
    }
    line = FromUtf16(units);
    return any;
}
