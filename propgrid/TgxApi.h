#pragma once
// What the library Tessgrid exports: the classes marked TGX_API, nothing else. In the windows build the library's
// own sources are compiled with TGX_BUILDING and export them; the modules that link it see TGX_SHARED and import
// them (cmake's zl_dll_exports sets both). Natively the library is a static one and the mark is empty.
#if defined(TGX_BUILDING)
#define TGX_API __declspec(dllexport)
#elif defined(TGX_SHARED)
#define TGX_API __declspec(dllimport)
#else
#define TGX_API
#endif
