#pragma once
// Folders and files as the engine needs them. Paths are narrow text in the ANSI code page on Windows
// and UTF-8 natively; folder results end in the platform's separator.
#include <string>

// windows.h names a function of its own ReplaceFile through a macro; here the name is the engine's.
#ifdef ReplaceFile
#undef ReplaceFile
#endif

namespace os {

char PathSeparator();                  // '\\' on Windows, '/' natively
std::string ProgramFolder();           // folder of the running program, with separator
std::string CommonAppDataFolder();     // the system's common application-data folder, with separator
bool DirectoryExists(const std::string& path);
bool CreateDirectories(const std::string& path);
bool FileExists(const std::string& path);
bool RemoveFile(const std::string& path);
// Atomically puts source in the place of target (replacing it); false leaves target as it was.
bool ReplaceFile(const std::string& source, const std::string& target);
std::string TempFolder();

}
