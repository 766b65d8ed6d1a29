#pragma once
// An image list (small icons for tree views, list views and the property grid). The object owns its list and
// destroys it; Detach hands it over, for example to a control that destroys its lists itself.
#include "framework/core/FrameworkExport.h"
#include "framework/win32/GdiDC.h"
#include "framework/win32/Win32.h"

class ZLFW_API CImageList {
public:
    CImageList() = default;
    ~CImageList() { DeleteImageList(); }
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    // flags: ILC_COLOR16, ILC_MASK ...; initial and grow are image counts.
    bool Create(int width, int height, UINT flags, int initial, int grow);
    bool Attach(HIMAGELIST list);
    HIMAGELIST Detach();
    bool DeleteImageList();
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    operator HIMAGELIST() const { return m_hImageList; }

    // The index of the new image, or -1.
    int Add(HICON icon) { return ImageList_AddIcon(m_hImageList, icon); }
    // A bitmap strip; pixels of maskColour become transparent.
    int Add(CBitmap* bitmap, COLORREF maskColour);
    int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
    COLORREF SetBkColor(COLORREF colour) { return ImageList_SetBkColor(m_hImageList, colour); }
    COLORREF GetBkColor() const { return ImageList_GetBkColor(m_hImageList); }
    bool Draw(CDC* dc, int image, POINT at, UINT style);

    HIMAGELIST m_hImageList = nullptr;
};
