#include "ui/shell/SummaryView.h"

#include "engine/data/IData.h"
#include "engine/documents/CDocBase.h"
#include "framework/win32/GdiDC.h"

void CSummaryView::OnUpdate(IDocumentView*, LPARAM, void*)
{
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CSummaryView::OnDraw(CDC* dc)
{
    auto* document = dynamic_cast<CDocBase*>(GetDocument());
    if (!document)
        return;
    unsigned samples = 0;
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
    RECT measured = client;
    ::DrawTextW(*dc, text, -1, &measured, DT_CENTER | DT_CALCRECT);
    const int height = measured.bottom - measured.top;
    client.top = (client.bottom - height) / 2;
    ::DrawTextW(*dc, text, -1, &client, DT_CENTER);
}
