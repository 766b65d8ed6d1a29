// The font dialog as the user answers it: a timer on the test's thread finds the open dialog, picks a face, a
// size and a colour in its lists (or cancels), and the test checks what the wrapper hands back.
#include <gtest/gtest.h>

#include "framework/win32/CommonDialogs.h"
#include "framework/win32/GdiObjects.h"
#include "framework/win32/tests/FontDialogAnswer.h"
#include "framework/win32/tests/WindowTestSupport.h"

using namespace testing_support;

namespace {

LOGFONTW PointFont(int tenths, const wchar_t* face) {
    CFont font;
    font.CreatePointFont(tenths, face);
    LOGFONTW logFont{};
    font.GetLogFont(&logFont);
    return logFont;
}

TEST(FontDialog, StartsWithTheGivenFontAndColour) {
    const CString face = SomeInstalledFace();
    ASSERT_FALSE(face.IsEmpty());
    const LOGFONTW initial = PointFont(120, face);
    CFontDialog dialog(&initial);
    EXPECT_TRUE(dialog.m_cf.Flags & CF_INITTOLOGFONTSTRUCT);
    dialog.m_cf.rgbColors = RGB(128, 0, 0);
    DialogAnswer answer([](HWND window) { Press(window, IDOK); });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    LOGFONTW chosen{};
    dialog.GetCurrentFont(&chosen);
    EXPECT_EQ(CString(chosen.lfFaceName), face);
    EXPECT_EQ(dialog.GetSize(), 120);
    EXPECT_EQ(dialog.GetColor(), RGB(128, 0, 0));
}

// Without a font to start with, the dialog starts on its own choice; what the user picks comes back whole.
TEST(FontDialog, HandsBackTheFaceSizeAndColourPicked) {
    CFontDialog dialog;
    EXPECT_EQ(dialog.m_cf.Flags & CF_INITTOLOGFONTSTRUCT, 0u);
    EXPECT_EQ(dialog.m_cf.Flags & (CF_SCREENFONTS | CF_EFFECTS), static_cast<DWORD>(CF_SCREENFONTS | CF_EFFECTS));
    FontChoice choice{SomeInstalledFace(), L"14", RGB(0, 128, 0)};
    bool offered = false;
    DialogAnswer answer([&](HWND window) {
        offered = AnswerFontDialog(window, choice);
        if (!offered)
            Press(window, IDCANCEL);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_TRUE(offered);
    LOGFONTW chosen{};
    dialog.GetCurrentFont(&chosen);
    EXPECT_EQ(CString(chosen.lfFaceName), choice.face);
    EXPECT_EQ(dialog.GetSize(), 140);
    EXPECT_EQ(chosen.lfHeight, PointFont(140, choice.face).lfHeight);
    EXPECT_EQ(dialog.GetColor(), choice.colour);
}

TEST(FontDialog, CancelledAnswersCancelAndKeepsTheStartingFont) {
    const LOGFONTW initial = PointFont(100, SomeInstalledFace());
    CFontDialog dialog(&initial);
    dialog.m_cf.rgbColors = RGB(0, 0, 128);
    DialogAnswer answer([](HWND window) {
        PickInList(window, cmb3, L"20");
        Press(window, IDCANCEL);
    });
    ASSERT_EQ(dialog.DoModal(), IDCANCEL);
    LOGFONTW kept{};
    dialog.GetCurrentFont(&kept);
    EXPECT_EQ(kept.lfHeight, initial.lfHeight);
    EXPECT_EQ(dialog.GetColor(), RGB(0, 0, 128));
}

}
