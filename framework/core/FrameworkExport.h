#pragma once
// What zlframework.dll exports: the classes and free functions marked ZLFW_API, nothing else. The macro is
// dllexport while the DLL itself is built (ZLFW_BUILDING), dllimport in every module that links it (ZLFW_SHARED),
// and nothing in the native build, where the framework is a static library. cmake's zl_dll_exports sets both.
#if defined(ZLFW_BUILDING)
#define ZLFW_API __declspec(dllexport)
#elif defined(ZLFW_SHARED)
#define ZLFW_API __declspec(dllimport)
#else
#define ZLFW_API
#endif
