// Sizing bars in a frame: docked left (or right) and at the bottom, the client area that caption strip and edges
// leave, sizing by dragging the inner edge, the close box, and their state saved in the registry and restored.
#include <gtest/gtest.h>

#include <memory>

#include "framework/win32/ControlsListCtrl.h"
#include "framework/win32/ProfileRegistry.h"
#include "framework/win32/SizingBar.h"
#include "framework/win32/WinApp.h"
#include "framework/win32/tests/TestFrame.h"
#include "framework/win32/tests/WindowTestSupport.h"

using namespace testing_support;

namespace {

constexpr UINT kSidePanelId = 123;
constexpr UINT kDataDetailsId = 124;
// What the shown edges take from a width or a height: two pixels at each of the two opposite
// sides.
constexpr int kShownEdges = 2 * 2;

// A side panel and a data-details panel as the main frame makes them: hidden at first, docked, then shown.
struct Panels {
    // The list is a child window of details and is declared after it, so it is destroyed first.
    CSizingControlBarG side;
    CSizingControlBarG details;
    CListCtrl list;

    bool Create(CFrameWnd* frame) {
        if (!side.Create(L"Side panel", frame, kSidePanelId, WS_CHILD | CBRS_TOP) ||
            !details.Create(L"Data details", frame, kDataDetailsId, WS_CHILD | CBRS_TOP))
            return false;
        // The default edge flags are cleared before the wanted styles are added. SCBS_SIZECHILD
        // makes the list fill the client area of details, and SCBS_SHOWEDGES accounts for
        // kShownEdges in the expected sizes.
        for (CSizingControlBar* bar : {static_cast<CSizingControlBar*>(&side), static_cast<CSizingControlBar*>(&details)})
            bar->SetSCBStyle((bar->GetSCBStyle() & ~SCBS_EDGEALL) | SCBS_SIZECHILD | SCBS_SHOWEDGES);
        side.EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
        details.EnableDocking(CBRS_ALIGN_BOTTOM);
        frame->DockControlBar(&details, AFX_IDW_DOCKBAR_BOTTOM);
        frame->DockControlBar(&side, AFX_IDW_DOCKBAR_LEFT);
        if (!list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(), &details, 32838))
            return false;
        // The bars were created without WS_VISIBLE, so they take up room in the frame only from
        // here on.
        frame->ShowControlBar(&side, true);
        frame->ShowControlBar(&details, true);
        PumpMessages();
        return true;
    }
};

// Gives a window's rectangle in the frame's client coordinates, so that the expected places count
// from 0, 0 wherever the frame stands on the screen.
CRect PlaceInFrame(CWnd& window, CWnd& frame) {
    CRect place;
    window.GetWindowRect(&place);
    frame.ScreenToClient(&place);
    return place;
}

class SizingBarTest : public testing::Test {
protected:
    void SetUp() override {
        frame = TestFrame::Shared(800, 500);
        ASSERT_NE(frame, nullptr);
        // A failed assertion here keeps the test body from running, so the tests can rely on both
        // panels being docked and shown.
        ASSERT_TRUE(panels.Create(frame));
    }
    void TearDown() override { PumpMessages(); }

    // Drags a point of the bar's window (in window coordinates) by dx, dy as the mouse would.
    static void Drag(CSizingControlBar& bar, POINT from, int dx, int dy) {
        CRect window;
        bar.GetWindowRect(&window);
        const POINT screen{window.left + from.x, window.top + from.y};
        // The bar itself says which part lies under the point, and that hit code goes into the
        // button press. A wrong starting point therefore shows up as a drag that does nothing, not
        // as a forced resize.
        const LRESULT hit = bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
        bar.SendMessage(WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), MAKELPARAM(screen.x, screen.y));
        POINT to{screen.x + dx, screen.y + dy};
        // Non-client messages carry screen coordinates, but WM_MOUSEMOVE and WM_LBUTTONUP carry
        // client ones, so the end point is converted before it is sent.
        bar.ScreenToClient(&to);
        bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
        bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
        PumpMessages();
    }

    CFrameWnd* frame = nullptr;
    Panels panels;
};

TEST_F(SizingBarTest, DockedAtTheLeftAndAlongTheWholeBottom) {
    const CRect side = PlaceInFrame(panels.side, *frame);
    const CRect details = PlaceInFrame(panels.details, *frame);
    // Both bars start 200 thick. The bottom one takes the full width of 800 from y = 300 down,
    // which leaves the side panel a height of 300.
    EXPECT_EQ(details, CRect(0, 500 - 200, 800, 500));
    EXPECT_EQ(side, CRect(0, 0, 200, 500 - 200));
}

TEST_F(SizingBarTest, ClientIsWhatCaptionStripAndEdgesLeave) {
    CRect client;
    panels.side.GetClientRect(&client);
    // The sizing edge lies along the inner side and reduces the thickness, while the caption strip
    // reduces the other dimension. For the side panel these are width and height; for the
    // horizontal details bar they change places.
    EXPECT_EQ(client.Width(), 200 - CSizingControlBar::kEdgeWidth - kShownEdges);
    EXPECT_EQ(client.Height(), 300 - CSizingControlBarG::kCaptionHeight - kShownEdges);
    panels.details.GetClientRect(&client);  // the strip is at the left of a horizontal bar
    EXPECT_EQ(client.Width(), 800 - CSizingControlBarG::kCaptionHeight - kShownEdges);
    EXPECT_EQ(client.Height(), 200 - CSizingControlBar::kEdgeWidth - kShownEdges);

    CRect list;
    panels.list.GetWindowRect(&list);
    panels.details.ScreenToClient(&list);
    EXPECT_EQ(list, client);  // the first child fills the client
}

TEST_F(SizingBarTest, DraggingTheInnerEdgeSetsTheThickness) {
    const CRect side = PlaceInFrame(panels.side, *frame);
    // The drag starts two pixels inside the right edge, which faces the middle of the frame when
    // the bar is docked left: 200 + 60 = 260.
    Drag(panels.side, POINT{side.Width() - 2, side.Height() / 2}, 60, 0);
    EXPECT_EQ(PlaceInFrame(panels.side, *frame).Width(), 260);
    // The release must end the mouse capture; a bar that kept it would go on receiving the mouse
    // input of this thread's other windows.
    EXPECT_EQ(::GetCapture(), nullptr);

    const CRect details = PlaceInFrame(panels.details, *frame);
    // The inner edge of a bottom bar is its top, so moving up by 30 makes it thicker: 200 + 30 =
    // 230.
    Drag(panels.details, POINT{details.Width() / 2, 2}, 0, -30);
    EXPECT_EQ(PlaceInFrame(panels.details, *frame).Height(), 230);
    EXPECT_EQ(PlaceInFrame(panels.side, *frame).Height(), 500 - 230);  // the side panel gives way

    // The panel is 260 wide by now, so x = 258 is again two pixels inside its edge. Moving by
    // -1000 would make the width negative, and it stops at the minimum.
    Drag(panels.side, POINT{258, 100}, -1000, 0);
    const int minimum = CSizingControlBar::kMinThickness;  // a copy: the constant itself lives in the DLL
    EXPECT_EQ(PlaceInFrame(panels.side, *frame).Width(), minimum);
}

TEST_F(SizingBarTest, DockedAtTheRightItsLeftEdgeSizesIt) {
    frame->DockControlBar(&panels.side, AFX_IDW_DOCKBAR_RIGHT);
    PumpMessages();
    const CRect side = PlaceInFrame(panels.side, *frame);
    EXPECT_EQ(side, CRect(600, 0, 800, 300));
    // Docked right, the bar is sized at its left edge. Moving that from 600 to 560 widens it from
    // 200 to 240, while the right edge stays at 800.
    Drag(panels.side, POINT{2, 100}, -40, 0);
    EXPECT_EQ(PlaceInFrame(panels.side, *frame), CRect(560, 0, 800, 300));
}

TEST_F(SizingBarTest, CloseBoxHidesTheBar) {
    CRect window;
    panels.side.GetWindowRect(&window);
    // The close box sits at the right end of the caption strip.
    const POINT box{window.right - CSizingControlBar::kEdgeWidth - 2 - 9, window.top + 2 + 9};
    const LRESULT hit = panels.side.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(box.x, box.y));
    ASSERT_EQ(hit, HTCLOSE);
    // Pressing the button on the close box does not hide the bar yet; only the release over the
    // box does.
    panels.side.SendMessage(WM_NCLBUTTONDOWN, HTCLOSE, MAKELPARAM(box.x, box.y));
    EXPECT_TRUE(panels.side.IsVisible());
    panels.side.SendMessage(WM_NCLBUTTONUP, HTCLOSE, MAKELPARAM(box.x, box.y));
    EXPECT_FALSE(panels.side.IsVisible());
    EXPECT_TRUE(panels.details.IsVisible());
}

// Adds an application whose profile lies under a registry key of the test's own. The key is
// deleted before each test, so that values left by an interrupted run cannot be read, and again at
// the end, after the application has gone.
class SizingBarStateTest : public SizingBarTest {
protected:
    static constexpr const wchar_t* kAppKey = L"Software\\Korvalis Instruments\\Framework SizingBar Test";
    void SetUp() override {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kAppKey);
        app = std::make_unique<CWinApp>(L"Framework SizingBar Test");
        app->SetRegistryKey(L"Korvalis Instruments");
        SizingBarTest::SetUp();
    }
    void TearDown() override {
        SizingBarTest::TearDown();
        app.reset();
        fw::SetAppProfile(nullptr);
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kAppKey);
    }
    std::unique_ptr<CWinApp> app;
};

TEST_F(SizingBarStateTest, DockSideVisibilityAndSizesComeBackFromTheRegistry) {
    frame->DockControlBar(&panels.side, AFX_IDW_DOCKBAR_RIGHT);
    panels.side.SetDockedThickness(260);
    panels.details.SetDockedThickness(150);
    frame->ShowControlBar(&panels.details, false);
    // As at shut-down: the panels' sizes, then the frame's bar state, in one section.
    panels.side.SaveState(L"ControlBarsState");
    panels.details.SaveState(L"ControlBarsState");
    frame->SaveBarState(L"ControlBarsState");
    // The new panels use the same ids, 123 and 124, so the old windows must go before their
    // successors are created in the same frame.
    panels.side.DestroyWindow();
    panels.details.DestroyWindow();

    DWORD width = 0;
    DWORD bytes = sizeof(width);
    // Reading the registry directly pins the stored form: a key for the section below the
    // application's, and a value name made from the bar's id. The side panel is a vertical bar, so
    // its thickness is stored as a width.
    ASSERT_EQ(::RegGetValueW(HKEY_CURRENT_USER, L"Software\\Korvalis Instruments\\Framework SizingBar Test\\ControlBarsState",
                             L"Bar123-DockedWidth", RRF_RT_REG_DWORD, nullptr, &width, &bytes),
              ERROR_SUCCESS);
    EXPECT_EQ(width, 260u);

    // As at the next start: made anew, then the frame's bar state, then each panel's sizes.
    Panels next;
    ASSERT_TRUE(next.Create(frame));
    frame->LoadBarState(L"ControlBarsState");
    next.side.LoadState(L"ControlBarsState");
    next.details.LoadState(L"ControlBarsState");
    // The sizes are loaded after the bar state, so the frame is laid out once more before the
    // places are measured.
    frame->RecalcLayout();
    EXPECT_TRUE(next.side.IsVisible());
    EXPECT_FALSE(next.details.IsVisible());
    // With the details bar hidden the side panel has the full height of 500. Docked right with a
    // width of 260, it begins at x = 540.
    EXPECT_EQ(PlaceInFrame(next.side, *frame), CRect(800 - 260, 0, 800, 500));
    EXPECT_EQ(next.details.GetDockedThickness(), 150);
}

TEST_F(SizingBarStateTest, SizesOutOfReasonAreIgnored) {
    // One value is far too large and the other negative. Loading leaves both bars at the thickness
    // of 200 they had before. The details bar is horizontal, so its value is named as a height.
    app->WriteProfileInt(L"ControlBarsState", L"Bar123-DockedWidth", 99999);
    app->WriteProfileInt(L"ControlBarsState", L"Bar124-DockedHeight", -7);
    panels.side.LoadState(L"ControlBarsState");
    panels.details.LoadState(L"ControlBarsState");
    EXPECT_EQ(panels.side.GetDockedThickness(), 200);
    EXPECT_EQ(panels.details.GetDockedThickness(), 200);
}

}
