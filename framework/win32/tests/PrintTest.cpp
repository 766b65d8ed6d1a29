// Printing a view: the preview draws the page as the printer would see it (its metrics, its proportions) scaled
// into the window, and a cancelled print dialog prints nothing. (The preview window itself: PicturesTest.cpp.)
#include <gtest/gtest.h>

#include "framework/win32/Print.h"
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

}
