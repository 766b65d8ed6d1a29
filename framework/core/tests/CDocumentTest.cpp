/*
 * Exercises CDocument's saving, opening, view notification and closing with a document that holds
 * one string and views that log their calls. Files are written to a TempFolder, and the user's
 * answers come from handlers that RecordedMessageBoxes installs and resets in its destructor, so a
 * test that can prompt creates that object before it touches the document. Views write to a log
 * owned by the test, which makes the order of calls across several views comparable in one check.
 * The last test adds a second thread, to pin how removing a view and notifying it exclude each
 * other.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "framework/core/CArchive.h"
#include "framework/core/CDocTemplate.h"
#include "framework/core/CDocument.h"
#include "framework/core/UiThread.h"
#include "framework/core/tests/CoreTestSupport.h"
#include "testing/TempFolder.h"

namespace {

// A document whose content is one text; it can be told to fail half-way through a save.
class TextDocument : public CDocument {
public:
    // The tests keep these documents on the stack, so one must not delete itself when it closes or
    // loses its last view. Tests of self-deletion switch the flag back on and allocate with new.
    TextDocument() { m_bAutoDelete = false; }

    // Stores the bare bytes with no length in front, so loading takes whatever is left in the
    // archive as the content.
    void Serialize(CArchive& archive) override {
        if (archive.IsStoring()) {
            archive.Write(content.data(), content.size());
            // Thrown after the write, so the failure comes when new bytes have already gone out,
            // which is the moment an existing file could be lost.
            if (failSaveAfterWriting) throw CArchiveException(CArchiveException::genericException);
        } else {
            // Read fills storage that already exists, so the string gets its size first.
            content.resize(static_cast<size_t>(archive.GetRemainingLength()));
            archive.Read(content.data(), content.size());
            // By now content already holds the damaged text. The failed-open test can therefore
            // find an empty document only if DeleteContents runs after the exception.
            if (content == "damaged") throw CArchiveException(CArchiveException::badFormat);
        }
    }
    void DeleteContents() override {
        content.clear();
        ++deleteCount;
    }

    std::string content;
    bool failSaveAfterWriting = false;
    int deleteCount = 0;
};

// Logs an update as name and hint, such as "first:4", and a closing as "first:closing". Views of
// one test share the log, which is not owned here and must outlive them.
class RecordingView : public IDocumentView {
public:
    explicit RecordingView(std::vector<std::string>* log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void OnUpdate(IDocumentView*, LPARAM hint, void*) override {
        m_log->push_back(m_name + ":" + std::to_string(hint));
        // Runs after the entry is logged, so a callback that removes views or blocks still leaves
        // proof that this view was called.
        if (onUpdate) onUpdate();
    }
    void OnDocumentClosing() override {
        m_log->push_back(m_name + ":closing");
        // With document set, the view list changes while the document is still telling its views
        // about the closing. Left null, the view stays attached and the document has to cope with
        // that.
        if (document) document->RemoveView(this);
    }

    std::function<void()> onUpdate;
    CDocument* document = nullptr;

private:
    std::vector<std::string>* m_log;
    std::string m_name;
};

}

TEST(CDocument, SavesAndOpensThroughSerialize) {
    TempFolder folder;
    RecordedMessageBoxes boxes;
    const CString path = folder.PathOf(L"first.zl3");
    TextDocument saved;
    saved.content = "samples";
    saved.SetModifiedFlag();
    ASSERT_TRUE(saved.DoSave(path));
    // A successful save clears the modified flag, adopts the path and takes the file name as
    // title.
    EXPECT_FALSE(saved.IsModified());
    EXPECT_EQ(saved.GetPathName(), path);
    EXPECT_EQ(saved.GetTitle(), CString(L"first.zl3"));

    TextDocument opened;
    opened.content = "old";
    ASSERT_TRUE(opened.OnOpenDocument(path));
    EXPECT_EQ(opened.content, "samples");
    EXPECT_FALSE(opened.IsModified());
    EXPECT_TRUE(boxes.texts.empty());
}

TEST(CDocument, AFailedSaveLeavesTheChosenFileAsItWasAndSaysSo) {
    TempFolder folder;
    RecordedMessageBoxes boxes;
    const CString path = folder.PathOf(L"keep.zl3");
    TempFolder::WriteBytes(path, "the user's earlier measurement");
    TextDocument document;
    document.content = "new";
    document.failSaveAfterWriting = true;
    document.SetModifiedFlag();

    EXPECT_FALSE(document.DoSave(path));
    // The save threw after writing "new", so the old bytes survive only if the output went
    // somewhere other than the target.
    EXPECT_EQ(TempFolder::ReadBytes(path), "the user's earlier measurement");
    // One file means that the failed save left no partial file beside the target.
    EXPECT_EQ(folder.FileCount(), 1u);
    EXPECT_TRUE(document.IsModified());
    // The path is adopted only by a save that succeeds; otherwise a later save would go to a file
    // that was never written.
    EXPECT_TRUE(document.GetPathName().IsEmpty());
    ASSERT_EQ(boxes.texts.size(), 1u);
    // A result of 0 means the message starts with this text; the reason that follows is left open.
    EXPECT_EQ(boxes.texts[0].Find(L"Can't save file " + path), 0);
    EXPECT_EQ(boxes.types[0], fw::kMbOk | fw::kMbIconExclamation);
}

TEST(CDocument, AFailedOpenIsReportedAndLeavesTheDocumentEmpty) {
    TempFolder folder;
    RecordedMessageBoxes boxes;
    const CString damaged = folder.PathOf(L"damaged.zl3");
    TempFolder::WriteBytes(damaged, "damaged");
    TextDocument document;
    EXPECT_FALSE(document.OnOpenDocument(damaged));
    EXPECT_TRUE(document.content.empty());
    EXPECT_FALSE(document.OnOpenDocument(folder.PathOf(L"missing.zl3")));
    ASSERT_EQ(boxes.texts.size(), 2u);
    // The exception's own text follows on a second line. For the missing file below only the start
    // of the message is checked.
    EXPECT_EQ(boxes.texts[0], L"Can't open file " + damaged + L"\n" +
                                  CArchiveException(CArchiveException::badFormat).GetErrorMessage());
    EXPECT_EQ(boxes.texts[1].Find(L"Can't open file " + folder.PathOf(L"missing.zl3")), 0);
}

// One answer to the save question and its outcome: expected is what SaveModified returns, true
// when the caller may go on, and expectSaved tells whether the file was written. The two differ
// for "No", which goes on without saving.
struct SaveModifiedCase {
    const char* name;
    bool modified;
    int answer;
    bool dialogGivesPath;
    bool expected;
    bool expectSaved;
};

class SaveModified : public ::testing::TestWithParam<SaveModifiedCase> {};

TEST_P(SaveModified, AsksOnlyWhenModifiedAndFollowsTheAnswer) {
    const SaveModifiedCase& c = GetParam();
    TempFolder folder;
    RecordedMessageBoxes boxes(c.answer);
    const CString chosen = folder.PathOf(L"chosen.zl3");
    fw::SetSavePathHandler([&](const fw::SaveDialogRequest& request, CString& path) {
        EXPECT_EQ(request.fileName, CString(L"Data 1"));
        // The path is filled in even when the dialog counts as cancelled, so the return value
        // alone must decide whether a save happens.
        path = chosen;
        return c.dialogGivesPath;
    });
    TextDocument document;
    document.SetTitle(L"Data 1");
    document.content = "x";
    document.SetModifiedFlag(c.modified);

    EXPECT_EQ(document.SaveModified(), c.expected);
    EXPECT_EQ(boxes.texts.size(), c.modified ? 1u : 0u);
    if (c.modified) {
        EXPECT_EQ(boxes.texts[0], CString(L"Save changes to Data 1?"));
        // The mask drops the icon bits, leaving the set of buttons to compare.
        EXPECT_EQ(boxes.types[0] & fw::kMbButtonsMask, fw::kMbYesNoCancel);
    }
    EXPECT_EQ(TempFolder::ReadBytes(chosen) == "x", c.expectSaved);
}

// The unmodified case carries the answer Cancel on purpose: if the question were asked after all,
// the result would turn false.
INSTANTIATE_TEST_SUITE_P(
    Answers, SaveModified,
    ::testing::Values(SaveModifiedCase{"NotModified", false, fw::kIdCancel, true, true, false},
                      SaveModifiedCase{"Cancel", true, fw::kIdCancel, true, false, false},
                      SaveModifiedCase{"No", true, fw::kIdNo, true, true, false},
                      SaveModifiedCase{"YesAndAPath", true, fw::kIdYes, true, true, true},
                      SaveModifiedCase{"YesButTheDialogIsCancelled", true, fw::kIdYes, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CDocument, SaveAsOffersTheTemplatesFilterAndExtension) {
    RecordedMessageBoxes boxes;
    fw::SaveDialogRequest seen;
    fw::SetSavePathHandler([&](const fw::SaveDialogRequest& request, CString&) {
        // Copied because the checks run after the handler has returned. Returning false cancels
        // the dialog, so DoSave fails and writes nothing.
        seen = request;
        return false;
    });
    // The fields are separated by line breaks. The fourth gives the filter text and the fifth the
    // extension, which the dialog gets once as the pattern "*.zl3" and once without its dot.
    CDocTemplate docTemplate(L"\nData \nData \nZelvane III Files (*.zl3)\n.zl3\nZelvaneIII.Document", nullptr);
    TextDocument document;
    docTemplate.AddDocument(&document);
    // An empty path is what makes DoSave ask for one.
    EXPECT_FALSE(document.DoSave(CString()));
    EXPECT_EQ(seen.filter, CString(L"Zelvane III Files (*.zl3)|*.zl3|"));
    EXPECT_EQ(seen.defaultExtension, CString(L"zl3"));
}

TEST(CDocument, UpdateAllViewsSkipsTheSenderAndViewsRemovedMeanwhile) {
    std::vector<std::string> log;
    TextDocument document;
    RecordingView first(&log, "first"), second(&log, "second"), third(&log, "third");
    document.AddView(&first);
    document.AddView(&second);
    document.AddView(&third);
    document.AddView(&first);  // only once
    // The second view is the sender and already knows of the change, so it is passed over.
    document.UpdateAllViews(&second, 4);
    EXPECT_EQ(log, (std::vector<std::string>{"first:4", "third:4"}));

    log.clear();
    // The second view is still attached when the round starts and is removed before its turn.
    // Calling it anyway would reach a view that may already be destroyed.
    first.onUpdate = [&] { document.RemoveView(&second); };
    document.UpdateAllViews(nullptr, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"first:2", "third:2"}));
    EXPECT_EQ(document.GetViews(), (std::vector<IDocumentView*>{&first, &third}));
}

TEST(CDocument, ClosingTellsTheViewsLeavesTheTemplateAndDeletesItself) {
    std::vector<std::string> log;
    CDocTemplate docTemplate(L"", nullptr);
    bool deleted = false;
    // Reports its destruction through a flag outside the object, which can still be read once the
    // document is gone.
    struct Tracked : TextDocument {
        explicit Tracked(bool* flag) : deletedFlag(flag) { m_bAutoDelete = true; }
        ~Tracked() override { *deletedFlag = true; }
        bool* deletedFlag;
    };
    auto* document = new Tracked(&deleted);
    docTemplate.AddDocument(document);
    RecordingView view(&log, "view"), other(&log, "other");
    view.document = document;  // this one removes itself, the other does not
    document->AddView(&view);
    document->AddView(&other);

    // The document deletes itself in this call, so the pointer must not be used afterwards.
    document->OnCloseDocument();
    EXPECT_TRUE(deleted);
    EXPECT_EQ(log, (std::vector<std::string>{"view:closing", "other:closing"}));
    EXPECT_TRUE(docTemplate.GetDocuments().empty());
}

TEST(CDocument, LosingItsLastViewClosesAnAutoDeletingDocument) {
    std::vector<std::string> log;
    bool deleted = false;
    struct Tracked : TextDocument {
        explicit Tracked(bool* flag) : deletedFlag(flag) { m_bAutoDelete = true; }
        ~Tracked() override { *deletedFlag = true; }
        bool* deletedFlag;
    };
    auto* document = new Tracked(&deleted);
    RecordingView first(&log, "first"), second(&log, "second");
    document->AddView(&first);
    document->AddView(&second);
    // One view remains, so the document has to stay alive; removing the second one ends it and
    // leaves the pointer dangling.
    document->RemoveView(&first);
    EXPECT_FALSE(deleted);
    document->RemoveView(&second);
    EXPECT_TRUE(deleted);
}

// A worker notifies while its view hands a call over to the user-interface thread, and the user-interface
// thread removes that view meanwhile: the removal serves the hand-over, waits for the notification to end,
// and the view is never called again.
TEST(CDocument, RemovingAViewWhileAWorkerNotifiesServesHandOversAndWaits) {
    fw::SetUiThread();
    std::vector<std::string> log;
    TextDocument document;
    RecordingView view(&log, "view");
    std::atomic<bool> entered{false}, servedOnUi{false};
    view.onUpdate = [&] {
        // Set before the hand-over, so the main thread starts the removal only while the
        // notification is under way.
        entered = true;
        fw::InvokeOnUi([&] { servedOnUi = fw::IsUiThread(); });
    };
    document.AddView(&view);

    std::thread worker([&] { document.UpdateAllViews(nullptr, 2); });
    while (!entered) std::this_thread::yield();
    // This thread runs no message loop, so the removal itself has to serve the handed-over call.
    // If it merely waited for the worker, each thread would wait for the other forever.
    document.RemoveView(&view);
    // Checked before the join, so the hand-over must have been served by the time RemoveView
    // returned.
    EXPECT_TRUE(servedOnUi);
    worker.join();

    std::thread again([&] { document.UpdateAllViews(nullptr, 3); });
    again.join();
    EXPECT_EQ(log, (std::vector<std::string>{"view:2"}));
    // The user-interface thread is process-wide state, so it is cleared for the tests that follow.
    fw::ClearUiThread();
}
