/*
 * Reads and writes profile values below one application key, whose path is built once in the
 * constructor. Both writers pass through WriteValue, which opens or creates the section's key for
 * that single write. The readers ask RegGetValueW directly and fall back to the caller's default
 * on failure, so a missing value and a value of another type look the same to the caller.
 */
#include "framework/win32/ProfileRegistry.h"

#include <windows.h>

#include <vector>

namespace {
// Closes a key on every path out of a function.
class RegistryKey {
public:
    RegistryKey() = default;
    ~RegistryKey() {
        if (m_key)
            ::RegCloseKey(m_key);
    }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    // Lets a registry call fill in the key through &key. Use it on an empty object only, since a
    // key already held would be overwritten without being closed.
    HKEY* operator&() { return &m_key; }
    operator HKEY() const { return m_key; }

private:
    HKEY m_key = nullptr;
};
}

CRegistryProfile::CRegistryProfile(const wchar_t* registryRoot, const wchar_t* applicationName) {
    m_applicationKey.Format(L"Software\\%ls\\%ls", registryRoot ? registryRoot : L"",
                            applicationName ? applicationName : L"");
}

CString CRegistryProfile::SectionKey(const CString& section) const {
    return m_applicationKey + L"\\" + section;
}

CString CRegistryProfile::GetString(const CString& section, const CString& entry, const CString& defaultValue) {
    // Without a section the default is returned and the registry is not touched; WriteValue
    // refuses an empty section likewise.
    if (section.IsEmpty())
        return defaultValue;
    const CString key = SectionKey(section);
    // The value can change between asking its size and reading it: read until it fits. RegGetValue terminates
    // the text even when the stored value lacks its terminator.
    std::vector<wchar_t> buffer(64);
    for (;;) {
        // The size goes in as the buffer's bytes and comes back as the bytes needed, so it is set
        // afresh on each pass.
        DWORD bytes = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
        const LSTATUS status = ::RegGetValueW(HKEY_CURRENT_USER, key, entry, RRF_RT_REG_SZ, nullptr, buffer.data(), &bytes);
        if (status == ERROR_SUCCESS)
            return CString(buffer.data());
        if (status != ERROR_MORE_DATA)
            return defaultValue;
        // The two extra characters cover an odd byte count and a missing terminator: 300 bytes
        // give a buffer of 152 characters.
        buffer.resize(bytes / sizeof(wchar_t) + 2);
    }
}

int CRegistryProfile::GetInt(const CString& section, const CString& entry, int defaultValue) {
    if (section.IsEmpty())
        return defaultValue;
    DWORD value = 0;
    DWORD bytes = sizeof(value);
    const LSTATUS status =
        ::RegGetValueW(HKEY_CURRENT_USER, SectionKey(section), entry, RRF_RT_REG_DWORD, nullptr, &value, &bytes);
    return status == ERROR_SUCCESS ? static_cast<int>(value) : defaultValue;
}

bool CRegistryProfile::WriteValue(const CString& section, const CString& entry, unsigned long type, const void* data,
                                  unsigned long size) {
    if (section.IsEmpty())
        return false;
    RegistryKey key;
    // Creates the missing keys along the path or opens the existing one, asking only for the right
    // to set values.
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, SectionKey(section), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                          nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    return ::RegSetValueExW(key, entry, 0, type, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
}

bool CRegistryProfile::WriteString(const CString& section, const CString& entry, const CString& value) {
    // REG_SZ data counts its terminator: "abc" is written as (3 + 1) * 2 = 8 bytes.
    const DWORD bytes = static_cast<DWORD>((value.GetLength() + 1) * sizeof(wchar_t));
    return WriteValue(section, entry, REG_SZ, value.GetString(), bytes);
}

bool CRegistryProfile::WriteInt(const CString& section, const CString& entry, int value) {
    // Negative numbers survive the round trip: -1 is stored as 0xFFFFFFFF, and GetInt casts it
    // back to -1.
    const DWORD data = static_cast<DWORD>(value);
    return WriteValue(section, entry, REG_DWORD, &data, sizeof(data));
}
