/*
 * Loads DLLs, looks up their functions and reads texts from the version resource of a file. Load
 * frees what the object held before, so one object holds at most one library at a time. Names with
 * a folder are used as given, while bare names are looked up in the program's folder and the
 * system folder.
 */
#include "engine/os/DynamicLibrary.h"

#include <windows.h>

#include <cstdio>
#include <vector>

#include "engine/os/CodePage.h"
#include "engine/os/Files.h"

namespace os {
namespace {

std::wstring Wide(const std::string& text)
{
    return ToWide(kCodePageAnsi, text);
}

// The colon counts too, so a drive-relative name such as "C:x.dll" is treated as a path.
bool HasFolder(const std::string& name)
{
    return name.find_first_of("\\/:") != std::string::npos;
}

std::wstring ModuleFileName(HMODULE module)
{
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(module, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return {};
        // A path that was cut returns the full buffer size, so only a smaller length proves that
        // it fitted. Otherwise the buffer doubles, from 260 to 520 and so on.
        if (length < buffer.size())
            return buffer.substr(0, length);
        buffer.resize(buffer.size() * 2);
    }
}

std::wstring SystemFolder()
{
    wchar_t folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    // On success the length leaves out the terminating zero; for a buffer that is too small it is
    // the size needed, hence the test against MAX_PATH.
    return length == 0 || length >= MAX_PATH ? std::wstring() : std::wstring(folder, length) + L'\\';
}

// The file whose version resource is read: the program, the named file, or a bare name found in the
// program's folder or the system folder (never in the current folder).
std::wstring VersionFile(const std::string& file)
{
    if (file.empty())
        return ModuleFileName(nullptr);
    if (HasFolder(file))
        return Wide(file);
    // The program's folder comes first, so a file there wins over one of the same name in the
    // system folder.
    for (const std::wstring& folder : {Wide(ProgramFolder()), SystemFolder()}) {
        const std::wstring candidate = folder + Wide(file);
        if (GetFileAttributesW(candidate.c_str()) != INVALID_FILE_ATTRIBUTES)
            return candidate;
    }
    return {};
}

// "\StringFileInfo\llllcccc\" of the first translation, or of the user's language with Unicode.
std::wstring StringTablePath(const std::vector<char>& resource)
{
    void* translation = nullptr;
    UINT length = 0;
    wchar_t path[64];
    // One translation is two 16-bit words, language and code page, so 4 bytes are the least. The
    // words 0x0409 and 0x04B0 give "\StringFileInfo\040904B0\".
    if (VerQueryValueW(resource.data(), L"\\VarFileInfo\\Translation", &translation, &length) && length >= 4) {
        const WORD* ids = static_cast<const WORD*>(translation);
        std::swprintf(path, 64, L"\\StringFileInfo\\%04X%04X\\", ids[0], ids[1]);
    } else {
        std::swprintf(path, 64, L"\\StringFileInfo\\%04X04B0\\", GetUserDefaultLangID());
    }
    return path;
}

}

bool DynamicLibrary::Load(const std::string& name)
{
    // Freeing comes before the name is checked, so a failed Load also leaves no library held.
    Free();
    if (name.empty())
        return false;
    const DWORD search = HasFolder(name) ? 0 : LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32;
    m_handle = LoadLibraryExW(Wide(name).c_str(), nullptr, search);
    return m_handle != nullptr;
}

void DynamicLibrary::Free()
{
    if (m_handle)
        FreeLibrary(static_cast<HMODULE>(m_handle));
    // Clearing the handle turns a second Free into a no-op and makes Symbol and Path return empty
    // results.
    m_handle = nullptr;
}

void* DynamicLibrary::Symbol(const char* name) const
{
    if (!m_handle || !name)
        return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(m_handle), name));
}

std::string DynamicLibrary::Path() const
{
    // Windows is asked for the path, so a library loaded by bare name still reports its full
    // location.
    return m_handle ? FromWide(kCodePageAnsi, ModuleFileName(static_cast<HMODULE>(m_handle))) : std::string();
}

bool DynamicLibrary::IsPresent(const std::string& name)
{
    // Presence is judged by IsLoaded of a temporary object, not by a look for the file.
    return DynamicLibrary(name).IsLoaded();
}

std::string FileVersionString(const std::string& file, const std::string& valueName)
{
    const std::wstring path = VersionFile(file);
    if (path.empty() || valueName.empty())
        return {};
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    if (size == 0)
        return {};
    std::vector<char> resource(size);
    if (!GetFileVersionInfoW(path.c_str(), 0, size, resource.data()))
        return {};
    const std::wstring valuePath = StringTablePath(resource) + Wide(valueName);
    void* value = nullptr;
    UINT length = 0;
    // The value points into the resource buffer, so it must be copied out before that buffer goes.
    if (!VerQueryValueW(resource.data(), valuePath.c_str(), &value, &length) || !value || length == 0)
        return {};
    // The length counts characters and may include the terminating zero, which FromWide drops.
    return FromWide(kCodePageAnsi, std::wstring(static_cast<const wchar_t*>(value), length));
}

}
