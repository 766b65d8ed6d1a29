/*
 * Copies a window's rectangle from the screen into a bitmap in memory, reads it back as 24-bit
 * pixels and writes these behind two headers as a .bmp file. Since the source is the screen,
 * whatever covers the window is in the picture too. If the rectangle cannot be had, or the file
 * cannot be opened or fully written, the result is an empty text.
 */
#include "framework/win32/tests/Screenshot.h"

#include <cstdio>
#include <vector>

namespace {
// The folder as Wine names the build tree's folder: Z: is the root of the host's file system.
CString ScreenshotFolder()
{
    CString folder = L"Z:" ZL_SCREENSHOT_DIR;
    folder.Replace(L'/', L'\\');
    ::CreateDirectoryW(folder, nullptr);
    return folder;
}
}

CString SaveScreenshot(HWND window, const wchar_t* name)
{
    RECT area{};
    if (!::GetWindowRect(window, &area))
        return CString();
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
    // The old object is kept to be selected back, because GetDIBits requires that the bitmap is
    // not selected into a device context.
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    ::SelectObject(memory, old);

    BITMAPINFOHEADER info{};
    info.biSize = sizeof(info);
    info.biWidth = width;
    // A positive height means rows from bottom to top.
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    // Bitmap rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes
    // 16.
    const int stride = (width * 3 + 3) & ~3;
    std::vector<unsigned char> pixels(static_cast<size_t>(stride) * static_cast<size_t>(height));
    ::GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), pixels.data(), reinterpret_cast<BITMAPINFO*>(&info),
                DIB_RGB_COLORS);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);

    const CString path = ScreenshotFolder() + L"\\" + name + L".bmp";
    FILE* file = _wfopen(path, L"wb");
    if (!file)
        return CString();
    BITMAPFILEHEADER header{};
    header.bfType = 0x4D42;
    header.bfOffBits = sizeof(header) + sizeof(info);
    header.bfSize = header.bfOffBits + static_cast<DWORD>(pixels.size());
    const bool written = fwrite(&header, sizeof(header), 1, file) == 1 && fwrite(&info, sizeof(info), 1, file) == 1 &&
                         fwrite(pixels.data(), 1, pixels.size(), file) == pixels.size();
    fclose(file);
    return written ? path : CString();
}
