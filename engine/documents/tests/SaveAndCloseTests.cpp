/*
 * Runs saves and closes of a test document against a scratch folder, with the profile, the save
 * dialog and the message boxes replaced by recording ones. The fixture installs these before each
 * test. A test then sets the dialog's answer, calls DoSave or CloseDocument, and checks the files
 * on disk, the recorded requests and messages, and the document's path. DoSave asks the dialog
 * when it gets an empty path and uses a given path without asking.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/appservices/AppServices.h"
#include "engine/documents/tests/DocTestSupport.h"
#include "framework/core/CArchive.h"
#include "framework/core/Profile.h"
#include "framework/core/tests/CoreTestSupport.h"
#include "testing/RecordingGUI.h"
#include "testing/TempFolder.h"

namespace {

// Writes the whole file and then fails, as a full disk would at its end.
class FailingSaveDoc : public TestDoc {
public:
    void WriteSamples(CArchive& archive) override
    {
        // The samples go out before the failure, so a save that wrote straight into the chosen
        // file would already have destroyed its old contents.
        TestDoc::WriteSamples(archive);
        throw CFileException(CFileException::diskFull, archive.GetFilePath());
    }
};

class SaveAndClose : public testing::Test {
protected:
    SaveAndClose()
    {
        fw::SetAppProfile(&profile);
        profile.WriteString(L"Folders", L"LastDataFolder", folder.PathOf(L""));
        fw::SetSavePathHandler([this](const fw::SaveDialogRequest& request, CString& chosen) {
            requests.push_back(request);
            if (answer.IsEmpty())
                return false;
            chosen = answer;
            return true;
        });
    }
    // The profile is a member, so the global pointer to it has to go before the members are
    // destroyed.
    ~SaveAndClose() override { fw::SetAppProfile(nullptr); }

    bool Exists(const CString& path) const { return std::filesystem::exists(fw::ToFsPath(path)); }

    TempFolder folder;
    RecordedMessageBoxes boxes;  // every message box; also puts the save dialog back when done
    fw::MemoryProfile profile;
    std::vector<fw::SaveDialogRequest> requests;
    CString answer;  // the dialog's choice; empty cancels
};

}

TEST_F(SaveAndClose, FailedSaveLeavesTheChosenFileAsItWas)
{
    const CString chosen = folder.PathOf(L"old.zl3");
    TempFolder::WriteBytes(chosen, "the measurement of yesterday");
    answer = chosen;
    FailingSaveDoc doc;
    doc.Series().Add(1.0, 0.0);
    EXPECT_FALSE(doc.DoSave(CString()));
    EXPECT_EQ(TempFolder::ReadBytes(chosen), "the measurement of yesterday");
    EXPECT_EQ(folder.FileCount(), 1u);  // no temporary file left behind
    ASSERT_EQ(boxes.texts.size(), 1u);
    // "Can't save file " is 16 characters long, so the comparison covers that text and the path
    // and leaves the reason after them open.
    EXPECT_EQ(boxes.texts[0].Left(16 + chosen.GetLength()), L"Can't save file " + chosen);
    EXPECT_TRUE(doc.GetPathName().IsEmpty());
}

TEST_F(SaveAndClose, DialogStartsInTheLastDataFolderAndAddsTheExtension)
{
    // The extension is added only where it is missing, and its case does not matter: "run 1" gains
    // ".zl3", while "RUN 3.ZL3" keeps its spelling and gets no second extension.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"run 1", L"run 1.zl3"},
        {L"run 2.zl3", L"run 2.zl3"},
        {L"RUN 3.ZL3", L"RUN 3.ZL3"},
    };
    const CString subFolder = folder.PathOf(L"sub");
    std::filesystem::create_directory(fw::ToFsPath(subFolder));
    for (const auto& [typed, saved] : cases) {
        TestDoc doc;
        doc.OnNewDocument();
        const CString title = doc.GetTitle();
        answer = folder.PathOf(L"sub/") + typed;
        requests.clear();
        ASSERT_TRUE(doc.DoSave(CString()));
        const CString expected = folder.PathOf(L"sub/") + saved;
        EXPECT_TRUE(Exists(expected));
        EXPECT_EQ(doc.GetPathName(), expected);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].fileName, title);
        EXPECT_EQ(requests[0].filter, L"Zelvane III Files (*.zl3)|*.zl3|");
        EXPECT_EQ(profile.GetString(L"Folders", L"LastDataFolder"), subFolder);
    }
    // The list is cleared in each round, so this is the third request. The saves before it had
    // stored the sub folder in the profile; the first round still started in the folder set by the
    // fixture.
    EXPECT_EQ(requests[0].initialFolder, subFolder);
}

TEST_F(SaveAndClose, CancelledDialogSavesNothing)
{
    TestDoc doc;
    EXPECT_FALSE(doc.DoSave(CString()));
    EXPECT_EQ(folder.FileCount(), 0u);
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(SaveAndClose, SaveAsCopyKeepsTheDocumentsPath)
{
    TestDoc doc;
    const CString first = folder.PathOf(L"first.zl3");
    ASSERT_TRUE(doc.DoSave(first));
    // With false the file is written, but the document does not take over its path.
    ASSERT_TRUE(doc.DoSave(folder.PathOf(L"copy.zl3"), false));
    EXPECT_EQ(doc.GetPathName(), first);
}

// While a capture or calculation uses the document, it is neither written (the file would not match
// itself) nor closed.
TEST_F(SaveAndClose, BusyDocumentIsNeitherSavedNorClosed)
{
    RecordingGUI gui;
    SetGUI(&gui);
    TestDoc doc;
    RecordingView view;
    doc.AddView(&view);
    doc.SetBusy(true);
    const CString path = folder.PathOf(L"busy.zl3");

    EXPECT_FALSE(doc.DoSave(path));
    EXPECT_FALSE(Exists(path));
    doc.CloseDocument();
    EXPECT_EQ(boxes.texts, (std::vector<CString>{L"Can't save document while it is busy",
                                                 L"Can't close document while it is busy"}));
    EXPECT_EQ(boxes.types, (std::vector<unsigned>{fw::kMbIconExclamation, fw::kMbIconExclamation}));
    EXPECT_EQ(view.closings, 0);
    EXPECT_EQ(gui.CountOf("ClearTable"), 0);

    // The same document closes once it is free. The counts going from 0 to 1 show that the refused
    // attempt had not begun to close anything.
    doc.SetBusy(false);
    doc.CloseDocument();
    EXPECT_EQ(view.closings, 1);
    EXPECT_EQ(gui.CountOf("ClearTable"), 1);
    EXPECT_TRUE(doc.GetViews().empty());
    // The recorder is a local of this test, so the global pointer to it must be cleared before it
    // goes out of scope.
    SetGUI(nullptr);
}
