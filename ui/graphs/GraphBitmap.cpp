/*
 * Copies a window's picture into a memory bitmap, converts that to a packed block and saves it as
 * a file. CaptureWindowPicture does the copying and hands the bitmap to DdbToDib, which asks GDI
 * first for the size and then for the pixels. Failures travel up as an empty block, which
 * SaveWindowPicture turns into false.
 */
#include "ui/graphs/GraphBitmap.h"

#include <cstring>

#include "framework/win32/GdiDC.h"
#include "framework/win32/GdiObjects.h"

namespace graphs {

namespace {

// The screen's device context with a palette selected and realised, for the lifetime of the object.
class ScreenWithPalette {
public:
    explicit ScreenWithPalette(HPALETTE palette) : m_dc(::GetDC(nullptr))
    {
        if (m_dc) {
            m_previous = ::SelectPalette(m_dc, palette, FALSE);
            ::RealizePalette(m_dc);
        }
    }
    // The earlier palette goes back before the context is released, while the handle is still
    // valid.
    ~ScreenWithPalette()
    {
        if (m_dc) {
            ::SelectPalette(m_dc, m_previous, FALSE);
            ::ReleaseDC(nullptr, m_dc);
        }
    }
    // A copy would release the same context twice.
    ScreenWithPalette(const ScreenWithPalette&) = delete;
    ScreenWithPalette& operator=(const ScreenWithPalette&) = delete;
    HDC Get() const { return m_dc; }

private:
    HDC m_dc;
    HPALETTE m_previous = nullptr;
};

}

PackedDib DdbToDib(HBITMAP bitmap, DWORD compression, WORD bitsPerPixel, HPALETTE palette)
{
    BITMAP info{};
    if (!bitmap || !::GetObjectW(bitmap, sizeof info, &info))
        return {};
    if (bitsPerPixel == 0)
        bitsPerPixel = static_cast<WORD>(info.bmPlanes * info.bmBitsPixel);
    if (!palette)
        palette = static_cast<HPALETTE>(::GetStockObject(DEFAULT_PALETTE));

    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = info.bmWidth;
    header.biHeight = info.bmHeight;
    header.biPlanes = 1;
    header.biBitCount = bitsPerPixel;
    header.biCompression = compression;

    ScreenWithPalette screen(palette);
    if (!screen.Get())
        return {};
    const size_t table = ColourTableSize(reinterpret_cast<const uint8_t*>(&header), sizeof header);
    // Room for the colour table must exist before the first GetDIBits call, which may write it
    // behind the header.
    PackedDib block(sizeof header + table, 0);
    std::memcpy(block.data(), &header, sizeof header);
    auto* packed = reinterpret_cast<BITMAPINFO*>(block.data());
    // Without a pixel buffer this call only fills in the header, including the image size when GDI
    // supplies one.
    if (!::GetDIBits(screen.Get(), bitmap, 0, static_cast<UINT>(info.bmHeight), nullptr, packed, DIB_RGB_COLORS))
        return {};
    DWORD imageSize = packed->bmiHeader.biSizeImage;
    // A size left at 0 is computed from the padded rows; for compressed formats half as much again
    // is reserved, so 1000 bytes become 1500.
    if (imageSize == 0) {
        imageSize = DibImageSize(bitsPerPixel, info.bmWidth, info.bmHeight);
        if (compression != BI_RGB)
            imageSize = imageSize / 2 * 3;
    }
    block.resize(sizeof header + table + imageSize, 0);
    // The resize may have moved the block, so the earlier pointer must not be used again.
    packed = reinterpret_cast<BITMAPINFO*>(block.data());
    if (!::GetDIBits(screen.Get(), bitmap, 0, static_cast<UINT>(info.bmHeight), block.data() + sizeof header + table,
                     packed, DIB_RGB_COLORS))
        return {};
    return block;
}

PackedDib CaptureWindowPicture(HWND window)
{
    RECT area{};
    if (!::GetWindowRect(window, &area))
        return {};
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width <= 0 || height <= 0)
        return {};
    CWindowDC source(window);
    CDC memory;
    CBitmap picture;
    if (!memory.CreateCompatibleDC(&source) || !picture.CreateCompatibleBitmap(&source, width, height))
        return {};
    {
        // The inner scope ends the selection before DdbToDib runs, because GetDIBits requires a
        // bitmap that is not selected into a device context.
        CGdiSelection selected(memory, picture);
        memory.BitBlt(0, 0, width, height, &source, 0, 0, SRCCOPY);
    }
    return DdbToDib(picture, BI_RGB, 16, nullptr);
}

bool SaveWindowPicture(HWND window, const std::string& path)
{
    const PackedDib block = CaptureWindowPicture(window);
    return !block.empty() && SaveDibFile(path, block);
}

}
