/*
 * Turns the causes of file and archive errors into one-sentence messages. CauseFromErrno reduces C
 * library error numbers to the few causes CFileException knows, and GetErrorMessage chooses its
 * sentence from the stored cause. A genericException has no case text of its own and falls through
 * to the general sentence at the end.
 */
#include "framework/core/FileExceptions.h"

#include <cerrno>

CFileException::Cause CFileException::CauseFromErrno(int error) {
    switch (error) {
    case 0: return none;
    case ENOENT:
    case ENOTDIR: return fileNotFound;
    case EACCES:
    case EPERM:
    // A read-only file system and a directory used as a file also count as denied access.
    case EROFS:
    case EISDIR: return accessDenied;
    case ENOSPC: return diskFull;
    default: return genericException;
    }
}

CString CFileException::GetErrorMessage() const {
    switch (m_cause) {
    case none: return L"No error.";
    case fileNotFound: return L"The file or its folder does not exist.";
    case accessDenied: return L"Access to the file is denied.";
    case diskFull: return L"The disk is full.";
    case genericException: break;
    }
    return L"The file could not be read or written.";
}

CString CArchiveException::GetErrorMessage() const {
    switch (m_cause) {
    case endOfFile: return L"The file ends before its content is complete.";
    case badFormat: return L"The file is damaged or not in the expected format.";
    case readOnly: return L"The file was opened for reading only.";
    case writeOnly: return L"The file was opened for writing only.";
    case genericException: break;
    }
    return L"The file could not be read or written.";
}
