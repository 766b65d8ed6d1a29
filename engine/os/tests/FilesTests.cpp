#include <gtest/gtest.h>

#include <string>

#include "engine/os/Files.h"
#include "testing/TempFolder.h"

namespace {

bool EndsWithSeparator(const std::string& folder)
{
    return !folder.empty() && folder.back() == os::PathSeparator();
}

// A fresh folder of its own for each test, removed afterwards.
class FilesTest : public testing::Test {
protected:
    std::string In(const std::string& name) const { return m_folder + name; }
    size_t EntryCount() const { return m_temp.FileCount(); }

    TempFolder m_temp;
    std::string m_folder = m_temp.Text();
};

TEST(Folders, EndInTheSeparatorAndExist)
{
    for (const std::string& folder : {os::ProgramFolder(), os::CommonAppDataFolder(), os::TempFolder()}) {
        EXPECT_TRUE(EndsWithSeparator(folder)) << folder;
        EXPECT_TRUE(os::DirectoryExists(folder)) << folder;
    }
}

TEST(Folders, ProgramFolderHoldsTheDataFolder)
{
    EXPECT_TRUE(os::DirectoryExists(os::ProgramFolder() + "AppData"));
}

TEST_F(FilesTest, CreateDirectoriesMakesTheWholePath)
{
    const std::string deep = In("a") + os::PathSeparator() + "b" + os::PathSeparator() + "c";
    EXPECT_TRUE(os::CreateDirectories(deep));
    EXPECT_TRUE(os::DirectoryExists(deep));
    EXPECT_TRUE(os::CreateDirectories(deep)) << "an existing folder is fine";
}

TEST_F(FilesTest, FilesAndFoldersAreTold)
{
    ASSERT_TRUE(os::WriteFileAtomically(In("file"), "x"));
    EXPECT_TRUE(os::FileExists(In("file")));
    EXPECT_FALSE(os::DirectoryExists(In("file")));
    EXPECT_FALSE(os::FileExists(m_folder));
    EXPECT_FALSE(os::CreateDirectories(In("file") + os::PathSeparator() + "sub"));
    EXPECT_FALSE(os::FileExists(In("missing")));
}

TEST_F(FilesTest, WriteFileAtomicallyKeepsEveryByte)
{
    const std::string content("line\r\nzero\0byte\n\xFF", 18);
    ASSERT_TRUE(os::WriteFileAtomically(In("data.bin"), content));
    EXPECT_EQ(TempFolder::ReadBytes(In("data.bin")), content);
    EXPECT_EQ(EntryCount(), 1u) << "no temporary file is left";
}

TEST_F(FilesTest, WriteFileAtomicallyReplacesTheOldFile)
{
    ASSERT_TRUE(os::WriteFileAtomically(In("settings.xml"), "old"));
    ASSERT_TRUE(os::WriteFileAtomically(In("settings.xml"), "new content"));
    EXPECT_EQ(TempFolder::ReadBytes(In("settings.xml")), "new content");
    EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(FilesTest, FailedWriteLeavesWhatWasThere)
{
    // The target is a folder with a file in it: it cannot be replaced.
    const std::string target = In("busy");
    ASSERT_TRUE(os::CreateDirectories(target));
    ASSERT_TRUE(os::WriteFileAtomically(target + os::PathSeparator() + "inside", "kept"));
    EXPECT_FALSE(os::WriteFileAtomically(target, "new"));
    EXPECT_EQ(TempFolder::ReadBytes(target + os::PathSeparator() + "inside"), "kept");
    EXPECT_EQ(EntryCount(), 1u) << "the temporary file is removed";

    EXPECT_FALSE(os::WriteFileAtomically(In("no_such_folder") + os::PathSeparator() + "file", "x"));
}

TEST_F(FilesTest, ReplaceFileMovesTheSourceOverTheTarget)
{
    ASSERT_TRUE(os::WriteFileAtomically(In("source"), "fresh"));
    ASSERT_TRUE(os::WriteFileAtomically(In("target"), "stale"));
    EXPECT_TRUE(os::ReplaceFile(In("source"), In("target")));
    EXPECT_EQ(TempFolder::ReadBytes(In("target")), "fresh");
    EXPECT_FALSE(os::FileExists(In("source")));

    EXPECT_FALSE(os::ReplaceFile(In("missing"), In("target")));
    EXPECT_EQ(TempFolder::ReadBytes(In("target")), "fresh");
}

TEST_F(FilesTest, RemoveFileRemovesOnlyWhatExists)
{
    ASSERT_TRUE(os::WriteFileAtomically(In("gone"), "x"));
    EXPECT_TRUE(os::RemoveFile(In("gone")));
    EXPECT_FALSE(os::FileExists(In("gone")));
    EXPECT_FALSE(os::RemoveFile(In("gone")));
}

}
