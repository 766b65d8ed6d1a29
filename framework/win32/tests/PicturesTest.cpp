// Pictures for people to look at, saved in the build tree: all the bars in one frame as the program arranges
// them (the toolbar with a drop-down list on it, the status bar with its progress bar and owner-drawn pane, a
// side panel docked left and a data table along the bottom), and the print preview window.
#include <gtest/gtest.h>

#include "framework/win32/ControlsBasic.h"
#include "framework/win32/ControlsTreeCtrl.h"
#include "framework/win32/FrameworkIds.h"
#include "framework/win32/SizingBar.h"
#include "framework/win32/StatusBar.h"
#include "framework/win32/ToolBar.h"
#include "framework/win32/tests/BarsTestIds.h"
#include "framework/win32/tests/ColouredList.h"
#include "framework/win32/tests/PageView.h"
#include "framework/win32/tests/Screenshot.h"
#include "framework/win32/tests/WindowTestSupport.h"

using namespace testing_support;

namespace {

// Builds real windows, paints them and saves their pictures, with a few pixel checks so that an
// empty picture fails. DemoBars creates the bars and the controls inside them on a frame that the
// first test owns, and that test finishes the layout, paints and captures. The other two tests
// open the preview, which holds the test until it closes, so their work is done in a DialogAnswer
// callback set up beforehand. The callback leaves its results in captured locals, which are
// checked once the preview has gone.
constexpr UINT kPanes[] = {ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR};

// Pane 1 is drawn by the bar's object, in the colour of the engine's status text.
class DemoStatusBar : public CStatusBar {
public:
    // The item's id is the pane's index, so the text set with SetPaneText is fetched again at each
    // drawing. Only panes given SBPS_OWNERDRAW come here; Create gives it to pane 1 alone.
    void DrawItem(LPDRAWITEMSTRUCT item) override {
        ::SetTextColor(item->hDC, RGB(0, 0, 0));
        DrawPaneText(*item, GetPaneText(static_cast<int>(item->itemID)));
    }
};

// Each control is declared after the bar that is its parent. Members are destroyed in reverse
// order, so a control's object goes before its bar's object; keep that order when adding one.
struct DemoBars {
    CToolBar toolBar;
    CComboBox modes;
    DemoStatusBar status;
    CProgressCtrl progress;
    CSizingControlBarG side;
    CTreeCtrl tree;
    CSizingControlBarG details;
    ColouredList table;

    // Stops at the first failure and returns false, leaving what was made so far to the
    // destructors. Each bar is created before its controls because they take it as their parent.
    bool Create(CFrameWnd* frame) {
        const HFONT guiFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
        if (!toolBar.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY) ||
            !toolBar.LoadToolBar(IDR_TEST_TOOLBAR))
            return false;
        toolBar.SetWindowText(L"Standard toolbar");
        // The button for the mode list is turned into a separator 120 wide, which only keeps room
        // for the combo box. GetItemRect has to come after that change, or it would give the
        // rectangle of the plain button.
        const int modeIndex = toolBar.CommandToIndex(ID_TEST_MODE_LIST);
        toolBar.SetButtonInfo(modeIndex, ID_TEST_MODE_LIST, TBBS_SEPARATOR, 120);
        CRect place;
        toolBar.GetItemRect(modeIndex, &place);
        place.top += 1;
        // The height given to a drop-down combo box includes its opened list, so these 200 pixels
        // are room for the list and do not make the closed box taller.
        place.bottom += 200;
        if (!modes.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | CBS_DROPDOWNLIST, place, &toolBar, ID_TEST_MODE_LIST))
            return false;
        modes.SetFont(guiFont);
        for (const wchar_t* mode : {L"Single shot", L"Repetitive", L"Waveform"})
            modes.AddString(mode);
        modes.SetCurSel(0);

        // The count must match the entries of kPanes. All four are separators, so the panes are
        // told apart by their index in the calls below.
        if (!status.Create(frame) || !status.SetIndicators(kPanes, 4))
            return false;
        status.SetPaneInfo(0, 0, SBPS_NOBORDERS, 240);
        status.SetPaneInfo(1, 1, SBPS_NORMAL | SBPS_OWNERDRAW, 250);
        // The stretching pane gets no text: the progress bar is laid over it. Its rectangle
        // depends on the frame's layout, so the progress bar starts with an empty rectangle and
        // the test moves it into place later.
        status.SetPaneInfo(2, 2, SBPS_STRETCH, 0);
        status.SetPaneInfo(3, 3, SBPS_NORMAL, 100);
        status.SetPaneText(0, L"Ready");
        status.SetPaneText(1, L"Capture finished");
        status.SetPaneText(3, L"ZK-941 online");
        if (!progress.Create(WS_CHILD | WS_VISIBLE | PBS_SMOOTH, CRect(), &status, 0))
            return false;
        progress.SetRange32(0, 100);
        progress.SetPos(40);

        if (!side.Create(L"Side panel", frame, 123, WS_CHILD | CBRS_TOP) ||
            !details.Create(L"Data details", frame, 124, WS_CHILD | CBRS_TOP))
            return false;
        side.SetSCBStyle(SCBS_SIZECHILD | SCBS_SHOWEDGES);
        details.SetSCBStyle(SCBS_SIZECHILD | SCBS_SHOWEDGES);
        side.EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
        details.EnableDocking(CBRS_ALIGN_BOTTOM);
        details.SetDockedThickness(170);
        frame->DockControlBar(&details, AFX_IDW_DOCKBAR_BOTTOM);
        frame->DockControlBar(&side, AFX_IDW_DOCKBAR_LEFT);
        if (!tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, CRect(), &side, 1002) ||
            !table.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_NOCOLUMNHEADER, CRect(), &details, 32838))
            return false;
        HTREEITEM bus = tree.InsertItem(L"GPIB", 0, 0);
        HTREEITEM driver = tree.InsertItem(L"VISA", 0, 0, bus);
        tree.InsertItem(L"KORVALIS,ZK-941,0,1.00", 0, 0, driver);
        // An item can only be expanded once it has children, so this follows the insertions.
        tree.Expand(bus, TVE_EXPAND);
        tree.Expand(driver, TVE_EXPAND);
        FillTable();
        // Both panels were created without WS_VISIBLE, so they are shown here, after their
        // contents are filled in.
        frame->ShowControlBar(&side, true);
        frame->ShowControlBar(&details, true);
        return true;
    }

    // Fills six rows of three label and value pairs. An item must be inserted before its cells can
    // take text. The first two columns are red in the upper three rows and green in the lower
    // three, and these are the pixels the test counts.
    void FillTable() {
        table.SetExtendedStyle(LVS_EX_GRIDLINES);
        for (int column = 0; column < 6; ++column)
            table.InsertColumn(column, L"", LVCFMT_LEFT, 120);
        const wchar_t* cells[][6] = {
            {L"Left cursor", L"", L"dN", L"9999", L"Minimum", L"9.99999812 MHz"},
            {L"X", L"0 s", L"dX", L"9.999 s", L"Maximum", L"10.0000021 MHz"},
            {L"Y", L"10.0000003 MHz", L"dY", L"-41 mHz", L"Delta", L"3.98 Hz"},
            {L"Right cursor", L"", L"dY/dX", L"-4.1 mHz/s", L"Mean", L"10.0000001 MHz"},
            {L"X", L"9.999 s", L"", L"", L"Std. dev.", L"612 mHz"},
            {L"Y", L"9.99999992 MHz", L"", L"", L"Allan dev.", L"3.7e-11"},
        };
        for (int row = 0; row < 6; ++row) {
            table.InsertItem(row, L"");
            for (int column = 0; column < 6; ++column)
                table.SetItemText(row, column, cells[row][column]);
        }
        for (int row : {0, 1, 2})
            for (int column : {0, 1})
                table.SetCellColour(row, column, RGB(220, 0, 0));
        for (int row : {3, 4, 5})
            for (int column : {0, 1})
                table.SetCellColour(row, column, RGB(0, 150, 0));
    }
};

TEST(BarsPicture, AllBarsInOneFrame) {
    CFrameWnd* frame = CreateTestFrame(900, 560, L"Zelvane III - bars");
    ASSERT_NE(frame, nullptr);
    {
        // The inner block destroys the bars' objects while the frame's window still exists; the
        // frame is destroyed after it.
        DemoBars bars;
        ASSERT_TRUE(bars.Create(frame));
        // The pane's rectangle is read after the layout, since the stretching pane has its final
        // width only then.
        frame->RecalcLayout();
        CRect pane;
        bars.status.GetItemRect(2, &pane);
        bars.progress.MoveWindow(pane);
        // RDW_UPDATENOW with RDW_ALLCHILDREN paints the frame and its controls before the call
        // returns, so the picture does not depend on paint messages still waiting.
        frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
        PumpMessages();
        const CString saved = SaveScreenshot(*frame, L"framework-bars");
        EXPECT_FALSE(saved.IsEmpty());

        // The picture holds what the bars show: the red and green readouts of the table at least.
        DibSurface picture(900, 560);
        CaptureClient(*frame, picture);
        CRect table;
        bars.table.GetWindowRect(&table);
        // The picture holds the frame's client area, so the table's screen rectangle is converted
        // to the same coordinates.
        frame->ScreenToClient(&table);
        // The cell colour (220, 0, 0) passes this test and (0, 150, 0) passes the next; white and
        // black pass neither. A change to the colours in FillTable must stay within these limits.
        EXPECT_GT(picture.Count(table, [](COLORREF c) { return GetRValue(c) > 150 && GetGValue(c) < 80; }), 20);
        EXPECT_GT(picture.Count(table, [](COLORREF c) { return GetGValue(c) > 100 && GetRValue(c) < 60; }), 20);
    }
    frame->DestroyWindow();
    PumpMessages();
}

// Picks the window that the callback is meant for. The buffer starts zeroed, so a window without a
// title compares as empty text and does not match.
bool IsPreviewWindow(HWND window) {
    wchar_t title[64] = {};
    ::GetWindowTextW(window, title, 64);
    return lstrcmpW(title, L"Print Preview") == 0;
}

TEST(PrintPreviewPicture, ShowsThePageAndClosesWithEscape) {
    PageView view;
    COLORREF middleLeft = 0;
    CString saved;
    DialogAnswer answer(
        [&](HWND preview) {
            // The page must be painted before the screenshot and GetPixel, which read what is on
            // the screen.
            PumpMessages();
            ::UpdateWindow(preview);
            saved = SaveScreenshot(preview, L"framework-print-preview");
            // The page sits in the middle of the window below the buttons: its left half is red.
            CRect client;
            ::GetClientRect(preview, &client);
            HDC dc = ::GetDC(preview);
            // Samples 20 pixels left of the centre, halfway down the area under the top 34 pixels:
            // a client height of 600 gives y = 317, midway between 34 and 600.
            middleLeft = ::GetPixel(dc, client.Width() / 2 - 20, (client.Height() + 34) / 2);
            ::ReleaseDC(preview, dc);
            ::PostMessageW(preview, WM_KEYDOWN, VK_ESCAPE, 0);
        },
        IsPreviewWindow);
    ShowPrintPreview(view);  // returns once the preview has closed
    EXPECT_TRUE(DialogAnswer::Answered());
    EXPECT_EQ(middleLeft, RGB(255, 0, 0));
    EXPECT_FALSE(saved.IsEmpty());
    // A repaint may draw the page again, so only a lower limit is checked.
    EXPECT_GE(view.printCalls, 1);
}

// BM_CLICK is sent, so the button has acted when the call returns; pumping and updating then bring
// the result to the screen. The second picture still shows two pages, as that button is not
// pressed again. Only the saving is checked here.
TEST(PrintPreviewPicture, TwoPagesSideBySideAndZoomedIn) {
    ThreePageView view;
    CString saved;
    CString zoomed;
    DialogAnswer answer(
        [&](HWND preview) {
            ::SendMessageW(::GetDlgItem(preview, IDC_FW_PREVIEW_PAGES_SHOWN), BM_CLICK, 0, 0);
            PumpMessages();
            ::UpdateWindow(preview);
            saved = SaveScreenshot(preview, L"framework-print-preview-two-pages");
            ::SendMessageW(::GetDlgItem(preview, IDC_FW_PREVIEW_ZOOM_IN), BM_CLICK, 0, 0);
            PumpMessages();
            ::UpdateWindow(preview);
            zoomed = SaveScreenshot(preview, L"framework-print-preview-zoomed");
            ::PostMessageW(preview, WM_KEYDOWN, VK_ESCAPE, 0);
        },
        IsPreviewWindow);
    ShowPrintPreview(view);
    EXPECT_TRUE(DialogAnswer::Answered());
    EXPECT_FALSE(saved.IsEmpty());
    EXPECT_FALSE(zoomed.IsEmpty());
}

}
