// The looks in a real control, and the control's bands and upkeep driven by real messages: the data-colour,
// icon and multi-line looks drawn and edited, the comments splitter dragged, the hover frames of the mode
// buttons, a shown editor following a value changed from code, and an image list put in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/win32/ControlsImageList.h"
#include "propgrid/core/BitVector.h"
#include "propgrid/core/ChoiceLooks.h"
#include "propgrid/core/PropertyLook.h"
#include "propgrid/core/PropertyValue.h"
#include "propgrid/tests/host/ControlSuite.h"

namespace {

// Counts what the control reports to its owner. Only the mode change is passed on to the base
// class; the two edit callbacks just record.
class CountingCtrl : public TGXPropertiesCtrl {
public:
    int modeChanges = 0;
    int beginEdits = 0;
    std::vector<std::wstring> changed;
    void OnPropertyBeginEdit(TGXDeepIterator) override { ++beginEdits; }
    void OnDisplayModeChanged() override
    {
        ++modeChanges;
        TGXPropertiesCtrl::OnDisplayModeChanged();
    }
    void OnPropertyChanged(TGXDeepIterator row) override { changed.push_back((*row)->GetName().str()); }
};

// The control is a real child window, so tests send it messages and read back its pixels. Rows are
// added under one category and bound to variables of the test, which show whether an edit arrived.
class GridLooks : public ControlSuite {
protected:
    void SetUp() override
    {
        Place(control, 1100);
        category = grid().AddRootCategory(1, L"Looks", -1);
    }
    void TearDown() override { control.DestroyWindow(); }
    TGXGridWnd& grid() { return *control.GetGridWindow(); }
    // A null feel leaves the row with the one it was created with.
    TGXDeepIterator AddRow(int id, const wchar_t* name, int type, void* data, const wchar_t* feel)
    {
        // The data pointer is the caller's variable. Edits are written to it, so it must live as
        // long as the row is used.
        TGXDeepIterator row = grid().AddPropertyUnderCategory(category, id, name, type, data, L"A row with a look.");
        if (feel)
            (*row)->SetFeel(control.GetRegisteredFeel(feel));
        return row;
    }
    // Worked out afresh on each call, in the grid's client coordinates. A rectangle taken before a
    // change of height or scrolling no longer fits.
    CRect Cell(TGXDeepIterator row) { return (*row)->GetValueRect(grid().GetItemRect(row)); }
    // What the grid shows at a point, once painted.
    COLORREF GridPixel(CPoint at)
    {
        ::RedrawWindow(grid(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        HDC dc = ::GetDC(grid());
        // The repaint above is done before RedrawWindow returns, so this reads the current look. A
        // point outside the visible part gives CLR_INVALID instead of a colour.
        const COLORREF pixel = ::GetPixel(dc, at.x, at.y);
        ::ReleaseDC(grid(), dc);
        return pixel;
    }
    // For the bands the control draws itself, such as the mode buttons. Points are relative to the
    // control, not to the grid inside it.
    COLORREF ControlPixel(CPoint at)
    {
        ::RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        HDC dc = ::GetDC(control);
        const COLORREF pixel = ::GetPixel(dc, at.x, at.y);
        ::ReleaseDC(control, dc);
        return pixel;
    }
    // Replaces the editor's text by typing, then commits with Enter.
    static void Type(TGXInPlaceEditCtrl* editor, const wchar_t* text, bool commit = true)
    {
        // The keys are only posted, so nothing reaches the editor until Pump runs. With commit
        // false the text stays typed but not stored.
        gridtest::PostTypedOver(editor->m_hWnd, text, commit);
        Pump();
    }
    // Selecting the end means selecting nothing. Tests call it before they look at a cell, so that
    // the row is drawn without its selection or editor.
    void Deselect()
    {
        grid().SelectIterItem(grid().vend());
        Pump();
    }

    CountingCtrl control;
    TGXDeepIterator category;
};

// Two rows hold the same orange, one shown in decimal and one in hexadecimal, each with its own
// variable so that the edits do not mix.
TEST_F(GridLooks, ADataColourIsShownAsNumbersAndReadBackFromThem) {
    COLORREF colour = RGB(255, 128, 0), hexColour = RGB(255, 128, 0);
    TGXDeepIterator row = AddRow(2, L"Trace colour", TGXRGBPropertyValue::COLORRGB, &colour, L"edit");
    (*row)->GetValue()->SetLook(new TGXPropertyDataColorLook);
    TGXDeepIterator hexRow = AddRow(3, L"Marker colour", TGXRGBPropertyValue::COLORRGB, &hexColour, L"edit");
    (*hexRow)->GetValue()->SetLook(new TGXPropertyDataColorLook(true));

    // The edit stands beside the swatch: a click on the swatch leaves the focus on the grid.
    EXPECT_EQ(ClickValue(grid(), row, 8), nullptr);
    // 60 pixels into the cell is past the swatch, where the edit stands.
    TGXInPlaceEditCtrl* editor = ClickValue(grid(), row, 60);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetWindowText(), L"255, 128, 0");
    EXPECT_EQ(control.beginEdits, 0);  // showing the numbers is no edit yet
    // Semicolons separate as well as commas do, and 300 is cut to 255, so the stored colour is
    // RGB(10, 20, 255).
    Type(editor, L"10; 20; 300");
    EXPECT_EQ(control.beginEdits, 1);
    EXPECT_EQ(colour, RGB(10, 20, 255));
    EXPECT_EQ(control.changed, std::vector<std::wstring>{L"Trace colour"});

    editor = ClickValue(grid(), hexRow, 60);
    ASSERT_NE(editor, nullptr);
    // Red comes first, FF 80 00, although a COLORREF keeps red in its lowest byte.
    EXPECT_EQ(editor->GetWindowText(), L"FF8000");
    // The pairs are read from the left and the missing one counts as zero: 00 is red, FF is green,
    // and blue becomes 0.
    Type(editor, L"00FF");
    EXPECT_EQ(hexColour, RGB(0, 255, 0));
    Deselect();

    // The swatch shows the colour; the text stands beside it.
    auto* look = static_cast<TGXPropertyDataColorLook*>((*row)->GetValue()->GetLook());
    const CRect swatch = look->GetColorRect(Cell(row));
    // The new colour is checked on the screen as well as in the variable, so the look must have
    // drawn from the edited value.
    EXPECT_EQ(GridPixel(swatch.CenterPoint()), RGB(10, 20, 255));
    CClientDC dc(grid().m_hWnd);
    CRect cell = Cell(row);
    CPoint point;
    EXPECT_GT((*row)->GetValue()->GetStringValueRect(&dc, grid().GetCtrlFont(), cell, point).left, swatch.right);
    Picture(L"look-datacolour");
}

TEST_F(GridLooks, AnIconBitmapLeavesItsTransparentColourOutAndTheTextFollowsIt) {
    CString channel = L"Channel A", info = L"Information";
    // 32 x 16: magenta on the left, blue on the right.
    CClientDC screen(static_cast<HWND>(nullptr));
    CBitmap bitmap;
    // Made from the screen's DC, because a bitmap compatible with a fresh memory DC would be
    // monochrome and lose both colours.
    bitmap.Attach(::CreateCompatibleBitmap(screen, 32, 16));
    {
        CDC paint;
        paint.CreateCompatibleDC(&screen);
        // The old bitmap has to go back before the block ends: a bitmap can be selected into only
        // one DC at a time, and the look needs this one for drawing.
        HGDIOBJ old = ::SelectObject(paint, bitmap.GetSafeHandle());
        paint.FillSolidRect(CRect(0, 0, 16, 16), RGB(255, 0, 255));
        paint.FillSolidRect(CRect(16, 0, 32, 16), RGB(0, 0, 255));
        ::SelectObject(paint, old);
    }
    TGXDeepIterator row = AddRow(2, L"Input", TGXPropertyValue::CSTRING, &channel, nullptr);
    // Magenta is the colour to leave out, and 7 is a number of the caller's that the look only
    // hands back through GetLinkedData.
    auto* look = new TGXPropertyIconLook(static_cast<HBITMAP>(bitmap.GetSafeHandle()), RGB(255, 0, 255), 7);
    (*row)->GetValue()->SetLook(look);
    TGXDeepIterator iconRow = AddRow(3, L"Symbol", TGXPropertyValue::CSTRING, &info, nullptr);
    auto* iconLook = new TGXPropertyIconLook(::LoadIconW(nullptr, IDI_INFORMATION), 9);
    (*iconRow)->GetValue()->SetLook(iconLook);
    EXPECT_EQ(look->GetLinkedData(), 7u);
    EXPECT_EQ(iconLook->GetLinkedData(), 9u);

    const CRect cell = Cell(row);
    const CRect image = look->GetBitmapRect(cell);
    // The bitmap is 32 by 16, so when it is scaled to the height of the cell its width is twice
    // that height.
    EXPECT_EQ(image.Width(), cell.Height() * 2);
    // A quarter in from each side is the middle of a half: the left point falls on magenta, the
    // right one on blue.
    const CPoint left(image.left + image.Width() / 4, image.CenterPoint().y);
    const CPoint right(image.right - image.Width() / 4, image.CenterPoint().y);
    EXPECT_EQ(GridPixel(right), RGB(0, 0, 255));
    // Compared with a pixel near the right end of the same cell, so the test needs no fixed
    // background colour.
    EXPECT_EQ(GridPixel(left), GridPixel(CPoint(cell.right - 3, left.y)));  // the cell's background

    CClientDC dc(grid().m_hWnd);
    CRect measured = cell;
    CPoint point;
    EXPECT_EQ((*row)->GetValue()->GetStringValueRect(&dc, grid().GetCtrlFont(), measured, point).left,
              image.right + gx::g_editboxLeftMargin);
    CRect iconCell = Cell(iconRow);
    // The icon takes a square one pixel smaller than the cell is high, with a margin on either
    // side. With a margin of 4 and a cell height of 20, the text would start 8 + 19 = 27 pixels
    // in.
    EXPECT_EQ((*iconRow)->GetValue()->GetStringValueRect(&dc, grid().GetCtrlFont(), iconCell, point).left,
              iconCell.left + 2 * gx::g_editboxLeftMargin + iconCell.Height() - 1);
    // A bitmap given later with the colour kept: the look keeps magenta out.
    look->SetBitmap(static_cast<HBITMAP>(bitmap.GetSafeHandle()), TGXPropertyIconLook::kKeepTransparent, 8);
    EXPECT_EQ(GridPixel(left), GridPixel(CPoint(cell.right - 3, left.y)));
    Picture(L"look-icon");
}

TEST_F(GridLooks, AMultiLineTextWrapsInItsCellAndInItsEditor) {
    CString notes = L"Gate opened at the rising edge of channel B, closed after ten periods";
    TGXDeepIterator row = AddRow(2, L"Notes", TGXPropertyValue::CSTRING, &notes, L"multilineedit");
    (*row)->SetHeightMultiplier(3);
    (*row)->GetValue()->SetLook(new TGXPropertyMultilineEditLook);
    // The row has just become three lines high, so the layout is brought up to date before its
    // cell is measured.
    grid().RecalcScroll();

    CClientDC dc(grid().m_hWnd);
    CRect cell = Cell(row);
    CPoint point;
    const CRect text = (*row)->GetValue()->GetStringValueRect(&dc, grid().GetCtrlFont(), cell, point);
    EXPECT_GE(text.Height(), 2 * (grid().GetItemHeight() - 4));  // wrapped onto more than one line
    EXPECT_LE(text.right, cell.right);
    EXPECT_EQ(text.left, cell.left + gx::g_editboxLeftMargin);
    {
        // GetTooltipStringSize is given no font, so the grid's font must be selected into the DC
        // while it measures. The braces end that selection straight afterwards.
        CGdiSelection selected(dc, *grid().GetCtrlFont());
        // Both measures wrap at the same width; the cell's rectangle is 4 pixels higher than the
        // bare text.
        EXPECT_EQ((*row)->GetValue()->GetTooltipStringSize(&dc, cell, point), CSize(text.Width(), text.Height() - 4));
    }

    TGXInPlaceEditCtrl* editor = ClickValue(grid(), row);
    // The cast also gives null when no editor opened, so this one check covers both failures.
    ASSERT_NE(dynamic_cast<TGXInPlaceMultilineEditCtrl*>(editor), nullptr);
    EXPECT_EQ(editor->GetWindowText(), notes);
    Type(editor, L"Short note");
    EXPECT_EQ(notes, L"Short note");
    // Puts the long text back directly in the bound variable, so that the picture has something to
    // wrap.
    notes = L"Gate opened at the rising edge of channel B, closed after ten periods";
    Deselect();
    Picture(L"look-multiline");
}

// The splitter is driven by messages from press to release, and after each move the test compares
// the height of the comments with the bottom edge of the grid.
TEST_F(GridLooks, TheCommentsSplitterIsDraggedWithinItsBounds) {
    CString name = L"Counter";
    TGXDeepIterator row = AddRow(2, L"Name", TGXPropertyValue::CSTRING, &name, L"edit");
    control.ShowButtons(true);
    control.ShowComments(true);
    control.SetCommentsHeight(40);
    grid().SelectIterItem(row);
    CRect client;
    control.GetClientRect(&client);
    // The comments are 40 high, so their top edge is at client.bottom - 40; two pixels further
    // down is on the splitter.
    const CPoint splitter(100, client.bottom - 40 + 2);

    // The pointer over the splitter shows the splitter cursor.
    CPoint screen = splitter;
    control.ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    // WM_SETCURSOR carries no position, so the real pointer was moved first for a handler that
    // asks where it is.
    control.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(control.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    // LoadCursor gives the same handle for a cursor already loaded from a module, so the handles
    // can be compared directly.
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(::GetModuleHandleW(L"Tessgrid.dll"), MAKEINTRESOURCEW(11002)));

    control.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(splitter.x, splitter.y));
    // With the capture, moves beyond the control's edges still reach it, as the steps with y at
    // -20 and below the bottom need.
    EXPECT_EQ(::GetCapture(), control.m_hWnd);
    struct Step { int y; int height; };
    // The height asked for is client.bottom - y, held between 25 and the client height less 53. In
    // a client 400 high, y = -20 asks for 420 and gets 347, while y = 450 asks for -50 and gets
    // 25. The two pixels between the press and the edge are not carried along.
    const Step steps[] = {
        {client.bottom - 100, 100},
        {-20, client.Height() - 53},      // the grid and the buttons keep their room
        {client.bottom + 50, 25},         // the comments keep theirs
        {client.bottom - 70, 70},
    };
    for (const Step& s : steps) {
        control.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(splitter.x, s.y));
        EXPECT_EQ(control.GetCommentsHeight(), s.height) << s.y;
        CRect gridRect;
        grid().GetWindowRect(&gridRect);
        control.ScreenToClient(&gridRect);
        // The grid must end exactly where the comments begin, with no gap or overlap, at the
        // limits as well.
        EXPECT_EQ(gridRect.bottom, client.bottom - s.height) << s.y;
    }
    control.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(splitter.x, client.bottom - 70));
    EXPECT_NE(::GetCapture(), control.m_hWnd);
    // Still dragging, this would give 120; the height staying at 70 shows that the release ended
    // the drag.
    control.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(splitter.x, client.bottom - 120));
    EXPECT_EQ(control.GetCommentsHeight(), 70);
    Pump();
    Picture(L"control-comments");
}

TEST_F(GridLooks, TheModeButtonsFrameTheButtonUnderThePointer) {
    CString name = L"Counter";
    AddRow(2, L"Name", TGXPropertyValue::CSTRING, &name, L"edit");
    control.ShowButtons(true);
    control.ShowComments(true);
    // The first two points lie on the frame of the sorted button, at its top left corner and on
    // its left edge; the third is inside it.
    const CPoint sortedCorner(29, 2), sortedEdge(29, 12), onSorted(40, 12);
    // Taken before the pointer arrives, so that leaving can be checked against the true resting
    // colour.
    const COLORREF before = ControlPixel(sortedCorner);

    control.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(onSorted.x, onSorted.y));
    EXPECT_EQ(ControlPixel(sortedCorner), RGB(255, 255, 255));  // raised: white top and left
    EXPECT_EQ(ControlPixel(sortedEdge), RGB(255, 255, 255));
    Picture(L"control-hover");
    // The messages are sent by hand and the real pointer is elsewhere, so the leave has to be sent
    // too.
    control.SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(ControlPixel(sortedCorner), before);

    // A press acts on the button the pointer stands on; the active one changes nothing.
    control.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(onSorted.x, onSorted.y));
    control.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(onSorted.x, onSorted.y));
    control.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(onSorted.x, onSorted.y));
    EXPECT_EQ(control.GetDisplayMode(), int{TGXPropertiesCtrl::DISPLAYMODE_FLATSORTED});
    control.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(onSorted.x, onSorted.y));
    control.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(onSorted.x, onSorted.y));
    // Two clicks on the same button, but the second found its mode already active and reported
    // nothing.
    EXPECT_EQ(control.modeChanges, 1);
    // Pressed now: shadow on its top and left edges.
    EXPECT_EQ(ControlPixel(sortedCorner), ::GetSysColor(COLOR_BTNSHADOW));
    // The move comes first because the press goes by the button under the pointer, which was still
    // the sorted one.
    control.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10, 12));
    control.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 12));
    control.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 12));
    EXPECT_EQ(control.GetDisplayMode(), int{TGXPropertiesCtrl::DISPLAYMODE_CATEGORIZED});
    EXPECT_EQ(control.modeChanges, 2);
}

TEST_F(GridLooks, AShownEditorFollowsACodeChangeAndKeepsTheTypingThroughARelayout) {
    CString name = L"Counter";
    TGXDeepIterator row = AddRow(2, L"Name", TGXPropertyValue::CSTRING, &name, L"edit");
    // A second category that the test can close later, to force a new layout without touching the
    // edited row.
    TGXDeepIterator other = grid().AddRootCategory(5, L"More", -1);
    int count = 3;
    grid().AddPropertyUnderCategory(other, 6, L"Count", TGXPropertyValue::INT, &count, L"");

    TGXInPlaceEditCtrl* editor = ClickValue(grid(), row);
    ASSERT_NE(editor, nullptr);
    (*row)->GetValue()->SetStringValue(L"Renamed");
    // Read without pumping messages: the editor takes over the new value during SetStringValue
    // itself.
    EXPECT_EQ(editor->GetWindowText(), L"Renamed");

    // Not committed, so from here the editor holds text that the variable does not have yet.
    Type(editor, L"Typed", false);
    grid().ExpandCategory(other, false);
    CRect client;
    frame.GetClientRect(&client);
    // A second kind of relayout, after the closed category: the control gets smaller while the
    // editor is open.
    control.MoveWindow(CRect(0, 0, client.Width() - 40, client.Height() - 30));
    Pump();
    EXPECT_EQ(editor->GetWindowText(), L"Typed");
    ::PostMessageW(editor->m_hWnd, WM_KEYDOWN, VK_RETURN, 1);
    Pump();
    // Return stores the text, which shows that the editor was still tied to its row after both
    // relayouts.
    EXPECT_EQ(name, L"Typed");
}

// The bit set and the three flags are separate variables that must agree, whichever side a change
// comes from: a click on a box, or text set on the whole value.
TEST_F(GridLooks, ABitSetsBitsFollowItsTickedBoxes) {
    gx::BitVector bits;
    bool flags[3] = {true, false, false};
    TGXDeepIterator row = AddRow(2, L"Channels", TGXPropertyValue::BITSET, &bits, L"multicheckbox");
    TGXPropertyValue* value = (*row)->GetValue();
    for (int i = 0; i < 3; ++i)
        value->AddRestrictedValue(TGXPropertyValue::BOOL, &flags[i], i == 2 ? L"External" : i ? L"Channel B" : L"Channel A");
    value->SetLook(new TGXPropertyMultiCheckboxLook);
    (*row)->SetHeightMultiplier(3);
    grid().RecalcScroll();
    // Bit 0 is the rightmost digit, so the first flag alone reads 001; once the second is ticked
    // as well, it reads 011.
    EXPECT_EQ(value->GetStringValue(nullptr), L"001");

    // A click on the second line ticks its box: its bit follows.
    const CRect rect = grid().GetItemRect(row);
    // The row is three lines high, so half its height falls in the middle of the second line.
    const CPoint second(grid().GetLeftBorder() + grid().GetSecondColumnWidth() + 30, rect.top + rect.Height() / 2);
    grid().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(second.x, second.y));
    grid().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(second.x, second.y));
    Pump();
    EXPECT_TRUE(flags[1]);
    EXPECT_TRUE(bits.test(1));
    EXPECT_EQ(value->GetStringValue(nullptr), L"011");
    // Text from code sets the boxes, which the shown editor draws again.
    value->SetStringValue(L"100");
    // The leftmost digit is the highest bit, so 100 ticks only the third box and clears the two
    // that were ticked.
    EXPECT_EQ((std::vector<bool>(flags, flags + 3)), (std::vector<bool>{false, false, true}));
    Picture(L"bitset");
}

TEST_F(GridLooks, AnImageListPutsTheViewBackToCategorized) {
    CString name = L"Counter";
    // The last argument is an index into the image list. The categories get 0 and 1 here, before a
    // list exists, matching the order in which the icons are added below.
    TGXDeepIterator input = grid().AddRootCategory(4, L"Input", 0);
    TGXDeepIterator row = grid().AddPropertyUnderCategory(input, 2, L"Name", TGXPropertyValue::CSTRING, &name, L"");
    (*row)->SetFeel(control.GetRegisteredFeel(L"edit"));
    TGXDeepIterator warnings = grid().AddRootCategory(5, L"Warnings", 1);
    int limit = 3;
    grid().AddPropertyUnderCategory(warnings, 6, L"Limit", TGXPropertyValue::INT, &limit, L"");
    control.SetDisplayMode(TGXPropertiesCtrl::DISPLAYMODE_FLATSORTED);
    // The row is looked up by id in the flat list, which is the one shown now, and the click opens
    // its editor.
    ASSERT_NE(ClickValue(grid(), grid().FindItem(2)), nullptr);
    ASSERT_NE(grid().GetShownEditor(), nullptr);
    // Kept because GetShownEditor gives null afterwards, and the test still has to ask whether the
    // window itself is hidden.
    CWnd* editor = grid().GetShownEditor();

    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 0));
    images.Add(::LoadIconW(nullptr, IDI_INFORMATION));
    images.Add(::LoadIconW(nullptr, IDI_WARNING));
    control.SetImageList(&images);
    EXPECT_EQ(control.GetDisplayMode(), int{TGXPropertiesCtrl::DISPLAYMODE_CATEGORIZED});
    // Images 16 pixels high need lines of at least 19.
    EXPECT_GE(grid().GetItemHeight(), 19);
    EXPECT_EQ(grid().GetShownEditor(), nullptr);
    EXPECT_FALSE(editor->IsWindowVisible());
    // Compares the rows the iterators stand on, not the iterators: the selection was made in the
    // flat list and now stands in the tree.
    EXPECT_EQ(*grid().GetSelectedIterItem(), *row);
    Deselect();
    Picture(L"images");
    // The list is a local that ends with this test, before TearDown destroys the control, so the
    // control must let go of it first.
    control.SetImageList(nullptr);
}

}
