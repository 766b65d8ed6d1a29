#include "framework/win32/DocTemplate.h"

#include "framework/win32/MDIFrameWnd.h"
#include "framework/win32/View.h"
#include "framework/win32/WinApp.h"

namespace {
CFrameWnd* FrameOf(IDocumentView* view)
{
    auto* windowView = dynamic_cast<CView*>(view);
    return windowView ? windowView->GetParentFrame() : nullptr;
}
}

// Each document gets a child frame with a view; the frame goes when the document's windows are taken down.
class CMultiDocTemplate::Windows : public IDocumentWindows {
public:
    Windows(CMultiDocTemplate& owner, FrameFactory createFrame, ViewFactory createView)
        : m_owner(owner), m_createFrame(std::move(createFrame)), m_createView(std::move(createView))
    {
    }

    bool Create(CDocument& document) override
    {
        CFrameWnd* frame = m_createFrame ? m_createFrame() : nullptr;
        if (!frame)
            return false;
        if (auto* child = dynamic_cast<CMDIChildWnd*>(frame)) {
            child->m_hMenuShared = m_owner.m_hMenuShared;
            child->m_hAccelTable = m_owner.m_hAccelTable;
        }
        CCreateContext context;
        context.m_pCurrentDoc = &document;
        context.m_createView = m_createView;
        context.m_pNewDocTemplate = &m_owner;
        // A frame whose window could not be made has deleted itself.
        return frame->LoadFrame(m_owner.m_resourceId, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context);
    }

    void Destroy(CDocument& document) override
    {
        for (IDocumentView* view : document.GetViews())
            if (CFrameWnd* frame = FrameOf(view))
                frame->DestroyWindow();
    }

    void InitialUpdate(CDocument& document, bool makeVisible) override
    {
        const std::vector<IDocumentView*> views = document.GetViews();
        if (CFrameWnd* frame = views.empty() ? nullptr : FrameOf(views.front()))
            frame->InitialUpdateFrame(&document, makeVisible);
    }

private:
    CMultiDocTemplate& m_owner;
    FrameFactory m_createFrame;
    ViewFactory m_createView;
};

CMultiDocTemplate::CMultiDocTemplate(UINT resourceId, DocumentFactory createDocument, FrameFactory createFrame,
                                     ViewFactory createView)
    : CDocTemplate(AfxLoadString(resourceId), std::move(createDocument)), m_resourceId(resourceId)
{
    m_hMenuShared = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(resourceId));
    m_hAccelTable = ::LoadAcceleratorsW(AfxGetResourceHandle(), MAKEINTRESOURCEW(resourceId));
    SetDocumentWindows(std::make_unique<Windows>(*this, std::move(createFrame), std::move(createView)));
}

CMultiDocTemplate::~CMultiDocTemplate()
{
    if (m_hMenuShared)
        ::DestroyMenu(m_hMenuShared);
}
