/*
 * Checks the native file in both directions: the bytes DoSave writes, and what OnOpenDocument
 * makes of files built by hand. A file is one header line in UTF-16, a line feed, then the samples
 * as raw pairs of doubles. Saved documents are opened again and compared, down to the bits of the
 * samples. Damaged and merely unusual files are mostly made by changing one piece of a valid
 * header or block; the damaged ones must fail with a given message, ask for no large buffer and
 * leave no data behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/capturesettings/CaptureSettings.h"
#include "engine/documents/tests/DocTestSupport.h"
#include "framework/core/tests/CoreTestSupport.h"
#include "testing/TempFolder.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Four different parameter types. The text of id50 holds escaped quotes and angle brackets, so a
// round trip has to decode them on reading and escape them again on writing.
const char kSettingsDefinitions[] =
    "<id1 type='3' val='Period' enum='Frequency|Period|Time Interval'/>"
    "<id2 type='4' val='0.001' min='1e-06' max='10' unit='s'/>"
    "<id50 type='5' val='bench &quot;A&quot; &lt;left&gt;'/>"
    "<id1205 type='2' val='250' min='2' max='3800000'/>";

class NativeFile : public testing::Test {
protected:
    // A document with the samples and every header string set.
    static void Fill(TestDoc& doc, const Points& points)
    {
        for (const auto& [x, y] : points)
            doc.Series().Add(y, x);
        // The series name is written as the Function attribute and its units as UnitX and UnitY;
        // the strings set below belong to the document. The date is left unset and is expected to
        // be empty.
        doc.Series().SetName("Frequency");
        doc.Series().SetUnitX("s");
        doc.Series().SetUnitY("Hz");
        doc.SetVersion("1.2.3");
        doc.SetIdn("KORVALIS,ZK-941,123,1.0");
        doc.SetTime("Mon Feb 07 09:23:16 2011");
        doc.SetComment("bench A");
    }

    // Opens the bytes as a file; the message box text when the open fails, else empty.
    CString OpenFails(const std::string& bytes, TestDoc& doc)
    {
        TempFolder::WriteBytes(path, bytes);
        // Cleared so that the text returned belongs to this open and not to an earlier one in the
        // same test.
        boxes.texts.clear();
        const bool opened = doc.OnOpenDocument(path);
        // A failure must show a message and a success must show none.
        EXPECT_EQ(opened, boxes.texts.empty());
        return opened ? CString() : boxes.texts.front();
    }

    TempFolder folder;
    RecordedMessageBoxes boxes;
    // Made from folder, which therefore has to be declared above it.
    CString path = folder.PathOf(L"measurement.zl3");
};

// The text with the first occurrence of from replaced.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    // The searched text must occur: otherwise find gives npos and replace throws, so a misspelt
    // piece stops the test and does not leave the header unchanged.
    return text.replace(text.find(from), from.size(), to);
}

// Lists parameters as id/type=value, for example 2/4=0.5, so two settings can be compared as plain
// texts. Limits and units are not part of the comparison.
std::vector<std::string> ParameterTexts(const CCaptureSettings& settings)
{
    std::vector<std::string> texts;
    for (const auto& [id, parameter] : settings.GetParameters())
        texts.push_back(std::to_string(id) + "/" + std::to_string(parameter->GetType()) + "=" + parameter->ToString());
    return texts;
}

}

TEST_F(NativeFile, IsTheHeaderLineThenTheRawSamples)
{
    const Points points = {{0.0, 10e6}, {1e-3, 10.5e6}, {2e-3, 9.5e6}};
    TestDoc doc;
    Fill(doc, points);
    ASSERT_TRUE(doc.DoSave(path));
    // Three samples of two 8-byte doubles make the 48 bytes. Without capture settings the header
    // still has an empty Settings element.
    const std::string header =
        "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\" ?><FileDescription>"
        "<Application Name=\"Zelvane\" Version=\"1.2.3\" /><Instrument Type=\"\" IDN=\"KORVALIS,ZK-941,123,1.0\" />"
        "<Data Date=\"\" Time=\"Mon Feb 07 09:23:16 2011\" MeasMode=\"0\" Function=\"Frequency\" Comment=\"bench A\" "
        "UnitX=\"s\" UnitY=\"Hz\" Samples=\"3\" Bytes=\"48\" /><Settings /></FileDescription>";
    // The whole file is compared, so the order of the attributes and the spacing count as part of
    // the format.
    EXPECT_EQ(TempFolder::ReadBytes(path), NativeFileBytes(header, SampleBlock(points)));
    EXPECT_TRUE(boxes.texts.empty());
}

// The header is declared UTF-8 and is UTF-8 before it is widened: an accented letter of the engine's narrow
// text is one UTF-16 unit in the file, not the two units of its UTF-8 bytes.
TEST_F(NativeFile, HeaderTextIsWhatItsDeclarationSays)
{
    TestDoc doc;
    Fill(doc, {{0.0, 1.0}});
    doc.SetComment("caf\xE9 at 25\xB0");
    ASSERT_TRUE(doc.DoSave(path));
    const std::string bytes = TempFolder::ReadBytes(path);
    // Widening the UTF-8 bytes one by one would give the units 00C3 00A9 for the accented letter
    // and not 00E9, and this search would fail.
    EXPECT_NE(bytes.find(Utf16Bytes(L"Comment=\"caf\u00E9 at 25\u00B0\"")), std::string::npos);
}

TEST_F(NativeFile, SavedDocumentLoadsBackEqual)
{
    // Negative zero, NaN, an infinity and a tiny value with 17 digits: doubles that a detour
    // through text or arithmetic could easily change.
    const Points points = {{0.0, 10e6}, {1e-3, -0.0}, {2e-3, kNaN}, {3e-3, -kInf}, {4e-3, 1.2345678901234567e-300}};
    TestDoc saved;
    Fill(saved, points);
    // Two literals, because a hex escape takes in every hex digit after it and would swallow the
    // C.
    saved.Series().SetUnitY("\xB0" "C");
    // A raw line feed would end the header line early, and XML turns raw line breaks and tabs in
    // an attribute into spaces, so both survive only when escaped.
    saved.SetComment("caf\xE9 \"A\" <&> 'B'\nsecond line\ttab");
    saved.SetCaptureSettings(SettingsFrom(kSettingsDefinitions));
    ASSERT_TRUE(saved.DoSave(path));

    TestDoc loaded;
    ASSERT_TRUE(loaded.OnOpenDocument(path)) << (boxes.texts.empty() ? std::wstring() : boxes.texts[0].str());
    RecordingSeries& series = loaded.Series();
    ASSERT_EQ(series.GetCount(), points.size());
    // Compares the bits of the 5 samples, 80 bytes: with == a NaN would differ from itself and
    // -0.0 would pass for 0.0.
    EXPECT_EQ(std::memcmp(series.GetBuffer(IData::kWholeBuffer), saved.Series().GetBuffer(IData::kWholeBuffer),
                          points.size() * 16),
              0);
    EXPECT_EQ(series.GetName(), "Frequency");
    EXPECT_EQ(series.GetUnitX(), "s");
    EXPECT_EQ(series.GetUnitY(), "\xB0" "C");
    EXPECT_EQ(loaded.GetVersion(), "1.2.3");
    EXPECT_EQ(loaded.GetIdn(), "KORVALIS,ZK-941,123,1.0");
    EXPECT_EQ(loaded.GetTime(), "Mon Feb 07 09:23:16 2011");
    EXPECT_EQ(loaded.GetDate(), "");
    EXPECT_EQ(loaded.GetComment(), "caf\xE9 \"A\" <&> 'B'\nsecond line\ttab");
    // The x range must be known after loading too, where the test adds no samples itself.
    EXPECT_DOUBLE_EQ(series.GetXMax(), 4e-3);
    EXPECT_TRUE(loaded.HasData());
    EXPECT_FALSE(loaded.IsModified());
    // The file name is 15 characters, so 16 takes in the space after it; what follows the space is
    // left open.
    EXPECT_EQ(loaded.GetDocName().Left(16), CString(L"measurement.zl3 "));

    const auto settings = loaded.CloneCaptureSettings();
    ASSERT_NE(settings, nullptr);
    // Settings read from a file are tied to no instrument.
    EXPECT_EQ(settings->GetInstrument(), nullptr);
    EXPECT_EQ(ParameterTexts(*settings), ParameterTexts(*SettingsFrom(kSettingsDefinitions)));
}

TEST_F(NativeFile, SavingALoadedDocumentGivesTheSameBytes)
{
    TestDoc first;
    Fill(first, {{0.0, 1.0}, {1.0, 2.0}});
    first.SetCaptureSettings(SettingsFrom(kSettingsDefinitions));
    ASSERT_TRUE(first.DoSave(path));
    TestDoc second;
    ASSERT_TRUE(second.OnOpenDocument(path));
    const CString copy = folder.PathOf(L"copy.zl3");
    ASSERT_TRUE(second.DoSave(copy));
    // Anything that loading drops or saving words differently shows up here. The two file names
    // differ, so the name cannot be part of the content.
    EXPECT_EQ(TempFolder::ReadBytes(copy), TempFolder::ReadBytes(path));
}

// Files that are not whole documents fail to open with a message that says why; none of them makes the
// document allocate more than the file holds.
TEST_F(NativeFile, DamagedFilesFailWithAClearMessage)
{
    std::string garbage;
    // A fixed seed and wrapping unsigned arithmetic give the same bytes in each run, so a failure
    // can be repeated.
    unsigned state = 12345;
    for (int i = 0; i < 4096; ++i) {
        state = state * 1103515245u + 12345u;
        garbage.push_back(static_cast<char>((state >> 16) | 0x80));  // no byte is a line feed or return
    }
    // A correct header for three samples. Most cases below change one thing in it, so the refusal
    // must come from that change.
    const std::string valid = HeaderWithData(DataAttributes("3", "48"));
    auto replaced = [&valid](const std::string& from, const std::string& to) { return Replaced(valid, from, to); };
    std::string reversed = NativeFileBytes(valid, SampleBlock({{1, 2}, {3, 4}, {5, 6}}));
    // Swaps the two bytes of each unit: the opening bracket 3C 00 becomes 00 3C, and the line feed
    // is no longer one either.
    for (size_t i = 0; i + 1 < reversed.size(); i += 2)
        std::swap(reversed[i], reversed[i + 1]);
    // Opened 100,000 deep and never closed: a parser that called itself for each level without a
    // limit could run out of stack.
    std::string nested;
    for (int i = 0; i < 100000; ++i)
        nested += "<a>";
    std::string manyAttributes;  // the parser would spend a minute comparing each with every earlier one
    for (int i = 0; i < 95000; ++i)
        manyAttributes += "a" + std::to_string(i) + "=\"\" ";
    std::string manyElements;
    for (int i = 0; i < 200000; ++i)
        manyElements += "<i/>";

    // The exact texts shown to the user; a change of wording in the program has to be made here as
    // well.
    const std::wstring empty = L"The file is empty or holds no document header.";
    const std::wstring notDocument = L"The file is not a Zelvane III document, or its header is damaged.";
    const std::wstring unexpected = L"The file is damaged or not in the expected format.";
    const std::wstring mismatch =
        L"The file is damaged: its header gives a byte count that does not match its sample count.";
    const std::wstring truncated = L"The file is damaged: it ends before the samples its header announces.";
    const std::wstring tooManyAttributes =
        L"The file is damaged: an element carries more attributes than the program's files use.";
    const std::wstring tooManyElements = L"The file is damaged: it holds more elements than the program's files do.";
    const std::string block3 = SampleBlock({{1, 2}, {3, 4}, {5, 6}});
    struct Case {
        const char* name;
        std::string bytes;
        // Only the part after the file name and line break; the check below puts the common
        // beginning in front.
        std::wstring reason;
    };
    // Some counts agree only in 32-bit arithmetic: 268435456 samples of 16 bytes are 2^32 bytes,
    // which wraps to the claimed 0, and 4294967295 samples wrap to the claimed 4294967280. Both
    // must be a mismatch. With 268435455 samples the product is 4294967280 without wrapping, so
    // that header is consistent and only the 48 bytes present give it away. The 2.5 samples match
    // their 40 bytes but are still no count. The block cut to 40 bytes ends in the middle of the
    // third sample.
    const Case cases[] = {
        {"empty file", "", empty},
        {"a single byte", "<", empty},
        {"binary garbage", garbage, notDocument},
        {"no line feed in megabytes", std::string(3u << 20, 'A'), unexpected},
        {"byte order reversed", reversed, notDocument},
        {"not XML", NativeFileBytes("hello world", block3), notDocument},
        {"nested without end", NativeFileBytes(nested, ""), notDocument},
        {"95,000 attributes in Data", NativeFileBytes(replaced("<Data ", "<Data " + manyAttributes), block3),
         tooManyAttributes},
        {"200,000 settings", NativeFileBytes(replaced("<Settings", "<Settings>" + manyElements + "</Settings"), block3),
         tooManyElements},
        {"wrong root element",
         NativeFileBytes(Replaced(replaced("<FileDescription>", "<Description>"), "</FileDescription>", "</Description>"),
                    block3),
         notDocument},
        {"wrong element name", NativeFileBytes(replaced("<Application", "<Applications"), block3), notDocument},
        {"element in the wrong place",
         NativeFileBytes(Replaced(replaced("<Data ", "<Group><Data "), "<Settings", "</Group><Settings"), block3),
         notDocument},
        {"no Version", NativeFileBytes(replaced(" Version=\"3.0.0\"", ""), block3), notDocument},
        {"no IDN", NativeFileBytes(replaced(" IDN=\"KORVALIS,ZK-941,1,1.0\"", ""), block3), notDocument},
        {"no Date", NativeFileBytes(replaced("Date=\"\" ", ""), block3), notDocument},
        {"no Time", NativeFileBytes(replaced("Time=\"Mon Feb 07 09:23:16 2011\" ", ""), block3), notDocument},
        {"no Function", NativeFileBytes(replaced("Function=\"Frequency\" ", ""), block3), notDocument},
        {"no UnitX", NativeFileBytes(replaced("UnitX=\"s\" ", ""), block3), notDocument},
        {"no UnitY", NativeFileBytes(replaced("UnitY=\"Hz\" ", ""), block3), notDocument},
        {"no Samples", NativeFileBytes(replaced("Samples=\"3\" ", ""), block3), notDocument},
        {"no Bytes", NativeFileBytes(replaced(" Bytes=\"48\"", ""), block3), notDocument},
        {"Samples not a number", NativeFileBytes(HeaderWithData(DataAttributes("three", "48")), block3), notDocument},
        {"Samples negative", NativeFileBytes(HeaderWithData(DataAttributes("-1", "48")), block3), notDocument},
        {"Samples a fraction", NativeFileBytes(HeaderWithData(DataAttributes("2.5", "40")), block3), notDocument},
        {"Samples beyond 32 bits", NativeFileBytes(HeaderWithData(DataAttributes("4294967296", "0")), ""), notDocument},
        {"Bytes empty", NativeFileBytes(HeaderWithData(DataAttributes("3", "")), block3), notDocument},
        {"4 GiB claimed, nothing there", NativeFileBytes(HeaderWithData(DataAttributes("268435456", "0")), ""), mismatch},
        {"Bytes beyond the samples", NativeFileBytes(HeaderWithData(DataAttributes("3", "64")), block3 + block3),
         mismatch},
        {"the whole-buffer count", NativeFileBytes(HeaderWithData(DataAttributes("4294967295", "4294967280")), block3),
         mismatch},
        {"bytes without samples", NativeFileBytes(HeaderWithData(DataAttributes("0", "16")), block3), mismatch},
        {"block cut short", NativeFileBytes(valid, block3.substr(0, 40)), truncated},
        {"4 GiB announced, 48 bytes there",
         NativeFileBytes(HeaderWithData(DataAttributes("268435455", "4294967280")), block3), truncated},
    };
    for (const Case& test : cases) {
        TestDoc doc;
        const CString message = OpenFails(test.bytes, doc);
        EXPECT_EQ(message, L"Can't open file " + path + L"\n" + CString(test.reason)) << test.name;
        // The count must be checked against the file before a buffer is asked for; 3 is the most
        // that a header with a true count names here.
        for (const unsigned count : doc.Series().requestedCounts)
            EXPECT_LE(count, 3u) << test.name;
        EXPECT_FALSE(doc.HasData()) << test.name;
    }
}

// What the format leaves open is read leniently where nothing can be lost by it.
TEST_F(NativeFile, HarmlessDeparturesStillOpen)
{
    const std::string block = SampleBlock({{1, 2}, {3, 4}});
    const std::string valid = HeaderWithData(DataAttributes("2", "32"));
    auto replaced = [&valid](const std::string& from, const std::string& to) { return Replaced(valid, from, to); };
    std::string crlf = NativeFileBytes(valid, block);
    // The file ends with the line feed, 2 bytes, and the 32-byte block, so this position puts the
    // carriage return just before the line feed.
    crlf.insert(crlf.size() - block.size() - 2, Utf16Bytes(L"\r"));
    struct Case {
        const char* name;
        std::string bytes;
        unsigned samples;
    };
    // A missing Comment or Settings is accepted, unlike the attributes whose absence is refused
    // above. With bytes after the block, only the 32 that the header announces count.
    const Case cases[] = {
        {"no samples and no data block", NativeFileBytes(HeaderWithData(DataAttributes("0", "0")), ""), 0},
        {"bytes after the samples", NativeFileBytes(valid, block + "trailing"), 2},
        {"no Comment", NativeFileBytes(replaced("Comment=\"\" ", ""), block), 2},
        {"no Settings element", NativeFileBytes(replaced("<Settings />", ""), block), 2},
        {"line ends in CR LF", crlf, 2},
        {"other quotes and spacing",
         NativeFileBytes(Replaced(replaced("<Data ", "<Data \t "), "Version=\"3.0.0\"", "Version = '3.0.0'"), block), 2},
        {"unknown attributes and elements", NativeFileBytes(replaced("<Settings />", "<Settings /><Extra A='1'/>"), block),
         2},
    };
    for (const Case& test : cases) {
        TestDoc doc;
        EXPECT_EQ(OpenFails(test.bytes, doc), CString()) << test.name;
        EXPECT_EQ(doc.Series().GetCount(), test.samples) << test.name;
        // Opening succeeds without samples, but such a document still reports no data.
        EXPECT_EQ(doc.HasData(), test.samples > 0) << test.name;
        const auto settings = doc.CloneCaptureSettings();
        // Settings exist even when the file has no such element; they are then empty and not null.
        ASSERT_NE(settings, nullptr) << test.name;
        EXPECT_TRUE(settings->GetParameters().empty()) << test.name;
    }
}

// The settings only describe the measurement: a value that cannot be read is left out, the others stay.
TEST_F(NativeFile, UnreadableSettingIsLeftOut)
{
    const std::string header = HeaderWithData(DataAttributes("0", "0"));
    // One entry has a type that is not known and one is no parameter at all. Both stand before
    // id1205, so reading has to go on after them.
    const std::string settings =
        "<Settings><id2 type='4' val='0.5' min='0' max='1'/><id7 type='99' val='x'/><bad/>"
        "<id1205 type='2' val='20' min='2' max='100'/></Settings>";
    TestDoc doc;
    // Leaving out a setting raises no message; the open counts as a full success.
    ASSERT_EQ(OpenFails(NativeFileBytes(Replaced(header, "<Settings />", settings), ""), doc), CString());
    const auto loaded = doc.CloneCaptureSettings();
    EXPECT_EQ(ParameterTexts(*loaded), (std::vector<std::string>{"2/4=0.5", "1205/2=20"}));
}
