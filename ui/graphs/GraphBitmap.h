#pragma once
// Pictures of graphs as bitmap files: a screen bitmap converted to a packed device-independent bitmap, and
// what a window shows (its frame and scroll bar included) saved as a ".bmp" file.
#include <string>

#include "framework/win32/Win32.h"
#include "ui/graphs/DibFile.h"

namespace graphs {

// The bitmap as a packed device-independent bitmap: compression 0 is uncompressed, bitsPerPixel 0 keeps the
// bitmap's own depth, no palette uses the default one. Empty when the bitmap cannot be read.
PackedDib DdbToDib(HBITMAP bitmap, DWORD compression, WORD bitsPerPixel, HPALETTE palette);

// What the window shows now (its frame and scroll bar included) at 16 bits per pixel; empty when the
// picture cannot be taken.
PackedDib CaptureWindowPicture(HWND window);
// What the window shows now, at 16 bits per pixel, written atomically; false when the picture cannot be
// taken or the file not written (the old file then stays as it was).
bool SaveWindowPicture(HWND window, const std::string& path);

}
