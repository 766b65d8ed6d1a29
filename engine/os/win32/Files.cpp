/*
 * Finds the well-known folders and tests, creates, deletes and moves files through the wide
 * Windows calls. Folders come back with a trailing separator, so a file name can be appended
 * directly, or as an empty string on failure. The other functions reduce the outcome to true or
 * false.
 */
#include "engine/os/Files.h"

#include <windows.h>
#include <shlobj.h>
#undef ReplaceFile  // the engine's own function of that name is defined here

#include "engine/os/CodePage.h"

namespace os {
namespace {

// Paths travel as text in the ANSI code page; the wide functions receive them converted.
std::wstring Wide(const std::string& path)
{
    return ToWide(kCodePageAnsi, path);
}

std::string Narrow(const std::wstring& path)
{
    return FromWide(kCodePageAnsi, path);
}

bool IsSeparator(wchar_t ch)
{
    return ch == L'\\' || ch == L'/';
}

// "C:\Temp" becomes "C:\Temp\", while "C:\" stays as it is.
std::string WithSeparator(std::wstring folder)
{
    if (folder.empty() || !IsSeparator(folder.back()))
        folder += L'\\';
    return Narrow(folder);
}

DWORD Attributes(const std::string& path)
{
    // An empty path gives the same value as a missing file, so callers need one test for both.
    return path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(Wide(path).c_str());
}

}

char PathSeparator()
{
    return '\\';
}

std::string ProgramFolder()
{
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return {};
        // A length equal to the buffer size means the path was cut, so it is asked for again with
        // twice the room.
        if (length < buffer.size()) {
            buffer.resize(length);
            break;
        }
        buffer.resize(buffer.size() * 2);
    }
    // The + 1 keeps the separator: "C:\App\main.exe" gives "C:\App\". With no separator, npos + 1
    // wraps to 0 and the result is empty.
    return Narrow(buffer.substr(0, buffer.find_last_of(L"\\/") + 1));
}

std::string CommonAppDataFolder()
{
    wchar_t folder[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_COMMON_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, folder)))
        return {};
    return WithSeparator(folder);
}

std::string TempFolder()
{
    wchar_t folder[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH)
        return {};
    return WithSeparator(folder);
}

bool DirectoryExists(const std::string& path)
{
    const DWORD attributes = Attributes(path);
    // INVALID_FILE_ATTRIBUTES has every bit set and would pass for a directory, so it is ruled out
    // first.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool CreateDirectories(const std::string& path)
{
    const std::wstring wide = Wide(path);
    if (wide.empty())
        return false;
    // Every folder on the way is made; the drive, the share and existing folders refuse quietly.
    for (size_t i = 1; i < wide.size(); ++i) {
        // For "C:\a\b" this tries "C:" and "C:\a"; the last folder follows after the loop.
        // Starting at 1 avoids an empty name for a leading separator.
        if (IsSeparator(wide[i]))
            CreateDirectoryW(wide.substr(0, i).c_str(), nullptr);
    }
    CreateDirectoryW(wide.c_str(), nullptr);
    // The calls also fail for folders that exist, so this final look decides; a file of that name
    // gives false.
    return DirectoryExists(path);
}

bool FileExists(const std::string& path)
{
    const DWORD attributes = Attributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool RemoveFile(const std::string& path)
{
    return !path.empty() && DeleteFileW(Wide(path).c_str());
}

bool ReplaceFile(const std::string& source, const std::string& target)
{
    if (source.empty() || target.empty())
        return false;
    // Write-through makes the call return only after the move has reached the disk. Without the
    // copy flag, a move to another volume fails.
    return MoveFileExW(Wide(source).c_str(), Wide(target).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

}
