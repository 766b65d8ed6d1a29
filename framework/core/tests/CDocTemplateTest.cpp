/*
 * Tests how CDocTemplate splits its document string, rates paths, opens documents and cleans up
 * after failures, and how FindBestTemplate and IsSamePath decide. LoggedDocument and LoggedWindows
 * write each call to the vector behind g_log, so a test can compare the exact order of steps. The
 * fixture points g_log at its own vector and must close all documents before that vector goes.
 * FixedRating replaces path matching with a set answer, which leaves only the choice between
 * templates to test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/CArchive.h"
#include "framework/core/CDocTemplate.h"
#include "framework/core/tests/CoreTestSupport.h"
#include "testing/TempFolder.h"

namespace {

// Fields are separated by line breaks. The text starts with one, so the first field, the window
// title, is empty.
const wchar_t* const kDocStrings = L"\nData \nData \nZelvane III Files (*.zl3)\n.zl3\nZelvaneIII.Document\nZelvane III.Document";

std::vector<std::string>* g_log = nullptr;

class LoggedDocument : public CDocument {
public:
    // Logs through g_log without a check, so no document may be deleted while g_log is null.
    ~LoggedDocument() override { g_log->push_back("deleted"); }
    bool OnNewDocument() override {
        g_log->push_back("new");
        return CDocument::OnNewDocument();
    }
    void Serialize(CArchive& archive) override {
        g_log->push_back("load");
        char byte = 0;
        // Makes the content of the file decide the outcome: one byte loads, an empty file fails
        // with endOfFile.
        if (archive.Read(&byte, 1) != 1) throw CArchiveException(CArchiveException::endOfFile);
    }
};

class LoggedWindows : public IDocumentWindows {
public:
    explicit LoggedWindows(bool canCreate) : m_canCreate(canCreate) {}
    bool Create(CDocument&) override {
        g_log->push_back("windows");
        return m_canCreate;
    }
    void Destroy(CDocument&) override { g_log->push_back("destroy"); }
    void InitialUpdate(CDocument& document, bool makeVisible) override {
        // Records whether the document already has its path at this moment, which tells a loaded
        // document from a new one.
        g_log->push_back(std::string("initial ") + (makeVisible ? "visible" : "hidden") +
                         (document.GetPathName().IsEmpty() ? "" : " with path"));
    }

private:
    bool m_canCreate;
};

class DocTemplateTest : public ::testing::Test {
protected:
    DocTemplateTest() { g_log = &log; }
    ~DocTemplateTest() override {
        // Members are destroyed in reverse order, so log goes before docTemplate. Documents still
        // open at that point would log their deletion into a destroyed vector.
        docTemplate.CloseAllDocuments();
        g_log = nullptr;
    }
    CDocTemplate docTemplate{kDocStrings, [] { return new LoggedDocument; }};
    std::vector<std::string> log;
    RecordedMessageBoxes boxes;
};

// A template that rates every file alike.
class FixedRating : public CDocTemplate {
public:
    // Needs neither strings nor a way to create documents, since only MatchDocType is asked.
    explicit FixedRating(Confidence confidence) : CDocTemplate(L"", nullptr), m_confidence(confidence) {}
    Confidence MatchDocType(const CString&, CDocument*& match) override {
        match = nullptr;
        return m_confidence;
    }

private:
    Confidence m_confidence;
};

}

TEST(CDocTemplateStrings, GivesEachFieldOfTheDocumentString) {
    const CDocTemplate docTemplate(kDocStrings, nullptr);
    const std::vector<std::pair<CDocTemplate::DocStringIndex, const wchar_t*>> fields = {
        {CDocTemplate::docName, L"Data "},
        {CDocTemplate::fileNewName, L"Data "},
        {CDocTemplate::filterName, L"Zelvane III Files (*.zl3)"},
        {CDocTemplate::filterExt, L".zl3"},
        {CDocTemplate::regFileTypeId, L"ZelvaneIII.Document"},
        {CDocTemplate::regFileTypeName, L"Zelvane III.Document"},
    };
    for (const auto& [index, expected] : fields) {
        CString value;
        EXPECT_TRUE(docTemplate.GetDocString(value, index));
        EXPECT_EQ(value, CString(expected));
    }
    // Starts with text so that the check below proves an empty field clears the value as well as
    // giving false.
    CString title = L"x";
    EXPECT_FALSE(docTemplate.GetDocString(title, CDocTemplate::windowTitle));
    EXPECT_TRUE(title.IsEmpty());
}

TEST_F(DocTemplateTest, MatchDocTypeRatesByExtensionAndByOpenDocument) {
    TempFolder folder;
    CDocument* opened = docTemplate.OpenDocumentFile(CString());
    ASSERT_NE(opened, nullptr);
    // Only the path matters here; no file is written for any of the cases. The name "zl3" has no
    // dot and therefore no extension, so it rates as foreign.
    opened->SetPathName(folder.PathOf(L"open.zl3"));

    const std::vector<std::pair<CString, CDocTemplate::Confidence>> cases = {
        {folder.PathOf(L"other.zl3"), CDocTemplate::yesAttemptNative},
        {folder.PathOf(L"OTHER.ZL3"), CDocTemplate::yesAttemptNative},
        {folder.PathOf(L"other.csv"), CDocTemplate::maybeAttemptForeign},
        {folder.PathOf(L"zl3"), CDocTemplate::maybeAttemptForeign},
        {folder.PathOf(L"open.zl3"), CDocTemplate::yesAlreadyOpen},
    };
    for (const auto& [path, expected] : cases) {
        // A pointer that is neither null nor a document shows that match is overwritten even when
        // nothing is open under the path.
        CDocument* match = reinterpret_cast<CDocument*>(1);
        EXPECT_EQ(docTemplate.MatchDocType(path, match), expected) << path.GetString();
        EXPECT_EQ(match, expected == CDocTemplate::yesAlreadyOpen ? opened : nullptr);
    }
}

TEST_F(DocTemplateTest, OpensWithWindowsMadeBeforeTheDocumentIsFilled) {
    TempFolder folder;
    const CString path = folder.PathOf(L"one.zl3");
    // The single byte that LoggedDocument::Serialize needs to succeed.
    TempFolder::WriteBytes(path, "x");
    docTemplate.SetDocumentWindows(std::make_unique<LoggedWindows>(true));

    CDocument* created = docTemplate.OpenDocumentFile(CString(), false);
    CDocument* loaded = docTemplate.OpenDocumentFile(path);
    ASSERT_NE(created, nullptr);
    ASSERT_NE(loaded, nullptr);
    // The first three entries come from the new, hidden document and the last three from the
    // loaded one. In both the windows come first and the initial update last, and the loaded
    // document has its path by then.
    EXPECT_EQ(log, (std::vector<std::string>{"windows", "new", "initial hidden", "windows", "load",
                                             "initial visible with path"}));
    EXPECT_EQ(loaded->GetPathName(), path);
    EXPECT_EQ(loaded->GetDocTemplate(), &docTemplate);
    EXPECT_EQ(docTemplate.GetDocuments(), (std::vector<CDocument*>{created, loaded}));
    EXPECT_EQ(docTemplate.FindOpenDocument(path), loaded);
}

TEST_F(DocTemplateTest, AFailedOpenLeavesNothingBehind) {
    TempFolder folder;
    const CString empty = folder.PathOf(L"empty.zl3");
    TempFolder::WriteBytes(empty, "");
    docTemplate.SetDocumentWindows(std::make_unique<LoggedWindows>(true));
    EXPECT_EQ(docTemplate.OpenDocumentFile(empty), nullptr);
    // Reading fails after the windows were made, so they are destroyed first and the document
    // after them. The user gets one message about it.
    EXPECT_EQ(log, (std::vector<std::string>{"windows", "load", "destroy", "deleted"}));
    EXPECT_EQ(boxes.texts.size(), 1u);

    // The second half refuses the windows instead. Neither "new" nor "load" appears, so the
    // document is never filled, yet Destroy is still called before it is deleted.
    log.clear();
    docTemplate.SetDocumentWindows(std::make_unique<LoggedWindows>(false));
    EXPECT_EQ(docTemplate.OpenDocumentFile(CString()), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"windows", "destroy", "deleted"}));
    EXPECT_TRUE(docTemplate.GetDocuments().empty());
}

TEST(FindBestTemplate, TakesTheHighestRatingAndTheFirstOfEqualOnes) {
    FixedRating none(CDocTemplate::noAttempt), foreign(CDocTemplate::maybeAttemptForeign),
        native(CDocTemplate::yesAttemptNative), alsoNative(CDocTemplate::yesAttemptNative);
    // Not null at the start, so the check after the first call proves that the function resets it.
    CDocument* alreadyOpen = reinterpret_cast<CDocument*>(1);
    // native and alsoNative rate alike and the earlier one wins, while foreign stands before both
    // and still loses to the higher rating.
    EXPECT_EQ(FindBestTemplate({&none, &foreign, &native, &alsoNative}, L"a.zl3", alreadyOpen), &native);
    EXPECT_EQ(alreadyOpen, nullptr);
    // A template that rates noAttempt is not chosen even when it is the only one.
    EXPECT_EQ(FindBestTemplate({&none}, L"a.zl3", alreadyOpen), nullptr);
    EXPECT_EQ(FindBestTemplate({}, L"a.zl3", alreadyOpen), nullptr);
}

TEST(FindBestTemplate, GivesTheDocumentThatIsAlreadyOpen) {
    CDocTemplate first(kDocStrings, nullptr), second(kDocStrings, nullptr);
    CDocument document;
    // The document lives on the stack, so it must not be deleted when it is closed.
    document.m_bAutoDelete = false;
    second.AddDocument(&document);
    document.SetPathName(L"folder/a.zl3");
    CDocument* alreadyOpen = nullptr;
    // The first template rates the path as native by its extension, but the open document in the
    // second counts for more. The "./" shows that the paths are not compared letter by letter.
    EXPECT_EQ(FindBestTemplate({&first, &second}, L"folder/./a.zl3", alreadyOpen), &second);
    EXPECT_EQ(alreadyOpen, &document);
}

TEST(IsSamePath, ComparesAsThePlatformDoes) {
    EXPECT_TRUE(IsSamePath(L"dir/a.zl3", L"dir/a.zl3"));
    EXPECT_TRUE(IsSamePath(L"dir/sub/../a.zl3", L"dir/a.zl3"));
    EXPECT_FALSE(IsSamePath(L"dir/a.zl3", L"dir/b.zl3"));
#ifdef _WIN32
    // Case and the direction of the slashes make no difference on Windows, whereas the native
    // build tells "A" from "a".
    EXPECT_TRUE(IsSamePath(L"C:\\Data\\A.ZL3", L"c:/data/a.zl3"));
#else
    EXPECT_FALSE(IsSamePath(L"dir/A.zl3", L"dir/a.zl3"));
#endif
}
