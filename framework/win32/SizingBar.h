#pragma once
// A bar docked at the left, right or bottom edge of a frame (the top works the same way) whose thickness the user
// sets by dragging its inner edge. CSizingControlBar holds the sizes and the sizing; CSizingControlBarG adds the
// caption strip with a gripper, the bar's caption and a close box (which hides the bar). The client area is what
// the strip and edges leave; with SCBS_SIZECHILD the bar's first child window fills it.
//
// SaveState and LoadState keep the docked sizes in the application's profile under a section, as entries
// "Bar<id>-DockedWidth" (docked left or right) and "Bar<id>-DockedHeight" (docked top or bottom). Which side the bar
// is docked on and whether it is shown are the frame's bar state (CFrameWnd::SaveBarState).
#include "framework/core/FrameworkExport.h"
#include "framework/core/CString.h"
#include "framework/win32/ControlBar.h"
#include "framework/win32/GdiDC.h"

// Sizing-bar styles (GetSCBStyle/SetSCBStyle). The edge flags are accepted for compatibility of callers: the edge
// that sizes the bar is always the one facing the frame's client.
constexpr DWORD SCBS_EDGELEFT = 0x00000001;
constexpr DWORD SCBS_EDGERIGHT = 0x00000002;
constexpr DWORD SCBS_EDGETOP = 0x00000004;
constexpr DWORD SCBS_EDGEBOTTOM = 0x00000008;
constexpr DWORD SCBS_EDGEALL = 0x0000000F;
constexpr DWORD SCBS_SHOWEDGES = 0x00000010;
constexpr DWORD SCBS_SIZECHILD = 0x00000020;

class ZLFW_API CSizingControlBar : public CControlBar {
public:
    // style: window and bar styles (CBRS_ALIGN_... is where it starts; docking moves it).
    virtual bool Create(const wchar_t* caption, CWnd* parent, UINT id, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP);

    DWORD GetSCBStyle() const { return m_dwSCBStyle; }
    void SetSCBStyle(DWORD style) { m_dwSCBStyle = style; }

    // The thickness the bar takes on its edge (its width when docked left or right, else its height).
    int GetDockedThickness() const;
    void SetDockedThickness(int pixels);

    CSize CalcFixedLayout(bool stretch, bool horizontal) override;

    void SaveState(const wchar_t* section) const;
    // Values that are missing or out of reason leave the sizes as they are.
    void LoadState(const wchar_t* section);

    static constexpr int kMinThickness = 40;
    static constexpr int kMaxThickness = 4000;
    static constexpr int kEdgeWidth = 5;

protected:
    // The client area within the window rectangle (both in window coordinates), for the edges of the bar.
    virtual void NcCalcClient(CRect& client) const;
    virtual void NcPaintExtras(CDC& dc, const CRect& window, const CRect& client) {}
    // The hit code of a point in window coordinates, or HTNOWHERE.
    virtual LRESULT NcHitTestExtras(const POINT& point) const { return HTNOWHERE; }
    DWORD GetDockSide() const { return m_dwStyle & CBRS_ALIGN_ANY; }
    CRect SizingEdgeRect(const CRect& window) const;

    void OnSize(UINT type, int cx, int cy);
    LRESULT OnNcCalcSize(bool calcValidRects, NCCALCSIZE_PARAMS* params);
    void OnNcPaint();
    LRESULT OnNcHitTest(POINT screenPoint);
    LRESULT OnNcLButtonDown(WPARAM hit, LPARAM screenPoint);
    LRESULT OnNcLButtonUp(WPARAM hit, LPARAM screenPoint);
    void OnMouseMove(UINT flags, POINT point);
    void OnLButtonUp(UINT flags, POINT point);
    void OnCaptureChanged(CWnd* window);
    DECLARE_MESSAGE_MAP()

    DWORD m_dwSCBStyle = 0;
    CSize m_szHorz{200, 200};  // docked top or bottom: cy is the height
    CSize m_szVert{200, 200};  // docked left or right: cx is the width
    bool m_closePressed = false;

private:
    void Relayout();
    bool m_tracking = false;
    POINT m_trackStart{};
    int m_trackStartThickness = 0;
};

class ZLFW_API CSizingControlBarG : public CSizingControlBar {
public:
    static constexpr int kCaptionHeight = 18;

protected:
    void NcCalcClient(CRect& client) const override;
    void NcPaintExtras(CDC& dc, const CRect& window, const CRect& client) override;
    LRESULT NcHitTestExtras(const POINT& point) const override;
    // Where the strip and its close box are, in window coordinates.
    CRect CaptionRect(const CRect& window) const;
    CRect CloseBoxRect(const CRect& window) const;
};
