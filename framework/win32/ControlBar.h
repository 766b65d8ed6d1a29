#pragma once
// The base of the bars that a frame lays out along its edges: toolbar, status bar and the sizing bars. A bar
// registers with its frame when it is created (m_pDockSite) and leaves it when its window goes; the frame gives
// each visible bar the strip of its edge that CalcFixedLayout asks for and the rest to its client.
//
// At idle time the frame's bars receive WM_IDLEUPDATECMDUI and bring their command controls up to date
// (OnUpdateCmdUI; the base updates the child controls whose ids are commands). Commands and notifications that
// the bar's controls send and the bar does not handle go on to the bar's owner frame.
#include "framework/core/FrameworkExport.h"
#include "framework/win32/GdiGeometry.h"
#include "framework/win32/Wnd.h"

class CFrameWnd;

// Bar styles (m_dwStyle) and the sides a bar may be docked on (EnableDocking).
constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
constexpr DWORD CBRS_LEFT = CBRS_ALIGN_LEFT;
constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP;
constexpr DWORD CBRS_RIGHT = CBRS_ALIGN_RIGHT;
constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM;
constexpr DWORD CBRS_NOALIGN = 0;
constexpr DWORD CBRS_BORDER_LEFT = 0x0100;
constexpr DWORD CBRS_BORDER_TOP = 0x0200;
constexpr DWORD CBRS_BORDER_RIGHT = 0x0400;
constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
constexpr DWORD CBRS_BORDER_ANY = 0x0F00;
constexpr DWORD CBRS_TOOLTIPS = 0x0010;
constexpr DWORD CBRS_FLYBY = 0x0020;
constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0040;
constexpr DWORD CBRS_SIZE_FIXED = 0x0080;
constexpr DWORD CBRS_GRIPPER = 0x00400000;
// The bar styles together: they travel in the style of a bar's Create but are the bar's own, not its window's.
constexpr DWORD CBRS_ALL = CBRS_ALIGN_ANY | CBRS_BORDER_ANY | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC |
                           CBRS_SIZE_FIXED | CBRS_GRIPPER;

// Docking places named as frames name them (DockControlBar).
constexpr UINT AFX_IDW_DOCKBAR_TOP = 0xE81B;
constexpr UINT AFX_IDW_DOCKBAR_LEFT = 0xE81C;
constexpr UINT AFX_IDW_DOCKBAR_RIGHT = 0xE81D;
constexpr UINT AFX_IDW_DOCKBAR_BOTTOM = 0xE81E;

class ZLFW_API CControlBar : public CWnd {
public:
    CControlBar() = default;
    ~CControlBar() override;

    // The size of the bar along its edge: with stretch, the bar spans the whole edge (the frame then uses
    // only the thickness: cy for a horizontal bar, cx for a vertical one).
    virtual CSize CalcFixedLayout(bool stretch, bool horizontal);
    // Brings the bar's command controls up to date through target (the frame, which routes further).
    virtual void OnUpdateCmdUI(CFrameWnd* target, bool disableIfNoHandler);

    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD style) { m_dwStyle = style; }
    // The sides the bar may be docked on (CBRS_ALIGN_...); 0 keeps it where it is.
    void EnableDocking(DWORD dockStyle) { m_dwDockStyle = dockStyle & CBRS_ALIGN_ANY; }
    DWORD GetDockingStyle() const { return m_dwDockStyle; }
    bool IsHorizontal() const { return (m_dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0; }
    bool IsVisible() const { return m_hWnd && IsWindowVisible(); }
    CFrameWnd* GetDockingFrame() const { return m_pDockSite; }

    DWORD m_dwStyle = 0;
    DWORD m_dwDockStyle = 0;
    CFrameWnd* m_pDockSite = nullptr;

protected:
    // Bars call this from their creation, with the frame that lays them out.
    void AttachToFrame(CFrameWnd* frame);
    // The same with the parent a bar is created in: the parent when it is a frame, else the frame around it.
    void AttachToParentFrame(CWnd* parent);

    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void DetachFromFrame();
};
