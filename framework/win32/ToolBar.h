#pragma once
// The toolbar of a frame, on the system's toolbar control: buttons from a strip of images and a list of command
// ids (LoadToolBar reads both from the resources of one id; ID_SEPARATOR entries are separators). A button can
// become a separator of a given width to make room for a child control placed on it (SetButtonInfo with
// TBBS_SEPARATOR, then GetItemRect). With CBRS_TOOLTIPS a button's tip is the part after "\n" of the string
// resource of its command; with CBRS_FLYBY the part before it is shown in the frame's status bar while the
// mouse is over the button. CBRS_GRIPPER draws a gripper at its left end.
#include <vector>

#include "framework/core/FrameworkExport.h"
#include "framework/core/CString.h"
#include "framework/win32/ControlBar.h"
#include "framework/win32/ControlsImageList.h"
#include "framework/win32/GdiObjects.h"
#include "framework/win32/Win32.h"

class CDC;

constexpr UINT TBBS_BUTTON = BTNS_BUTTON;
constexpr UINT TBBS_SEPARATOR = BTNS_SEP;
constexpr UINT TBBS_CHECKBOX = BTNS_CHECK;

class ZLFW_API CToolBar : public CControlBar {
public:
    // ctrlStyle: styles of the toolbar control (TBSTYLE_FLAT ...); style: window and bar styles (CBRS_...);
    // borders: room kept free around the buttons.
    bool CreateEx(CWnd* parent, DWORD ctrlStyle = TBSTYLE_FLAT, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                  const CRect& borders = CRect(), UINT id = AFX_IDW_TOOLBAR);
    // The toolbar resource of id (image size and command ids) and the bitmap of the same id. The bitmap's
    // pixels of colour RGB(192, 192, 192) are transparent.
    bool LoadToolBar(UINT resourceId);
    bool LoadBitmap(UINT resourceId);
    bool SetButtons(const UINT* ids, int count);
    // button: the size of every button; image: the size of each image of the strip.
    void SetSizes(const SIZE& button, const SIZE& image);

    int GetCount() const;
    UINT GetItemID(int index) const;
    int CommandToIndex(UINT id) const;
    // The item's rectangle in the toolbar's client coordinates.
    void GetItemRect(int index, RECT* rect) const;
    // imageOrWidth: the image index of a button, the width in pixels of a separator.
    void SetButtonInfo(int index, UINT id, UINT style, int imageOrWidth);
    void GetButtonInfo(int index, UINT& id, UINT& style, int& imageOrWidth) const;

    CSize CalcFixedLayout(bool stretch, bool horizontal) override;
    // Enables and checks the buttons as their commands' update handlers say; then the child controls.
    void OnUpdateCmdUI(CFrameWnd* target, bool disableIfNoHandler) override;

protected:
    void OnToolTipText(UINT id, NMHDR* header, LRESULT* result);
    void OnHotItemChange(NMHDR* header, LRESULT* result);
    // A flat toolbar would show its parent through; the bar has the colour of buttons instead.
    bool OnEraseBkgnd(CDC* dc);
    LRESULT OnNcCalcSize(bool calcValidRects, NCCALCSIZE_PARAMS* params);
    void OnNcPaint();
    DECLARE_MESSAGE_MAP()

private:
    bool GetButton(int index, TBBUTTON& button) const;
    int GripperWidth() const;
    CWnd* MessageTarget() const;

    CImageList m_images;
    CSize m_imageSize{16, 15};
    CRect m_borders;
    CString m_tipText;
};
