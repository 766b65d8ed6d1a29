// The semicolon-separated export and the legacy text data files of the predecessor product.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/data/CData_DoubleTS.h"
#include "engine/documents/LegacyText.h"
#include "engine/documents/tests/DocTestSupport.h"
#include "framework/core/FilePath.h"
#include "framework/core/NumberText.h"
#include "framework/core/Profile.h"
#include "framework/core/UiHooks.h"
#include "framework/core/tests/CoreTestSupport.h"
#include "testing/TempFolder.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A document of the type with one series of doubles, as a legacy file opens into.
class TypedDoc : public CDocBase {
public:
    explicit TypedDoc(int docType) : CDocBase(L"Legacy", docType)
    {
        // The tests hold these documents as locals or members, so closing one must not delete it.
        m_bAutoDelete = false;
        AddSeries(std::make_unique<CData_DoubleTS>());
    }
    using CDocBase::SetIdn;
    using CDocBase::SetTime;
};

Points SamplesOf(IData& series)
{
    Points points;
    for (unsigned i = 0; i < series.GetCount(); ++i) points.emplace_back(series.GetX(i), series.GetY(i));
    return points;
}

class LegacyFile : public testing::Test {
protected:
    // Opens the text as a file of that name into a document of the type; false when the open failed.
    bool Open(TypedDoc& doc, const std::wstring& name, const std::string& text)
    {
        path = folder.PathOf(name);
        TempFolder::WriteBytes(path, text);
        // Messages of an earlier open are dropped, so that the check below sees this one alone: a
        // failed open must show a message and a successful one must show none.
        boxes.texts.clear();
        const bool opened = doc.OnOpenDocument(path);
        EXPECT_EQ(opened, boxes.texts.empty()) << fw::ToFsPath(name).string();
        return opened;
    }

    TempFolder folder;
    RecordedMessageBoxes boxes;
    CString path;
};

}

TEST(LegacyFileType, ComesFromTheExtensionWithoutRegardToCase)
{
    // The extension counts only with its dot, so "ssd" is native like an unknown or empty
    // extension.
    const std::pair<const wchar_t*, int> cases[] = {
        {L".ssd", FileTypeSsd}, {L".RSD", FileTypeRsd}, {L".Wad", FileTypeWad}, {L".tsd", FileTypeTsd},
        {L".tot", FileTypeTot}, {L".zl3", FileTypeNative}, {L".csv", FileTypeNative}, {L"", FileTypeNative},
        {L"ssd", FileTypeNative},
    };
    for (const auto& [extension, type] : cases) EXPECT_EQ(FileTypeFromExtension(extension), type) << type;
    // Only a dot in the last part of the path starts an extension: "data.old" does not hide
    // ".SSD", and the folder "data.wad" does not make "run" a legacy file.
    EXPECT_EQ(FileTypeOfPath(L"C:\\data.old\\run.SSD"), FileTypeSsd);
    EXPECT_EQ(FileTypeOfPath(L"/data.wad/run"), FileTypeNative);
}

TEST_F(LegacyFile, CommentLinesBecomeTheHeaderAndNumberPairsTheSamples)
{
    TypedDoc doc(DocTypeSingleShot);
    const std::string longComment(5000, 'c');
    // The text mixes what a reader must keep with what it must drop. The long comment has to
    // arrive whole, the 4000 blanks before "0.003 -7" are skipped, and "0.002\t1.25e1 trailing
    // words" gives 12.5 with its tail ignored. Lines with a nan or inf in either place give no
    // sample, and "0.005 3" counts although no line end follows it. In the header the "# " is
    // removed and "\r\n" becomes "\n".
    ASSERT_TRUE(Open(doc, L"run.ssd",
                     "# bench A\n# " + longComment + "\r\n# gate 1 ms\n0.001 12.5\n"
                     "0.002\t1.25e1 trailing words\n\nnot a sample\n" + std::string(4000, ' ') + "0.003 -7\n"
                     "nan 1\n0.004 inf\n0.005 3"));
    EXPECT_EQ(SamplesOf(*doc.GetData()), (Points{{0.001, 12.5}, {0.002, 12.5}, {0.003, -7}, {0.005, 3}}));
    EXPECT_EQ(doc.GetHeaderText(), "bench A\n" + longComment + "\ngate 1 ms\n");
    EXPECT_EQ(doc.GetIdn(), "");
    EXPECT_EQ(doc.GetTime(), "");
}

TEST_F(LegacyFile, AWaveformLineNeedsAMarkAfterItsNumbers)
{
    TypedDoc doc(DocTypeWaveform);
    // "3 4" has nothing after its numbers and "7 8 \t" only white space, so both are left out,
    // while any other text such as "a" or "z" is mark enough. The repetitive document below keeps
    // "3 4", as the rule holds for waveforms only.
    ASSERT_TRUE(Open(doc, L"scope.wad", "1 2 a\n3 4\n5 6   z\n7 8 \t\n"));
    EXPECT_EQ(SamplesOf(*doc.GetData()), (Points{{1, 2}, {5, 6}}));
    TypedDoc repetitive(DocTypeRepetitive);
    ASSERT_TRUE(Open(repetitive, L"runs.rsd", "1 2 a\r\n3 4\r\n"));
    EXPECT_EQ(SamplesOf(*repetitive.GetData()), (Points{{1, 2}, {3, 4}}));
}

TEST_F(LegacyFile, AFileOfCommentsAloneOpensEmpty)
{
    TypedDoc doc(DocTypeSingleShot);
    // A file without samples is accepted here because its lines are all comments; words outside a
    // comment with no sample among them are refused as damage. The last comment gets its "\n" in
    // the header even though the file ends without one.
    ASSERT_TRUE(Open(doc, L"notes.ssd", "# one\n# two"));
    EXPECT_FALSE(doc.HasData());
    EXPECT_EQ(doc.GetHeaderText(), "one\ntwo\n");
}

TEST_F(LegacyFile, DamagedFilesFailWithAClearMessage)
{
    // The explicit length of 8 carries the zero byte into the string, where a plain literal would
    // end at "3". It takes the text up to and including the 4 and leaves off the last line end.
    // That zero byte condemns the whole file, although "1 2" before it is a good sample.
    const std::pair<std::string, std::wstring> cases[] = {
        {std::string("1 2\n3\0 4\n", 8), L"The file is not a text data file, or it is damaged."},
        {"# header\nthese\nare words\n", L"The file is damaged: none of its lines holds a sample."},
        {"1 nan\n", L"The file is damaged: none of its lines holds a sample."},
    };
    for (const auto& [text, reason] : cases) {
        TypedDoc doc(DocTypeSingleShot);
        EXPECT_FALSE(Open(doc, L"damaged.ssd", text));
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts.front(), L"Can't open file " + path + L"\n" + CString(reason.c_str()));
        // Samples read before the damage was found, such as "1 2" in the first case, must not stay
        // in the document.
        EXPECT_FALSE(doc.HasData());
    }
}

namespace {

// What a read of the text gives: its header and samples, or the cause it was refused with.
struct LegacyRead {
    std::string header;
    Points samples;
    // The cause of the error, or -1 when the text was read. It takes part in the comparison, so
    // chunk sizes have to agree on refusals too.
    int refused = -1;
    bool operator==(const LegacyRead&) const = default;
};

// Header and samples are filled only after the read has returned, so a refused text leaves both
// empty. Only CLegacyFileError is caught; another exception ends the test as a failure.
LegacyRead ReadInChunks(std::string_view text, bool waveform, size_t chunkBytes)
{
    LegacyRead result;
    try {
        const LegacyText read = ReadLegacyText(text, waveform, chunkBytes);
        result.header = read.header;
        // CopySamplesTo gets a bare pointer, so the block must have its full size beforehand.
        std::vector<Sample<double, double>> block(read.SampleCount());
        read.CopySamplesTo(block.data());
        for (const auto& sample : block) result.samples.emplace_back(sample.x, sample.y);
    } catch (const CLegacyFileError& error) {
        result.refused = error.GetCause();
    }
    return result;
}

}

TEST(LegacyTextChunks, AFileReadInChunksReadsAsOneWhole)
{
    // Chunk ends fall inside numbers, line ends, long lines and header lines; several chunks are parsed
    // at once.
    std::string manyLines = "# many\n";
    for (int i = 0; i < 300; ++i)
        manyLines += std::to_string(i) + (i % 7 ? " " : "  \t") + std::to_string(i * 0.125) + (i % 3 ? "\n" : " w\r\n");
    const std::pair<std::string, bool> texts[] = {
        {"# bench A\n# " + std::string(300, 'c') + "\r\n# gate\n0.001 12.5\n\nnot a sample\n" + std::string(200, ' ') +
             "0.003 -7\r\nnan 1\n0.005 3",
         false},
        {"1 2 a\n3 4\n5 6   z\r\n7 8 \t\n9 10 b", true},
        {manyLines, false},
        {manyLines, true},
        {manyLines + std::string("1 2\n3\0 4\n", 8), false},
        {"# " + std::string(1, '\0') + "\n1 2\n", false},
        {"# one\n# two\r", false},
        {"# header\nthese\nare words\n", false},
        {"\n\n\r\n", false},
        {"", false},
    };
    for (const auto& [text, waveform] : texts) {
        // One byte more than the text puts all of it into a single chunk, and keeps the chunk size
        // above zero for the empty text.
        const LegacyRead whole = ReadInChunks(text, waveform, text.size() + 1);
        for (const size_t chunkBytes : {1, 2, 3, 5, 8, 64})
            EXPECT_EQ(ReadInChunks(text, waveform, chunkBytes), whole) << chunkBytes << " bytes a chunk of\n" << text;
    }
    // Comparing chunk sizes would not notice samples lost in every one of them, so the totals are
    // checked too: 300 lines, of which 0, 3, ... 297 carry a mark, which makes 100.
    EXPECT_EQ(ReadInChunks(manyLines, false, 16).samples.size(), 300u);
    EXPECT_EQ(ReadInChunks(manyLines, true, 16).samples.size(), 100u);
}

TEST(LegacyTextChunks, AReadThatFailsPartWayEndsTheImportWithItsError)
{
    size_t calls = 0;
    // The source hands out full blocks for 20 calls and throws on the 21st. It never reports an
    // end of the data, so the read can finish only through that exception, which must reach the
    // caller as a CFileException and not as a damaged file.
    const LegacyByteSource failing = [&calls](char* buffer, size_t count) -> size_t {
        if (++calls > 20) throw CFileException(CFileException::genericException, L"run.ssd");
        std::fill(buffer, buffer + count, '1');
        buffer[count - 1] = '\n';
        return count;
    };
    EXPECT_THROW(ReadLegacyText(failing, false, 64), CFileException);
}

namespace {

class CsvExport : public testing::Test {
protected:
    TypedDoc doc{DocTypeSingleShot};
    TempFolder folder;
    RecordedMessageBoxes boxes;
    // The initializer uses folder, so folder has to be declared before path.
    CString path = folder.PathOf(L"export.csv");

    void Fill(const Points& points)
    {
        // Add takes the value first and x second, the reverse of the order in a point.
        for (const auto& [x, y] : points) doc.GetData()->Add(y, x);
        doc.GetData()->SetName("Frequency");
        doc.SetIdn("KORVALIS, ZK-941, 123, v1.02");
        doc.SetTime("Mon Feb 07 09:23:16 2011");
    }
};

// An array rather than a pointer, so that sizeof gives the length of the text plus its closing
// zero.
const char kHeaderLines[] =
    "Generated by Zelvane III\r\nDate:;Mon Feb 07 09:23:16 2011\r\nInstrument:;KORVALIS, ZK-941, 123, v1.02\r\n"
    "Data:;Frequency\r\n\r\n";

}

TEST_F(CsvExport, WritesFiveHeaderLinesThenOneLinePerSample)
{
    // Numbers are written with 15 significant digits, so 123456789.123456789 is cut to
    // 123456789.123457 and the smallest denormal appears as 4.94065645841247e-324. A nan is
    // exported as a line of its own, although the legacy import would drop such a line.
    Fill({{0.001, 12.5}, {0, -3}, {1e-5, 1e300}, {123456789.123456789, 4.9e-324}, {2, kNaN}});
    ASSERT_TRUE(doc.ExportCsv(path));
    EXPECT_EQ(TempFolder::ReadBytes(path), std::string(kHeaderLines) +
                                               "0.001; 12.5;\r\n0; -3;\r\n1e-05; 1e+300;\r\n"
                                               "123456789.123457; 4.94065645841247e-324;\r\n2; nan;\r\n");
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(CsvExport, NumbersReadBackToFifteenDigitsInAnyLocale)
{
    // A decimal-comma locale where the system has one: the file must not notice it.
    for (const char* name : {"de_DE.UTF-8", "de_DE", "German_Germany.1252"})
        if (std::setlocale(LC_ALL, name)) break;
    const Points points = {{1.0 / 3, 10e6 + 1.0 / 7}, {-2.5e-12, 6.02214076e23}, {1e-300, -0.0}};
    Fill(points);
    ASSERT_TRUE(doc.ExportCsv(path));
    // The locale belongs to the whole process, so it goes back to "C" once the export is written,
    // before the numbers are parsed and other tests run.
    std::setlocale(LC_ALL, "C");
    const std::string text = TempFolder::ReadBytes(path);
    std::string_view rest = std::string_view(text).substr(sizeof kHeaderLines - 1);
    for (const auto& [x, y] : points) {
        double readX = 0, readY = 0;
        size_t used = 0;
        ASSERT_TRUE(numtext::ParseDouble(rest, readX, &used));
        // Only the semicolon goes with the number. The blank after it stays for the next
        // ParseDouble, which has to skip it and include it in used; otherwise the step over
        // ";\r\n" would miss the start of the next line.
        rest.remove_prefix(used + 1);  // "; "
        ASSERT_TRUE(numtext::ParseDouble(rest, readY, &used));
        rest.remove_prefix(used + 3);  // ";\r\n"
        // Rounding to 15 digits moves a number by at most 5e-15 of its size, which fits into this
        // tolerance. For -0.0 the tolerance is 0, so exactly zero must come back.
        EXPECT_NEAR(readX, x, std::abs(x) * 1e-14);
        EXPECT_NEAR(readY, y, std::abs(y) * 1e-14);
    }
    EXPECT_TRUE(rest.empty());
}

TEST_F(CsvExport, AFailedExportLeavesTheOldFileAndSaysSo)
{
    Fill({{1, 2}});
    TempFolder::WriteBytes(path, "old contents");
    std::filesystem::permissions(fw::ToFsPath(path), std::filesystem::perms::owner_read);
    EXPECT_FALSE(doc.ExportCsv(path));
    // The permissions are restored so that the file can be removed with its folder; Windows does
    // not delete a read-only file.
    std::filesystem::permissions(fw::ToFsPath(path), std::filesystem::perms::owner_all);
    EXPECT_EQ(TempFolder::ReadBytes(path), "old contents");
    ASSERT_EQ(boxes.texts.size(), 1u);
    // A position of 0 means that the message starts with this text; the reason after it is left
    // open.
    EXPECT_EQ(boxes.texts.front().Find((L"Can't export to file " + path).str().c_str()), 0);

    const CString nowhere = folder.PathOf(L"missing folder/export.csv");
    EXPECT_FALSE(doc.ExportCsv(nowhere));
    // The boxes are not cleared in between, so the second failure brings the count to 2.
    EXPECT_EQ(boxes.texts.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(fw::ToFsPath(nowhere)));
}

TEST_F(CsvExport, IsRefusedWhileTheDocumentIsBusy)
{
    Fill({{1, 2}});
    doc.SetBusy(true);
    EXPECT_FALSE(doc.ExportCsv(path));
    doc.SetBusy(false);
    EXPECT_FALSE(std::filesystem::exists(fw::ToFsPath(path)));
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts.front(), L"Can't export document while it is busy");
}

TEST_F(CsvExport, TheCommandAsksForACsvPathInTheLastDataFolderAndRemembersItsFolder)
{
    fw::MemoryProfile profile;
    fw::SetAppProfile(&profile);
    profile.WriteString(L"Folders", L"LastDataFolder", folder.PathOf(L""));
    std::vector<fw::SaveDialogRequest> requests;
    CString answer;
    fw::SetSavePathHandler([&](const fw::SaveDialogRequest& request, CString& chosen) {
        requests.push_back(request);
        chosen = answer;
        return !answer.IsEmpty();
    });
    Fill({{1, 2}});
    doc.SetTitle(L"SingleShot 2011-02-07 09-23-16");
    const CString subFolder = folder.PathOf(L"sub");
    std::filesystem::create_directory(fw::ToFsPath(subFolder));

    // The answer is still empty, so the handler returns false. The request is recorded all the
    // same and shows the folder stored in the profile at the start.
    doc.OnExport();  // cancelled
    answer = folder.PathOf(L"sub/run.csv");
    doc.OnExport();
    // Profile and handler refer to locals of this test. They are removed before the checks,
    // because a failing ASSERT leaves the function at once.
    fw::SetAppProfile(nullptr);
    fw::SetSavePathHandler({});

    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].fileName, L"SingleShot 2011-02-07 09-23-16");
    EXPECT_EQ(requests[0].filter, L"Comma Separated Values (*.csv)|*.csv|");
    EXPECT_EQ(requests[0].defaultExtension, L"csv");
    EXPECT_EQ(requests[0].initialFolder, folder.PathOf(L""));
    EXPECT_FALSE(requests[0].overwritePrompt);
    EXPECT_EQ(TempFolder::ReadBytes(answer), std::string(kHeaderLines) + "1; 2;\r\n");
    EXPECT_EQ(profile.GetString(L"Folders", L"LastDataFolder"), subFolder);
}
