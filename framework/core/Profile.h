#pragma once
// The application's profile: values by section and entry, as the registry keeps them for the program. The
// windows half of the framework provides the registry one; MemoryProfile serves native programs and tests.
// (The operations are not called GetProfileString and so on because windows.h turns those names into macros.)
#include <map>
#include <mutex>
#include <utility>

#include "framework/core/FrameworkExport.h"
#include "framework/core/CString.h"

namespace fw {

class ZLFW_API IProfile {
public:
    virtual ~IProfile() = default;
    // The text stored under section and entry; defaultValue when there is none or it is a number.
    virtual CString GetString(const CString& section, const CString& entry, const CString& defaultValue = CString()) = 0;
    // The number stored under section and entry; defaultValue when there is none or it is a text.
    virtual int GetInt(const CString& section, const CString& entry, int defaultValue) = 0;
    // false when the value cannot be stored.
    virtual bool WriteString(const CString& section, const CString& entry, const CString& value) = 0;
    virtual bool WriteInt(const CString& section, const CString& entry, int value) = 0;
};

// Values in memory. Sections and entries ignore case, as registry keys and value names do; a value keeps the
// kind it was written with. Safe to use from several threads.
class ZLFW_API MemoryProfile : public IProfile {
public:
    CString GetString(const CString& section, const CString& entry, const CString& defaultValue = CString()) override;
    int GetInt(const CString& section, const CString& entry, int defaultValue) override;
    bool WriteString(const CString& section, const CString& entry, const CString& value) override;
    bool WriteInt(const CString& section, const CString& entry, int value) override;

private:
    struct Value {
        bool isNumber = false;
        CString text;
        int number = 0;
    };
    using Key = std::pair<std::wstring, std::wstring>;
    static Key MakeKey(const CString& section, const CString& entry);

    std::mutex m_mutex;
    std::map<Key, Value> m_values;
};

// The application's profile; until one is installed, a MemoryProfile of the process. The caller keeps the
// installed profile alive; null puts the process's memory profile back.
ZLFW_API void SetAppProfile(IProfile* profile);
ZLFW_API IProfile& AppProfile();

}
