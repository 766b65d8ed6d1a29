/*
 * Keeps profile values in a map behind one mutex and hands out the profile in force. Readers and
 * writers build the same lower-case key, so "View" and "VIEW" share one entry.
 */
#include "framework/core/Profile.h"

#include <atomic>

namespace fw {

MemoryProfile::Key MemoryProfile::MakeKey(const CString& section, const CString& entry) {
    CString lowerSection = section;
    CString lowerEntry = entry;
    return {lowerSection.MakeLower().str(), lowerEntry.MakeLower().str()};
}

CString MemoryProfile::GetString(const CString& section, const CString& entry, const CString& defaultValue) {
    std::lock_guard lock(m_mutex);
    const auto found = m_values.find(MakeKey(section, entry));
    return found == m_values.end() || found->second.isNumber ? defaultValue : found->second.text;
}

int MemoryProfile::GetInt(const CString& section, const CString& entry, int defaultValue) {
    std::lock_guard lock(m_mutex);
    const auto found = m_values.find(MakeKey(section, entry));
    return found == m_values.end() || !found->second.isNumber ? defaultValue : found->second.number;
}

bool MemoryProfile::WriteString(const CString& section, const CString& entry, const CString& value) {
    std::lock_guard lock(m_mutex);
    // Replaces the whole entry, kind included: after this GetInt gives its default for the key,
    // even if a number stood there before.
    m_values[MakeKey(section, entry)] = Value{false, value, 0};
    return true;
}

bool MemoryProfile::WriteInt(const CString& section, const CString& entry, int value) {
    std::lock_guard lock(m_mutex);
    m_values[MakeKey(section, entry)] = Value{true, CString(), value};
    return true;
}

namespace {
std::atomic<IProfile*> g_appProfile{nullptr};

// Built on first use and kept from then on, so its values are still there when null replaces an
// installed profile.
IProfile& ProcessProfile() {
    static MemoryProfile profile;
    return profile;
}
}

void SetAppProfile(IProfile* profile) { g_appProfile = profile; }

// The pointer is read atomically, but the reference outlives that read, so an installed profile
// must stay alive while anyone still uses it.
IProfile& AppProfile() {
    IProfile* profile = g_appProfile.load();
    return profile ? *profile : ProcessProfile();
}

}
