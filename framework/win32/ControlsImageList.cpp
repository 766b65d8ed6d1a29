/*
 * Keeps one image list handle: Create passes its new list to Attach, which destroys the one held
 * before, even when the new handle is null.
 */
#include "framework/win32/ControlsImageList.h"

bool CImageList::Create(int width, int height, UINT flags, int initial, int grow) {
    return Attach(ImageList_Create(width, height, flags, initial, grow));
}

bool CImageList::Attach(HIMAGELIST list) {
    // Attaching the handle already held must not destroy it.
    if (list != m_hImageList)
        DeleteImageList();
    m_hImageList = list;
    return list != nullptr;
}

HIMAGELIST CImageList::Detach() {
    HIMAGELIST list = m_hImageList;
    m_hImageList = nullptr;
    return list;
}

bool CImageList::DeleteImageList() {
    // Detach empties the member first, so it does not keep a destroyed handle.
    return m_hImageList && ImageList_Destroy(Detach()) != FALSE;
}

int CImageList::Add(CBitmap* bitmap, COLORREF maskColour) {
    return bitmap ? ImageList_AddMasked(m_hImageList, *bitmap, maskColour) : -1;
}

bool CImageList::Draw(CDC* dc, int image, POINT at, UINT style) {
    return dc && ImageList_Draw(m_hImageList, image, dc->GetSafeHdc(), at.x, at.y, style) != FALSE;
}
