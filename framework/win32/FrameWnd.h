#pragma once
// A frame: a window with a menu, accelerators, bars along its edges and a client (a view, or the MDI client of
// a multiple-document frame). The frame routes commands: its active view first (which offers them to its
// document), then its own map, then the application. It brings the menu items up to date when a pop-up opens
// (a command without any handler is disabled), shows the prompt of the selected menu item in the status bar
// ("Ready" when no menu is open) and keeps its title "<application> - <document>".
#include <functional>
#include <vector>

#include "framework/core/FrameworkExport.h"
#include "framework/core/CString.h"
#include "framework/win32/Wnd.h"

class CControlBar;
class CDocTemplate;
class CDocument;
class CView;

// What a frame needs to make its view when it is created for a document.
struct ZLFW_API CCreateContext {
    CDocument* m_pCurrentDoc = nullptr;
    std::function<CView*()> m_createView;
    CDocTemplate* m_pNewDocTemplate = nullptr;
};

class ZLFW_API CFrameWnd : public CWnd {
public:
    CFrameWnd() = default;
    ~CFrameWnd() override;

    // Creates the frame with the menu, accelerators, icon and title (the first field of the string) of
    // resourceId.
    virtual bool LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* parent = nullptr, CCreateContext* context = nullptr);
    bool PreTranslateMessage(MSG* msg) override;
    bool OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

    // The active view and document of this frame (for a multiple-document frame: of the active child).
    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* view, bool notify = true);
    virtual CDocument* GetActiveDocument();
    virtual CFrameWnd* GetActiveFrame() { return this; }
    // Shows the frame (cmdShow -1: normally) and brings it to the front.
    virtual void ActivateFrame(int cmdShow = -1);
    // The first update of the views made for document, then ActivateFrame when makeVisible.
    void InitialUpdateFrame(CDocument* document, bool makeVisible);

    // Title: "<title> - <document>" with FWS_ADDTOTITLE and an active document.
    virtual void OnUpdateFrameTitle(bool addToTitle);
    void SetTitle(const wchar_t* title) { m_strTitle = title; }
    const CString& GetTitle() const { return m_strTitle; }

    // Bars and layout.
    virtual void RecalcLayout(bool notify = true);
    void AddControlBar(CControlBar* bar);
    void RemoveControlBar(CControlBar* bar);
    CControlBar* GetControlBar(UINT id) const;
    const std::vector<CControlBar*>& GetControlBars() const { return m_bars; }
    // The sides on which bars may dock in this frame (CBRS_ALIGN_...).
    void EnableDocking(DWORD dockStyle) { m_dockSides = dockStyle; }
    // Docks bar at one of the sides it and the frame allow (AFX_IDW_DOCKBAR_... or 0 for its first one).
    void DockControlBar(CControlBar* bar, UINT dockBarId = 0);
    void ShowControlBar(CControlBar* bar, bool show, bool delay = false);
    // Visibility and side of every bar with an id, under section of the profile.
    void SaveBarState(const wchar_t* section) const;
    void LoadBarState(const wchar_t* section);

    // Status-bar prompts: the first line of the command's string resource.
    virtual void GetMessageString(UINT id, CString& text) const;
    void SetMessageText(const wchar_t* text);
    void SetMessageText(UINT id);

    HACCEL m_hAccelTable = nullptr;
    HMENU m_hMenuDefault = nullptr;  // the menu shown when no document is active
    UINT m_nIDHelp = 0;
    bool m_bAutoMenuEnable = true;   // menu items without a handler are disabled

protected:
    int OnCreate(LPCREATESTRUCTW cs);
    void OnClose();
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    void OnSetFocus(CWnd* old);
    void OnInitMenuPopup(CMenu* popup, UINT index, bool systemMenu);
    void OnMenuSelect(UINT item, UINT flags, HMENU menu);
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    bool OnBarCheck(UINT id);
    // Help on the active frame (its resource id is the help context).
    void OnHelp();
    // Dropped files are opened as documents.
    void OnDropFiles(HDROP drop);
    void OnUpdateControlBarMenu(CCmdUI* cmdUI);
    void PostNcDestroy() override { delete this; }
    // Makes the client of the frame: the view of context (a multiple-document frame makes its MDI client).
    virtual bool OnCreateClient(LPCREATESTRUCTW cs, CCreateContext* context);
    // The creation context passed to the window's creation.
    virtual CCreateContext* CreateContextOf(LPCREATESTRUCTW cs) { return static_cast<CCreateContext*>(cs->lpCreateParams); }
    // The window that fills what the bars leave.
    virtual HWND GetClientWindow() const;
    DECLARE_MESSAGE_MAP()

    CString m_strTitle;
    UINT m_nIDResource = 0;
    DWORD m_frameStyle = 0;  // FWS_... bits, kept out of the window style

private:
    bool CreateView(CCreateContext* context);
    void UpdateFrameTitleForDocument(const wchar_t* documentName);

    CView* m_pViewActive = nullptr;
    std::vector<CControlBar*> m_bars;
    DWORD m_dockSides = 0;
};
