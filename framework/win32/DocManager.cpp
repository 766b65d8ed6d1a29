#include "framework/win32/DocManager.h"

#include "framework/core/CDocTemplate.h"
#include "framework/win32/FrameWnd.h"
#include "framework/win32/FrameworkIds.h"
#include "framework/win32/View.h"
#include "framework/win32/WinApp.h"

CDocManager::~CDocManager()
{
    for (CDocTemplate* docTemplate : m_templates)
        delete docTemplate;
}

void CDocManager::AddDocTemplate(CDocTemplate* docTemplate)
{
    if (docTemplate)
        m_templates.push_back(docTemplate);
}

CDocument* CDocManager::OpenDocumentFile(const CString& pathName)
{
    wchar_t fullPath[MAX_PATH * 4] = {};
    const DWORD length = ::GetFullPathNameW(pathName, MAX_PATH * 4, fullPath, nullptr);
    const CString path = length > 0 && length < MAX_PATH * 4 ? CString(fullPath) : pathName;

    CDocument* alreadyOpen = nullptr;
    CDocTemplate* best = FindBestTemplate(m_templates, path, alreadyOpen);
    if (alreadyOpen) {
        ActivateDocumentWindow(alreadyOpen);
        return alreadyOpen;
    }
    if (!best) {
        CString text;
        text.Format(fw::LoadFrameworkString(IDS_FW_NO_DOCUMENT_TYPE), path.GetString());
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    CDocument* document = best->OpenDocumentFile(path, true);
    if (document && AfxGetApp())
        AfxGetApp()->AddToRecentFileList(document->GetPathName().IsEmpty() ? path : document->GetPathName());
    return document;
}

bool CDocManager::SaveAllModified()
{
    for (CDocTemplate* docTemplate : m_templates) {
        const std::vector<CDocument*> documents = docTemplate->GetDocuments();
        for (CDocument* document : documents)
            if (!document->SaveModified())
                return false;
    }
    return true;
}

void CDocManager::CloseAllDocuments()
{
    for (CDocTemplate* docTemplate : m_templates)
        docTemplate->CloseAllDocuments();
}

int CDocManager::GetOpenDocumentCount() const
{
    size_t count = 0;
    for (const CDocTemplate* docTemplate : m_templates)
        count += docTemplate->GetDocuments().size();
    return static_cast<int>(count);
}

bool ActivateDocumentWindow(CDocument* document)
{
    for (IDocumentView* documentView : document->GetViews()) {
        auto* view = dynamic_cast<CView*>(documentView);
        if (CFrameWnd* frame = view ? view->GetParentFrame() : nullptr) {
            frame->ActivateFrame();
            return true;
        }
    }
    return false;
}
