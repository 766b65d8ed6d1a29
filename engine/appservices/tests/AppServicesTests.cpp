/*
 * Checks the program-wide services: the installed main window, the choice of the data folder,
 * version texts and the message box. They keep their state for the whole process, so a test that
 * installs a window, a folder or a handler puts the default back before it ends. The message-box
 * tests compare the count with the one taken just before the call, so they pass in whatever order
 * the tests run.
 */
#include <gtest/gtest.h>

#include "engine/appservices/AppServices.h"
#include "engine/os/Files.h"
#include "testing/RecordingGUI.h"
#include "testing/TempFolder.h"

namespace {

// The engine's messages stay in its block of the program's range.
static_assert(WM_CAPTURE_NO_DATA >= kWmApp && WM_CAPTURE_NO_DATA < kWmApp + 0x1000);
static_assert(WM_REFRESH_SETTINGS_GRID >= kWmApp && WM_REFRESH_SETTINGS_GRID < kWmApp + 0x1000);
// These values equal the Win32 ones (MB_ICONEXCLAMATION, MB_YESNO, IDYES).
static_assert(kMbIconExclamation == 0x30 && kMbYesNo == 0x04 && kIdYes == 6);

const char kSep = os::PathSeparator();

TEST(AppServices, GuiIsWhatTheMainFrameInstalled)
{
    EXPECT_EQ(GetGUI(), nullptr);
    RecordingGUI gui;
    SetGUI(&gui);
    EXPECT_EQ(GetGUI(), &gui);
    SetGUI(nullptr);
    EXPECT_EQ(GetGUI(), nullptr);
}

TEST(AppServices, DataFolderBesideTheProgram)
{
    // The test programs run beside a copy of the supplied data folder.
    EXPECT_EQ(GetAppDataFolder(), os::ProgramFolder() + "AppData" + kSep);
}

TEST(AppServices, DataFolderCanBePutElsewhere)
{
    const std::string elsewhere = os::TempFolder() + "elsewhere" + kSep;
    SetAppDataFolder(elsewhere);
    EXPECT_EQ(GetAppDataFolder(), elsewhere);
    // An empty path drops the override, and the folder beside the program is chosen again.
    SetAppDataFolder("");
    EXPECT_EQ(GetAppDataFolder(), os::ProgramFolder() + "AppData" + kSep);
}

// A program folder without "AppData" and a common folder, both fresh.
class DataFolderFallback : public testing::Test {
protected:
    void SetUp() override
    {
        m_program = m_root.Text() + "program" + kSep;
        m_common = m_root.Text() + "common" + kSep;
        ASSERT_TRUE(os::CreateDirectories(m_program));
        ASSERT_TRUE(os::CreateDirectories(m_common));
    }

    TempFolder m_root;
    std::string m_program, m_common;
};

TEST_F(DataFolderFallback, CreatesTheWholePathInTheCommonFolder)
{
    // The common folder is still empty here, so the call itself has to make both levels below it.
    const std::string expected = m_common + "Korvalis Instruments" + kSep + "Zelvane III" + kSep;
    EXPECT_EQ(ChooseAppDataFolder(m_program, m_common), expected);
    EXPECT_TRUE(os::DirectoryExists(expected));
}

TEST_F(DataFolderFallback, PrefersTheFolderBesideTheProgramOnceItExists)
{
    // The folder is made without a trailing separator, yet the answer is expected to end in one.
    ASSERT_TRUE(os::CreateDirectories(m_program + "AppData"));
    EXPECT_EQ(ChooseAppDataFolder(m_program, m_common), m_program + "AppData" + kSep);
}

TEST(AppServices, VersionTextComesFromTheModule)
{
    // A module that cannot be found gives an empty text, not an error.
    EXPECT_EQ(GetVersionInfoString("zl_no_such_module.dll", "ProductVersion"), "");
#ifdef _WIN32
    EXPECT_NE(GetVersionInfoString("kernel32.dll", "FileVersion"), "");
#else
    EXPECT_EQ(GetVersionInfoString("", "ProductVersion"), "");
#endif
}

struct DefaultAnswerCase {
    unsigned type;
    int answer;
};

class DefaultMessageBox : public testing::TestWithParam<DefaultAnswerCase> {};

TEST_P(DefaultMessageBox, AnswersWithTheFirstButtonAndRecordsTheText)
{
    const int before = AppMessageBoxCount();
    EXPECT_EQ(AppMessageBox(L"Cannot write \"Settings.xml\".", GetParam().type), GetParam().answer);
    EXPECT_EQ(AppMessageBoxCount(), before + 1);
    EXPECT_EQ(LastAppMessageBoxText(), L"Cannot write \"Settings.xml\".");
}

// The icon flags must not change the answer: kMbOk alone and kMbOk with the exclamation icon both
// give kIdOk.
INSTANTIATE_TEST_SUITE_P(Types, DefaultMessageBox,
                         testing::Values(DefaultAnswerCase{kMbOk, kIdOk},
                                         DefaultAnswerCase{kMbOk | kMbIconExclamation, kIdOk},
                                         DefaultAnswerCase{kMbOkCancel, kIdOk},
                                         DefaultAnswerCase{kMbYesNo | kMbIconQuestion, kIdYes},
                                         DefaultAnswerCase{kMbYesNoCancel, kIdYes}));

TEST(AppMessageBoxHandler, InstalledHandlerShowsAndAnswers)
{
    CString shown;
    unsigned shownType = 0;
    // The handler refers to this test's local variables, so it has to be removed before they go
    // out of scope.
    SetAppMessageBoxHandler([&](const CString& text, unsigned type) {
        shown = text;
        shownType = type;
        return kIdNo;
    });
    EXPECT_EQ(AppMessageBox(L"Overwrite?", kMbYesNo), kIdNo);
    SetAppMessageBoxHandler(nullptr);
    EXPECT_EQ(shown, L"Overwrite?");
    EXPECT_EQ(shownType, kMbYesNo);
    // The text is recorded even when an installed handler gives the answer.
    EXPECT_EQ(LastAppMessageBoxText(), L"Overwrite?");
    EXPECT_EQ(AppMessageBox(L"back to default", kMbYesNo), kIdYes);
}

}
