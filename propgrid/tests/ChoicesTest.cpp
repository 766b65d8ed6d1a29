// The editors of values picked from lines or from the font dialog, under real messages: the multi-check box and
// the radio buttons edited with clicks and arrows, the font button answered in the font dialog (chosen, or
// cancelled), the host's variables checked afterwards; and both looks pictured in their cells.
#include <gtest/gtest.h>

#include "framework/win32/tests/FontDialogAnswer.h"
#include "framework/win32/tests/WindowTestSupport.h"
#include "propgrid/core/ChoiceLooks.h"
#include "propgrid/core/FontValue.h"
#include "propgrid/core/PropertyItem.h"
#include "propgrid/core/PropertyValue.h"
#include "propgrid/tests/host/EditorSuite.h"
#include "propgrid/win32/InPlaceChoices.h"
#include "propgrid/win32/InPlaceFontButton.h"

namespace {

using testing_support::AnswerFontDialog;
using testing_support::DialogAnswer;
using testing_support::FontChoice;
using testing_support::Press;

// The number of choices in both the Channels and the Slope row. It sizes channelFlags and sets how
// many lines high the two rows are, so the labels and the slope texts below must keep the same
// count.
constexpr int kLines = 3;

// The rows and the variables behind them are static and built once for all the tests here, so an
// edit made by one test is still there in the next. A test therefore either puts its values back,
// ends on the starting value, or reads the current value before it compares.
class Choices : public EditorSuite {
protected:
    static void SetUpTestSuite()
    {
        EditorSuite::SetUpTestSuite();
        // The starting values are written here as well as in the declarations, because statics
        // keep their last values when the suite is set up again in the same process.
        channelFlags[0] = true;
        channelFlags[1] = false;
        channelFlags[2] = false;
        slope = 0;
        // The size is in tenths of a point, so 100 gives a 10 point font, different from the 14
        // points chosen later.
        labelFont.CreatePointFont(100, testing_support::SomeInstalledFace());
        TGXDeepIterator picks = grid().AddRootCategory(5, L"Picks", -1);
        TGXDeepIterator channels = grid().AddPropertyUnderCategory(picks, 50, L"Channels", TGXPropertyValue::BITSET,
                                                                   &channelBits, L"The inputs that trigger.");
        const wchar_t* labels[kLines] = {L"Channel A", L"Channel B", L"External"};
        // Each line is a BOOL value of its own, bound to one element of channelFlags by address.
        // That is why the tests can read a tick straight from the array.
        for (int i = 0; i < kLines; ++i)
            (*channels)->GetValue()->AddRestrictedValue(TGXPropertyValue::BOOL, &channelFlags[i], labels[i]);
        Lines(channels, new TGXPropertyMultiCheckboxLook, L"multicheckbox");
        TGXDeepIterator edge = grid().AddPropertyUnderCategory(picks, 51, L"Slope", TGXPropertyValue::ENUM, &slope,
                                                               L"The edge that triggers.");
        // The count before each call is the number stored for the text: Rising gets 0, Falling 1
        // and Either 2. So slope equals the index of the chosen line, which the radio button test
        // relies on.
        for (const wchar_t* text : {L"Rising", L"Falling", L"Either"})
            (*edge)->GetValue()->AddRestrictedValue(text, (*edge)->GetValue()->GetRestrictedValueCount());
        Lines(edge, new TGXPropertyRadioButtonLook, L"radiobutton");
        TGXDeepIterator font = grid().AddPropertyUnderCategory(picks, 52, L"Label font", TGXFontPropertyValue::FONTCOLOR,
                                                               &labelFont, L"The labels' face, size and colour.");
        (*font)->SetFeel(host->Feel(L"fontbutton"));
        Pump();
    }
    static void TearDownTestSuite()
    {
        EditorSuite::TearDownTestSuite();
        // The font row was given the address of labelFont, so the font is deleted only after the
        // base class has done its teardown.
        labelFont.DeleteObject();
    }
    // Sets the look for the cell, the feel for the editor and the height together, since they must
    // agree: with kLines lines to a row, each choice has one item height to itself, and a click
    // can be aimed at a single line.
    static void Lines(TGXDeepIterator row, TGXPropertyLook* look, const wchar_t* feel)
    {
        (*row)->GetValue()->SetLook(look);
        (*row)->SetFeel(host->Feel(feel));
        (*row)->SetHeightMultiplier(kLines);
    }
    // Looks the row up on each call and gives null if its value is not a font value. Callers use
    // the result unchecked, and the row must still exist, so the test that deletes it does not
    // call this.
    static TGXFontPropertyValue* FontValue()
    {
        return dynamic_cast<TGXFontPropertyValue*>((*host->Row(L"Label font"))->GetValue());
    }
    // Reads the host's own CFont and not the value object, so a comparison shows what really
    // arrived in the host's variable.
    static LOGFONTW LabelLogFont()
    {
        LOGFONTW font{};
        labelFont.GetLogFont(&font);
        return font;
    }
    // Presses the shown font button, with Space or with the mouse, and lets answer deal with the dialog.
    static void OpenFontDialog(std::function<void(HWND)> answer, bool byMouse = false)
    {
        Click(ValueOf(L"Label font"));
        auto* button = Shown<TGXInPlaceFontButtonCtrl>();
        // A failed ASSERT here leaves only this helper, not the calling test, which therefore has
        // to check its own results.
        ASSERT_NE(button, nullptr);
        // The answer is in place before the press, because the dialog is modal: the press does not
        // return until something has closed it.
        DialogAnswer answering(std::move(answer));
        if (byMouse) {
            const CRect face = button->GetButtonRect();
            const CPoint middle((face.left + face.right) / 2, face.Height() / 2);
            button->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(middle));
            button->SendMessage(WM_LBUTTONUP, 0, At(middle));
            Pump();
        } else {
            button->SetFocus();
            Key(VK_SPACE);
        }
        EXPECT_TRUE(DialogAnswer::Answered());
    }

    // The rows are given the addresses of these variables, so they have static storage and do not
    // depend on the life of a single test's fixture object.
    static inline gx::BitVector channelBits;
    static inline bool channelFlags[kLines] = {};
    static inline int slope = 0;
    static inline CFont labelFont;
};

TEST_F(Choices, BothLooksDrawALineForEveryChoice) {
    // Label font was added last, after the two rows whose looks are pictured, so it is the one to
    // scroll to.
    grid().EnsureVisible(host->Row(L"Label font"));
    Pump();
    Picture(L"looks-multicheck-radio");
    const CRect cell = grid().GetItemRect(host->Row(L"Channels"));
    EXPECT_EQ(cell.Height(), kLines * grid().GetItemHeight());
}

TEST_F(Choices, MultiCheckTicksTheLineClickedAndTheFocusLineOnSpace) {
    Click(ValueOf(L"Channels", 1, kLines));
    auto* boxes = Shown<TGXInPlaceMultiCheckBoxCtrl>();
    ASSERT_NE(boxes, nullptr);
    EXPECT_EQ(::GetFocus(), boxes->m_hWnd);
    EXPECT_TRUE(channelFlags[1]);  // the press reached line 1
    EXPECT_EQ(boxes->GetFocusLine(), 1);
    Picture(L"editor-multicheckbox");
    // Down from the last line wraps to the first; Space ticks only the focus line.
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(boxes->GetFocusLine(), 0);
    Key(VK_SPACE);
    EXPECT_FALSE(channelFlags[0]);
    EXPECT_TRUE(channelFlags[1]);
    EXPECT_FALSE(channelFlags[2]);
    Key(VK_UP);
    EXPECT_EQ(boxes->GetFocusLine(), 2);
    EXPECT_EQ(Count(L"begin Channels"), 1);
    EXPECT_EQ(Count(L"changed Channels"), 2);
    // Escape hands the focus back and changes nothing.
    Key(VK_ESCAPE);
    EXPECT_EQ(::GetFocus(), grid().m_hWnd);
    // Without the focus there is no focus line, which is reported as -1.
    EXPECT_EQ(boxes->GetFocusLine(), -1);
    EXPECT_FALSE(channelFlags[2]);
    EXPECT_EQ(Count(L"changed Channels"), 2);
    // Puts back the starting state, with only the first channel ticked, for whichever test uses
    // the shared flags next.
    channelFlags[0] = true;
    channelFlags[1] = false;
}

TEST_F(Choices, RadioButtonsChooseTheLineClickedAndWrapWithTheArrows) {
    Click(ValueOf(L"Slope", 1, kLines));
    auto* buttons = Shown<TGXInPlaceRadioButtonCtrl>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(slope, 1);
    EXPECT_EQ(buttons->GetFocusLine(), 1);
    Picture(L"editor-radiobutton");
    Key(VK_UP);
    // Unlike in the multi-check box, an arrow chooses at once: it moves the focus line and stores
    // the new value together.
    EXPECT_EQ(slope, 0);
    Key(VK_UP);  // from the first choice to the last
    EXPECT_EQ(slope, 2);
    EXPECT_EQ(buttons->GetFocusLine(), 2);
    Key(VK_DOWN);  // and back round to the first
    EXPECT_EQ(slope, 0);
    EXPECT_EQ(Count(L"begin Slope"), 1);
    // One change for the click and one for each of the three arrows: slope went 0, 1, 0, 2, 0.
    EXPECT_EQ(Count(L"changed Slope"), 4);
    // A press on the current choice changes nothing; Enter leaves for the grid.
    buttons->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(CPoint(30, grid().GetItemHeight() / 2)));
    Pump();
    EXPECT_EQ(Count(L"changed Slope"), 4);
    Key(VK_RETURN);
    EXPECT_EQ(::GetFocus(), grid().m_hWnd);
    EXPECT_EQ(slope, 0);
}

TEST_F(Choices, FontButtonStoresTheFaceSizeAndColourChosen) {
    const FontChoice choice{testing_support::SomeInstalledFace(), L"14", RGB(0x80, 0, 0)};
    bool offered = false;
    OpenFontDialog([&](HWND dialog) {
        SaveScreenshot(dialog, CString(L"propgrid-") + kVariant + L"-dialog-font");
        offered = AnswerFontDialog(dialog, choice);
        // If the dialog could not be filled in, it is cancelled so that the modal call returns and
        // the test fails at the check below instead of hanging.
        if (!offered)
            Press(dialog, IDCANCEL);
    });
    ASSERT_TRUE(offered);
    const LOGFONTW chosen = LabelLogFont();
    EXPECT_EQ(CString(chosen.lfFaceName), choice.face);
    CFont fourteen;
    // The expected height comes from a font made at 140 tenths of a point, since lfHeight depends
    // on the screen resolution: at 96 dpi, 14 points are 14 * 96 / 72, about 18.7 pixels.
    fourteen.CreatePointFont(140, choice.face);
    LOGFONTW expected{};
    fourteen.GetLogFont(&expected);
    EXPECT_EQ(chosen.lfHeight, expected.lfHeight);
    EXPECT_EQ(FontValue()->GetFontColor(), choice.colour);
    EXPECT_EQ(Count(L"begin Label font"), 1);
    // Face, size and colour arrive together as one change.
    EXPECT_EQ(Count(L"changed Label font"), 1);
    EXPECT_EQ(::GetFocus(), grid().m_hWnd);
    EXPECT_EQ((*host->Row(L"Label font"))->GetInPlaceCtrlInAction(), nullptr);
    Picture(L"editor-fontbutton");
}

// A click on the button opens the dialog on the row's font: cancelled, it leaves font and colour as they were and
// says nothing.
TEST_F(Choices, FontDialogCancelledChangesNothing) {
    // Taken from the variable as it is now, so the test holds whether or not another test has
    // already chosen a different font.
    const LOGFONTW before = LabelLogFont();
    const COLORREF colour = FontValue()->GetFontColor();
    CString shownFace;
    OpenFontDialog([&](HWND dialog) {
        // cmb1 is the face name box of the common font dialog; its text shows which font the
        // dialog was opened with.
        wchar_t face[LF_FACESIZE] = {};
        ::GetDlgItemTextW(dialog, cmb1, face, LF_FACESIZE);
        shownFace = face;
        Press(dialog, IDCANCEL);
    }, true);
    EXPECT_EQ(shownFace, CString(before.lfFaceName));
    EXPECT_EQ(LabelLogFont().lfHeight, before.lfHeight);
    EXPECT_EQ(FontValue()->GetFontColor(), colour);
    EXPECT_FALSE(Heard(L"begin Label font"));
    EXPECT_FALSE(Heard(L"changed Label font"));
    EXPECT_EQ(::GetFocus(), grid().m_hWnd);
}

// Last, as it takes a row away from the host.
TEST_F(Choices, ARowDeletedWhileTheFontDialogIsOpenIsLeftAlone) {
    OpenFontDialog([](HWND dialog) {
        TGXDeepIterator row = host->Row(L"Label font");
        // The row goes while the button's own call is still waiting for the dialog, so when that
        // call resumes its row no longer exists.
        grid().DeleteProperty(row);
        // OK and not Cancel: a cancelled dialog reports no change anyway, so only OK shows that
        // the missing row is noticed.
        Press(dialog, IDOK);
    });
    EXPECT_TRUE(host->Row(L"Label font").IsEnd());
    EXPECT_FALSE(Heard(L"changed Label font"));
    EXPECT_EQ(::GetFocus(), grid().m_hWnd);
}

}
