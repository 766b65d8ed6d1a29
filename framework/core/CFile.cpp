/*
 * Reads or writes one file at a time through a C stream, in the one direction that Open chose. A
 * non-empty m_tempPath means that a replacement is pending: the bytes go to that file until Close
 * moves it over the target or Abort removes it. Read, write and close errors end in Fail, which
 * aborts before it throws, so the object is then no longer open.
 */
#include "framework/core/CFile.h"

#include "framework/core/FilePath.h"
#include "framework/core/TempFile.h"

#include <cerrno>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::FILE* OpenPath(const fs::path& path, bool writing) {
#ifdef _WIN32
    return _wfopen(path.c_str(), writing ? L"wb" : L"rb");
#else
    return std::fopen(path.c_str(), writing ? "wb" : "rb");
#endif
}

// A replacing rename would succeed over a read-only file natively; it must be refused as a plain write is.
bool IsReadOnly(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // A missing file, or one whose status cannot be read, does not count as read-only; the open
    // that follows then finds the actual cause.
    return !error && fs::exists(status) && (status.permissions() & fs::perms::owner_write) == fs::perms::none;
}

}

CFile::~CFile() { Abort(); }

bool CFile::Open(const CString& path, unsigned flags, CFileException* error) {
    // Opening again without Close discards a replacement that is still pending.
    Abort();
    const fs::path target = fw::ToFsPath(path);
    // modeRead is 0 and cannot be tested as a bit, so reading means that neither write flag is
    // set.
    m_writing = (flags & (modeWrite | modeReplaceOnClose)) != 0;
    if (m_writing && IsReadOnly(target)) {
        if (error) *error = CFileException(CFileException::accessDenied, path);
        return false;
    }
    int cause = 0;
    if (flags & modeReplaceOnClose) {
        fw::RemoveLeftoverTempFiles(target);
        m_file = fw::CreateTempFileBeside(target, m_tempPath, cause);
    } else {
        // Cleared so that an error left by an earlier call is not reported as the cause.
        errno = 0;
        m_file = OpenPath(target, m_writing);
        cause = errno;
    }
    if (!m_file) {
        if (error) *error = CFileException(CFileException::CauseFromErrno(cause), path);
        m_tempPath.clear();
        return false;
    }
    m_path = path;
    return true;
}

size_t CFile::Read(void* buffer, size_t count) {
    if (!m_file || m_writing) throw CFileException(CFileException::accessDenied, m_path);
    const size_t done = std::fread(buffer, 1, count, m_file);
    // A short count alone is the end of the file; only the stream's error mark makes it a failure.
    if (done < count && std::ferror(m_file)) Fail(errno);
    return done;
}

void CFile::Write(const void* buffer, size_t count) {
    if (!m_file || !m_writing) throw CFileException(CFileException::accessDenied, m_path);
    errno = 0;
    if (std::fwrite(buffer, 1, count, m_file) != count) Fail(errno);
}

std::uint64_t CFile::GetPosition() const {
    if (!m_file) return 0;
#ifdef _WIN32
    const long long position = _ftelli64(m_file);
#else
    const long long position = ftello(m_file);
#endif
    return position < 0 ? 0 : static_cast<std::uint64_t>(position);
}

void CFile::Seek(std::uint64_t position) {
    if (!m_file) throw CFileException(CFileException::genericException, m_path);
#ifdef _WIN32
    const int failed = _fseeki64(m_file, static_cast<long long>(position), SEEK_SET);
#else
    const int failed = fseeko(m_file, static_cast<off_t>(position), SEEK_SET);
#endif
    if (failed) throw CFileException(CFileException::genericException, m_path);
}

std::uint64_t CFile::GetLength() const {
    if (!m_file) return 0;
    // The size comes from the file system, which does not see bytes still in the stream's buffer.
    if (m_writing) std::fflush(m_file);
    std::error_code error;
    const std::uintmax_t size = fs::file_size(m_tempPath.empty() ? fw::ToFsPath(m_path) : m_tempPath, error);
    return error ? 0 : static_cast<std::uint64_t>(size);
}

void CFile::Close() {
    if (!m_file) return;
    errno = 0;
    // The bytes reach the disk before the rename, so a crash of the machine never leaves a renamed but
    // empty file in the place of the old one.
    const bool flushed = !m_writing || (m_tempPath.empty() ? std::fflush(m_file) == 0 && !std::ferror(m_file)
                                                           : fw::FlushToDisk(m_file));
    // Kept because fclose may change errno; a failed flush is reported ahead of a failed close.
    const int flushError = errno;
    std::FILE* file = m_file;
    // Cleared before fclose, so that the Abort inside Fail does not close the stream twice.
    m_file = nullptr;
    const bool closed = std::fclose(file) == 0;
    if (!flushed || !closed) Fail(flushed ? errno : flushError);
    if (!m_tempPath.empty()) {
        std::error_code error;
        // The code is turned into its portable condition, since CauseFromErrno takes errno values
        // and Windows system codes differ from them. m_tempPath is still set here, so Fail removes
        // the temporary file.
        if (!fw::PutInPlace(m_tempPath, fw::ToFsPath(m_path), error)) Fail(error.default_error_condition().value());
        m_tempPath.clear();
    }
}

void CFile::Abort() {
    // The stream is closed first, because Windows normally refuses to remove a file that is open.
    CloseHandle();
    if (!m_tempPath.empty()) {
        std::error_code ignored;
        fs::remove(m_tempPath, ignored);
        m_tempPath.clear();
    }
}

CString CFile::GetFileName() const { return fw::FromFsPath(fw::ToFsPath(m_path).filename()); }

void CFile::CloseHandle() {
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
}

void CFile::Fail(int error) {
    // The error arrives by value, so the cleanup cannot change the cause that is thrown.
    Abort();
    throw CFileException(CFileException::CauseFromErrno(error), m_path);
}
