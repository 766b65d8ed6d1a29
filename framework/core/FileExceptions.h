#pragma once
// Errors of files and archives. They are thrown by value and caught as const CException&; the document code
// turns them into a message box that names the file.
#include <exception>

#include "framework/core/FrameworkExport.h"
#include "framework/core/CString.h"

class ZLFW_API CException : public std::exception {
public:
    // One sentence saying what went wrong, without the file name (the caller puts that in front).
    virtual CString GetErrorMessage() const = 0;
};

class ZLFW_API CFileException : public CException {
public:
    enum Cause { none, fileNotFound, accessDenied, diskFull, genericException };

    CFileException() = default;
    CFileException(Cause cause, CString fileName) : m_cause(cause), m_strFileName(std::move(fileName)) {}
    // The cause that an errno value of the C library stands for.
    static Cause CauseFromErrno(int error);

    CString GetErrorMessage() const override;
    const char* what() const noexcept override { return "file error"; }

    Cause m_cause = none;
    CString m_strFileName;
};

class ZLFW_API CArchiveException : public CException {
public:
    // readOnly: a write to a loading archive; writeOnly: a read from a storing archive.
    enum Cause { genericException, endOfFile, badFormat, readOnly, writeOnly };

    explicit CArchiveException(Cause cause, CString fileName = CString())
        : m_cause(cause), m_strFileName(std::move(fileName)) {}

    CString GetErrorMessage() const override;
    const char* what() const noexcept override { return "archive error"; }

    Cause m_cause;
    CString m_strFileName;
};
