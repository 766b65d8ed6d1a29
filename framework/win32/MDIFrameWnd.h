#pragma once
// The multiple-document frame and its child frames. The frame's client is the system's MDI client; each
// document window is a CMDIChildWnd holding a view. Commands go to the active child (its view and document)
// before the frame. The menu bar shows the frame's own menu while no child is active and the child's document
// menu while one is; the menu's pop-up with the window-arrangement commands lists the children.
#include "framework/core/FrameworkExport.h"
#include "framework/win32/FrameWnd.h"

class CMDIChildWnd;

class ZLFW_API CMDIFrameWnd : public CFrameWnd {
public:
    CMDIFrameWnd() = default;

    bool OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    bool PreTranslateMessage(MSG* msg) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    CFrameWnd* GetActiveFrame() override;
    CDocument* GetActiveDocument() override;
    void OnUpdateFrameTitle(bool addToTitle) override;

    CMDIChildWnd* MDIGetActive(bool* maximized = nullptr) const;
    void MDIActivate(CWnd* child);
    void MDICascade() { ::SendMessageW(m_hWndMDIClient, WM_MDICASCADE, 0, 0); }
    void MDITile(UINT how = MDITILE_HORIZONTAL) { ::SendMessageW(m_hWndMDIClient, WM_MDITILE, how, 0); }
    void MDIIconArrange() { ::SendMessageW(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0); }
    void MDINext() { ::SendMessageW(m_hWndMDIClient, WM_MDINEXT, 0, 0); }
    // Shows menu (null: the frame's own) with its window list.
    void OnUpdateFrameMenu(HMENU menu);

    HWND m_hWndMDIClient = nullptr;

protected:
    bool OnCreateClient(LPCREATESTRUCTW cs, CCreateContext* context) override;
    HWND GetClientWindow() const override { return m_hWndMDIClient; }
    void OnDestroy();
    bool OnMDIWindowCmd(UINT id);
    void OnUpdateMDIWindowCmd(CCmdUI* cmdUI);
    DECLARE_MESSAGE_MAP()
};

class ZLFW_API CMDIChildWnd : public CFrameWnd {
public:
    CMDIChildWnd() = default;

    // Creates the child in parent's MDI client with the icon and title of resourceId; the menu and
    // accelerators shown while it is active are m_hMenuShared and m_hAccelTable (set by its template).
    bool LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, CWnd* parent = nullptr,
                   CCreateContext* context = nullptr) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool DestroyWindow() override;
    void ActivateFrame(int cmdShow = -1) override;
    void OnUpdateFrameTitle(bool addToTitle) override;
    bool PreTranslateMessage(MSG*) override { return false; }  // the MDI frame translates its keys

    CMDIFrameWnd* GetMDIFrame() const { return m_pMDIFrame; }
    void MDIActivate() { m_pMDIFrame->MDIActivate(this); }

    HMENU m_hMenuShared = nullptr;

protected:
    CCreateContext* CreateContextOf(LPCREATESTRUCTW cs) override;
    void OnClose();
    LRESULT OnMDIActivate(WPARAM wParam, LPARAM lParam);
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    CMDIFrameWnd* m_pMDIFrame = nullptr;
};
