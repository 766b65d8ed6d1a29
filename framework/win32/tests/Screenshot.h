#pragma once
// Saves what the screen shows of a window as a bitmap file in the build tree's screenshot folder.
#include "framework/core/CString.h"
#include "framework/win32/Win32.h"

// The path written, or an empty text when the picture could not be taken or written.
CString SaveScreenshot(HWND window, const wchar_t* name);
