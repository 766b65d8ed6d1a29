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

// Private window messages. From kWmUser on, each window class has its own (dialogs and common controls use them).
// From kWmApp on they belong to the program: kWmApp to kWmApp + 0x0FFF to the engine, which posts them to the
// main window; from kWmAppFramework on to the framework.
constexpr UINT kWmUser = 0x0400;
constexpr UINT kWmApp = 0x8000;
constexpr UINT kWmAppFramework = kWmApp + 0x3F00;
