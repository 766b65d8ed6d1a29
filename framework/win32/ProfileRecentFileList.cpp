/*
 * Keeps the recent paths in a vector and copies them from and to the profile on request. Add and
 * Remove change only the vector, so a change reaches the profile when WriteList is called, and
 * ReadList replaces whatever is held. Reading an index outside the list gives an empty text, which
 * WriteList and GetDisplayName rely on.
 */
#include "framework/win32/ProfileRecentFileList.h"

#include <algorithm>

namespace {
bool SamePath(const CString& a, const CString& b) {
    return a.CompareNoCase(b) == 0;
}

// The length of the leading "C:\" or "\\server\share\" that an abbreviation keeps; 0 for a relative path.
int RootLength(const CString& path) {
    if (path.GetLength() >= 3 && path[1] == L':' && path[2] == L'\\')
        return 3;
    if (path.Left(2) == L"\\\\") {
        const int share = path.Find(L'\\', 2);
        const int end = share < 0 ? -1 : path.Find(L'\\', share + 1);
        return end < 0 ? 0 : end + 1;
    }
    return 0;
}
}

CRecentFileList::CRecentFileList(fw::IProfile& profile, int capacity, const wchar_t* section, const wchar_t* entryFormat)
    : m_profile(profile), m_capacity(std::max(capacity, 0)), m_section(section), m_entryFormat(entryFormat) {}

CString CRecentFileList::operator[](int index) const {
    return index >= 0 && index < GetCount() ? m_paths[static_cast<size_t>(index)] : CString();
}

CString CRecentFileList::EntryName(int index) const {
    CString name;
    name.Format(m_entryFormat, index + 1);
    return name;
}

void CRecentFileList::Add(const CString& path) {
    if (path.IsEmpty() || m_capacity == 0)
        return;
    // Dropping the held copy before the insertion means that adding a known path to a full list
    // pushes no other path out.
    std::erase_if(m_paths, [&](const CString& held) { return SamePath(held, path); });
    m_paths.insert(m_paths.begin(), path);
    if (GetCount() > m_capacity)
        m_paths.resize(static_cast<size_t>(m_capacity));
}

void CRecentFileList::Remove(int index) {
    if (index >= 0 && index < GetCount())
        m_paths.erase(m_paths.begin() + index);
}

void CRecentFileList::ReadList() {
    m_paths.clear();
    for (int i = 0; i < m_capacity; ++i) {
        const CString path = m_profile.GetString(m_section, EntryName(i));
        // Empty and repeated entries are skipped and the later ones close up, so a path's index
        // can differ from its entry number.
        const bool known = std::any_of(m_paths.begin(), m_paths.end(), [&](const CString& held) { return SamePath(held, path); });
        if (!path.IsEmpty() && !known)
            m_paths.push_back(path);
    }
}

void CRecentFileList::WriteList() const {
    // Past the count operator[] gives an empty text, which overwrites entries left from a longer
    // list.
    for (int i = 0; i < m_capacity; ++i)
        m_profile.WriteString(m_section, EntryName(i), (*this)[i]);
}

CString CRecentFileList::GetDisplayName(int index, int maxLength) const {
    const CString path = (*this)[index];
    if (path.GetLength() <= maxLength)
        return path;
    const int nameStart = path.ReverseFind(L'\\') + 1;
    const CString fileName = path.Mid(nameStart);
    const CString root = path.Left(RootLength(path));
    const CString ellipsis = L"...\\";
    // Take whole folders from the end while root + "...\" + tail still fits.
    int tailStart = nameStart;
    // With maxLength 20, "C:\work\plans\north\a.txt" (25 characters) takes in "north\" because 3 +
    // 4 + 11 = 18 fits, but not "plans\" (24), giving "C:\...\north\a.txt".
    while (tailStart > root.GetLength()) {
        const int previous = path.Left(tailStart - 1).ReverseFind(L'\\') + 1;
        if (previous < root.GetLength())
            break;
        if (root.GetLength() + ellipsis.GetLength() + (path.GetLength() - previous) > maxLength)
            break;
        tailStart = previous;
    }
    // The file lies directly below the root, so there is no folder to leave out and the path stays
    // whole, even when it is too long.
    if (tailStart <= root.GetLength())
        return path;
    const CString shortened = root + ellipsis + path.Mid(tailStart);
    return shortened.GetLength() <= maxLength ? shortened : fileName;
}
