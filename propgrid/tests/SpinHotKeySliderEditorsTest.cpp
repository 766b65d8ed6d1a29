// The spin, hot-key and slider editors under real messages: each opened on its row by a click, edited with the
// arrows, keys typed, and the mouse on the slider's thumb, then committed or let go, and the host's variable
// checked afterwards.
#include <gtest/gtest.h>

#include "propgrid/core/PropertyValue.h"
#include "propgrid/tests/host/EditorSuite.h"
#include "propgrid/win32/InPlaceHotKey.h"
#include "propgrid/win32/InPlaceSlider.h"
#include "propgrid/win32/InPlaceSpin.h"

namespace {

// The host's variables of the rows this suite adds.
int g_count = 5;
double g_gain = 1.5;
DWORD g_shortcut = (HOTKEYF_CONTROL | HOTKEYF_SHIFT) << 16 | 'K';
int g_level = 30;
int g_volume = 40;

class SpinHotKeySlider : public EditorSuite {
protected:
    static void SetUpTestSuite()
    {
        EditorSuite::SetUpTestSuite();
        TGXGridWnd& g = grid();
        TGXDeepIterator controls = g.AddRootCategory(5, L"Controls", -1);
        const struct {
            int id;
            const wchar_t* name;
            int type;
            void* data;
            const wchar_t* feel;
        } rows[] = {
            {50, L"Count", TGXPropertyValue::INT, &g_count, L"editspin"},
            {51, L"Gain", TGXPropertyValue::DOUBLE, &g_gain, L"editspin"},
            {52, L"Shortcut", TGXHotKeyPropertyValue::HOTKEY, &g_shortcut, L"hotkey"},
            {53, L"Level", TGXPropertyValue::INT, &g_level, L"slider"},
            {54, L"Volume", TGXPropertyValue::INT, &g_volume, L"slideredit"},
        };
        for (const auto& row : rows) {
            TGXDeepIterator added = g.AddPropertyUnderCategory(controls, row.id, row.name, row.type, row.data, L"");
            (*added)->SetFeel(host->Feel(row.feel));
        }
        // The rows below the others: the grid is scrolled so that they are in view.
        g.EnsureVisible(host->Row(L"Volume"));
        Pump();
    }
    void SetUp() override
    {
        EditorSuite::SetUp();
        grid().EnsureVisible(host->Row(L"Volume"));
        Pump();
    }
    static void ClickIn(CWnd& window, CPoint p)
    {
        window.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(p));
        window.SendMessage(WM_LBUTTONUP, 0, At(p));
        Pump();
    }
    // A press on the slider bar at from, the mouse moved through each point with the button down, then let go.
    static void Drag(CWnd& bar, CPoint from, std::initializer_list<CPoint> through)
    {
        bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(from));
        CPoint last = from;
        for (const CPoint& p : through) {
            bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(p));
            last = p;
        }
        bar.SendMessage(WM_LBUTTONUP, 0, At(last));
        Pump();
    }
    static CPoint ThumbCentre(CWnd& bar)
    {
        CRect thumb;
        bar.SendMessage(TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
        return thumb.CenterPoint();
    }
};

TEST_F(SpinHotKeySlider, TheSpinArrowsStepAnIntegerAndStopAtTheHostsRange) {
    Click(ValueOf(L"Count"));
    auto* spin = Shown<TGXInPlaceSpinEditCtrl>();
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->GetEdit().GetWindowText(), L"5");
    CRect arrows;
    spin->GetSpinButton().GetClientRect(&arrows);
    const CPoint up(arrows.Width() / 2, 2), down(arrows.Width() / 2, arrows.bottom - 3);
    // With no range from the host the upper arrow steps up, and no bound holds the number.
    ClickIn(spin->GetSpinButton(), up);
    EXPECT_EQ(g_count, 6);
    EXPECT_EQ(spin->GetEdit().GetWindowText(), L"6");
    Picture(L"editor-spin");
    spin->SendMessage(UDM_SETRANGE32, 0, 7);  // as a host does once the editor is shown
    ClickIn(spin->GetSpinButton(), up);
    ClickIn(spin->GetSpinButton(), up);  // past the top of the range: stays at 7, and tells nobody
    EXPECT_EQ(g_count, 7);
    EXPECT_EQ(Count(L"changed Count"), 2);
    EXPECT_EQ(Count(L"begin Count"), 1);
    ClickIn(spin->GetSpinButton(), down);
    EXPECT_EQ(g_count, 6);
    // Up and Down in the box step as the arrows do.
    spin->GetEdit().SetFocus();
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(g_count, 4);
    EXPECT_EQ(::GetFocus(), spin->GetEdit().m_hWnd);
    // A number typed and committed with Enter; one typed and given up with Escape.
    spin->GetEdit().SetSel(0, -1);
    Type(L"2");
    Key(VK_RETURN);
    EXPECT_EQ(g_count, 2);
    EXPECT_EQ(::GetFocus(), grid().m_hWnd);
    host->events.clear();
    spin->GetEdit().SetFocus();
    spin->GetEdit().SetSel(0, -1);
    Type(L"9");
    Key(VK_ESCAPE);
    EXPECT_EQ(g_count, 2);
    EXPECT_FALSE(Heard(L"changed Count"));
    EXPECT_EQ(spin->GetEdit().GetWindowText(), L"2");
    g_count = 5;
}

TEST_F(SpinHotKeySlider, ASpinOnAValueOtherThanAnIntegerIsSteppedByTheControl) {
    Click(ValueOf(L"Gain"));
    auto* spin = Shown<TGXInPlaceSpinEditCtrl>();
    ASSERT_NE(spin, nullptr);
    CRect arrows;
    spin->GetSpinButton().GetClientRect(&arrows);
    ClickIn(spin->GetSpinButton(), CPoint(arrows.Width() / 2, 2));
    EXPECT_DOUBLE_EQ(g_gain, 2.5);
    EXPECT_TRUE(Heard(L"changed Gain"));
    EXPECT_EQ(spin->GetEdit().GetWindowText(), (*host->Row(L"Gain"))->GetValue()->GetDisplayString());
    g_gain = 1.5;
}

TEST_F(SpinHotKeySlider, TheHotKeyFieldTakesTheKeysTypedAndTheValueThemWhenTheFocusLeaves) {
    Click(ValueOf(L"Shortcut"));
    auto* field = Shown<TGXInPlaceHotKeyCtrl>();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetHotKey(), MAKEWORD('K', HOTKEYF_CONTROL | HOTKEYF_SHIFT));
    field->SetFocus();
    Key(VK_CONTROL);
    Key('J');
    Key('J', WM_KEYUP);
    Key(VK_CONTROL, WM_KEYUP);
    Picture(L"editor-hotkey");
    EXPECT_EQ(g_shortcut, (HOTKEYF_CONTROL | HOTKEYF_SHIFT) << 16 | 'K');  // nothing stored while typing
    Key(VK_RETURN);
    EXPECT_EQ(::GetFocus(), grid().m_hWnd);
    EXPECT_EQ(g_shortcut, DWORD{HOTKEYF_CONTROL} << 16 | 'J');
    EXPECT_EQ(Count(L"begin Shortcut"), 1);
    EXPECT_EQ(Count(L"changed Shortcut"), 1);
    // Escape hands the focus back too, and keeps what was typed.
    field->SetFocus();
    Key('M');
    Key('M', WM_KEYUP);
    Key(VK_ESCAPE);
    EXPECT_EQ(::GetFocus(), grid().m_hWnd);
    EXPECT_EQ(g_shortcut, DWORD{'M'});
    // In and out again without a key: no change.
    host->events.clear();
    field->SetFocus();
    Key(VK_RETURN);
    EXPECT_FALSE(Heard(L"changed Shortcut"));
    g_shortcut = (HOTKEYF_CONTROL | HOTKEYF_SHIFT) << 16 | 'K';
}

TEST_F(SpinHotKeySlider, TheSliderFollowsKeysClicksAndDragsAndTellsAMoveThatEndsElsewhere) {
    Click(ValueOf(L"Level"));
    auto* slider = Shown<TGXInPlaceSliderCtrl>();
    ASSERT_NE(slider, nullptr);
    TGXInPlaceSliderBar& bar = slider->GetSliderBar();
    EXPECT_EQ(bar.GetPos(), 30);
    // Enter on the grid hands the arrows to the bar.
    grid().SetFocus();
    Key(VK_RETURN);
    ASSERT_EQ(::GetFocus(), bar.m_hWnd);
    Key(VK_RIGHT);
    Key(VK_RIGHT, WM_KEYUP);
    EXPECT_EQ(g_level, 31);
    EXPECT_EQ(Count(L"begin Level"), 1);
    EXPECT_EQ(Count(L"changed Level"), 1);
    Picture(L"editor-slider");
    // Dragged away and back to where it began: the value is as it was and nobody is told.
    const CPoint thumb = ThumbCentre(bar);
    Drag(bar, thumb, {CPoint(thumb.x + 30, thumb.y), thumb});
    EXPECT_EQ(g_level, 31);
    EXPECT_EQ(Count(L"changed Level"), 1);
    // Dragged to the right and let go there.
    Drag(bar, thumb, {CPoint(thumb.x + 15, thumb.y), CPoint(thumb.x + 30, thumb.y)});
    EXPECT_GT(g_level, 31);
    EXPECT_EQ(bar.GetPos(), g_level);
    EXPECT_EQ(Count(L"changed Level"), 2);
    // A click on the channel left of the thumb moves a page that way.
    const int before = g_level;
    CRect channel;
    bar.SendMessage(TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
    ClickIn(bar, CPoint(channel.left + 2, ThumbCentre(bar).y));
    EXPECT_LT(g_level, before);
    EXPECT_EQ(Count(L"changed Level"), 3);
    // Escape leaves the bar for the grid.
    bar.SetFocus();
    Key(VK_ESCAPE);
    EXPECT_EQ(::GetFocus(), grid().m_hWnd);
    g_level = 30;
}

TEST_F(SpinHotKeySlider, TheSliderWithAnEditTakesATypedNumberAndTabsOnToItsBar) {
    Click(ValueOf(L"Volume"));
    auto* slider = Shown<TGXInPlaceSliderCtrl>();
    ASSERT_NE(slider, nullptr);
    TGXInPlaceEditCtrl& edit = slider->GetEdit();
    ASSERT_TRUE(edit.IsWindowVisible());
    EXPECT_EQ(edit.GetWindowText(), L"40");
    edit.SetFocus();
    edit.SetSel(0, -1);
    Type(L"75");
    Picture(L"editor-slideredit");
    Key(VK_TAB);
    EXPECT_EQ(g_volume, 75);
    EXPECT_EQ(::GetFocus(), slider->GetSliderBar().m_hWnd);
    EXPECT_EQ(slider->GetSliderBar().GetPos(), 75);
    Key(VK_LEFT);
    Key(VK_LEFT, WM_KEYUP);
    EXPECT_EQ(g_volume, 74);
    EXPECT_EQ(edit.GetWindowText(), L"74");
    EXPECT_EQ(Count(L"changed Volume"), 2);
    Key(VK_RETURN);
    EXPECT_EQ(::GetFocus(), grid().m_hWnd);
    g_volume = 40;
}

}
