// Printing a view: the preview draws the page as the printer would see it (its metrics, its proportions) scaled
// into the window, its buttons and keys turn the pages, show two and zoom, and a cancelled print dialog prints
// nothing. (A picture of the preview window: PicturesTest.cpp.)
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "framework/win32/Print.h"
#include "framework/win32/FrameworkIds.h"
#include "framework/win32/tests/PageView.h"
#include "framework/win32/tests/WindowTestSupport.h"

using namespace testing_support;

namespace {

TEST(Print, PreviewDrawsThePageAsThePrinterSeesItScaledToTheArea) {
    PageView view;
    CPrintInfo info;
    const CDC::PageMetrics page{4800, 6600, 600, 600};
    DibSurface picture(260, 340);
    const CRect area(10, 10, 250, 340);  // 240 x 330: the page's proportions
    RenderPreviewPage(view, info, page, picture.dc, area);

    EXPECT_TRUE(info.m_bPreview);
    EXPECT_TRUE(view.sawPrinting);
    EXPECT_EQ(view.pixelsPerInch, 600);
    EXPECT_EQ(view.pageWidth, 4800);
    EXPECT_EQ(view.fontHeight, -67);  // 8 points at the printer's 600 pixels per inch
    EXPECT_EQ(view.drawArea, CRect(0, 0, 4800, 6600));
    EXPECT_EQ(view.beginCalls, 1);

    EXPECT_EQ(picture.Pixel(5, 5), RGB(255, 255, 255));      // outside the area: untouched
    EXPECT_EQ(picture.Pixel(12, 12), RGB(255, 0, 0));        // top left of the page
    EXPECT_EQ(picture.Pixel(128, 100), RGB(255, 0, 0));      // just left of the middle
    EXPECT_EQ(picture.Pixel(132, 100), RGB(255, 255, 255));  // top right quarter: not drawn
    EXPECT_EQ(picture.Pixel(240, 330), RGB(0, 0, 255));      // bottom right
    EXPECT_EQ(picture.Pixel(132, 180), RGB(0, 0, 255));
    EXPECT_EQ(picture.Pixel(252, 200), RGB(255, 255, 255));  // right of the area: clipped
}

TEST(Print, WithoutPrinterThePreviewShowsAnA4Page) {
    ResetProgramPrinter();
    CPrintInfo info;
    const CDC::PageMetrics page = PreviewPageMetrics(info);
    if (info.m_pPD->CreatePrinterDC())
        GTEST_SKIP() << "this machine has a printer";
    EXPECT_EQ(page.pixelsPerInchX, 600);
    EXPECT_NEAR(page.widthPixels * 25.4 / 600, 210.0, 0.1);
    EXPECT_NEAR(page.heightPixels * 25.4 / 600, 297.0, 0.1);
}

TEST(Print, CancelledPrintDialogPrintsNothing) {
    PageView view;
    fw::SetMessageBoxHandler([](const CString&, unsigned) { return fw::kIdOk; });
    DialogAnswer answer([](HWND dialog) { Press(dialog, IDCANCEL); });
    PrintView(view);
    fw::SetMessageBoxHandler({});
    EXPECT_EQ(view.beginCalls, 0);
    EXPECT_EQ(view.printCalls, 0);
}

// A view that asks for no print dialog, as a view does that keeps the framework's default.
class DialogFreeView : public PageView {
public:
    bool OnPreparePrinting(CPrintInfo*) override { return true; }
};

TEST(Print, WithoutPrinterAJobIsRefusedWithAMessage) {
    ResetProgramPrinter();
    CPrintDialog probe(false);
    if (probe.GetDefaults())
        GTEST_SKIP() << "this machine has a printer";
    CString shown;
    fw::SetMessageBoxHandler([&](const CString& text, unsigned) {
        shown = text;
        return fw::kIdOk;
    });
    DialogFreeView view;
    PrintView(view);
    fw::SetMessageBoxHandler({});
    EXPECT_EQ(shown, L"No printer is installed.");
    EXPECT_EQ(view.beginCalls, 0);
}

bool IsPreviewWindow(HWND window) {
    wchar_t title[64] = {};
    ::GetWindowTextW(window, title, 64);
    return lstrcmpW(title, L"Print Preview") == 0;
}

// Serves the waiting messages as the program's loop does: its windows see their keys first.
void PumpPreTranslated() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
}

// What the preview showed at one step: the colour at a point of the pages (across, at mid-height) and its texts.
struct PreviewStep {
    COLORREF left = 0;     // a quarter across
    COLORREF middle = 0;
    COLORREF right = 0;    // three quarters across
    std::wstring pageText;
    std::wstring pagesShownText;
    bool previousEnabled = false;
    bool nextEnabled = false;
    bool zoomInEnabled = false;
    bool zoomOutEnabled = false;
    bool scrollsDown = false;  // the pages are taller than their window
};

PreviewStep Look(HWND preview) {
    HWND pages = ::GetDlgItem(preview, IDC_FW_PREVIEW_PAGES);
    ::UpdateWindow(pages);
    CRect client;
    ::GetClientRect(pages, &client);
    HDC dc = ::GetDC(pages);
    auto colourAt = [&](int quarters) { return ::GetPixel(dc, client.Width() * quarters / 4, client.Height() / 2); };
    PreviewStep step;
    step.left = colourAt(1);
    step.middle = colourAt(2);
    step.right = colourAt(3);
    ::ReleaseDC(pages, dc);
    wchar_t text[64] = {};
    ::GetDlgItemTextW(preview, IDC_FW_PREVIEW_PAGE_TEXT, text, 64);
    step.pageText = text;
    ::GetDlgItemTextW(preview, IDC_FW_PREVIEW_PAGES_SHOWN, text, 64);
    step.pagesShownText = text;
    auto enabled = [&](UINT id) { return ::IsWindowEnabled(::GetDlgItem(preview, static_cast<int>(id))) != FALSE; };
    step.previousEnabled = enabled(IDC_FW_PREVIEW_PREVIOUS_PAGE);
    step.nextEnabled = enabled(IDC_FW_PREVIEW_NEXT_PAGE);
    step.zoomInEnabled = enabled(IDC_FW_PREVIEW_ZOOM_IN);
    step.zoomOutEnabled = enabled(IDC_FW_PREVIEW_ZOOM_OUT);
    SCROLLINFO vertical{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    step.scrollsDown =
        ::GetScrollInfo(pages, SB_VERT, &vertical) && vertical.nMax + 1 > static_cast<int>(vertical.nPage);
    return step;
}

TEST(PrintPreview, ButtonsAndKeysTurnThePagesShowTwoAndZoom) {
    constexpr COLORREF kRed = ThreePageView::kColours[0];
    constexpr COLORREF kGreen = ThreePageView::kColours[1];
    constexpr COLORREF kBlue = ThreePageView::kColours[2];
    ThreePageView view;
    std::vector<PreviewStep> steps;
    DialogAnswer answer(
        [&](HWND preview) {
            auto click = [&](UINT id) {
                ::SendMessageW(::GetDlgItem(preview, static_cast<int>(id)), BM_CLICK, 0, 0);
                steps.push_back(Look(preview));
            };
            auto key = [&](UINT vk) {
                ::PostMessageW(::GetDlgItem(preview, IDC_FW_PREVIEW_PAGES), WM_KEYDOWN, vk, 0);
                PumpPreTranslated();
                steps.push_back(Look(preview));
            };
            steps.push_back(Look(preview));   // 0: page 1
            click(IDC_FW_PREVIEW_NEXT_PAGE);      // 1: page 2
            click(IDC_FW_PREVIEW_NEXT_PAGE);      // 2: page 3, the last
            key(VK_PRIOR);                    // 3: page 2
            click(IDC_FW_PREVIEW_PAGES_SHOWN);    // 4: pages 2 and 3
            key(VK_HOME);                     // 5: pages 1 and 2
            click(IDC_FW_PREVIEW_PAGES_SHOWN);    // 6: page 1 alone
            click(IDC_FW_PREVIEW_ZOOM_IN);        // 7
            click(IDC_FW_PREVIEW_ZOOM_IN);        // 8: the largest
            click(IDC_FW_PREVIEW_ZOOM_OUT);       // 9
            key(VK_NEXT);                     // 10: page 2, zoomed
            ::PostMessageW(preview, WM_KEYDOWN, VK_ESCAPE, 0);
        },
        IsPreviewWindow);
    ShowPrintPreview(view);
    ASSERT_TRUE(DialogAnswer::Answered());
    ASSERT_EQ(steps.size(), 11u);

    const struct {
        COLORREF middle;
        const wchar_t* pageText;
        bool previous;
        bool next;
    } pages[] = {{kRed, L"Page 1 of 3", false, true}, {kGreen, L"Page 2 of 3", true, true},
                 {kBlue, L"Page 3 of 3", true, false}, {kGreen, L"Page 2 of 3", true, true}};
    for (size_t i = 0; i < std::size(pages); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(steps[i].middle, pages[i].middle);
        EXPECT_EQ(steps[i].pageText, pages[i].pageText);
        EXPECT_EQ(steps[i].previousEnabled, pages[i].previous);
        EXPECT_EQ(steps[i].nextEnabled, pages[i].next);
        EXPECT_FALSE(steps[i].zoomOutEnabled);
        EXPECT_FALSE(steps[i].scrollsDown);  // the whole page shows
    }

    // Two pages side by side, from the page shown.
    EXPECT_EQ(steps[4].left, kGreen);
    EXPECT_EQ(steps[4].right, kBlue);
    EXPECT_EQ(steps[4].pageText, L"Pages 2-3 of 3");
    EXPECT_EQ(steps[4].pagesShownText, L"&One Page");
    EXPECT_EQ(steps[5].left, kRed);
    EXPECT_EQ(steps[5].right, kGreen);
    EXPECT_FALSE(steps[5].previousEnabled);
    EXPECT_EQ(steps[6].middle, kRed);
    EXPECT_EQ(steps[6].pagesShownText, L"&Two Pages");

    // Zoomed in, the page is taller than the window and scrolls; zoom in stops at the largest.
    EXPECT_TRUE(steps[7].scrollsDown);
    EXPECT_TRUE(steps[7].zoomOutEnabled);
    EXPECT_FALSE(steps[8].zoomInEnabled);
    EXPECT_TRUE(steps[9].zoomInEnabled);
    EXPECT_TRUE(steps[9].scrollsDown);
    EXPECT_EQ(steps[10].pageText, L"Page 2 of 3");
    EXPECT_EQ(steps[10].middle, kGreen);
    EXPECT_TRUE(steps[10].scrollsDown);  // turning a page keeps the zoom
}

}
