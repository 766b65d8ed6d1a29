#pragma once
// Errors of a caller's arguments and of resources the program could not get (a window class, a bitmap).
#include "framework/core/FileExceptions.h"

class CInvalidArgException : public CException {
public:
    CString GetErrorMessage() const override { return L"An invalid argument was encountered."; }
    const char* what() const noexcept override { return "invalid argument"; }
};

class CResourceException : public CException {
public:
    CString GetErrorMessage() const override { return L"A required resource was unavailable."; }
    const char* what() const noexcept override { return "resource unavailable"; }
};
