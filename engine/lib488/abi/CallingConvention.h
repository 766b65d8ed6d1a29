#pragma once
// The calling convention of the driver libraries' entry points: stdcall on 32-bit Windows, the platform's
// only convention everywhere else.
#if defined(_WIN32) && !defined(_WIN64)
#define LIB488_CALL __stdcall
#else
#define LIB488_CALL
#endif
