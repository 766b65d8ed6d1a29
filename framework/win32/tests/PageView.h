#pragma once
// Views for the printing tests: one page, red on the left half and blue in the bottom-right quarter; and three
// pages of a colour each.
#include <vector>

#include "framework/win32/Print.h"
#include "framework/win32/View.h"

// Draws the left half of the page red and its bottom-right quarter blue, with the mapping of the program's
// graph views (one logical unit per printer pixel), and notes what the surface says of itself.
class PageView : public CView {
public:
    int beginCalls = 0;
    int printCalls = 0;
    int pixelsPerInch = 0;
    int pageWidth = 0;
    bool sawPrinting = false;
    LONG fontHeight = 0;
    CRect drawArea;

    bool OnPreparePrinting(CPrintInfo* info) override { return DoPreparePrinting(info); }
    void OnBeginPrinting(CDC*, CPrintInfo*) override { ++beginCalls; }
    void OnPrepareDC(CDC* dc, CPrintInfo*) override {
        if (!dc->IsPrinting())
            return;
        const int width = dc->GetDeviceCaps(HORZRES);
        const int height = dc->GetDeviceCaps(VERTRES);
        dc->SetMapMode(MM_ANISOTROPIC);
        dc->SetWindowExt(width, -height);
        dc->SetViewportExt(width, -height);
    }
    void OnPrint(CDC* dc, CPrintInfo* info) override {
        ++printCalls;
        drawArea = info->m_rectDraw;
        OnDraw(dc);
    }
    void OnDraw(CDC* dc) override {
        sawPrinting = dc->IsPrinting();
        pixelsPerInch = dc->GetDeviceCaps(LOGPIXELSX);
        pageWidth = dc->GetDeviceCaps(HORZRES);
        const int height = dc->GetDeviceCaps(VERTRES);
        dc->FillSolidRect(CRect(0, 0, pageWidth / 2, height), RGB(255, 0, 0));
        dc->FillSolidRect(CRect(pageWidth / 2, height / 2, pageWidth, height), RGB(0, 0, 255));
        CFont font;
        font.CreatePointFont(80, L"Tahoma", dc);
        LOGFONTW log{};
        font.GetLogFont(&log);
        fontHeight = log.lfHeight;
    }
};

// Three pages, each filled with a colour of its own (red, green, blue), noting the pages it was asked to draw.
class ThreePageView : public CView {
public:
    static constexpr COLORREF kColours[3] = {RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255)};
    std::vector<UINT> pagesDrawn;

    bool OnPreparePrinting(CPrintInfo* info) override {
        info->SetMaxPage(3);
        return DoPreparePrinting(info);
    }
    void OnPrint(CDC* dc, CPrintInfo* info) override {
        pagesDrawn.push_back(info->m_nCurPage);
        dc->FillSolidRect(info->m_rectDraw, kColours[(info->m_nCurPage - 1) % 3]);
    }
    void OnDraw(CDC*) override {}
};
