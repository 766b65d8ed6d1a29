/*
 * Creates, recognises, flushes, renames and clears away the temporary files of a save. A save
 * calls CreateTempFileBeside, writes, calls FlushToDisk, closes the file and then calls
 * PutInPlace; flushing first keeps the rename from reaching the disk ahead of the content.
 * Clean-up walks a folder, picks names by their pattern and removes those that no writer holds.
 * Natively an flock on the open file marks it as held, while on Windows the missing delete sharing
 * does so.
 */
#include "framework/core/TempFile.h"

#include "framework/core/FilePath.h"

#include <atomic>
#include <cerrno>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace fw {
namespace {

constexpr wchar_t kPrefix[] = L"~";
constexpr wchar_t kSuffix[] = L".tmp";

int ProcessId() {
#ifdef _WIN32
    return _getpid();
#else
    return static_cast<int>(getpid());
#endif
}

bool IsDigits(const std::wstring& text) {
    return !text.empty() && text.find_first_not_of(L"0123456789") == std::wstring::npos;
}

// "<process>-<serial>" at the end of the stem, as CreateTempFileBeside writes it.
bool EndsInTag(const std::wstring& stem, size_t& tagStart) {
    // In "~a.zl3.12-3" the last dot is at 6 and the dash at 9, so "12" and "3" are tested and
    // tagStart becomes 6. Searching from the end lets the target's own name contain dots and
    // dashes.
    const size_t dot = stem.rfind(L'.');
    const size_t dash = stem.rfind(L'-');
    if (dot == std::wstring::npos || dash == std::wstring::npos || dash < dot) return false;
    if (!IsDigits(stem.substr(dot + 1, dash - dot - 1)) || !IsDigits(stem.substr(dash + 1))) return false;
    tagStart = dot;
    return true;
}

#ifdef _WIN32
// The C library opens files without delete sharing, so a file its writer holds cannot be removed.
std::FILE* OpenNew(const fs::path& path, int& error) {
    const int fd = _wopen(path.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0) {
        error = errno;
        return nullptr;
    }
    std::FILE* file = _fdopen(fd, "wb");
    if (!file) _close(fd);
    return file;
}

bool RemoveUnlessHeld(const fs::path& path) {
    std::error_code ignored;
    return fs::remove(path, ignored);
}
#else
// Device and inode together identify a file, so this also notices when the name now belongs to
// another file.
bool IsStillNamed(int fd, const fs::path& path) {
    struct stat opened {}, named {};
    return fstat(fd, &opened) == 0 && stat(path.c_str(), &named) == 0 && opened.st_ino == named.st_ino &&
           opened.st_dev == named.st_dev;
}

// The lock tells a living writer's file from a leftover; a clean-up that took the name between the
// creation and the lock is noticed, and the caller tries the next name.
std::FILE* OpenNew(const fs::path& path, int& error) {
    const int fd = open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = errno;
        return nullptr;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 || !IsStillNamed(fd, path)) {
        close(fd);
        // Reported as a name already taken, because that is the one error after which
        // CreateTempFileBeside tries again.
        error = EEXIST;
        return nullptr;
    }
    std::FILE* file = fdopen(fd, "wb");
    if (!file) close(fd);
    return file;
}

bool RemoveUnlessHeld(const fs::path& path) {
    // An flock belongs to the open file, not the process, so this new descriptor conflicts with a
    // writer even in the same process. The system drops the lock when its writer ends, which is
    // what makes a leftover removable. The lock is kept until after the unlink, so a writer that
    // has just created the file either fails to lock it or finds its name gone.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool removed = flock(fd, LOCK_EX | LOCK_NB) == 0 && unlink(path.c_str()) == 0;
    close(fd);
    return removed;
}
#endif

void RemoveMatching(const fs::path& folder, const fs::path& targetName) {
    std::error_code error;
    // The error-code overloads end the walk instead of throwing, so a folder that does not exist
    // simply has nothing to remove. A bare file name has an empty parent path, which stands for
    // the current folder.
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, error), end; !error && it != end;
         it.increment(error)) {
        if (IsTempFileName(it->path().filename(), targetName)) RemoveUnlessHeld(it->path());
    }
}

}

std::FILE* CreateTempFileBeside(const fs::path& target, fs::path& tempPath, int& error) {
    // The process id separates programs and the atomic serial separates threads and attempts
    // within one.
    static std::atomic<unsigned> serial{0};
    const std::wstring name = FromFsPath(target.filename()).str();
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = target;
        tempPath.replace_filename(ToFsPath(CString(kPrefix + name + L"." + std::to_wstring(ProcessId()) + L"-" +
                                                   std::to_wstring(++serial) + kSuffix)));
        error = 0;
        if (std::FILE* file = OpenNew(tempPath, error)) return file;
        // Other causes, such as a missing folder, would meet the next name as well.
        if (error != EEXIST) break;
    }
    tempPath.clear();
    return nullptr;
}

bool IsTempFileName(const fs::path& name, const fs::path& targetName) {
    const std::wstring text = FromFsPath(name).str();
    const std::wstring prefix = kPrefix + FromFsPath(targetName).str();
    const size_t suffixLength = std::char_traits<wchar_t>::length(kSuffix);
    // The length test comes first because it keeps the subtraction below from wrapping around. For
    // target "a.zl3" the name "~a.zl3.12-3.tmp" has prefix length 6 and tagStart 6, so it matches.
    if (text.size() <= prefix.size() + suffixLength || text.compare(0, prefix.size(), prefix) != 0 ||
        text.compare(text.size() - suffixLength, suffixLength, kSuffix) != 0)
        return false;
    size_t tagStart = 0;
    const std::wstring stem = text.substr(0, text.size() - suffixLength);
    if (!EndsInTag(stem, tagStart)) return false;
    // For a given target the tag follows its name at once; for any target some name stands before the tag.
    return targetName.empty() ? tagStart > prefix.size() : tagStart == prefix.size();
}

void RemoveLeftoverTempFiles(const fs::path& target) {
    // An empty name would match the temporary files of any target, so a path that ends in a
    // separator must stop here.
    if (!target.filename().empty()) RemoveMatching(target.parent_path(), target.filename());
}

void RemoveLeftoverTempFilesIn(const fs::path& folder) { RemoveMatching(folder, fs::path()); }

bool PutInPlace(const fs::path& tempPath, const fs::path& target, std::error_code& error) {
    fs::rename(tempPath, target, error);
    if (error) return false;
#ifndef _WIN32
    // The new name is an entry of the folder, so the folder has to be synced as well. The rename
    // is done by then, and the result stays true.
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
#endif
    return true;
}

bool FlushToDisk(std::FILE* file) {
    // ferror also catches a write that failed earlier, even when this last flush succeeds.
    if (std::fflush(file) != 0 || std::ferror(file)) return false;
#ifdef _WIN32
    return _commit(_fileno(file)) == 0;
#else
    return fsync(fileno(file)) == 0;
#endif
}

}
