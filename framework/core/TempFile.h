#pragma once
// The temporary files through which a file is saved: "~<name>.<process>-<serial>.tmp" beside the target.
// A save that is killed, crashes or fails to clean up leaves one behind; the next save of the same target
// (or a clean-up of the whole folder at start-up) removes it. A temporary file that its writer still holds
// open is never removed: the writer keeps it locked.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "framework/core/FrameworkExport.h"

namespace fw {

// Creates a new, empty temporary file beside the target, opened for binary writing and locked for as long
// as it stays open. Null when it cannot be created, with the errno-style cause in *error.
ZLFW_API std::FILE* CreateTempFileBeside(const std::filesystem::path& target, std::filesystem::path& tempPath,
                                         int& error);
// True when the name is one that CreateTempFileBeside gives, for this target or (empty target name) any.
ZLFW_API bool IsTempFileName(const std::filesystem::path& name, const std::filesystem::path& targetName);
// Removes the temporary files left beside this target by saves that never finished.
ZLFW_API void RemoveLeftoverTempFiles(const std::filesystem::path& target);
// Removes every temporary file left in the folder by saves that never finished.
ZLFW_API void RemoveLeftoverTempFilesIn(const std::filesystem::path& folder);
// Writes what the C library buffers and then what the system buffers for the file to the disk.
ZLFW_API bool FlushToDisk(std::FILE* file);
// Renames the finished temporary file over the target, so that the rename too survives a crash of the
// machine; false (with the cause in *error) leaves the target as it was.
ZLFW_API bool PutInPlace(const std::filesystem::path& tempPath, const std::filesystem::path& target,
                         std::error_code& error);

}
