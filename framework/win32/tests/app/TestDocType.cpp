/*
 * Implements the test document, which counts its marks and saves them, and the view that paints
 * the document's title. Both answer a mark command and log it separately, which shows where a
 * command was routed. Only the document's command changes data, so only it sets the modified flag.
 */
#include "framework/win32/tests/app/TestDocType.h"

#include "framework/core/CArchive.h"
#include "framework/core/FileExceptions.h"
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
    // Counted across all documents of the run, and only after the base class has succeeded, so a
    // refused document uses up no number.
    static int number = 0;
    CString title;
    title.Format(L"Test %d", ++number);
    SetTitle(title);
    return true;
}

void CTestDocument::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        CString text;
        text.Format(L"ZLTEST %d\n", m_marks);
        archive.WriteUtf16(text);
        return;
    }
    CString line;
    if (!archive.ReadLineUtf16(line, 64) || line.Left(7) != CString(L"ZLTEST "))
        throw CArchiveException(CArchiveException::badFormat, archive.GetFilePath());
    // The prefix is seven characters long: "ZLTEST 3" leaves "3" and gives 3 marks. Text without a
    // leading number gives 0.
    m_marks = _wtoi(line.Mid(7));
}

void CTestDocument::OnMarkDocument()
{
    ++Log().documentCommands;
    ++m_marks;
    SetModifiedFlag();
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
