#pragma once
// A view: the child window of a frame that shows one document. It routes commands to its document after its
// own map (the standard Close, Save and Save As included), hears of document changes through OnUpdate (on the
// thread that notifies: on a worker it records the hint and posts, as IDocumentView says) and goes, with its
// frame, when the document closes.
#include "framework/core/FrameworkExport.h"
#include "framework/core/CDocument.h"
#include "framework/win32/Wnd.h"

class CDC;
class CPrintInfo;

class ZLFW_API CView : public CWnd, public IDocumentView {
public:
    CView() = default;
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }

    // After the document is filled: OnUpdate with hint 0.
    virtual void OnInitialUpdate();
    // The document changed; the default invalidates the view, which any thread may do.
    void OnUpdate(IDocumentView* sender, LPARAM hint, void* object) override;
    void OnDocumentClosing() override;
    // The frame made this view active or inactive.
    virtual void OnActivateView(bool activate, CView* activated, CView* deactivated);

    // Drawing on a surface (the screen, a printer, the preview); printing steps.
    virtual void OnDraw(CDC* dc) {}
    virtual void OnPrepareDC(CDC* dc, CPrintInfo* info) {}
    virtual bool OnPreparePrinting(CPrintInfo* info) { return true; }
    virtual void OnBeginPrinting(CDC* dc, CPrintInfo* info) {}
    virtual void OnPrint(CDC* dc, CPrintInfo* info) { OnDraw(dc); }
    virtual void OnEndPrinting(CDC* dc, CPrintInfo* info) {}

    bool PreCreateWindow(CREATESTRUCTW& cs) override;
    bool OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;

protected:
    // The platform's printing of this view (one page) and its print preview.
    void OnFilePrint();
    void OnFilePrintPreview();
    int OnCreate(LPCREATESTRUCTW cs);
    void OnPaint();
    LRESULT OnMouseActivateMessage(WPARAM wParam, LPARAM lParam);
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

    CDocument* m_pDocument = nullptr;

private:
    // The document's standard commands: Close (with the save question), Save and Save As.
    bool RouteStandardDocumentCommand(UINT id, int code, AFX_CMDHANDLERINFO* handlerInfo);
    void LeaveDocument();
};
