#pragma once
// The profile in the current user's registry hive: HKEY_CURRENT_USER\Software\<root>\<application>\<section>,
// one registry value per entry (text as REG_SZ, integers as REG_DWORD). A section is a key; a section name may
// hold backslashes to reach a key below it.
#include "framework/core/FrameworkExport.h"
#include "framework/core/Profile.h"

class ZLFW_API CRegistryProfile : public fw::IProfile {
public:
    CRegistryProfile(const wchar_t* registryRoot, const wchar_t* applicationName);

    // The key below HKEY_CURRENT_USER that holds the sections: "Software\<root>\<application>".
    const CString& GetApplicationKey() const { return m_applicationKey; }

    CString GetString(const CString& section, const CString& entry, const CString& defaultValue = CString()) override;
    int GetInt(const CString& section, const CString& entry, int defaultValue) override;
    bool WriteString(const CString& section, const CString& entry, const CString& value) override;
    bool WriteInt(const CString& section, const CString& entry, int value) override;

private:
    CString SectionKey(const CString& section) const;
    bool WriteValue(const CString& section, const CString& entry, unsigned long type, const void* data, unsigned long size);

    CString m_applicationKey;
};
