// Profile values in the registry and the recent-file list there and in the File menu: what is written comes back,
// in the registry key where other programs (and the next run) find it.
#include <gtest/gtest.h>

#include <windows.h>

#include "framework/win32/ProfileRecentFileList.h"
#include "framework/win32/ProfileRecentFileMenu.h"
#include "framework/win32/ProfileRegistry.h"
#include "framework/win32/Win32.h"

namespace {

// Runs the profile against the real registry of the current user, and the recent-file list against
// both a registry profile and a menu. The registry tests share one key, which their fixture
// deletes before and after each test. The menu tests keep their list on a memory profile instead.
// The two names below form the path that the registry calls spell out in full, so they must be
// changed together.
constexpr const wchar_t* kRoot = L"Korvalis Instruments";
constexpr const wchar_t* kApp = L"Framework Profile Test";

class RegistryProfileTest : public testing::Test {
protected:
    // Clearing first as well removes what an interrupted run may have left behind.
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    // Deletes the application's key with everything under it but keeps the company key above. The
    // result is ignored because the key is normally absent before a test.
    static void Clear() { ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Korvalis Instruments\\Framework Profile Test"); }

    CRegistryProfile profile{kRoot, kApp};
};

TEST_F(RegistryProfileTest, ValuesComeBackFromTheApplicationKey) {
    ASSERT_TRUE(profile.WriteString(L"Window", L"MainWndPos", L"100 100 900 700 0 1"));
    ASSERT_TRUE(profile.WriteInt(L"Capture", L"Mode", 5));
    EXPECT_EQ(profile.GetString(L"Window", L"MainWndPos"), L"100 100 900 700 0 1");
    EXPECT_EQ(profile.GetInt(L"capture", L"MODE", 0), 5);  // names ignore case

    // Where the next run and other programs look for it.
    wchar_t text[64] = {};
    // The size is in bytes, not characters: 128 for these 64 wide characters.
    DWORD bytes = sizeof(text);
    ASSERT_EQ(::RegGetValueW(HKEY_CURRENT_USER, L"Software\\Korvalis Instruments\\Framework Profile Test\\Window",
                             L"MainWndPos", RRF_RT_REG_SZ, nullptr, text, &bytes),
              ERROR_SUCCESS);
    EXPECT_STREQ(text, L"100 100 900 700 0 1");
}

TEST_F(RegistryProfileTest, MissingOrOtherKindGivesTheDefault) {
    profile.WriteInt(L"Capture", L"Mode", 3);
    profile.WriteString(L"Folders", L"LastDataFolder", L"C:\\data");
    // A number read as text, and below a text read as a number, count as missing and give the
    // caller's default.
    EXPECT_EQ(profile.GetString(L"Capture", L"Mode", L"none"), L"none");
    EXPECT_EQ(profile.GetInt(L"Folders", L"LastDataFolder", -1), -1);
    EXPECT_EQ(profile.GetString(L"Nothing", L"Here", L"x"), L"x");
    EXPECT_EQ(profile.GetInt(L"Nothing", L"Here", 7), 7);
    // An empty section name gives the default too, although Mode exists under Capture.
    EXPECT_EQ(profile.GetInt(L"", L"Mode", 9), 9);
}

TEST_F(RegistryProfileTest, LongAndEmptyTextsRoundTrip) {
    const CString longText(L'x', 5000);
    ASSERT_TRUE(profile.WriteString(L"Folders", L"Long", longText));
    ASSERT_TRUE(profile.WriteString(L"Folders", L"Empty", L""));
    EXPECT_EQ(profile.GetString(L"Folders", L"Long"), longText);
    // An empty text that was stored is a value, so the default must not replace it.
    EXPECT_EQ(profile.GetString(L"Folders", L"Empty", L"default"), L"");
}

TEST_F(RegistryProfileTest, TextStoredWithoutTerminatorIsReadWhole) {
    // This write creates the Folders key, which RegOpenKeyExW would not do.
    profile.WriteString(L"Folders", L"Seed", L"");
    HKEY key = nullptr;
    ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Korvalis Instruments\\Framework Profile Test\\Folders", 0,
                              KEY_SET_VALUE, &key),
              ERROR_SUCCESS);
    // Six bytes without a closing null, which the registry accepts for REG_SZ; a reader that
    // relies on the terminator could run past the end.
    const wchar_t raw[3] = {L'a', L'b', L'c'};
    ::RegSetValueExW(key, L"Raw", 0, REG_SZ, reinterpret_cast<const BYTE*>(raw), sizeof(raw));
    ::RegCloseKey(key);
    EXPECT_EQ(profile.GetString(L"Folders", L"Raw"), L"abc");
}

TEST_F(RegistryProfileTest, RecentFilesSurviveARunInTheRegistry) {
    {
        CRecentFileList list(profile, 4);
        list.Add(L"C:\\Measurements\\first.zl3");
        list.Add(L"C:\\Measurements\\second.zl3");
        list.WriteList();
    }
    // A second profile object on the same key stands for the next run, so the names can only come
    // from the registry. The file added last comes first.
    CRegistryProfile nextRun(kRoot, kApp);
    CRecentFileList list(nextRun, 4);
    list.ReadList();
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list[0], L"C:\\Measurements\\second.zl3");
    EXPECT_EQ(list[1], L"C:\\Measurements\\first.zl3");
}

// The texts and ids of a menu, for comparing.
std::vector<std::pair<UINT, CString>> MenuItems(HMENU menu) {
    std::vector<std::pair<UINT, CString>> items;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        // Separators are listed too; the zeroed buffer gives them an empty text.
        wchar_t text[256] = {};
        ::GetMenuStringW(menu, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
        items.emplace_back(::GetMenuItemID(menu, i), CString(text));
    }
    return items;
}

// Every test starts with five items, the placeholder for the recent files at position 2 between
// two separators. The menu belongs to no window, so the fixture must destroy it.
class RecentFileMenuTest : public testing::Test {
protected:
    void SetUp() override {
        menu = ::CreatePopupMenu();
        ::AppendMenuW(menu, MF_STRING, ID_FILE_OPEN, L"&Open...");
        ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuW(menu, MF_STRING, ID_FILE_MRU_FILE1, L"Recent File");
        ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuW(menu, MF_STRING, ID_APP_EXIT, L"E&xit");
    }
    void TearDown() override { ::DestroyMenu(menu); }

    HMENU menu = nullptr;
    fw::MemoryProfile profile;
    // Constructed from the profile, so it must stay declared after it.
    CRecentFileList list{profile, 4};
};

TEST_F(RecentFileMenuTest, EntriesReplaceThePlaceholderAndComeBackToIt) {
    list.Add(L"C:\\a.zl3");
    list.Add(L"C:\\R&D\\b.zl3");
    ASSERT_TRUE(UpdateRecentFileMenu(menu, list, ID_FILE_MRU_FILE1));
    auto items = MenuItems(menu);
    // Five items less the placeholder plus two files make six.
    ASSERT_EQ(items.size(), 6u);
    // The ampersand in the path is doubled so that the menu shows it instead of underlining the
    // next letter; the single one marks the digit as the key.
    EXPECT_EQ(items[2], std::make_pair(ID_FILE_MRU_FILE1, CString(L"&1 C:\\R&&D\\b.zl3")));
    EXPECT_EQ(items[3], std::make_pair(ID_FILE_MRU_FILE1 + 1, CString(L"&2 C:\\a.zl3")));
    EXPECT_EQ(items[5].first, ID_APP_EXIT);
    EXPECT_EQ(::GetMenuState(menu, ID_FILE_MRU_FILE1, MF_BYCOMMAND) & MF_GRAYED, 0u);

    list.Remove(0);
    // After the first removal the remaining file has moved up to index 0.
    list.Remove(0);
    ASSERT_TRUE(UpdateRecentFileMenu(menu, list, ID_FILE_MRU_FILE1));
    items = MenuItems(menu);
    ASSERT_EQ(items.size(), 5u);
    // With the list empty, the placeholder is back with its first text and greyed.
    EXPECT_EQ(items[2], std::make_pair(ID_FILE_MRU_FILE1, CString(L"Recent File")));
    EXPECT_NE(::GetMenuState(menu, ID_FILE_MRU_FILE1, MF_BYCOMMAND) & MF_GRAYED, 0u);
}

TEST_F(RecentFileMenuTest, MenuWithoutTheListIsLeftAlone) {
    HMENU other = ::CreatePopupMenu();
    ::AppendMenuW(other, MF_STRING, ID_FILE_OPEN, L"&Open...");
    // With a file in the list, the refusal can only come from the menu lacking the placeholder's
    // id.
    list.Add(L"C:\\a.zl3");
    EXPECT_FALSE(UpdateRecentFileMenu(other, list, ID_FILE_MRU_FILE1));
    EXPECT_EQ(::GetMenuItemCount(other), 1);
    ::DestroyMenu(other);
}

}
