#pragma once
// A binary file named by a wide path. Writing can go through a temporary file in the target's folder that
// replaces the target only when Close succeeds, so a failed save leaves the file the user chose untouched.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "framework/core/FrameworkExport.h"
#include "framework/core/CString.h"
#include "framework/core/FileExceptions.h"

class ZLFW_API CFile {
public:
    enum OpenFlags : unsigned {
        modeRead = 0x0,            // an existing file, from its start
        modeWrite = 0x1,           // creates the file or empties an existing one
        modeReplaceOnClose = 0x2,  // writes a temporary file that Close puts in the place of the target
    };

    CFile() = default;
    // Closes the file; errors are ignored here. A replace-on-close file that was not closed is discarded,
    // so a save that ended by an exception never replaces the target.
    ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // false (with the cause in *error when given) when the file cannot be opened; a read-only file is not
    // opened for writing, in either mode.
    bool Open(const CString& path, unsigned flags, CFileException* error = nullptr);
    bool IsOpen() const { return m_file != nullptr; }

    // The bytes read: fewer than count only at the end of the file. Throws CFileException on a read error.
    size_t Read(void* buffer, size_t count);
    // Throws CFileException when not every byte can be written.
    void Write(const void* buffer, size_t count);
    std::uint64_t GetPosition() const;
    // Moves the read or write position to that many bytes from the start; throws CFileException on failure.
    void Seek(std::uint64_t position);
    std::uint64_t GetLength() const;

    // Completes the file: flushes it and, in replace-on-close mode, replaces the target with it. Throws
    // CFileException when that fails; the temporary file is then removed and the target left as it was.
    void Close();
    // Closes without reporting errors; a replace-on-close file is discarded.
    void Abort();

    // The path given to Open (the target, also in replace-on-close mode).
    const CString& GetFilePath() const { return m_path; }
    // The last part of the path: the file name with its extension.
    CString GetFileName() const;

private:
    void CloseHandle();
    [[noreturn]] void Fail(int error);

    std::FILE* m_file = nullptr;
    CString m_path;
    std::filesystem::path m_tempPath;  // empty unless writing in replace-on-close mode
    bool m_writing = false;
};
