/*
 * Runs a view's printing steps against two kinds of surface: a printer job and a scaled page of
 * the preview. PrintView obtains a printer, opens a document and lets PrintPages go through the
 * page range, then ends or aborts the job. RenderPreviewPage runs the steps for a single page on a
 * borrowed device context whose world transform shrinks or enlarges the page. Both pass the view a
 * CPrintInfo, which carries the page number, the drawing area and the view's wish to stop.
 */
#include "framework/win32/Print.h"

#include "framework/core/CDocument.h"
#include "framework/core/UiHooks.h"
#include "framework/win32/FrameworkIds.h"
#include "framework/win32/View.h"
#include "framework/win32/WinApp.h"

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
        // OnPrepareDC comes before the area is computed because it may change the mapping mode
        // that DPtoLP uses. It may also clear m_bContinuePrinting; the page already started is
        // then closed and the job still counts as successful.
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
        // Detaching first leaves the base class without a handle by the time its own destructor
        // runs.
        if (HDC dc = Detach())
            ::DeleteDC(dc);
    }
};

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
    // Leaving here skips OnBeginPrinting as well as OnEndPrinting, so the view sees the two only
    // as a pair.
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
    // Runs after a failed job too, so the view can release what it set up in OnBeginPrinting.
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
    // One unusable value replaces all four, so that size and resolution describe the same page.
    // For A4, 210 / 25.4 * 600 gives 4961 pixels across.
    if (page.widthPixels <= 0 || page.heightPixels <= 0 || page.pixelsPerInchX <= 0 || page.pixelsPerInchY <= 0) {
        // A4, 210 x 297 mm, at 600 pixels per inch.
        page = CDC::PageMetrics{4961, 7016, 600, 600};
    }
    return page;
}

void RenderPreviewPage(CView& view, CPrintInfo& info, const CDC::PageMetrics& page, CDC& target, const CRect& area) {
    if (area.IsRectEmpty() || page.widthPixels <= 0 || page.heightPixels <= 0)
        return;
    // The matching RestoreDC undoes the transform, the clipping and whatever the view selected or
    // changed on the shared handle.
    const int saved = target.SaveDC();
    // The world transform scales the page's pixels to the area; lengths, fonts and clipping all follow it.
    ::SetGraphicsMode(target, GM_ADVANCED);
    // The shear terms stay zero. With a page 5000 pixels wide and an area 500 wide starting at 20,
    // eM11 is 0.1 and page x 5000 lands on 520.
    XFORM scale{};
    scale.eM11 = static_cast<FLOAT>(static_cast<double>(area.Width()) / page.widthPixels);
    scale.eM22 = static_cast<FLOAT>(static_cast<double>(area.Height()) / page.heightPixels);
    scale.eDx = static_cast<FLOAT>(area.left);
    scale.eDy = static_cast<FLOAT>(area.top);
    ::SetWorldTransform(target, &scale);
    ::IntersectClipRect(target, 0, 0, page.widthPixels, page.heightPixels);

    CDC surface;
    // surface only borrows target's handle, so it has to be detached before surface goes out of
    // scope.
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

void DoPrintSetup(CWnd* parent) {
    CPrintDialog dialog(true, PD_ALLPAGES, parent);
    dialog.DoModal();
}
