#include "framework/win32/tests/app/TestDocType.h"

#include "framework/win32/GdiDC.h"
#include "framework/win32/tests/app/TestAppIds.h"
#include "framework/win32/tests/app/TestLog.h"

BEGIN_MESSAGE_MAP(CTestDocument, CDocument)
    ON_COMMAND(ID_EDIT_MARK_DOCUMENT, &CTestDocument::OnMarkDocument)
END_MESSAGE_MAP()

bool CTestDocument::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return false;
    static int number = 0;
    CString title;
    title.Format(L"Test %d", ++number);
    SetTitle(title);
    return true;
}

void CTestDocument::OnMarkDocument()
{
    ++Log().documentCommands;
}

BEGIN_MESSAGE_MAP(CTestView, CView)
    ON_COMMAND(ID_EDIT_MARK_VIEW, &CTestView::OnMarkView)
END_MESSAGE_MAP()

void CTestView::OnDraw(CDC* dc)
{
    RECT client{};
    GetClientRect(&client);
    CString text = L"Document: ";
    text += GetDocument() ? GetDocument()->GetTitle() : CString();
    ::SetBkMode(*dc, TRANSPARENT);
    ::DrawTextW(*dc, text, -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void CTestView::OnMarkView()
{
    ++Log().viewCommands;
}
