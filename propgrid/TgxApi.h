#pragma once
// What the library Tessgrid exports. In the windows build the library's own sources are compiled with
// TGX_BUILDING_DLL and export the classes marked TGX_API; programs that use the library import them.
// Natively the library is a static one and the mark is empty.
#if defined(_WIN32) && defined(TGX_BUILDING_DLL)
#define TGX_API __declspec(dllexport)
#elif defined(_WIN32)
#define TGX_API __declspec(dllimport)
#else
#define TGX_API
#endif
