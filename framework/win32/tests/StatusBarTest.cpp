// The status bar in a frame: panes of set widths with one stretching, an owner-drawn pane drawn by the bar's
// object, pane texts and the frame's prompts in pane 0, and a resize hook that sees the panes already laid out.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "framework/win32/ControlsBasic.h"
#include "framework/win32/StatusBar.h"
#include "framework/win32/tests/TestFrame.h"
#include "framework/win32/tests/WindowTestSupport.h"

using namespace testing_support;

namespace {

// Placeholders only: CreateBar gives each pane its own index as its id, which is why
// CommandToIndex(3) finds pane 3.
constexpr UINT kPanes[] = {ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR};

// A status bar with a progress bar over pane 2 and an owner-drawn pane 1 in red, as the program's own has.
class ProgressStatusBar : public CStatusBar {
public:
    // The panes must exist before SetPaneInfo can describe them. The progress bar comes last, with
    // an empty rectangle, and gets its place from the next OnSize.
    bool CreateBar(CWnd* parent) {
        if (!Create(parent) || !SetIndicators(kPanes, 4))
            return false;
        SetPaneInfo(0, 0, SBPS_NOBORDERS, 240);
        SetPaneInfo(1, 1, SBPS_NORMAL | SBPS_OWNERDRAW, 250);
        SetPaneInfo(2, 2, SBPS_STRETCH, 0);
        SetPaneInfo(3, 3, SBPS_NORMAL, 100);
        return progress.Create(WS_CHILD | WS_VISIBLE | PBS_SMOOTH, CRect(), this, 0);
    }

    // Records the pane index, then sets red before the text is drawn, so that a test can tell this
    // pane's pixels from those the system draws.
    void DrawItem(LPDRAWITEMSTRUCT item) override {
        drawnPanes.push_back(item->itemID);
        ::SetTextColor(item->hDC, RGB(255, 0, 0));
        DrawPaneText(*item, GetPaneText(static_cast<int>(item->itemID)));
    }

    CProgressCtrl progress;
    std::vector<UINT> drawnPanes;

protected:
    void OnSize(UINT type, int cx, int cy) {
        // The base class lays out the panes first; asked earlier, GetItemRect would still give
        // pane 2 its old place.
        CStatusBar::OnSize(type, cx, cy);
        CRect pane;
        GetItemRect(2, &pane);
        // A size message can arrive while CreateBar is still at work and the progress bar has no
        // window yet.
        if (progress.m_hWnd)
            progress.MoveWindow(pane);
    }
    DECLARE_MESSAGE_MAP()
};

// WM_SIZE reaches OnSize through this map, not through a virtual call.
BEGIN_MESSAGE_MAP(ProgressStatusBar, CStatusBar)
    ON_WM_SIZE()
END_MESSAGE_MAP()

class StatusBarTest : public testing::Test {
protected:
    void SetUp() override {
        // Sets the shared frame back to 800 x 400, whatever size the test before left it with.
        frame = TestFrame::Shared(800, 400);
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(bar.CreateBar(frame));
        // Has the frame place the new bar along its edge, which also sizes it and so puts the
        // progress bar over pane 2.
        frame->RecalcLayout();
        PumpMessages();
    }
    CRect Pane(int index) const {
        CRect rect;
        bar.GetItemRect(index, &rect);
        return rect;
    }

    CFrameWnd* frame = nullptr;
    ProgressStatusBar bar;
};

TEST_F(StatusBarTest, LiesAlongTheBottomOfTheFrame) {
    CRect client;
    frame->GetClientRect(&client);
    CRect place;
    bar.GetWindowRect(&place);
    // GetWindowRect gives screen coordinates; they are turned into the frame's own before being
    // compared with its client area.
    frame->ScreenToClient(&place);
    EXPECT_EQ(place.left, 0);
    EXPECT_EQ(place.right, client.right);
    EXPECT_EQ(place.bottom, client.bottom);
    EXPECT_EQ(place.Height(), bar.CalcFixedLayout(true, true).cy);
    EXPECT_GE(place.Height(), 18);
}

TEST_F(StatusBarTest, FixedPanesKeepTheirWidthsAndTheStretchingOneTakesTheRest) {
    const CRect before[] = {Pane(0), Pane(1), Pane(2), Pane(3)};
    // A pane comes out somewhat wider than the width it was given: 240 becomes about 246 and 250
    // about 256.
    EXPECT_NEAR(before[0].Width(), 246, 4);
    EXPECT_NEAR(before[1].Width(), 256, 4);
    EXPECT_NEAR(before[2].left, before[1].right, 4);
    EXPECT_NEAR(before[3].left, before[2].right, 4);
    EXPECT_GE(before[3].Width(), 100);

    SetClientSize(*frame, 1000, 400);
    EXPECT_EQ(Pane(0).Width(), before[0].Width());
    EXPECT_EQ(Pane(1).Width(), before[1].Width());
    EXPECT_EQ(Pane(3).Width(), before[3].Width());
    // The client area grew from 800 to 1000, and pane 2 takes all of the 200.
    EXPECT_EQ(Pane(2).Width(), before[2].Width() + 200);

    // The resize hook ran after the panes were laid out: the progress bar covers pane 2 as it is now.
    CRect progress;
    bar.progress.GetWindowRect(&progress);
    bar.ScreenToClient(&progress);
    EXPECT_EQ(progress, Pane(2));
}

TEST_F(StatusBarTest, OwnerDrawnPaneIsDrawnByTheBarsObject) {
    bar.SetPaneText(1, L"Capture finished");
    // Cleared after the text is set, so that the list holds only what the capture below causes to
    // be drawn.
    bar.drawnPanes.clear();
    DibSurface picture(800, 40);
    CaptureClient(bar, picture);
    ASSERT_FALSE(bar.drawnPanes.empty());
    for (UINT pane : bar.drawnPanes)
        EXPECT_EQ(pane, 1u);
    EXPECT_GT(picture.Count(Pane(1), IsReddish), 20);
    // Pane 3 is the counter-check: the red must not carry over to a pane the system draws.
    EXPECT_EQ(picture.Count(Pane(3), IsReddish), 0);
}

// The rows of area that hold a pixel passing the test: {first, last}, {-1, -1} when none does.
template <class Test>
std::pair<int, int> RowsWith(const DibSurface& picture, const CRect& area, Test test) {
    std::pair<int, int> rows{-1, -1};
    for (int y = area.top; y < area.bottom; ++y) {
        // Tests a strip one pixel high across the area; rows without a match are skipped, so gaps
        // inside the text do not end the search.
        if (picture.Count(CRect(area.left, y, area.right, y + 1), test) == 0)
            continue;
        if (rows.first < 0)
            rows.first = y;
        rows.second = y;
    }
    return rows;
}

TEST_F(StatusBarTest, OwnerDrawnTextLinesUpWithTheTextOfTheOtherPanes) {
    // The same text in both panes makes the rows comparable; H reaches the top of the letters and
    // g goes below the baseline.
    bar.SetPaneText(1, L"Hg 8");
    bar.SetPaneText(3, L"Hg 8");
    DibSurface picture(800, 40);
    CaptureClient(bar, picture);
    // Takes the pane by value and leaves out 3 pixels on each side, where a dark border could pass
    // for text.
    auto inside = [](CRect pane) {
        pane.DeflateRect(3, 3);
        return pane;
    };
    const auto drawn = RowsWith(picture, inside(Pane(1)), IsReddish);
    const auto system = RowsWith(picture, inside(Pane(3)), IsDark);
    // Two panes without any text would both give -1 and agree below, so finding text is required
    // first.
    ASSERT_GE(drawn.first, 0);
    ASSERT_GE(system.first, 0);
    EXPECT_NEAR(drawn.first, system.first, 1);
    EXPECT_NEAR(drawn.second, system.second, 1);
}

TEST_F(StatusBarTest, PaneTextsAndTheFramesPrompts) {
    bar.SetPaneText(3, L"Off-line");
    EXPECT_EQ(bar.GetPaneText(3), L"Off-line");
    // The bar has panes 0 to 3; an index past them reads as empty text and cannot be set.
    EXPECT_EQ(bar.GetPaneText(7), L"");
    EXPECT_FALSE(bar.SetPaneText(7, L"x"));

    frame->SetMessageText(L"Toggle continuous capture mode");
    EXPECT_EQ(bar.GetPaneText(0), L"Toggle continuous capture mode");
    EXPECT_EQ(bar.GetWindowText(), L"Toggle continuous capture mode");
    frame->SetMessageText(AFX_IDS_IDLEMESSAGE);
    EXPECT_EQ(bar.GetPaneText(0), L"Ready");
    EXPECT_EQ(bar.GetPaneText(3), L"Off-line");  // prompts touch pane 0 only

    // Asks the control itself, so the text is known to have reached the window and not just the
    // wrapper.
    wchar_t shown[64] = {};
    ::SendMessageW(bar, SB_GETTEXTW, 3, reinterpret_cast<LPARAM>(shown));
    EXPECT_STREQ(shown, L"Off-line");
}

TEST_F(StatusBarTest, PaneInfoComesBack) {
    // Starting values that differ from the expected ones show that GetPaneInfo fills in all three.
    UINT id = 99;
    UINT style = 99;
    int width = -1;
    bar.GetPaneInfo(2, id, style, width);
    EXPECT_EQ(id, 2u);
    EXPECT_EQ(style, SBPS_STRETCH);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(bar.CommandToIndex(3), 3);
    EXPECT_EQ(bar.CommandToIndex(42), -1);
    bar.SetPaneInfo(1, 1, SBPS_NORMAL, -5);
    bar.GetPaneInfo(1, id, style, width);
    EXPECT_EQ(width, 0);  // no negative widths
}

}
