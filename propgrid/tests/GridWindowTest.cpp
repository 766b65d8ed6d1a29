// The grid window under real messages: rows where the layout puts them, clicks on their parts, the column
// splitter, scrolling and the value tip, and a picture of the grid in each of the four painting styles. Built
// twice: with a common-controls manifest (visual styles in force) and without one (the classic drawing).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "framework/win32/tests/Screenshot.h"
#include "propgrid/core/PropertyValue.h"
#include "propgrid/tests/host/GridHostSuite.h"
#include "propgrid/tests/host/StyleVariant.h"

namespace {

// Handles what is waiting in the thread's queue and returns. PeekMessageW does not block on an
// empty queue as GetMessageW would, so a test can go on.
void Pump()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Tests reach the window through the static grid(), and SetUp puts back the state they change. A
// test that alters anything else in the grid has to restore it itself.
class GridWindow : public GridHostSuite<Pump> {
protected:
    void SetUp() override
    {
        grid().VScroll(gx::kScrollThumbTrack, 0);
        grid().SetSecondColumnWidth(150);
        // The deep walk also enters closed categories, so nested ones are opened too. Property
        // rows get the same call.
        for (TGXDeepIterator row = grid().dbegin(); !row.IsEnd(); ++row)
            grid().ExpandCategory(row, true);
        // Cleared after the reset, so the openings just caused do not appear among a test's own
        // events.
        host->events.clear();
        // The test of the selected colour needs the grid to have the focus, and clears nothing
        // itself.
        grid().SetFocus();
        Pump();
    }
    // The height depends on the font of the machine, so expectations are written in lines and not
    // in fixed pixels.
    static int Line() { return grid().GetItemHeight(); }
};

TEST_F(GridWindow, RowsStandOneLineEachFromTheTop) {
    ASSERT_GT(Line(), 10);
    EXPECT_EQ(grid().GetItemRect(grid().dbegin()), CRect(0, 0, grid().ClientRect().Width(), Line()));
    // Name stands directly below the first heading, so its top is one line down.
    EXPECT_EQ(grid().GetItemRect(host->Row(L"Name")).top, Line());
    EXPECT_GT(gx::g_editboxLeftMargin, 1);
    CRect rect;
    const CPoint inWide = LabelOf(L"Wide text");
    // Dereferencing gives the row pointer, so this checks for the very same row and not for an
    // equal name.
    EXPECT_EQ(*grid().PropertyItemFromPoint(inWide, rect), *host->Row(L"Wide text"));
    // Every value type made its row.
    EXPECT_EQ(grid().GetVisibleItemCount(), 26);
}

TEST_F(GridWindow, ClicksSelectRowsAndOpenAndCloseCategories) {
    // SendMessage returns after the handler has run, so events and state can be checked on the
    // next line without pumping.
    grid().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(LabelOf(L"Double")));
    grid().SendMessage(WM_LBUTTONUP, 0, At(LabelOf(L"Double")));
    EXPECT_EQ(host->events.back(), L"select Double");
    EXPECT_TRUE((*host->Row(L"Double"))->IsSelected());

    const TGXDeepIterator numbers = host->Row(L"Numbers");
    // The sign's rectangle is worked out from where the row is now, so it has to be taken after
    // any scrolling or collapsing.
    const CRect sign = (*numbers)->GetSignRect(grid().GetItemRect(numbers));
    EXPECT_EQ(grid().HitTest(sign.CenterPoint()), gx::kHitSign);
    const int before = grid().GetVisibleItemCount();
    grid().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(sign.CenterPoint()));
    EXPECT_EQ(host->events.back(), L"close Numbers");
    EXPECT_EQ(grid().GetVisibleItemCount(), before - 7);
    // The selection leaves the closing category first and the closing is told second, so the
    // selection event is the one before the last.
    EXPECT_EQ(host->events[host->events.size() - 2], L"select Numbers");  // the selection was inside

    const TGXDeepIterator gate = host->Row(L"Gate");
    // Fetched after Numbers was closed, because closing a category can move the rows below it. A
    // tick does not change the layout, so one point serves both clicks.
    CRect gateRect = grid().GetItemRect(gate);
    const CPoint box = (*gate)->GetManuallyDisableRect(&gateRect, TGXVisibleDeepIterator(gate)).CenterPoint();
    grid().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(box));
    // The press alone toggles the box; no button release is sent.
    EXPECT_FALSE((*gate)->IsEnabled());
    EXPECT_EQ(host->events.back(), L"disable Gate");
    grid().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(box));
    EXPECT_TRUE((*gate)->IsEnabled());
}

TEST_F(GridWindow, TheColumnSplitterFollowsADrag) {
    // The line lies at border + width, so this grabs it one pixel to the right, which still counts
    // as a hit.
    const int split = grid().GetLeftBorder() + grid().GetSecondColumnWidth() + 1;
    const int y = grid().GetItemRect(host->Row(L"Name")).top + 3;
    EXPECT_EQ(grid().HitTest(CPoint(split, y)), gx::kHitColumnSplitter);
    grid().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(split, y));
    grid().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(split + 40, y));
    grid().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(split + 40, y));
    // The new width is the mouse position less the border, not the old width plus the distance:
    // border + 151 + 40 - border = 191. The extra pixel comes from grabbing right of the line.
    EXPECT_EQ(grid().GetSecondColumnWidth(), 150 + 41);
    grid().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(split + 80, y));  // the drag is over
    EXPECT_EQ(grid().GetSecondColumnWidth(), 191);
}

TEST_F(GridWindow, ScrollMessagesMoveTheViewAndTheBar) {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    ASSERT_TRUE(::GetScrollInfo(grid(), SB_VERT, &info));
    // Scroll positions count from 0, so 26 rows end at 25.
    EXPECT_EQ(info.nMax, 25);
    EXPECT_EQ(static_cast<int>(info.nPage), grid().ClientRect().Height() / Line());
    grid().SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(::GetScrollPos(grid(), SB_VERT), 1);
    EXPECT_EQ(*grid().GetFirstDisplayedItem(), *host->Row(L"Name"));
    // The highest top row that still fills the screen: with a page of 10 it would be 16.
    const int page = static_cast<int>(info.nPage), lastPage = 26 - page;
    grid().SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    // The view was at 1 and a page step is page - 1 rows, which lands on page unless the last page
    // comes first.
    EXPECT_EQ(::GetScrollPos(grid(), SB_VERT), std::min(page, lastPage));
    EXPECT_EQ(grid().Scroll().pos, std::min(page, lastPage));
    // The high word of wParam carries the wheel delta; one positive notch goes up one row.
    grid().SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(::GetScrollPos(grid(), SB_VERT), std::min(page, lastPage) - 1);
    // From page - 1, three steps of page - 1 reach 4 * (page - 1). That covers 26 - page when the
    // window shows six rows or more, so a much smaller window would need more steps.
    for (int i = 0; i < 3; ++i)
        grid().SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(::GetScrollPos(grid(), SB_VERT), lastPage);  // the last page, full
    EXPECT_EQ(grid().ScreenRows().back().rect.bottom <= grid().ClientRect().Height(), true);
    Pump();
}

TEST_F(GridWindow, AValueCutOffByItsCellShowsWholeInItsTip) {
    grid().AllowToolTips(true);
    const TGXDeepIterator row = host->Row(L"Long text");
    const CRect value = (*row)->GetValueRect(grid().GetItemRect(row));
    // A point past the cell's left margin and halfway down, so it is over the text itself.
    const CPoint over(value.left + gx::g_editboxLeftMargin + 5, (value.top + value.bottom) / 2);
    // A sent WM_MOUSEMOVE does not move the real cursor, so the cursor is placed at the same point
    // in screen coordinates as well.
    POINT screen = over;
    ::ClientToScreen(grid(), &screen);
    ::SetCursorPos(screen.x, screen.y);
    grid().SendMessage(WM_MOUSEMOVE, 0, At(over));
    TGXValueToolTip* tip = grid().GetToolTip();
    ASSERT_NE(tip, nullptr);
    // The tip's text is asked for directly, with the grid's window handle as the tool id.
    EXPECT_EQ(tip->GetText(grid(), reinterpret_cast<UINT_PTR>(grid().m_hWnd)).str(),
              L"A value far too long for the cell it stands in, shown whole in its tip");
    EXPECT_TRUE(tip->IsWindowVisible());
    // After this the grid has no tip, so the pointer above is not used again, and later tests
    // start without one.
    grid().AllowToolTips(false);
    EXPECT_EQ(grid().GetToolTip(), nullptr);
}

TEST_F(GridWindow, TheSelectionShowsInTheSelectedColourWhileTheGridHasTheFocus) {
    grid().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(LabelOf(L"Integer")));
    const CPoint label = LabelOf(L"Integer");
    ::RedrawWindow(grid(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    HDC dc = ::GetDC(grid());
    // Three pixels past the border is still in the indent before the label, so the pixel shows the
    // background and not a letter. The redraw above paints before it returns, so the colour is
    // current.
    const COLORREF focused = ::GetPixel(dc, grid().GetLeftBorder() + 3, label.y);
    ::ReleaseDC(grid(), dc);
    EXPECT_EQ(focused, grid().GetSelectedBkgColor());
}

TEST_F(GridWindow, FontsFromOutsideStayTheirSendersAndTheFontInUseStays) {
    LOGFONTW described{};
    ::GetObjectW(reinterpret_cast<HFONT>(grid().SendMessage(WM_GETFONT)), sizeof(described), &described);
    CFont own;
    // Same description but a handle of its own, so the handles can tell a copy from the original.
    own.CreateFontIndirect(described);
    grid().SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(own)), TRUE);
    const HFONT adopted = reinterpret_cast<HFONT>(grid().SendMessage(WM_GETFONT));
    EXPECT_NE(adopted, static_cast<HFONT>(own));                          // the grid took a copy
    // GetObjectW returns 0 for a handle that is no longer a font, which makes it a check that the
    // font still exists.
    EXPECT_NE(::GetObjectW(own, sizeof(described), &described), 0);       // and left the sender's alone
    // Dropping the old font before looking at the new one would destroy the very font being set.
    // The grid has to notice that both are the same handle.
    grid().SetCtrlFont(adopted);                                          // the font in use, handed back
    EXPECT_NE(::GetObjectW(adopted, sizeof(described), &described), 0);
    EXPECT_EQ(reinterpret_cast<HFONT>(grid().SendMessage(WM_GETFONT)), adopted);
    EXPECT_GT(grid().GetItemHeight(), 10);
}

// A picture of the grid in each painting style, with a row selected and its comment below.
TEST_F(GridWindow, PicturesOfEveryPaintingStyle) {
    // Catches a build whose manifest does not match its variant name, which would save pictures
    // under the wrong label.
    EXPECT_EQ(grid().GetCustomDrawManager()->IsAppThemed(), std::wstring(kVariant) == L"themed");
    struct Style { const wchar_t* name; TGXCustomDrawManager* (*make)(); };
    // Lambdas without captures convert to plain function pointers only if the return type matches
    // exactly, so the derived managers spell out the base pointer.
    const Style styles[] = {
        {L"base", [] { return new TGXCustomDrawManager; }},
        {L"default", []() -> TGXCustomDrawManager* { return new TGXDefaultDrawManager; }},
        {L"dotnet", []() -> TGXCustomDrawManager* { return new TGXDotNetDrawManager; }},
        {L"lightcolor", []() -> TGXCustomDrawManager* { return new TGXLightColorDrawManager; }},
    };
    grid().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(LabelOf(L"Unsigned")));
    for (const Style& style : styles) {
        grid().SetCustomDrawManager(style.make());
        // Set again after each change of manager, so every style is pictured from the same base
        // colour.
        grid().SetRefColor(::GetSysColor(COLOR_BTNFACE), false);
        ::RedrawWindow(*host, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Pump();
        // Variant and style both go into the name, as in propgrid-themed-dotnet, so the two builds
        // do not overwrite each other's pictures.
        const CString name = CString(L"propgrid-") + kVariant + L"-" + style.name;
        EXPECT_FALSE(SaveScreenshot(*host, name).IsEmpty()) << name.GetString();
        // The rows below the first screen, the end of the grid in view.
        grid().SendMessage(WM_VSCROLL, SB_THUMBPOSITION | (26 << 16), 0);
        ::RedrawWindow(*host, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Pump();
        EXPECT_FALSE(SaveScreenshot(*host, name + L"-end").IsEmpty());
        // The high word holds the position, here 0, so the next style's first picture starts at
        // the top again.
        grid().SendMessage(WM_VSCROLL, SB_THUMBPOSITION, 0);
    }
    // Leaves the default style in place for whichever test runs next.
    grid().SetCustomDrawManager(new TGXDefaultDrawManager);
}

}
