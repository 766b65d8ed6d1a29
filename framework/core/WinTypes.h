#pragma once
// The few Windows integer types that engine interfaces carry. They are the very types windows.h declares,
// so both headers can meet in one translation unit.
#ifdef _WIN32
typedef unsigned long COLORREF;
typedef unsigned long DWORD;
typedef unsigned int UINT;
typedef unsigned long long WPARAM;
typedef long long LPARAM;
#else
#include <cstdint>
typedef uint32_t COLORREF;
typedef uint32_t DWORD;
typedef unsigned int UINT;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
#endif

constexpr UINT kWmUser = 0x0400;  // the platform's first private window message
