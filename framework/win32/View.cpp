/*
 * Ties a window to one document. Creation takes the document from the create context and registers
 * the view with it; either side can end the link, the view through LeaveDocument or the document
 * through OnDocumentClosing, and both clear m_pDocument first. Painting goes to OnDraw, and
 * commands the view does not handle go on to the document.
 */
#include "framework/win32/View.h"

#include "framework/win32/FrameWnd.h"
#include "framework/win32/GdiDC.h"
#include "framework/win32/Print.h"

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_MESSAGE(WM_MOUSEACTIVATE, &CView::OnMouseActivateMessage)
    ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, &CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
END_MESSAGE_MAP()

CView::~CView()
{
    LeaveDocument();
}

void CView::LeaveDocument()
{
    // The member is cleared before the call, so the second run from the destructor, after
    // PostNcDestroy, finds null and does nothing.
    CDocument* document = m_pDocument;
    m_pDocument = nullptr;
    if (document)
        document->RemoveView(this);
}

bool CView::PreCreateWindow(CREATESTRUCTW& cs)
{
    if (!cs.lpszClass)
        cs.lpszClass = RegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                                        reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    return CWnd::PreCreateWindow(cs);
}

int CView::OnCreate(LPCREATESTRUCTW cs)
{
    // The document learns of the view only after default creation succeeded, so a failure leaves
    // nothing to undo. lpCreateParams must be null or point to a CCreateContext, as the cast
    // cannot check it.
    if (Default() == -1)
        return -1;
    if (auto* context = static_cast<CCreateContext*>(cs->lpCreateParams); context && context->m_pCurrentDoc) {
        m_pDocument = context->m_pCurrentDoc;
        m_pDocument->AddView(this);
    }
    return 0;
}

void CView::OnPaint()
{
    CPaintDC dc(m_hWnd);
    OnDraw(&dc);
}

LRESULT CView::OnMouseActivateMessage(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    // The default result can refuse activation; the active view then stays as it is.
    if (result == MA_NOACTIVATE || result == MA_NOACTIVATEANDEAT)
        return result;
    if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() != this)
        frame->SetActiveView(this);
    return result;
}

void CView::OnFilePrint()
{
    PrintView(*this);
}

void CView::OnFilePrintPreview()
{
    ShowPrintPreview(*this);
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(IDocumentView*, LPARAM, void*)
{
    if (m_hWnd)
        Invalidate();
}

void CView::OnActivateView(bool, CView*, CView*) {}

void CView::OnDocumentClosing()
{
    // With the link already gone, the destruction below does not call RemoveView on the closing
    // document.
    m_pDocument = nullptr;
    if (!m_hWnd)
        return;
    CFrameWnd* frame = GetParentFrame();
    if (frame && frame->GetActiveView() == this)
        frame->DestroyWindow();
    else
        DestroyWindow();
}

void CView::PostNcDestroy()
{
    LeaveDocument();
    // Views must come from new, and no member may be used after this.
    delete this;
}

bool CView::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (CWnd::OnCmdMsg(id, code, extra, handlerInfo))
        return true;
    if (!m_pDocument)
        return false;
    // The document's own handler for Save or Close wins over the standard one.
    if (m_pDocument->OnCmdMsg(id, code, extra, handlerInfo))
        return true;
    return RouteStandardDocumentCommand(id, code, handlerInfo);
}

bool CView::RouteStandardDocumentCommand(UINT id, int code, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (code != CN_COMMAND || (id != ID_FILE_CLOSE && id != ID_FILE_SAVE && id != ID_FILE_SAVE_AS))
        return false;
    // With handlerInfo the caller only asks whether a handler exists, so nothing is carried out.
    if (handlerInfo) {
        handlerInfo->pTarget = this;
        return true;
    }
    CDocument* document = m_pDocument;
    if (id == ID_FILE_SAVE)
        document->DoFileSave();
    else if (id == ID_FILE_SAVE_AS)
        document->DoSave(CString());
    else if (document->SaveModified())
        document->OnCloseDocument();  // this view and its frame are gone afterwards
    return true;
}
