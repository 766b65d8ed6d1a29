/*
 * Takes a document through new, open, save and close, and passes its changes on to its views.
 * Opening and saving share Transfer, which runs Serialize and turns the failures it catches into a
 * message and a false result. m_viewsMutex guards the view list itself, while m_notificationMutex
 * is held during the calls to the views, so that removing a view can wait for them. Closing may
 * delete the document, so a caller must not touch it afterwards unless m_bAutoDelete is off.
 */
#include "framework/core/CDocument.h"

#include <algorithm>
#include <new>

#include "framework/core/CArchive.h"
#include "framework/core/CDocTemplate.h"
#include "framework/core/CFile.h"
#include "framework/core/UiHooks.h"
#include "framework/core/UiThread.h"

CDocument::~CDocument() {
    // After OnCloseDocument the link is already null; this serves documents destroyed in another
    // way.
    if (m_template) m_template->RemoveDocument(this);
}

void CDocument::SetPathName(const CString& pathName) {
    m_pathName = pathName;
    // Both kinds of slash count: "C:\docs/a.txt" gives the title "a.txt". A path without a slash
    // becomes the title whole.
    const size_t slash = pathName.str().find_last_of(L"\\/");
    SetTitle(slash == std::wstring::npos ? pathName : pathName.Mid(static_cast<int>(slash) + 1));
    fw::AddToRecentFiles(pathName);
}

// On the user-interface thread the wait serves hand-overs and sent messages: the thread that holds the lock
// may be a worker waiting for one of them.
void CDocument::LockNotifications() {
    // The caller must unlock afterwards. The mutex is recursive, so a thread that is already
    // notifying gets it at once, and a view can remove itself from within OnUpdate.
    if (!fw::IsUiThread()) {
        m_notificationMutex.lock();
        return;
    }
    while (!m_notificationMutex.try_lock()) fw::ServeUiWhileWaiting(1);
}

void CDocument::AddView(IDocumentView* view) {
    {
        // The inner block frees this lock before OnChangedViewList, which takes it again through
        // GetViews; the mutex is not recursive, so holding it would deadlock.
        std::lock_guard lock(m_viewsMutex);
        if (std::find(m_views.begin(), m_views.end(), view) != m_views.end()) return;
        m_views.push_back(view);
    }
    OnChangedViewList();
}

void CDocument::RemoveView(IDocumentView* view) {
    {
        std::lock_guard lock(m_viewsMutex);
        const auto found = std::find(m_views.begin(), m_views.end(), view);
        if (found == m_views.end()) return;
        m_views.erase(found);
    }
    LockNotifications();  // lets a notification that still calls the view finish
    m_notificationMutex.unlock();
    // Must stay the last step: when the last view has gone, this can close and delete the
    // document.
    OnChangedViewList();
}

std::vector<IDocumentView*> CDocument::GetViews() const {
    std::lock_guard lock(m_viewsMutex);
    return m_views;
}

bool CDocument::IsAttached(IDocumentView* view) const {
    std::lock_guard lock(m_viewsMutex);
    return std::find(m_views.begin(), m_views.end(), view) != m_views.end();
}

void CDocument::DetachAllViews() {
    {
        std::lock_guard lock(m_viewsMutex);
        m_views.clear();
    }
    // Taking and releasing the lock waits for a notification on another thread, which may still be
    // calling a view from its copy of the list. OnChangedViewList is not called here, so detaching
    // does not itself start a close.
    LockNotifications();
    m_notificationMutex.unlock();
}

void CDocument::UpdateAllViews(IDocumentView* sender, LPARAM hint, void* object) {
    LockNotifications();
    // LockNotifications already holds the mutex; the guard takes over only the release, which then
    // also happens when a view throws.
    std::lock_guard hold(m_notificationMutex, std::adopt_lock);
    // A view may remove itself or another view while it is called: each is checked just before its call.
    for (IDocumentView* view : GetViews()) {
        if (view != sender && IsAttached(view)) view->OnUpdate(sender, hint, object);
    }
}

void CDocument::OnChangedViewList() {
    // A document with m_bAutoDelete off stays open without views, as its owner decides when it
    // ends.
    if (!m_closing && m_bAutoDelete && GetViews().empty()) OnCloseDocument();
}

void CDocument::Serialize(CArchive&) {}

bool CDocument::OnNewDocument() {
    DeleteContents();
    ClearPathName();
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnOpenDocument(const CString& pathName) {
    // The old content goes before the file is tried, so a failed open does not bring it back.
    DeleteContents();
    if (!Transfer(pathName, false)) {
        // Serialize may have thrown halfway, leaving part of the content loaded.
        DeleteContents();
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnSaveDocument(const CString& pathName) {
    // On failure the modified flag stays as it was, so SaveModified still asks about the changes.
    if (!Transfer(pathName, true)) return false;
    SetModifiedFlag(false);
    return true;
}

// Runs Serialize over the file; every failure is reported here. A file being saved is written to a
// temporary file that replaces the target only after Serialize and the close succeeded.
bool CDocument::Transfer(const CString& pathName, bool saving) {
    CFile file;
    CFileException openError;
    if (!file.Open(pathName, saving ? CFile::modeReplaceOnClose : CFile::modeRead, &openError)) {
        ReportSaveLoadException(pathName, openError.GetErrorMessage(), saving);
        return false;
    }
    CString reason;
    try {
        CArchive archive(&file, saving ? CArchive::store : CArchive::load);
        Serialize(archive);
        // Close is inside the try because putting the temporary file in place can fail too, and is
        // then reported like a failed Serialize.
        file.Close();
        return true;
    } catch (const CException& error) {
        reason = error.GetErrorMessage();
    } catch (const std::bad_alloc&) {
        reason = L"There is not enough memory.";
    } catch (const std::exception&) {
        reason = CFileException(CFileException::genericException, pathName).GetErrorMessage();
    }
    // The file is closed and a temporary one removed before the message box waits for the user.
    file.Abort();
    ReportSaveLoadException(pathName, reason, saving);
    return false;
}

void CDocument::OnCloseDocument() {
    m_closing = true;  // views that go now must not close the document a second time
    // Runs over a copy of the list, so a view may call RemoveView from here.
    for (IDocumentView* view : GetViews()) view->OnDocumentClosing();
    DetachAllViews();
    DeleteContents();
    if (m_template) m_template->RemoveDocument(this);
    // A document that does not delete itself can be closed again later.
    m_closing = false;
    if (m_bAutoDelete) delete this;
}

bool CDocument::DoSave(const CString& pathName, bool replace) {
    CString target = pathName;
    if (target.IsEmpty()) {
        fw::SaveDialogRequest request;
        request.fileName = m_title;
        CString filterName, extension;
        if (m_template && m_template->GetDocString(filterName, CDocTemplate::filterName) &&
            m_template->GetDocString(extension, CDocTemplate::filterExt) && !extension.IsEmpty()) {
            // With the name "Text" and the extension ".txt" the filter is "Text|*.txt|" and the
            // default extension "txt".
            request.filter = filterName + L"|*" + extension + L"|";
            request.defaultExtension = extension.GetAt(0) == L'.' ? extension.Mid(1) : extension;
        }
        if (!fw::AskSavePath(request, target)) return false;
    }
    if (!OnSaveDocument(target)) return false;
    // Without replace the document keeps its former path and title, as when saving a copy.
    if (replace) SetPathName(target);
    return true;
}

bool CDocument::DoFileSave() { return DoSave(m_pathName); }

bool CDocument::SaveModified() {
    if (!IsModified()) return true;
    switch (fw::ShowMessageBox(L"Save changes to " + m_title + L"?", fw::kMbYesNoCancel | fw::kMbIconExclamation)) {
    case fw::kIdCancel: return false;
    // A cancelled path dialog or a failed save gives false here, which keeps the document open.
    // Any answer but Cancel and Yes lets the close go on without saving.
    case fw::kIdYes: return DoFileSave();
    default: return true;
    }
}

void CDocument::ReportSaveLoadException(const CString& pathName, const CString& reason, bool saving) {
    const CString text = CString(saving ? L"Can't save file " : L"Can't open file ") + pathName + L"\n" + reason;
    fw::ShowMessageBox(text, fw::kMbOk | fw::kMbIconExclamation);
}
