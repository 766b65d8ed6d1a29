/*
 * Checks how CFile replaces a file and how CArchive reads and writes through it. In replace mode
 * the bytes go to a temporary file beside the target and take its place only when Close succeeds,
 * so the tests compare the target's bytes and the number of files in the folder before and after.
 * The archive tests mix UTF-16LE text lines with raw bytes in one file, where reading a line must
 * stop exactly at the first byte that follows it.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "framework/core/CArchive.h"
#include "framework/core/CFile.h"
#include "framework/core/TempFile.h"
#include "testing/TempFolder.h"

namespace {

// Close is called explicitly because in replace mode it is the step that puts the data in place. A
// failed ASSERT leaves only this helper, so the calling test carries on and fails at its own
// checks.
void WriteFile(const CString& path, const std::string& bytes, unsigned flags) {
    CFile file;
    ASSERT_TRUE(file.Open(path, flags));
    file.Write(bytes.data(), bytes.size());
    file.Close();
}

// UTF-16LE bytes of plain ASCII text.
std::string Utf16(const std::string& ascii) {
    std::string bytes;
    // The braces build a two-character string and so keep the zero byte: "ab" becomes 61 00 62 00.
    for (const char ch : ascii) bytes += std::string{ch, '\0'};
    return bytes;
}

}

TEST(CFile, ReplaceOnCloseKeepsTheTargetUntilTheCloseSucceeds) {
    TempFolder folder;
    const CString target = folder.PathOf(L"data.zl3");
    TempFolder::WriteBytes(target, "old");

    CFile file;
    ASSERT_TRUE(file.Open(target, CFile::modeReplaceOnClose));
    file.Write("new content", 11);
    // Until Close the target keeps its old bytes, while the open file already reports the length
    // of the new data, 11 rather than 3.
    EXPECT_EQ(TempFolder::ReadBytes(target), "old");
    EXPECT_EQ(file.GetLength(), 11u);
    file.Close();

    EXPECT_EQ(TempFolder::ReadBytes(target), "new content");
    EXPECT_EQ(folder.FileCount(), 1u);  // no temporary file is left
}

TEST(CFile, ReplaceOnCloseThatIsNeverClosedDiscardsTheTemporaryFile) {
    TempFolder folder;
    const CString target = folder.PathOf(L"data.zl3");
    TempFolder::WriteBytes(target, "old");
    {
        // Leaving the scope without Close must drop the data, since the destructor cannot know
        // whether the content is complete.
        CFile file;
        ASSERT_TRUE(file.Open(target, CFile::modeReplaceOnClose));
        file.Write("half", 4);
    }  // as when an exception leaves the save
    EXPECT_EQ(TempFolder::ReadBytes(target), "old");
    EXPECT_EQ(folder.FileCount(), 1u);

    CFile aborted;
    ASSERT_TRUE(aborted.Open(target, CFile::modeReplaceOnClose));
    // Abort gives up the save at once, with the same result as the destructor above.
    aborted.Abort();
    EXPECT_EQ(TempFolder::ReadBytes(target), "old");
    EXPECT_EQ(folder.FileCount(), 1u);
}

// What a save killed half-way leaves beside its target: a temporary file of a recognisable name.
TEST(CFile, TheNextSaveOfTheTargetRemovesWhatInterruptedSavesLeft) {
    TempFolder folder;
    const CString target = folder.PathOf(L"data.zl3");
    // Near misses that have to stay: text after ".tmp", another target's name, no number part, and
    // no leading tilde.
    const CString others[] = {folder.PathOf(L"~data.zl3.77-1.tmp.keep"), folder.PathOf(L"~other.zl3.77-1.tmp"),
                              folder.PathOf(L"~data.zl3.tmp"), folder.PathOf(L"data.zl3.77-1.tmp")};
    // Both names have the form of a leftover of this target: a tilde, the target's name, two
    // numbers joined by a hyphen, and ".tmp".
    TempFolder::WriteBytes(folder.PathOf(L"~data.zl3.4242-1.tmp"), std::string(1000, 'x'));
    TempFolder::WriteBytes(folder.PathOf(L"~data.zl3.4242-2.tmp"), "half");
    for (const CString& other : others) TempFolder::WriteBytes(other, "not ours");
    WriteFile(target, "saved", CFile::modeReplaceOnClose);
    EXPECT_EQ(TempFolder::ReadBytes(target), "saved");
    // The target and the four near misses make five files, so both leftovers are gone.
    EXPECT_EQ(folder.FileCount(), 1u + std::size(others));
    for (const CString& other : others) EXPECT_EQ(TempFolder::ReadBytes(other), "not ours");
}

// Two saves of one target overlap. The second save and the folder clean-up both meet the first
// one's temporary file while it is open and must pass it over, or the first Close would have
// nothing to put in place.
TEST(CFile, AnotherSaveStillWritingKeepsItsTemporaryFile) {
    TempFolder folder;
    const CString target = folder.PathOf(L"Settings.xml");
    CFile first;
    ASSERT_TRUE(first.Open(target, CFile::modeReplaceOnClose));
    first.Write("first", 5);
    WriteFile(target, "second", CFile::modeReplaceOnClose);
    fw::RemoveLeftoverTempFilesIn(folder.Path());
    first.Close();
    // The save that closes last wins, although it was opened first.
    EXPECT_EQ(TempFolder::ReadBytes(target), "first");
    EXPECT_EQ(folder.FileCount(), 1u);
}

TEST(TempFiles, AFolderIsClearedOfEveryLeftover) {
    TempFolder folder;
    TempFolder::WriteBytes(folder.PathOf(L"~Settings.xml.12-3.tmp"), "left");
    TempFolder::WriteBytes(folder.PathOf(L"~CaptureParameters.xml.9-1.tmp"), "left");
    TempFolder::WriteBytes(folder.PathOf(L"Settings.xml"), "kept");
    TempFolder::WriteBytes(folder.PathOf(L"~notes.tmp"), "kept");
    // Unlike the clean-up during a save, this one is not tied to one target: leftovers of both XML
    // files go, while "~notes.tmp" stays because it has no number part.
    fw::RemoveLeftoverTempFilesIn(folder.Path());
    EXPECT_EQ(folder.FileCount(), 2u);
    EXPECT_EQ(TempFolder::ReadBytes(folder.PathOf(L"~notes.tmp")), "kept");
}

TEST(CFile, AReplaceThatCannotTakeThePlaceOfTheTargetThrowsAndCleansUp) {
    TempFolder folder;
    const CString target = folder.PathOf(L"a folder");
    // A folder occupies the target's name. Opening and writing still work because they touch only
    // the temporary file, so the conflict shows at Close.
    std::filesystem::create_directory(fw::ToFsPath(target));
    CFile file;
    ASSERT_TRUE(file.Open(target, CFile::modeReplaceOnClose));
    file.Write("data", 4);
    EXPECT_THROW(file.Close(), CFileException);
    // A Close that throws must still leave the object closed, with no handle kept open.
    EXPECT_FALSE(file.IsOpen());
    EXPECT_TRUE(std::filesystem::is_directory(fw::ToFsPath(target)));
    // The one entry left is the folder itself, so the temporary file was removed.
    EXPECT_EQ(folder.FileCount(), 1u);
}

TEST(CFile, OpenFailuresGiveTheCause) {
    TempFolder folder;
    CFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(folder.PathOf(L"missing.zl3"), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(error.m_strFileName, folder.PathOf(L"missing.zl3"));
    // The temporary file belongs in the target's folder, so a missing folder is noticed at Open
    // and not only at Close, after the data has been written.
    EXPECT_FALSE(file.Open(folder.PathOf(L"no-folder/new.zl3"), CFile::modeReplaceOnClose, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(folder.FileCount(), 0u);
}

TEST(CFile, AReadOnlyFileIsNotReplaced) {
    TempFolder folder;
    const CString target = folder.PathOf(L"locked.zl3");
    TempFolder::WriteBytes(target, "old");
    std::filesystem::permissions(fw::ToFsPath(target), std::filesystem::perms::owner_write |
                                 std::filesystem::perms::group_write | std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    // Replace mode needs a check of its own: on POSIX systems a rename asks for rights on the
    // folder, not on the file it replaces, and would succeed over a read-only target.
    for (const unsigned mode : {unsigned(CFile::modeWrite), unsigned(CFile::modeReplaceOnClose)}) {
        CFile file;
        CFileException error;
        EXPECT_FALSE(file.Open(target, mode, &error));
        EXPECT_EQ(error.m_cause, CFileException::accessDenied);
    }
    EXPECT_EQ(TempFolder::ReadBytes(target), "old");
    // Gives the write right back before the test ends, because Windows refuses to delete a
    // read-only file.
    std::filesystem::permissions(fw::ToFsPath(target), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
}

TEST(CFile, NamesOutsideAsciiAreKept) {
    TempFolder folder;
    const CString path = folder.PathOf(L"Me\u00DFdaten \u00E9t\u00E9 \u0416.zl3");
    WriteFile(path, "abc", CFile::modeWrite);
    CFile file;
    ASSERT_TRUE(file.Open(path, CFile::modeRead));
    EXPECT_EQ(file.GetFileName(), CString(L"Me\u00DFdaten \u00E9t\u00E9 \u0416.zl3"));
    // Zero-filled and longer than the content, so the three bytes read are followed by a
    // terminator and can be compared as a string.
    char buffer[8] = {};
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 3u);
    EXPECT_EQ(std::string(buffer), "abc");
}

TEST(CArchive, StoresAHeaderLineAndARawBlockAndLoadsThemBack) {
    TempFolder folder;
    const CString path = folder.PathOf(L"doc.zl3");
    // Holds a character above U+FFFF, which is one wchar_t or two depending on the platform but
    // two units in the file.
    const CString header = L"<A t=\"caf\u00E9 \u0416 \U0001F600\" />";
    std::string block(100000, '\0');
    // Multiplying by 7 and keeping the low byte runs through all 256 values, so the block also
    // contains zeros and the bytes of line breaks, which must not be treated as text.
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 7);
    {
        CFile file;
        ASSERT_TRUE(file.Open(path, CFile::modeReplaceOnClose));
        CArchive archive(&file, CArchive::store);
        EXPECT_TRUE(archive.IsStoring());
        EXPECT_EQ(archive.GetFilePath(), path);
        archive.WriteUtf16(header);
        archive.WriteUtf16(L"\n");
        archive.Write(block.data(), block.size());
        // Closes the file while the archive still exists, so whatever the archive was given must
        // have reached the file by now.
        file.Close();
    }
    // "<" as UTF-16LE, and the astral character as a surrogate pair in both builds.
    const std::string bytes = TempFolder::ReadBytes(path);
    EXPECT_EQ(bytes.substr(0, 2), std::string("<\0", 2));
    EXPECT_NE(bytes.find("\x3D\xD8\x00\xDE"), std::string::npos);
    // The header takes 19 UTF-16 units, counting the surrogate pair as two, and the line feed one
    // more: 38 + 2 + 100000 = 100040 bytes.
    EXPECT_EQ(bytes.size(), 2u * 19 + 2 + block.size());

    CFile file;
    ASSERT_TRUE(file.Open(path, CFile::modeRead));
    CArchive archive(&file, CArchive::load);
    CString line;
    ASSERT_TRUE(archive.ReadLineUtf16(line, 1000));
    EXPECT_EQ(line, header);
    // The line feed is consumed but not returned, and nothing of the block is lost to reading
    // ahead.
    EXPECT_EQ(archive.GetRemainingLength(), block.size());
    // Asks for ten bytes more than are left, so that Read has to return the shorter count.
    std::string loaded(block.size() + 10, '\0');
    EXPECT_EQ(archive.Read(loaded.data(), loaded.size()), block.size());
    loaded.resize(block.size());
    EXPECT_EQ(loaded, block);
    EXPECT_EQ(archive.GetRemainingLength(), 0u);
}

// The file's bytes and how they should split. Both byte fields are std::string because they
// contain zeros.
struct LineCase {
    const char* name;
    std::string bytes;
    std::wstring firstLine;
    std::string rest;  // what follows the line
};

class ArchiveLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(ArchiveLines, SplitsAtTheFirstLineBreak) {
    TempFolder folder;
    const CString path = folder.PathOf(L"lines.zl3");
    TempFolder::WriteBytes(path, GetParam().bytes);
    CFile file;
    ASSERT_TRUE(file.Open(path, CFile::modeRead));
    CArchive archive(&file, CArchive::load);
    CString line;
    ASSERT_TRUE(archive.ReadLineUtf16(line, 100));
    EXPECT_EQ(line.str(), GetParam().firstLine);
    std::string rest(64, '\0');
    // Cut to the count Read returns; 64 bytes are more than any case leaves over.
    rest.resize(archive.Read(rest.data(), rest.size()));
    EXPECT_EQ(rest, GetParam().rest);
}

// After a carriage return the reader has to look at the next unit: a line feed belongs to the
// break, anything else must be given back. In the binary case that look takes 01 02 of three
// bytes, and all three must still be readable afterwards.
INSTANTIATE_TEST_SUITE_P(
    Breaks, ArchiveLines,
    ::testing::Values(LineCase{"LineFeed", Utf16("ab\ncd"), L"ab", Utf16("cd")},
                      LineCase{"CarriageReturnTakesTheLineFeedAfterIt", Utf16("ab\r\ncd"), L"ab", Utf16("cd")},
                      LineCase{"LoneCarriageReturnLeavesTheNextUnit", Utf16("ab\rXcd"), L"ab", Utf16("Xcd")},
                      LineCase{"LoneCarriageReturnBeforeBinary", Utf16("ab\r") + std::string("\x01\x02\x03", 3), L"ab",
                               std::string("\x01\x02\x03", 3)},
                      LineCase{"CarriageReturnAtTheEnd", Utf16("ab\r"), L"ab", ""},
                      LineCase{"EndOfFileEndsTheLine", Utf16("abc"), L"abc", ""},
                      LineCase{"OddLastByteIsIgnored", Utf16("ab") + "c", L"ab", ""},
                      LineCase{"EmptyLine", Utf16("\nx"), L"", Utf16("x")},
                      LineCase{"BinaryAfterTheLine", Utf16("h\n") + std::string("\n\0\r\0", 4), L"h",
                               std::string("\n\0\r\0", 4)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CArchive, RefusesLinesLongerThanTheLimitAndReportsTheEnd) {
    TempFolder folder;
    const CString path = folder.PathOf(L"long.dat");
    // Eleven characters against a limit of ten, so the line is refused although a line break
    // follows.
    TempFolder::WriteBytes(path, Utf16(std::string(11, 'x') + "\n"));
    CFile file;
    ASSERT_TRUE(file.Open(path, CFile::modeRead));
    CArchive archive(&file, CArchive::load);
    CString line;
    try {
        archive.ReadLineUtf16(line, 10);
        FAIL() << "no exception";
    } catch (const CArchiveException& error) {
        EXPECT_EQ(error.m_cause, CArchiveException::badFormat);
        EXPECT_EQ(error.m_strFileName, path);
    }

    const CString empty = folder.PathOf(L"empty.zl3");
    TempFolder::WriteBytes(empty, "");
    CFile emptyFile;
    ASSERT_TRUE(emptyFile.Open(empty, CFile::modeRead));
    CArchive emptyArchive(&emptyFile, CArchive::load);
    // False means that there was nothing to read. An empty line, as in the "EmptyLine" case,
    // returns true with an empty text.
    EXPECT_FALSE(emptyArchive.ReadLineUtf16(line, 10));
}

TEST(CArchive, RefusesTheWrongDirection) {
    TempFolder folder;
    const CString path = folder.PathOf(L"dir.zl3");
    CFile file;
    ASSERT_TRUE(file.Open(path, CFile::modeWrite));
    // Both archives use the same file, opened for writing, so the refused Write below comes from
    // the archive's own direction and not from the file.
    CArchive storing(&file, CArchive::store);
    char byte = 0;
    EXPECT_THROW(storing.Read(&byte, 1), CArchiveException);
    CArchive loading(&file, CArchive::load);
    EXPECT_THROW(loading.Write(&byte, 1), CArchiveException);
}
