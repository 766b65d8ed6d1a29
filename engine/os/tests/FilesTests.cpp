/*
 * Checks the file and folder helpers on a real file system. Tests that write use a fixture with
 * its own temporary folder, so they neither meet each other's files nor leave any behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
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
    // Appends the name directly, so m_folder has to end in a separator.
    std::string In(const std::string& name) const { return m_folder + name; }
    static bool Write(const std::string& path, const std::string& bytes)
    {
        TempFolder::WriteBytes(std::filesystem::path(path), bytes);
        // Reads the file back, so a test cannot go on with a file that was not fully written.
        return TempFolder::ReadBytes(std::filesystem::path(path)) == bytes;
    }

    TempFolder m_temp;
    // Must stay declared after m_temp: members are initialised in order of declaration, and this
    // one reads it.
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
    // Needs the AppData folder beside the test program, so the build layout matters here.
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
    ASSERT_TRUE(Write(In("file"), "x"));
    EXPECT_TRUE(os::FileExists(In("file")));
    EXPECT_FALSE(os::DirectoryExists(In("file")));
    // A folder is not a file, and the other way round: the two checks never both hold for one
    // path.
    EXPECT_FALSE(os::FileExists(m_folder));
    // A file stands in the way of the path, so no folder can be made beneath it.
    EXPECT_FALSE(os::CreateDirectories(In("file") + os::PathSeparator() + "sub"));
    EXPECT_FALSE(os::FileExists(In("missing")));
}

TEST_F(FilesTest, ReplaceFileMovesTheSourceOverTheTarget)
{
    ASSERT_TRUE(Write(In("source"), "fresh"));
    ASSERT_TRUE(Write(In("target"), "stale"));
    EXPECT_TRUE(os::ReplaceFile(In("source"), In("target")));
    EXPECT_EQ(TempFolder::ReadBytes(In("target")), "fresh");
    EXPECT_FALSE(os::FileExists(In("source")));

    // A failed replacement must leave the old target untouched, which the next line confirms.
    EXPECT_FALSE(os::ReplaceFile(In("missing"), In("target")));
    EXPECT_EQ(TempFolder::ReadBytes(In("target")), "fresh");
}

TEST_F(FilesTest, RemoveFileRemovesOnlyWhatExists)
{
    ASSERT_TRUE(Write(In("gone"), "x"));
    EXPECT_TRUE(os::RemoveFile(In("gone")));
    EXPECT_FALSE(os::FileExists(In("gone")));
    // The second removal fails because nothing is left to remove.
    EXPECT_FALSE(os::RemoveFile(In("gone")));
}

}
