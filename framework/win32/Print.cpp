#include "framework/win32/Print.h"

#include <algorithm>
#include <cmath>

#include "framework/core/CDocument.h"
#include "framework/core/UiHooks.h"
#include "framework/win32/ControlsBasic.h"
#include "framework/win32/FrameworkIds.h"
#include "framework/win32/View.h"
#include "framework/win32/WinApp.h"
#include "framework/win32/Wnd.h"

namespace {

void ReportPrintFailure(UINT what) {
    fw::ShowMessageBox(fw::LoadFrameworkString(what), fw::kMbOk | fw::kMbIconExclamation);
}

CString JobTitle(CView& view) {
    CDocument* document = view.GetDocument();
    return document ? document->GetTitle() : fw::LoadFrameworkString(IDS_FW_PRINT_JOB);
}

// The printing steps for the pages of a job on a surface already set up for it (a printer or the preview).
// False when the job ended on a failed page.
bool PrintPages(CView& view, CDC& dc, CPrintInfo& info, bool startPages) {
    for (UINT page = info.GetMinPage(); page <= info.GetMaxPage() && info.m_bContinuePrinting; ++page) {
        info.m_nCurPage = page;
        if (startPages && dc.StartPage() <= 0)
            return false;
        view.OnPrepareDC(&dc, &info);
        if (!info.m_bContinuePrinting)
            return !startPages || dc.EndPage() > 0;
        CRect area(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
        dc.DPtoLP(&area);
        info.m_rectDraw = area;
        view.OnPrint(&dc, &info);
        if (startPages && dc.EndPage() <= 0)
            return false;
    }
    return true;
}

// A device context that is deleted with the object.
class OwnedDC : public CDC {
public:
    explicit OwnedDC(HDC dc) { Attach(dc); }
    ~OwnedDC() override {
        if (HDC dc = Detach())
            ::DeleteDC(dc);
    }
};

constexpr int kButtonBarHeight = 34;
constexpr int kPageMargin = 16;
constexpr UINT kPrintButtonId = 1;
constexpr UINT kCloseButtonId = 2;

// The preview window: "Print" and "Close" above the page, drawn to fit the window.
class CPrintPreviewWnd : public CWnd {
public:
    CPrintPreviewWnd(CView& view, CPrintInfo& info) : m_view(view), m_info(info), m_page(PreviewPageMetrics(info)) {}

    bool CreatePreview(HWND owner) {
        CRect area(0, 0, 720, 860);
        if (owner) {
            CRect ownerArea;
            ::GetWindowRect(owner, &ownerArea);
            area = CRect(ownerArea.left + 40, ownerArea.top + 40, ownerArea.right - 40, ownerArea.bottom - 40);
            if (area.Width() < 400 || area.Height() < 400)
                area = CRect(ownerArea.left, ownerArea.top, ownerArea.left + 720, ownerArea.top + 860);
        }
        const wchar_t* windowClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursorW(nullptr, IDC_ARROW),
                                                         ::GetSysColorBrush(COLOR_APPWORKSPACE));
        if (!CreateEx(0, windowClass, fw::LoadFrameworkString(IDS_FW_PRINT_PREVIEW), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                      area.left, area.top, area.Width(), area.Height(), owner, nullptr))
            return false;
        constexpr DWORD kButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
        m_print.Create(fw::LoadFrameworkString(IDS_FW_PREVIEW_PRINT), kButtonStyle, CRect(8, 5, 88, 29), this, kPrintButtonId);
        m_close.Create(fw::LoadFrameworkString(IDS_FW_PREVIEW_CLOSE), kButtonStyle, CRect(96, 5, 176, 29), this, kCloseButtonId);
        for (CButton* button : {&m_print, &m_close})
            button->SetFont(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
        m_print.EnableWindow(m_info.m_pPD->m_pd.hDevNames != nullptr);
        ShowWindow(SW_SHOW);
        return true;
    }

    bool PrintRequested() const { return m_printRequested; }

    bool PreTranslateMessage(MSG* msg) override {
        if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
            Close();
            return true;
        }
        return CWnd::PreTranslateMessage(msg);
    }

protected:
    void OnPaint() {
        CPaintDC dc(this);
        const CRect page = PageArea();
        if (page.IsRectEmpty())
            return;
        if (m_rendered.GetSize() != page.Size())
            Render(dc, page.Size());
        CDC source;
        source.CreateCompatibleDC(&dc);
        CGdiSelection selection(source, m_rendered);
        dc.FillSolidRect(CRect(page.left + 4, page.bottom, page.right + 4, page.bottom + 4), ::GetSysColor(COLOR_3DDKSHADOW));
        dc.FillSolidRect(CRect(page.right, page.top + 4, page.right + 4, page.bottom + 4), ::GetSysColor(COLOR_3DDKSHADOW));
        dc.BitBlt(page.left, page.top, page.Width(), page.Height(), &source, 0, 0, SRCCOPY);
        dc.FillSolidRect(CRect(0, 0, ClientWidth(), kButtonBarHeight), ::GetSysColor(COLOR_BTNFACE));
    }

    void OnPrintClicked() {
        m_printRequested = true;
        Close();
    }

    void OnClose() { Close(); }

    DECLARE_MESSAGE_MAP()

private:
    int ClientWidth() const {
        CRect client;
        GetClientRect(&client);
        return client.Width();
    }

    // The page as large as the window allows below the buttons, with the page's proportions, centred.
    CRect PageArea() const {
        CRect client;
        GetClientRect(&client);
        client.top += kButtonBarHeight;
        client.DeflateRect(kPageMargin, kPageMargin);
        if (client.IsRectEmpty() || m_page.widthPixels <= 0 || m_page.heightPixels <= 0)
            return CRect();
        const double scale = std::min(static_cast<double>(client.Width()) / m_page.widthPixels,
                                      static_cast<double>(client.Height()) / m_page.heightPixels);
        const int width = std::max(1, static_cast<int>(m_page.widthPixels * scale));
        const int height = std::max(1, static_cast<int>(m_page.heightPixels * scale));
        const int left = client.left + (client.Width() - width) / 2;
        const int top = client.top + (client.Height() - height) / 2;
        return CRect(left, top, left + width, top + height);
    }

    void Render(CDC& screen, const CSize& size) {
        CDC memory;
        memory.CreateCompatibleDC(&screen);
        m_rendered.CreateCompatibleBitmap(&screen, size.cx, size.cy);
        CGdiSelection selection(memory, m_rendered);
        const CRect area(0, 0, size.cx, size.cy);
        memory.FillSolidRect(area, RGB(255, 255, 255));
        RenderPreviewPage(m_view, m_info, m_page, memory, area);
    }

    void Close() {
        // The owner comes back before the preview goes, so that it, not another program, is activated.
        if (HWND owner = ::GetWindow(m_hWnd, GW_OWNER))
            ::EnableWindow(owner, TRUE);
        DestroyWindow();
    }

    CView& m_view;
    CPrintInfo& m_info;
    CDC::PageMetrics m_page;
    CBitmap m_rendered;
    CButton m_print;
    CButton m_close;
    bool m_printRequested = false;
};

BEGIN_MESSAGE_MAP(CPrintPreviewWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_CLOSE()
    ON_BN_CLICKED(kPrintButtonId, &CPrintPreviewWnd::OnPrintClicked)
    ON_BN_CLICKED(kCloseButtonId, &CPrintPreviewWnd::OnClose)
END_MESSAGE_MAP()

// Serves messages until window is gone (or the program quits).
void RunUntilDestroyed(const CWnd& window) {
    CWinApp* app = AfxGetApp();
    while (window.m_hWnd) {
        if (app) {
            if (!app->PumpMessage())
                return;
            continue;
        }
        MSG msg;
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            if (got == 0)
                ::PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
}

}

CPrintInfo::CPrintInfo() : m_pPD(std::make_unique<CPrintDialog>(false)) {}

CPrintInfo::~CPrintInfo() = default;

bool DoPreparePrinting(CPrintInfo* info) {
    if (info->m_bPreview) {
        info->m_pPD->GetDefaults();
        return true;
    }
    return info->m_pPD->DoModal() == IDOK;
}

void PrintView(CView& view) {
    CPrintInfo info;
    if (!view.OnPreparePrinting(&info))
        return;
    // A view that asks for no print dialog prints on the program's printer.
    if (!info.m_pPD->m_pd.hDevNames && !info.m_pPD->GetDefaults()) {
        ReportPrintFailure(IDS_FW_NO_PRINTER);
        return;
    }
    OwnedDC dc(info.m_pPD->CreatePrinterDC());
    if (!dc.GetSafeHdc()) {
        ReportPrintFailure(IDS_FW_PRINTER_NOT_OPENED);
        return;
    }
    dc.SetPrinting(true);
    if (dc.StartDoc(JobTitle(view)) <= 0) {
        ReportPrintFailure(IDS_FW_NOT_PRINTED);
        return;
    }
    view.OnBeginPrinting(&dc, &info);
    if (PrintPages(view, dc, info, true)) {
        dc.EndDoc();
    } else {
        dc.AbortDoc();
        ReportPrintFailure(IDS_FW_NOT_PRINTED);
    }
    view.OnEndPrinting(&dc, &info);
}

CDC::PageMetrics PreviewPageMetrics(CPrintInfo& info) {
    CDC::PageMetrics page;
    OwnedDC printer(info.m_pPD->CreatePrinterDC());
    if (printer.GetSafeHdc()) {
        page.widthPixels = printer.GetDeviceCaps(HORZRES);
        page.heightPixels = printer.GetDeviceCaps(VERTRES);
        page.pixelsPerInchX = printer.GetDeviceCaps(LOGPIXELSX);
        page.pixelsPerInchY = printer.GetDeviceCaps(LOGPIXELSY);
    }
    if (page.widthPixels <= 0 || page.heightPixels <= 0 || page.pixelsPerInchX <= 0 || page.pixelsPerInchY <= 0) {
        // A4, 210 x 297 mm, at 600 pixels per inch.
        page = CDC::PageMetrics{4961, 7016, 600, 600};
    }
    return page;
}

void RenderPreviewPage(CView& view, CPrintInfo& info, const CDC::PageMetrics& page, CDC& target, const CRect& area) {
    if (area.IsRectEmpty() || page.widthPixels <= 0 || page.heightPixels <= 0)
        return;
    const int saved = target.SaveDC();
    // The world transform scales the page's pixels to the area; lengths, fonts and clipping all follow it.
    ::SetGraphicsMode(target, GM_ADVANCED);
    XFORM scale{};
    scale.eM11 = static_cast<FLOAT>(static_cast<double>(area.Width()) / page.widthPixels);
    scale.eM22 = static_cast<FLOAT>(static_cast<double>(area.Height()) / page.heightPixels);
    scale.eDx = static_cast<FLOAT>(area.left);
    scale.eDy = static_cast<FLOAT>(area.top);
    ::SetWorldTransform(target, &scale);
    ::IntersectClipRect(target, 0, 0, page.widthPixels, page.heightPixels);

    CDC surface;
    surface.Attach(target.GetSafeHdc());
    surface.SetPageMetrics(page);
    surface.SetPrinting(true);
    info.m_bPreview = true;
    view.OnBeginPrinting(&surface, &info);
    view.OnPrepareDC(&surface, &info);
    info.m_rectDraw = CRect(0, 0, page.widthPixels, page.heightPixels);
    view.OnPrint(&surface, &info);
    view.OnEndPrinting(&surface, &info);
    surface.Detach();
    target.RestoreDC(saved);
}

void ShowPrintPreview(CView& view) {
    CPrintInfo info;
    info.m_bPreview = true;
    info.m_pPD->GetDefaults();  // the page of the program's printer, whether or not the view asks for it
    if (!view.OnPreparePrinting(&info))
        return;
    CWnd* mainWindow = AfxGetMainWnd();
    HWND owner = mainWindow ? mainWindow->m_hWnd : nullptr;
    CPrintPreviewWnd preview(view, info);
    if (!preview.CreatePreview(owner))
        return;
    if (owner)
        ::EnableWindow(owner, FALSE);
    RunUntilDestroyed(preview);
    if (owner)
        ::EnableWindow(owner, TRUE);
    if (preview.PrintRequested())
        PrintView(view);
}

void DoPrintSetup(CWnd* parent) {
    CPrintDialog dialog(true, PD_ALLPAGES, parent);
    dialog.DoModal();
}
