/*
 * Creates GDI pens, brushes, fonts and bitmaps and keeps each handle under a single owner. The
 * creation calls hand their new handle to Attach, which deletes the one held before. A failed
 * creation therefore leaves the object empty rather than with its old handle. An object should be
 * selected out of every device context before it is replaced or destroyed.
 */
#include "framework/win32/GdiObjects.h"

#include "framework/win32/GdiDC.h"
#include "framework/win32/Wnd.h"

CGdiObject& CGdiObject::operator=(CGdiObject&& other) noexcept {
    if (this != &other)
        Attach(other.Detach());
    return *this;
}

bool CGdiObject::Attach(HGDIOBJ handle) {
    // Attaching the handle already held must not delete it, or the object would keep a dead
    // handle.
    if (handle == m_hObject)
        return handle != nullptr;
    DeleteObject();
    m_hObject = handle;
    return handle != nullptr;
}

HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ handle = m_hObject;
    m_hObject = nullptr;
    return handle;
}

bool CGdiObject::DeleteObject() {
    if (!m_hObject)
        return false;
    // Detach empties the member before the deletion, so the object is empty whatever GDI answers.
    return ::DeleteObject(Detach()) != FALSE;
}

bool CPen::CreatePen(int style, int width, COLORREF colour) {
    return Attach(::CreatePen(style, width, colour));
}

bool CBrush::CreateSolidBrush(COLORREF colour) {
    return Attach(::CreateSolidBrush(colour));
}

bool CBrush::CreateHatchBrush(int hatch, COLORREF colour) {
    return Attach(::CreateHatchBrush(hatch, colour));
}

bool CFont::CreateFontIndirect(const LOGFONTW& font) {
    return Attach(::CreateFontIndirectW(&font));
}

bool CFont::CreatePointFont(int pointSize10, const wchar_t* faceName, CDC* dc) {
    LOGFONTW font{};
    font.lfCharSet = DEFAULT_CHARSET;
    // Copies at most LF_FACESIZE - 1 characters and ends the name with a null; longer names are
    // cut.
    lstrcpynW(font.lfFaceName, faceName ? faceName : L"", LF_FACESIZE);
    int pixelsPerInch = 96;
    if (dc && dc->GetSafeHdc()) {
        // Goes through CDC, so a surface with page metrics answers with the resolution of its
        // page.
        pixelsPerInch = dc->GetDeviceCaps(LOGPIXELSY);
    } else if (HDC screen = ::GetDC(nullptr)) {
        pixelsPerInch = ::GetDeviceCaps(screen, LOGPIXELSY);
        ::ReleaseDC(nullptr, screen);
    }
    // A negative height asks for the character height (without internal leading), as a point size means.
    font.lfHeight = -MulDiv(pointSize10, pixelsPerInch, 720);
    return CreateFontIndirect(font);
}

bool CFont::GetLogFont(LOGFONTW* out) const {
    return m_hObject && out && ::GetObjectW(m_hObject, sizeof(LOGFONTW), out) == sizeof(LOGFONTW);
}

bool CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
    // With a null dc Attach is not reached, and the bitmap held before stays.
    return dc && Attach(::CreateCompatibleBitmap(dc->GetSafeHdc(), width, height));
}

bool CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
}

bool CBitmap::LoadBitmap(const wchar_t* resourceName, HINSTANCE module) {
    if (!module)
        module = AfxGetResourceHandle();
    return Attach(::LoadBitmapW(module, resourceName));
}

bool CBitmap::LoadBitmap(UINT resourceId, HINSTANCE module) {
    return LoadBitmap(MAKEINTRESOURCEW(resourceId), module);
}

bool CBitmap::GetBitmap(BITMAP* out) const {
    return m_hObject && out && ::GetObjectW(m_hObject, sizeof(BITMAP), out) != 0;
}

CSize CBitmap::GetSize() const {
    BITMAP info{};
    return GetBitmap(&info) ? CSize(info.bmWidth, info.bmHeight) : CSize();
}
