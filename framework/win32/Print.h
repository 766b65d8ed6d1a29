#pragma once
// Printing a view: one page per job, drawn at the printer's resolution through the view's printing steps
// (OnPreparePrinting, OnBeginPrinting, OnPrepareDC, OnPrint, OnEndPrinting), and a print preview that draws
// the same pages, scaled to fit its window. The preview surface answers GetDeviceCaps with the printer's page
// (or, without a printer, a portrait A4 page at 600 pixels per inch), so the view lays the page out as for paper.
#include <memory>

#include "framework/core/FrameworkExport.h"
#include "framework/win32/CommonDialogs.h"
#include "framework/win32/GdiDC.h"

class CView;
class CWnd;

class ZLFW_API CPrintInfo {
public:
    CPrintInfo();
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    UINT GetMinPage() const { return m_nMinPage; }
    UINT GetMaxPage() const { return m_nMaxPage; }
    void SetMinPage(UINT page) { m_nMinPage = page; }
    void SetMaxPage(UINT page) { m_nMaxPage = page; }

    std::unique_ptr<CPrintDialog> m_pPD;  // the printer chosen for the job
    bool m_bPreview = false;              // drawing for the preview, not for paper
    bool m_bContinuePrinting = true;      // a step may clear it to end the job
    UINT m_nCurPage = 1;
    CRect m_rectDraw;                     // the page's printable area, in logical units, for OnPrint

private:
    UINT m_nMinPage = 1;
    UINT m_nMaxPage = 1;
};

// The printer for a job: for printing the print dialog (false when the user cancels or there is no printer);
// for the preview the program's printer without a dialog (true even without any printer).
ZLFW_API bool DoPreparePrinting(CPrintInfo* info);

// Prints the view's pages (the print dialog comes from its OnPreparePrinting). Failures are reported in a
// message box; a job that fails on the way is aborted, so no partial page comes out.
ZLFW_API void PrintView(CView& view);

// The print preview of the view, in a window of its own owned by the program's main window: one or two pages,
// turned with "Next Page" and "Prev Page" (or PgDn and PgUp), zoomed in up to four times and scrolled; it returns
// when the preview is closed ("Print..." prints the view and closes it). Its controls' ids: FrameworkIds.h.
ZLFW_API void ShowPrintPreview(CView& view);

// The print-setup dialog: chooses the program's printer.
ZLFW_API void DoPrintSetup(CWnd* parent);

// What the preview knows of the page it shows.
ZLFW_API CDC::PageMetrics PreviewPageMetrics(CPrintInfo& info);

// Draws page (info.m_nCurPage) of the view into area of target, scaled from the page's pixels; the surface the
// view sees answers with page's metrics.
ZLFW_API void RenderPreviewPage(CView& view, CPrintInfo& info, const CDC::PageMetrics& page, CDC& target, const CRect& area);
