/*
 * File and folder helpers over POSIX calls. The functions that return folders end them in a slash,
 * so callers append a name directly. Failures come back as false or empty text, never as
 * exceptions of their own.
 */
#include "engine/os/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace os {
namespace {

// Empty text would become the root folder, which is why EnvironmentFolder filters out empty values
// first.
std::string WithSeparator(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

std::string EnvironmentFolder(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? WithSeparator(value) : std::string();
}

// Makes a rename in the folder survive a crash of the machine.
void SyncFolderOf(const std::string& path)
{
    const size_t cut = path.find_last_of('/');
    // The slash is kept in the cut, so a file directly under the root yields "/" and not empty
    // text.
    const std::string folder = cut == std::string::npos ? "." : path.substr(0, cut + 1);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

}

char PathSeparator()
{
    return '/';
}

std::string ProgramFolder()
{
    std::vector<char> buffer(4096);
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    // readlink cuts a long path silently and adds no terminator, so a completely filled buffer
    // counts as truncated.
    if (length <= 0 || static_cast<size_t>(length) >= buffer.size())
        return {};
    const std::string program(buffer.data(), static_cast<size_t>(length));
    return program.substr(0, program.find_last_of('/') + 1);
}

std::string CommonAppDataFolder()
{
    // The user's data folder stands in for the machine-wide one, which only the administrator may write.
    std::string folder = EnvironmentFolder("XDG_DATA_HOME");
    if (folder.empty()) {
        const std::string home = EnvironmentFolder("HOME");
        // Without a home folder the temporary folder serves, so the result is never empty.
        folder = home.empty() ? TempFolder() : home + ".local/share/";
    }
    CreateDirectories(folder);
    return folder;
}

std::string TempFolder()
{
    const std::string folder = EnvironmentFolder("TMPDIR");
    return folder.empty() ? "/tmp/" : folder;
}

bool DirectoryExists(const std::string& path)
{
    struct stat info {};
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool CreateDirectories(const std::string& path)
{
    if (path.empty())
        return false;
    // Every folder on the way is made; those that exist already refuse quietly.
    for (size_t cut = path.find('/', 1); cut != std::string::npos; cut = path.find('/', cut + 1))
        mkdir(path.substr(0, cut).c_str(), 0755);
    mkdir(path.c_str(), 0755);
    return DirectoryExists(path);
}

bool FileExists(const std::string& path)
{
    struct stat info {};
    // Follows symbolic links, and anything that is not a folder counts as a file, devices
    // included.
    return !path.empty() && stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool RemoveFile(const std::string& path)
{
    return !path.empty() && unlink(path.c_str()) == 0;
}

bool ReplaceFile(const std::string& source, const std::string& target)
{
    // rename swaps the target in one step, so readers see the old or the new file; both paths must
    // be on one file system.
    if (source.empty() || target.empty() || rename(source.c_str(), target.c_str()) != 0)
        return false;
    SyncFolderOf(target);
    return true;
}

}
