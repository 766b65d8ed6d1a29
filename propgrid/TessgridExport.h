#pragma once
// What Tessgrid.dll exports: the classes and free functions marked TESSGRID_API, nothing else. The DLL's target
// calls zl_dll_exports(<target> TESSGRID), which builds it with TESSGRID_BUILDING and gives the modules that link
// it TESSGRID_SHARED; natively neither is set and the macro is empty.
#if defined(TESSGRID_BUILDING)
#define TESSGRID_API __declspec(dllexport)
#elif defined(TESSGRID_SHARED)
#define TESSGRID_API __declspec(dllimport)
#else
#define TESSGRID_API
#endif
