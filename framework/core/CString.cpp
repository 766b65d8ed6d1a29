/*
 * Implements a wide string on top of std::wstring, with int positions and lengths. Left, Right,
 * Mid and Insert clamp positions outside the text, while the forward searches answer them with -1.
 * Editing methods change m_text in place; the extracting ones return new strings. Both Format
 * functions end in FormatV, which only appends. GetBuffer and ReleaseBuffer work as a pair, and
 * between them the length may include unused room.
 */
#include "framework/core/CString.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <vector>

namespace {
const wchar_t* const kBlanks = L" \t\r\n\v\f";

int Clamp(int value, int low, int high) { return std::max(low, std::min(value, high)); }
}

int CString::Compare(const wchar_t* other) const { return m_text.compare(other ? other : L""); }

int CString::CompareNoCase(const wchar_t* other) const {
    const wchar_t* a = m_text.c_str();
    const wchar_t* b = other ? other : L"";
    for (;; ++a, ++b) {
        const wint_t ca = std::towlower(static_cast<wint_t>(*a));
        const wint_t cb = std::towlower(static_cast<wint_t>(*b));
        // The shorter text sorts first, since its terminator is 0: "ab" against "ABC" compares 0
        // with 'c' and gives -1.
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca == 0) return 0;
    }
}

void CString::Format(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    // FormatV appends, so the old text has to go first.
    m_text.clear();
    FormatV(format, args);
    va_end(args);
}

void CString::AppendFormat(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

// Appends the expansion; the buffer grows until the whole text fits.
void CString::FormatV(const wchar_t* format, va_list args) {
    std::vector<wchar_t> buffer(256);
    for (;;) {
        va_list copy;
        // An attempt uses up its argument list, so each pass formats from a fresh copy of args.
        va_copy(copy, args);
        const int written = std::vswprintf(buffer.data(), buffer.size(), format, copy);
        va_end(copy);
        if (written >= 0 && static_cast<size_t>(written) < buffer.size()) {
            m_text.append(buffer.data(), static_cast<size_t>(written));
            return;
        }
        // A buffer that is too short gives a negative result without the size needed, hence the
        // repeated growth: 256, 1024, 4096 and so on. The test follows the attempt, so a buffer of
        // 2^24 characters still grows once, to 2^26, before the loop gives up.
        if (buffer.size() > (1u << 24)) return;  // a format that never fits (or is invalid) adds nothing
        buffer.resize(buffer.size() * 4);
    }
}

CString CString::Left(int count) const { return CString(m_text.substr(0, static_cast<size_t>(Clamp(count, 0, GetLength())))); }

CString CString::Right(int count) const {
    const int n = Clamp(count, 0, GetLength());
    return CString(m_text.substr(static_cast<size_t>(GetLength() - n)));
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
    // first is clamped before count, so that the remaining length cannot be negative: Mid(4, 10)
    // of "abcdef" takes 2 characters, "ef".
    first = Clamp(first, 0, GetLength());
    count = Clamp(count, 0, GetLength() - first);
    return CString(m_text.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

int CString::Find(wchar_t ch, int start) const {
    if (start < 0 || start > GetLength()) return -1;
    const size_t at = m_text.find(ch, static_cast<size_t>(start));
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::Find(const wchar_t* text, int start) const {
    // start may equal the length, where only an empty text is found.
    if (!text || start < 0 || start > GetLength()) return -1;
    const size_t at = m_text.find(text, static_cast<size_t>(start));
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(wchar_t ch) const {
    const size_t at = m_text.rfind(ch);
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::Replace(const wchar_t* oldText, const wchar_t* newText) {
    if (!oldText || !*oldText) return 0;
    // Copies, so that arguments pointing into this string's own buffer survive the edits below.
    const std::wstring from(oldText), to(newText ? newText : L"");
    int count = 0;
    // The search resumes behind the inserted text, so replacing "a" with "aa" comes to an end.
    for (size_t at = m_text.find(from); at != std::wstring::npos; at = m_text.find(from, at + to.size())) {
        m_text.replace(at, from.size(), to);
        ++count;
    }
    return count;
}

int CString::Replace(wchar_t oldChar, wchar_t newChar) {
    int count = 0;
    for (wchar_t& c : m_text)
        if (c == oldChar) { c = newChar; ++count; }
    return count;
}

int CString::Remove(wchar_t ch) {
    const size_t before = m_text.size();
    std::erase(m_text, ch);
    return static_cast<int>(before - m_text.size());
}

int CString::Insert(int index, const wchar_t* text) {
    m_text.insert(static_cast<size_t>(Clamp(index, 0, GetLength())), text ? text : L"");
    return GetLength();
}

int CString::Delete(int index, int count) {
    if (index >= 0 && index < GetLength() && count > 0) m_text.erase(static_cast<size_t>(index), static_cast<size_t>(count));
    return GetLength();
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }

CString& CString::TrimLeft() {
    m_text.erase(0, std::min(m_text.find_first_not_of(kBlanks), m_text.size()));
    return *this;
}

CString& CString::TrimRight() {
    const size_t last = m_text.find_last_not_of(kBlanks);
    m_text.erase(last == std::wstring::npos ? 0 : last + 1);
    return *this;
}

CString& CString::Trim(const wchar_t* chars) {
    const size_t last = m_text.find_last_not_of(chars);
    m_text.erase(last == std::wstring::npos ? 0 : last + 1);
    m_text.erase(0, std::min(m_text.find_first_not_of(chars), m_text.size()));
    return *this;
}

CString& CString::MakeUpper() {
    for (wchar_t& c : m_text) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    return *this;
}

CString& CString::MakeLower() {
    for (wchar_t& c : m_text) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return *this;
}

// A run of separators yields no empty token. With "a,,b" and "," the first call returns "a" and
// sets pos to 2, the second returns "b" and sets it to 4, and the third finds nothing and sets -1.
// A loop has to test pos after the call and before using the token, as the last token leaves pos
// at the end of the text.
CString CString::Tokenize(const wchar_t* separators, int& pos) const {
    if (pos < 0) return CString();
    size_t begin = m_text.find_first_not_of(separators, static_cast<size_t>(pos));
    if (begin == std::wstring::npos) { pos = -1; return CString(); }
    size_t end = m_text.find_first_of(separators, begin);
    if (end == std::wstring::npos) end = m_text.size();
    pos = static_cast<int>(std::min(end + 1, m_text.size()));
    return CString(m_text.substr(begin, end - begin));
}

wchar_t* CString::GetBuffer(int minLength) {
    // Only grows: the old text stays, followed by zero characters that count in GetLength until
    // ReleaseBuffer cuts them.
    if (minLength > GetLength()) m_text.resize(static_cast<size_t>(minLength));
    return m_text.data();
}

void CString::ReleaseBuffer(int newLength) {
    if (newLength < 0) newLength = static_cast<int>(std::wcslen(m_text.c_str()));
    m_text.resize(static_cast<size_t>(Clamp(newLength, 0, GetLength())));
}
