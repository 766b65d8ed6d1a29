// The drawing wrappers against real GDI: what is drawn through a device context lands in the pixels of a bitmap,
// drawing objects are owned and selected back, and the wait cursor nests. (Rectangles: GeometryTest.cpp.)
#include <gtest/gtest.h>

#include "framework/win32/GdiDC.h"
#include "framework/win32/GdiObjects.h"
#include "framework/win32/GdiWaitCursor.h"
#include "framework/win32/tests/WindowTestSupport.h"

using testing_support::DibSurface;

namespace {

// Draws through the device context wrappers into a small DibSurface and reads single pixels back,
// checking points just inside and just outside each shape. Inner blocks end the lifetime of
// selections, buffers and wait cursors, because their destructors do the work under test, so what
// is checked after a block differs from what holds inside it.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 160, 0);

TEST(GdiDC, DrawingLandsInTheSelectedBitmap) {
    DibSurface surface(40, 30);
    CDC& dc = surface.dc;
    dc.FillSolidRect(CRect(2, 2, 6, 6), kRed);
    dc.Draw3dRect(CRect(10, 10, 20, 20), kBlue, kGreen);
    CPen pen(PS_SOLID, 1, kGreen);
    {
        // The block puts the old pen back before the green one is destroyed, since GDI objects
        // should not be deleted while selected.
        CGdiSelection selection(dc, pen);
        dc.MoveTo(0, 25);
        dc.LineTo(40, 25);
    }

    EXPECT_EQ(surface.Pixel(2, 2), kRed);
    EXPECT_EQ(surface.Pixel(5, 5), kRed);
    EXPECT_EQ(surface.Pixel(6, 6), kWhite);  // the right and bottom edges are not filled
    EXPECT_EQ(surface.Pixel(10, 15), kBlue);  // left edge
    EXPECT_EQ(surface.Pixel(15, 10), kBlue);  // top edge
    EXPECT_EQ(surface.Pixel(19, 15), kGreen);  // right edge
    EXPECT_EQ(surface.Pixel(15, 19), kGreen);  // bottom edge
    EXPECT_EQ(surface.Pixel(15, 15), kWhite);  // inside untouched
    EXPECT_EQ(surface.Pixel(30, 25), kGreen);
}

TEST(GdiDC, SelectionPutsThePreviousObjectBack) {
    DibSurface surface(4, 4);
    // Remembers the brush the DC started with, to compare after the selection has ended.
    HGDIOBJ before = ::GetCurrentObject(surface.dc, OBJ_BRUSH);
    CBrush brush(kRed);
    {
        CGdiSelection selection(surface.dc, brush);
        EXPECT_EQ(::GetCurrentObject(surface.dc, OBJ_BRUSH), brush.m_hObject);
    }
    EXPECT_EQ(::GetCurrentObject(surface.dc, OBJ_BRUSH), before);
}

TEST(GdiDC, DoubleBufferReachesTheTargetOnlyWhenDone) {
    DibSurface target(40, 40);
    {
        // The buffer covers 10 to 30 of the target and is copied there when it goes out of scope.
        CMemDC buffer(target.dc, CRect(10, 10, 30, 30));
        buffer.FillSolidRect(CRect(12, 12, 18, 18), kBlue);  // in the target's coordinates
        EXPECT_EQ(target.Pixel(14, 14), kWhite);
    }
    EXPECT_EQ(target.Pixel(12, 12), kBlue);
    EXPECT_EQ(target.Pixel(17, 17), kBlue);
    // This point is inside the buffered area but just outside the blue fill, so the copy must
    // leave it white.
    EXPECT_EQ(target.Pixel(18, 18), kWhite);
}

TEST(GdiDC, PageMetricsStandForThePrinter) {
    DibSurface surface(10, 10);
    CDC::PageMetrics page;
    page.widthPixels = 4800;
    page.heightPixels = 6600;
    page.pixelsPerInchX = 600;
    page.pixelsPerInchY = 600;
    surface.dc.SetPageMetrics(page);
    EXPECT_EQ(surface.dc.GetDeviceCaps(HORZRES), 4800);
    EXPECT_EQ(surface.dc.GetDeviceCaps(VERTRES), 6600);
    EXPECT_EQ(surface.dc.GetDeviceCaps(LOGPIXELSX), 600);
    // 4800 pixels / 600 per inch = 8 inches, and 8 * 25.4 = 203.2 millimetres, given as 203.
    EXPECT_EQ(surface.dc.GetDeviceCaps(HORZSIZE), 203);  // 8 inches
    EXPECT_EQ(surface.dc.GetDeviceCaps(BITSPIXEL), 32);  // the rest is the surface's own

    CFont font;
    ASSERT_TRUE(font.CreatePointFont(80, L"Tahoma", &surface.dc));
    LOGFONTW log{};
    ASSERT_TRUE(font.GetLogFont(&log));
    // 8 * 600 / 72 = 66.7, rounded to 67. The minus sign asks for the height of the characters
    // rather than of the whole cell.
    EXPECT_EQ(log.lfHeight, -67);  // 8 points at 600 pixels per inch
    EXPECT_STREQ(log.lfFaceName, L"Tahoma");
}

TEST(GdiObjects, OwnershipMovesAndEndsWithTheObject) {
    CBitmap bitmap;
    DibSurface surface(2, 2);
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&surface.dc, 16, 8));
    EXPECT_EQ(bitmap.GetSize(), CSize(16, 8));
    HGDIOBJ handle = bitmap.m_hObject;
    CBitmap moved(std::move(bitmap));
    // The source must give up its handle, or both destructors would delete the same bitmap.
    EXPECT_EQ(bitmap.m_hObject, nullptr);
    EXPECT_EQ(moved.m_hObject, handle);
    moved.DeleteObject();
    EXPECT_EQ(::GetObjectType(handle), 0u);  // deleted
}

TEST(GdiObjects, MissingBitmapResourceFailsCleanly) {
    CBitmap bitmap;
    EXPECT_FALSE(bitmap.LoadBitmap(L"NO_SUCH_BITMAP"));
    EXPECT_EQ(bitmap.GetSize(), CSize());
}

TEST(GdiWaitCursor, NestedWaitsEndTogether) {
    // Sets a known cursor first, so the last check can tell that exactly this one was put back.
    HCURSOR arrow = ::LoadCursorW(nullptr, IDC_ARROW);
    ::SetCursor(arrow);
    {
        CWaitCursor outer;
        {
            CWaitCursor inner;
            EXPECT_TRUE(CWaitCursor::IsWaiting());
        }
        // The inner wait has ended, but the outer one still holds the wait cursor.
        EXPECT_TRUE(CWaitCursor::IsWaiting());
        EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_WAIT));
    }
    EXPECT_FALSE(CWaitCursor::IsWaiting());
    EXPECT_EQ(::GetCursor(), arrow);
}

}
