#pragma once
// The library's own module: its bitmaps and cursors are loaded from it, never from the program's.
#include <windows.h>

namespace tgx {
HINSTANCE LibraryModule();
}
