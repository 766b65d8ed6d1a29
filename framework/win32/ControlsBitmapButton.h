#pragma once
// An owner-drawn push button that shows one of four bitmaps: up, down (pressed), focus and disabled. Only the up
// bitmap is needed; a look whose bitmap is missing shows the up bitmap. The button must have BS_OWNERDRAW; its
// drawing reaches DrawItem by reflection from the parent.
#include "framework/core/FrameworkExport.h"
#include "framework/win32/ControlsBasic.h"
#include "framework/win32/GdiObjects.h"

class ZLFW_API CBitmapButton : public CButton {
public:
    // Bitmap resources by name, from the framework's resource module; a null or missing name leaves that look
    // empty. Earlier bitmaps are released. False when the up bitmap is missing.
    bool LoadBitmaps(const wchar_t* up, const wchar_t* down = nullptr, const wchar_t* focus = nullptr,
                     const wchar_t* disabled = nullptr);
    // Gives the button the size of its up bitmap.
    void SizeToContent();
    virtual void DrawItem(LPDRAWITEMSTRUCT item);

protected:
    // The bitmap for an item's state (ODS_SELECTED, ODS_FOCUS, ODS_DISABLED), or null without any.
    CBitmap* BitmapForState(UINT state);

    CBitmap m_bitmap;
    CBitmap m_bitmapSel;
    CBitmap m_bitmapFocus;
    CBitmap m_bitmapDisabled;

    DECLARE_MESSAGE_MAP()
};
