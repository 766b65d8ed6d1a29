// The recent-file list: newest first, no file twice, at most its capacity, written to and read from the profile,
// and shortened for a menu. Platform-free: it runs natively and under Wine.
#include <gtest/gtest.h>

#include "framework/core/Profile.h"
#include "framework/win32/ProfileRecentFileList.h"

namespace {

// The list goes on using the profile it is given, so profile is declared first: it is built before
// list and destroyed after it. GoogleTest makes a new fixture for each test, so each starts with
// an empty list of capacity 4.
class RecentFileListTest : public testing::Test {
protected:
    fw::MemoryProfile profile;
    CRecentFileList list{profile, 4};
};

TEST_F(RecentFileListTest, NewestFirstWithoutDuplicatesAndAtMostCapacity) {
    // After four additions the list is d, c, b, a. The fifth path equals b apart from case and
    // takes its place at the front: B, d, c, a. Adding e then exceeds the capacity and drops the
    // oldest, a.
    for (const wchar_t* path : {L"C:\\a.zl3", L"C:\\b.zl3", L"C:\\c.zl3", L"C:\\d.zl3", L"c:\\B.ZL3", L"C:\\e.zl3"})
        list.Add(path);
    ASSERT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list[0], L"C:\\e.zl3");
    EXPECT_EQ(list[1], L"c:\\B.ZL3");  // the same file, moved to the front with the new spelling
    EXPECT_EQ(list[2], L"C:\\d.zl3");
    EXPECT_EQ(list[3], L"C:\\c.zl3");
    // Index 4 lies just past the last entry and reads as an empty text.
    EXPECT_EQ(list[4], L"");
    list.Remove(1);
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list[1], L"C:\\d.zl3");
    list.Remove(7);  // outside: nothing
    EXPECT_EQ(list.GetCount(), 3);
}

TEST_F(RecentFileListTest, WrittenListIsReadBackAndShrinks) {
    list.Add(L"C:\\one.zl3");
    list.Add(L"C:\\two.zl3");
    list.WriteList();
    EXPECT_EQ(profile.GetString(L"Recent File List", L"File1"), L"C:\\two.zl3");
    EXPECT_EQ(profile.GetString(L"Recent File List", L"File2"), L"C:\\one.zl3");

    CRecentFileList next(profile, 4);
    next.ReadList();
    ASSERT_EQ(next.GetCount(), 2);
    EXPECT_EQ(next[0], L"C:\\two.zl3");
    next.Remove(0);
    next.WriteList();

    CRecentFileList third(profile, 4);
    third.ReadList();
    ASSERT_EQ(third.GetCount(), 1);
    EXPECT_EQ(third[0], L"C:\\one.zl3");
}

TEST_F(RecentFileListTest, ReadingSkipsGapsAndRepeats) {
    // File2 is empty, File3 repeats File1 in another case and File5 lies beyond the capacity of 4.
    // Only x and y are taken, and y closes up from File4 to index 1.
    profile.WriteString(L"Recent File List", L"File1", L"C:\\x.zl3");
    profile.WriteString(L"Recent File List", L"File2", L"");
    profile.WriteString(L"Recent File List", L"File3", L"C:\\X.zl3");
    profile.WriteString(L"Recent File List", L"File4", L"C:\\y.zl3");
    profile.WriteString(L"Recent File List", L"File5", L"C:\\beyond.zl3");
    list.ReadList();
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list[0], L"C:\\x.zl3");
    EXPECT_EQ(list[1], L"C:\\y.zl3");
}

struct DisplayCase {
    const wchar_t* path;
    int maxLength;
    const wchar_t* shown;
};

class RecentFileDisplayName : public testing::TestWithParam<DisplayCase> {};

TEST_P(RecentFileDisplayName, KeepsRootAndFileName) {
    fw::MemoryProfile profile;
    CRecentFileList list(profile, 4);
    list.Add(GetParam().path);
    EXPECT_EQ(list.GetDisplayName(0, GetParam().maxLength), GetParam().shown);
}

// The limit counts characters and is inclusive. The full measurements path has 34, so at 30 its
// first folder gives way to the dots, leaving 25; at 20 the result fits exactly. At 12 even the
// root, dots and file name, 14 together, are too long, and the bare name stays. A network path
// keeps server and share as its root.
INSTANTIATE_TEST_SUITE_P(
    Paths, RecentFileDisplayName,
    testing::Values(DisplayCase{L"C:\\data\\run.zl3", 40, L"C:\\data\\run.zl3"},
                    DisplayCase{L"C:\\measurements\\2024\\march\\run.zl3", 30, L"C:\\...\\2024\\march\\run.zl3"},
                    DisplayCase{L"C:\\measurements\\2024\\march\\run.zl3", 20, L"C:\\...\\march\\run.zl3"},
                    DisplayCase{L"C:\\measurements\\2024\\march\\run.zl3", 12, L"run.zl3"},
                    DisplayCase{L"\\\\lab\\share\\deep\\deeper\\run.zl3", 30, L"\\\\lab\\share\\...\\deeper\\run.zl3"}));

}
