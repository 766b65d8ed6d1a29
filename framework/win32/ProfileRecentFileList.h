#pragma once
// The list of recently used files, newest first, kept in the profile as "File1" ... "File<n>" of its section
// (entries beyond the list are written empty).
// A file added again moves to the front; paths compare without regard to case, as Windows file names do.
#include <vector>

#include "framework/core/FrameworkExport.h"
#include "framework/core/CString.h"
#include "framework/core/Profile.h"

class ZLFW_API CRecentFileList {
public:
    CRecentFileList(fw::IProfile& profile, int capacity, const wchar_t* section = L"Recent File List",
                    const wchar_t* entryFormat = L"File%d");

    int GetCapacity() const { return m_capacity; }
    int GetCount() const { return static_cast<int>(m_paths.size()); }
    // The path at index, or an empty text outside the list.
    CString operator[](int index) const;

    void Add(const CString& path);
    void Remove(int index);
    void ReadList();
    void WriteList() const;

    // The path as a menu shows it: whole when it has at most maxLength characters; otherwise the drive or share,
    // "...", and as many of the last folders as fit before the file name, which is always kept.
    CString GetDisplayName(int index, int maxLength = 40) const;

private:
    CString EntryName(int index) const;

    fw::IProfile& m_profile;
    int m_capacity;
    CString m_section;
    CString m_entryFormat;
    std::vector<CString> m_paths;
};
