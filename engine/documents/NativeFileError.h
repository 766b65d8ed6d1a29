#pragma once
// Why a native document file cannot be opened. Thrown while loading; the framework shows the message
// after "Can't open file <path>".
#include "framework/core/FileExceptions.h"

class CNativeFileError : public CException {
public:
    enum Cause {
        noHeader,         // the file holds no first line
        badHeader,        // the first line is not a document header
        countMismatch,    // "Bytes" is not 16 x "Samples"
        tooManySamples,   // more samples than a series can hold
        truncated,        // the file ends before the samples its header announces
    };

    // The detail, when given, replaces the cause's own sentence.
    explicit CNativeFileError(Cause cause, CString detail = CString()) : m_cause(cause), m_detail(std::move(detail)) {}

    CString GetErrorMessage() const override;
    const char* what() const noexcept override { return "native document file error"; }
    Cause GetCause() const { return m_cause; }

private:
    Cause m_cause;
    CString m_detail;
};
