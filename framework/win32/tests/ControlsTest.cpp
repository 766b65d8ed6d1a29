// The control wrappers on real controls: what goes in comes back out, custom drawing reaches the list's object
// and colours its text, and a bitmap button shows the bitmap of its state.
#include <gtest/gtest.h>

#include "framework/win32/ControlsBasic.h"
#include "framework/win32/ControlsBitmapButton.h"
#include "framework/win32/ControlsDateTime.h"
#include "framework/win32/ControlsImageList.h"
#include "framework/win32/ControlsListCtrl.h"
#include "framework/win32/ControlsToolTipCtrl.h"
#include "framework/win32/ControlsTreeCtrl.h"
#include "framework/win32/tests/ColouredList.h"
#include "framework/win32/tests/TestFrame.h"
#include "framework/win32/tests/WindowTestSupport.h"

using namespace testing_support;

namespace {

// Creates one control wrapper per test as a child of the frame window that the fixture fetches,
// drives it through the wrapper's methods and reads the state back the same way, or from pixels
// where the result is a picture. The control objects are locals of the test body, so they are gone
// before TearDown pumps the messages. Painted results go into a DibSurface, either through
// CaptureClient or through a DRAWITEMSTRUCT filled in by hand, and are judged by colour there.
class ControlsTest : public testing::Test {
protected:
    void SetUp() override {
        frame = TestFrame::Shared(400, 300);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use the frame
        // without checking it.
        ASSERT_NE(frame, nullptr);
    }
    void TearDown() override { PumpMessages(); }
    CFrameWnd* frame = nullptr;
};

// Two of the four cells get a colour, one on each diagonal place, and cell (1, 1) stays plain to
// show that a colour does not spill into its neighbours.
TEST_F(ControlsTest, ListCustomDrawColoursTheCellsItNames) {
    ColouredList list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_NOCOLUMNHEADER, CRect(0, 0, 300, 200), frame, 32838));
    list.SetExtendedStyle(LVS_EX_GRIDLINES);
    CFont font;
    // The size is in tenths of a point, so this is 14 points. Large, wide letters put enough text
    // pixels into each cell for the thresholds of 10 below.
    font.CreatePointFont(140, L"Tahoma");
    list.SetFont(font);
    ASSERT_EQ(list.InsertColumn(0, L"", LVCFMT_LEFT, 120), 0);
    ASSERT_EQ(list.InsertColumn(1, L"", LVCFMT_LEFT, 120), 1);
    EXPECT_EQ(list.GetColumnCount(), 2);
    for (int row = 0; row < 2; ++row) {
        // The returned index must equal the row, because the colours and rectangles below address
        // cells by these numbers.
        ASSERT_EQ(list.InsertItem(row, L""), row);
        list.SetItemText(row, 0, L"MMMMMM");
        list.SetItemText(row, 1, L"MMMMMM");
    }
    EXPECT_EQ(list.GetItemText(0, 1), L"MMMMMM");
    list.SetCellColour(0, 1, RGB(255, 0, 0));
    list.SetCellColour(1, 0, RGB(0, 0, 255));

    DibSurface picture(300, 200);
    CaptureClient(list, picture);
    EXPECT_GT(list.subItemPaints, 0);
    CRect red, blue, black;
    // The label part is asked for because the bounds of column 0 would span the whole row, and
    // cell (1, 0) could then not be told from cell (1, 1).
    list.GetSubItemRect(0, 1, LVIR_LABEL, &red);
    list.GetSubItemRect(1, 0, LVIR_LABEL, &blue);
    list.GetSubItemRect(1, 1, LVIR_LABEL, &black);
    EXPECT_GT(picture.Count(red, IsReddish), 10);
    EXPECT_EQ(picture.Count(red, IsBluish), 0);
    EXPECT_GT(picture.Count(blue, IsBluish), 10);
    EXPECT_EQ(picture.Count(black, IsReddish) + picture.Count(black, IsBluish), 0);
    // Dark pixels prove that text was drawn in the plain cell; without them the zero above would
    // also hold for an empty cell.
    EXPECT_GT(picture.Count(black, IsDark), 10);
}

TEST_F(ControlsTest, ListTextOfAnyLengthAndColumnsComeAndGo) {
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | LVS_REPORT | LVS_NOCOLUMNHEADER, CRect(0, 0, 300, 200), frame, 1));
    for (int c = 0; c < 4; ++c)
        list.InsertColumn(c, L"");
    // Text in column 3 needs a row to belong to, so an empty one goes in first.
    list.InsertItem(0, L"");
    // The list view cuts text to the size of the buffer it is given, so 1000 characters come back
    // whole only if the wrapper provides room for them.
    const CString longText(L'y', 1000);
    list.SetItemText(0, 3, longText);
    EXPECT_EQ(list.GetItemText(0, 3), longText);
    EXPECT_TRUE(list.SetColumnWidth(1, 77));
    EXPECT_EQ(list.GetColumnWidth(1), 77);
    EXPECT_GT(list.GetStringWidth(L"Minimum"), list.GetStringWidth(L"Min"));
    list.DeleteAllItems();
    // The remaining columns move down after each deletion, so column 0 is deleted until the count
    // falls from 4 to 0.
    while (list.GetColumnCount() > 0)
        list.DeleteColumn(0);
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.GetColumnCount(), 0);
}

TEST_F(ControlsTest, ComboItemsCarryTheirData) {
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 120, 200), frame, 32831));
    // The last mode is 8 at index 2, so a wrapper that confused an item's data with its index
    // would be caught.
    const struct { const wchar_t* name; DWORD_PTR mode; } modes[] = {{L"Single shot", 0}, {L"Repetitive", 1}, {L"TIE", 8}};
    for (const auto& mode : modes)
        combo.SetItemData(combo.AddString(mode.name), mode.mode);
    ASSERT_EQ(combo.GetCount(), 3);
    // Filling the list selects nothing.
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    // Starting at -1 searches the list from its first item.
    combo.SetCurSel(combo.FindStringExact(-1, L"TIE"));
    EXPECT_EQ(combo.GetItemData(combo.GetCurSel()), 8u);
    CString text;
    combo.GetLBText(1, text);
    EXPECT_EQ(text, L"Repetitive");
    // Index 9 is past the three items. The string still holds the text of item 1, so the check
    // shows that a failed read empties it.
    combo.GetLBText(9, text);
    EXPECT_EQ(text, L"");
    combo.ResetContent();
    EXPECT_EQ(combo.GetCount(), 0);
}

TEST_F(ControlsTest, ListBoxItemsAndTheItemUnderAPoint) {
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL, CRect(0, 0, 150, 200), frame, 123456));
    // The style has no sorting, so the indices follow the order of insertion: Off is 0, Low is 1
    // and High is 2.
    for (const wchar_t* text : {L"Off", L"Low", L"High"})
        list.AddString(text);
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.FindStringExact(-1, L"High"), 2);
    EXPECT_EQ(list.FindStringExact(-1, L"Medium"), LB_ERR);
    list.SetCurSel(1);
    EXPECT_EQ(list.GetCurSel(), 1);
    CString text;
    list.GetText(2, text);
    EXPECT_EQ(text, L"High");
    // As with the combo box, an index past the end must clear the text left from the read before.
    list.GetText(5, text);
    EXPECT_EQ(text, L"");

    // The item height depends on the font, so the test points are derived from it. With a height
    // of 16 the first point is at y = 24, the middle of item 1, which covers 16 to 31.
    const int height = list.GetItemHeight(0);
    ASSERT_GT(height, 0);
    // Starts as the opposite of what the first call should report, so the call has to write it.
    bool outside = true;
    EXPECT_EQ(list.ItemFromPoint(POINT{10, height + height / 2}, outside), 1u);
    EXPECT_FALSE(outside);
    // Three items end at 3 * height, so this point lies below the last one.
    list.ItemFromPoint(POINT{10, 5 * height}, outside);
    EXPECT_TRUE(outside);
}

TEST_F(ControlsTest, TrackingToolTipShowsWhereAndWhatItIsTold) {
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(frame, TTS_ALWAYSTIP | TTS_NOPREFIX));
    TTTOOLINFOW tool{};
    // Tracking leaves showing and placing the tip to the calls below, and the absolute flag puts
    // it at the given point instead of beside the tool.
    tool.uFlags = TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = *frame;
    // With TTF_IDISHWND the id is a window handle. The later calls find the tool by this same pair
    // of window and id.
    tool.uId = reinterpret_cast<UINT_PTR>(frame->m_hWnd);
    tool.lpszText = const_cast<wchar_t*>(L"first");
    ASSERT_TRUE(tip.AddTool(tool));
    EXPECT_EQ(tip.GetToolCount(), 1);
    tip.UpdateTipText(L"12.5 MHz", *frame, tool.uId);
    EXPECT_EQ(tip.GetText(*frame, tool.uId), L"12.5 MHz");

    CRect area;
    // Tracking positions are screen coordinates, hence the window rectangle and not the client
    // one.
    frame->GetWindowRect(&area);
    // The position is set before activation, so the tip first appears where it is expected.
    tip.TrackPosition(area.left + 50, area.top + 60);
    tip.TrackActivate(true, *frame, tool.uId);
    PumpMessages();
    EXPECT_TRUE(tip.IsWindowVisible());
    CRect shown;
    tip.GetWindowRect(&shown);
    EXPECT_NEAR(shown.left, area.left + 50, 2);  // the tip's frame may stand a pixel off the point
    EXPECT_NEAR(shown.top, area.top + 60, 2);
    tip.TrackActivate(false, *frame, tool.uId);
    EXPECT_FALSE(tip.IsWindowVisible());
}

TEST_F(ControlsTest, TreeIsWalkedExpandedAndSelected) {
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES, CRect(0, 0, 200, 200), frame, 1002));
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR16 | ILC_MASK, 2, 0));
    EXPECT_EQ(images.Add(::LoadIconW(nullptr, IDI_APPLICATION)), 0);
    // The indices returned by Add are the image numbers that InsertItem is given below.
    EXPECT_EQ(images.Add(::LoadIconW(nullptr, IDI_INFORMATION)), 1);
    EXPECT_EQ(images.GetImageCount(), 2);
    tree.SetImageList(&images, TVSIL_NORMAL);

    // Builds a single chain, bus over driver over device, so each step of the walk has just one
    // right answer.
    HTREEITEM bus = tree.InsertItem(L"GPIB", 0, 0);
    HTREEITEM driver = tree.InsertItem(L"VISA", 0, 0, bus);
    HTREEITEM device = tree.InsertItem(L"KORVALIS,ZK-941", 1, 1, driver);
    tree.SetItemData(device, 0x1234);
    EXPECT_EQ(tree.GetCount(), 3u);
    EXPECT_EQ(tree.GetRootItem(), bus);
    EXPECT_EQ(tree.GetChildItem(tree.GetChildItem(tree.GetRootItem())), device);
    EXPECT_EQ(tree.GetNextSiblingItem(bus), nullptr);
    EXPECT_EQ(tree.GetParentItem(device), driver);
    EXPECT_EQ(tree.GetItemText(device), L"KORVALIS,ZK-941");
    EXPECT_EQ(tree.GetItemData(device), 0x1234u);
    // The bus was given no data, so zero here shows that the device's value stayed with its own
    // item.
    EXPECT_EQ(tree.GetItemData(bus), 0u);

    EXPECT_FALSE(tree.IsExpanded(bus));
    tree.Expand(bus, TVE_EXPAND);
    EXPECT_TRUE(tree.IsExpanded(bus));
    // The driver is still collapsed at this point; the tree view opens the parents of an item that
    // it selects.
    EXPECT_TRUE(tree.SelectItem(device));
    EXPECT_EQ(tree.GetSelectedItem(), device);
    tree.DeleteAllItems();
    EXPECT_EQ(tree.GetCount(), 0u);
    EXPECT_EQ(tree.GetItemText(nullptr), L"");
}

TEST_F(ControlsTest, ProgressStepsWithinItsRange) {
    CProgressCtrl progress;
    ASSERT_TRUE(progress.Create(WS_CHILD | PBS_SMOOTH, CRect(0, 0, 100, 16), frame, 0));
    progress.SetRange32(0, 100000);  // beyond 16 bits
    // Neither start value is a possible answer, so both must be written by GetRange.
    int lower = -1;
    int upper = -1;
    progress.GetRange(lower, upper);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 100000);
    progress.SetStep(40000);
    progress.SetPos(10);
    // 10 + 40000 = 40010, which stays below the upper limit and so does not wrap round.
    progress.StepIt();
    EXPECT_EQ(progress.GetPos(), 40010);
}

TEST_F(ControlsTest, DateTimePickerShowsTheTimeInItsPicture) {
    CDateTimeCtrl picker;
    ASSERT_TRUE(picker.Create(WS_CHILD, CRect(0, 0, 160, 22), frame, 0));
    ASSERT_TRUE(picker.SetTime(COleDateTime(2024, 3, 7, 9, 5, 2)));
    EXPECT_TRUE(picker.GetTime() == COleDateTime(2024, 3, 7, 9, 5, 2));
    // Capital MM is the month; small mm would be minutes. The doubled letters give day 7 and month
    // 3 their leading zeros.
    ASSERT_TRUE(picker.SetFormat(L"dd.MM.yyyy"));
    EXPECT_EQ(picker.GetWindowText(), L"07.03.2024");
    COleDateTime none;
    // A date marked invalid has no time to show, so SetTime has to refuse it.
    none.SetStatus(COleDateTime::invalid);
    EXPECT_FALSE(picker.SetTime(none));
}

TEST_F(ControlsTest, EditSelectionAndReadOnly) {
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | ES_AUTOHSCROLL, CRect(0, 0, 100, 20), frame, 1003));
    edit.SetWindowText(L"12.5 MHz");
    // Characters 0 to 3, "12.5", are selected; the end position 4 is not included.
    edit.SetSel(0, 4);
    edit.ReplaceSel(L"10");
    EXPECT_EQ(edit.GetWindowText(), L"10 MHz");
    int start = -1;
    int end = -1;
    // Replacing leaves an empty selection behind the new text, so start and end are both 2.
    edit.GetSel(start, end);
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 2);
    edit.SetReadOnly();
    EXPECT_NE(edit.GetStyle() & ES_READONLY, 0u);
}

// Gives the button solid bitmaps of known colours, as resources would.
class SolidBitmapButton : public CBitmapButton {
public:
    // The bitmap is made compatible with the screen because a fresh memory DC would yield a
    // monochrome one. The selection is declared after dc and so ends first, which frees the bitmap
    // for the DC that later draws it, since a bitmap can be selected into only one DC at a time.
    void Give(CBitmap& look, COLORREF colour) {
        CClientDC screen(static_cast<HWND>(nullptr));
        look.CreateCompatibleBitmap(&screen, 24, 16);
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        CGdiSelection selection(dc, look);
        dc.FillSolidRect(CRect(0, 0, 24, 16), colour);
    }
    // These hand out the base's own members by reference, so Give creates the bitmaps inside the
    // button.
    CBitmap& Up() { return m_bitmap; }
    CBitmap& Down() { return m_bitmapSel; }
    CBitmap& Disabled() { return m_bitmapDisabled; }
};

TEST_F(ControlsTest, BitmapButtonDrawsTheLookOfItsState) {
    SolidBitmapButton button;
    ASSERT_TRUE(button.Create(L"", WS_CHILD | BS_OWNERDRAW, CRect(0, 0, 24, 16), frame, 32867));
    button.Give(button.Up(), RGB(0, 200, 0));
    button.Give(button.Down(), RGB(0, 0, 200));
    button.Give(button.Disabled(), RGB(128, 128, 128));

    const struct { UINT state; COLORREF shown; } cases[] = {
        {0, RGB(0, 200, 0)},
        {ODS_SELECTED, RGB(0, 0, 200)},
        {ODS_FOCUS, RGB(0, 200, 0)},  // no focus look: the up bitmap
        {ODS_DISABLED, RGB(128, 128, 128)},
        {ODS_SELECTED | ODS_FOCUS, RGB(0, 0, 200)},
    };
    for (const auto& c : cases) {
        // A fresh surface for each case keeps the pixels of the previous one from passing the
        // check.
        DibSurface surface(24, 16);
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_BUTTON;
        item.hwndItem = button;
        item.hDC = surface.dc;
        item.rcItem = CRect(0, 0, 24, 16);
        item.itemState = c.state;
        // Called directly, without a window message, so each state can be set freely whatever the
        // real button's state is.
        button.DrawItem(&item);
        EXPECT_EQ(surface.Pixel(12, 8), c.shown) << "state " << c.state;
    }
}

TEST_F(ControlsTest, BitmapButtonLoadsNamedLooksAndDrawsByReflection) {
    CBitmapButton button;
    // The button starts at 40 by 40, so the 24 by 16 measured below can only come from
    // SizeToContent.
    ASSERT_TRUE(button.Create(L"TESTBTN_", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 50, 50), frame, 32867));
    EXPECT_TRUE(button.LoadBitmaps(L"TESTBTN_U", L"TESTBTN_D", L"TESTBTN_F", L"TESTBTN_X"));
    button.SizeToContent();
    CRect area;
    button.GetWindowRect(&area);
    EXPECT_EQ(area.Width(), 24);
    EXPECT_EQ(area.Height(), 16);

    DibSurface picture(24, 16);
    CaptureClient(button, picture);  // the parent's WM_DRAWITEM reaches DrawItem
    EXPECT_EQ(picture.Pixel(12, 8), RGB(0, 200, 0));
    button.EnableWindow(false);
    CaptureClient(button, picture);
    EXPECT_EQ(picture.Pixel(12, 8), RGB(128, 128, 128));

    // One missing resource is enough for a failure, even though the other name exists.
    EXPECT_FALSE(button.LoadBitmaps(L"NO_SUCH_U", L"TESTBTN_D"));
}

}
