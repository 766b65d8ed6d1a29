/*
 * Paints the document's title and sample count in the middle of the view. The view keeps no copy
 * of either: an update posts a message, its handler invalidates the window, and OnDraw then reads
 * the document afresh.
 */
#include "ui/shell/SummaryView.h"

#include "engine/data/IData.h"
#include "engine/documents/CDocBase.h"
#include "framework/win32/GdiDC.h"

namespace {
// The view's own message: its document changed.
constexpr UINT kWmDocumentChanged = WM_USER + 1;
}

BEGIN_MESSAGE_MAP(CSummaryView, CView)
    ON_MESSAGE(kWmDocumentChanged, &CSummaryView::OnDocumentChanged)
END_MESSAGE_MAP()

void CSummaryView::OnUpdate(IDocumentView*, LPARAM, void*)
{
    ::PostMessageW(m_hWnd, kWmDocumentChanged, 0, 0);
}

LRESULT CSummaryView::OnDocumentChanged(WPARAM, LPARAM)
{
    Invalidate();
    return 0;
}

void CSummaryView::OnDraw(CDC* dc)
{
    auto* document = dynamic_cast<CDocBase*>(GetDocument());
    if (!document)
        return;
    unsigned samples = 0;
    // The count stays 0 when the lock is not granted or there is no data; only a granted lock is
    // released.
    if (document->LockRead()) {
        if (IData* data = document->GetData())
            samples = data->GetCount();
        document->UnlockRead();
    }
    CString text;
    text.Format(L"%ls\n%u samples", document->GetTitle().GetString(), samples);
    RECT client{};
    GetClientRect(&client);
    ::SetBkMode(*dc, TRANSPARENT);
    ::SelectObject(*dc, ::GetStockObject(DEFAULT_GUI_FONT));
    // A copy, because DT_CALCRECT draws nothing and writes the text's size into the rectangle it
    // is given.
    RECT measured = client;
    ::DrawTextW(*dc, text, -1, &measured, DT_CENTER | DT_CALCRECT);
    const int height = measured.bottom - measured.top;
    // DT_VCENTER works for single lines only, so the two lines are centred by hand: a client
    // height of 300 and a text height of 32 give a top of 134.
    client.top = (client.bottom - height) / 2;
    ::DrawTextW(*dc, text, -1, &client, DT_CENTER);
}
