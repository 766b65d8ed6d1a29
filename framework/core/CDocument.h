#pragma once
// The document of the document/view framework: title, path, modified flag, the views that show it, and the
// open/save/close steps around a virtual Serialize. The windows half of the framework makes the frames and
// views; the document only knows its views through IDocumentView. Commands reach a document after its active
// view (it is a command target).
#include <atomic>
#include <mutex>
#include <vector>

#include "framework/core/FrameworkExport.h"
#include "framework/core/CString.h"
#include "framework/core/CmdTarget.h"
#include "framework/core/WinTypes.h"

class CArchive;
class CDocTemplate;

class ZLFW_API IDocumentView {
public:
    // A change of the document: sent by UpdateAllViews on the calling thread, which may be a worker (a capture,
    // a calculation) that holds the document's lock. On a worker a view therefore only records the hint (in an
    // atomic) and posts one message to its window; the layout, the scroll bars and the invalidation run when the
    // user-interface thread takes that message. It never waits for the user-interface thread here.
    // Hint 0 with no object means "everything may have changed".
    virtual void OnUpdate(IDocumentView* sender, LPARAM hint, void* object) = 0;
    // The document is closing: the view's window goes now. The view may call RemoveView; the document
    // forgets the view in any case once this returns.
    virtual void OnDocumentClosing() = 0;

protected:
    ~IDocumentView() = default;  // the document never deletes its views
};

class ZLFW_API CDocument : public CCmdTarget {
public:
    CDocument() = default;
    // Leaves its template and forgets its views without telling them.
    ~CDocument() override;

    // Title and path belong to the user-interface thread.
    const CString& GetTitle() const { return m_title; }
    virtual void SetTitle(const CString& title) { m_title = title; }
    const CString& GetPathName() const { return m_pathName; }
    // Sets the path, makes the title the file name with its extension and puts the path on the recent files.
    virtual void SetPathName(const CString& pathName);
    void ClearPathName() { m_pathName.Empty(); }

    // The modified flag may be set from worker threads (a capture that has finished).
    bool IsModified() const { return m_modified.load(); }
    virtual void SetModifiedFlag(bool modified = true) { m_modified = modified; }

    // The template whose list holds the document (set by CDocTemplate::AddDocument), or null.
    CDocTemplate* GetDocTemplate() const { return m_template; }

    // The view list may be used from any thread. RemoveView waits until no UpdateAllViews of another thread
    // is calling views, so a removed view is never called afterwards (on the user-interface thread the wait
    // keeps serving hand-overs). A view must not be removed from inside a hand-over that a worker makes
    // while it notifies this document's views.
    void AddView(IDocumentView* view);
    void RemoveView(IDocumentView* view);
    std::vector<IDocumentView*> GetViews() const;
    // OnUpdate of every view except sender, in the order the views were added, on the calling thread.
    void UpdateAllViews(IDocumentView* sender, LPARAM hint = 0, void* object = nullptr);
    // After a view was added or removed: a document left without views closes when it deletes itself.
    virtual void OnChangedViewList();

    // Stores or loads the content; the default has none. Errors are thrown (CArchiveException ...).
    virtual void Serialize(CArchive& archive);
    // Empties the content (before loading, after a failed load, when closing).
    virtual void DeleteContents() {}

    // Empties the document for a new one: no content, no path, not modified.
    virtual bool OnNewDocument();
    // Loads the file through Serialize. A failure is reported in a message box naming the file and leaves the
    // document empty. The caller (the template) sets the path name afterwards.
    virtual bool OnOpenDocument(const CString& pathName);
    // Stores the document through Serialize into a temporary file that replaces pathName only when complete:
    // a failure is reported in a message box and leaves the file as it was.
    virtual bool OnSaveDocument(const CString& pathName);
    // Tells every view to go, empties the document, leaves its template and deletes it (m_bAutoDelete).
    virtual void OnCloseDocument();

    // Save and Save As: an empty path asks for one (fw::AskSavePath); replace makes the saved path the
    // document's path. false when cancelled or failed.
    virtual bool DoSave(const CString& pathName, bool replace = true);
    // Save: to the document's path, or asking for one when it has none.
    bool DoFileSave();
    // Before closing a modified document: asks "Save changes ...?"; false when the user cancels or the save
    // fails (the document must then stay open).
    virtual bool SaveModified();

    // Shows "Can't open file <path>" or "Can't save file <path>" with the reason.
    virtual void ReportSaveLoadException(const CString& pathName, const CString& reason, bool saving);

    // Documents made by a template delete themselves when closed; documents on the stack clear it.
    bool m_bAutoDelete = true;

private:
    friend class CDocTemplate;
    void LockNotifications();
    bool IsAttached(IDocumentView* view) const;
    void DetachAllViews();
    bool Transfer(const CString& pathName, bool saving);

    CString m_title;
    CString m_pathName;
    std::atomic<bool> m_modified{false};
    CDocTemplate* m_template = nullptr;
    bool m_closing = false;

    mutable std::mutex m_viewsMutex;            // guards m_views, held only for a moment
    std::recursive_mutex m_notificationMutex;   // held while views are called
    std::vector<IDocumentView*> m_views;
};
