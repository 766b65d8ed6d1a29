#pragma once
// A document type: its document strings, the open documents of the type, the rating of a file for opening
// (MatchDocType) and the steps of opening a document. The windows of a document (child frame and view) come
// from an IDocumentWindows that the windows half of the framework supplies; without one, documents open
// without windows, as in native tests.
#include <functional>
#include <memory>
#include <vector>

#include "framework/core/FrameworkExport.h"
#include "framework/core/CDocument.h"
#include "framework/core/CString.h"

class ZLFW_API IDocumentWindows {
public:
    virtual ~IDocumentWindows() = default;
    // Makes the frame and the views of a new document before it is filled, so that its views receive what
    // loading tells them. false when they cannot be made.
    virtual bool Create(CDocument& document) = 0;
    // Takes down what Create made, after the document could not be made new or loaded.
    virtual void Destroy(CDocument& document) = 0;
    // The first update of the views once the document is filled; shows the frame when makeVisible.
    virtual void InitialUpdate(CDocument& document, bool makeVisible) = 0;
};

class ZLFW_API CDocTemplate {
public:
    // How well a template suits a file (higher is better).
    enum Confidence {
        noAttempt = 0,
        maybeAttemptForeign = 1,
        maybeAttemptNative = 2,
        yesAttemptForeign = 3,
        yesAttemptNative = 4,
        yesAlreadyOpen = 5,
    };
    // The fields of the document string, separated by '\n', in this order.
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };

    using DocumentFactory = std::function<CDocument*()>;

    CDocTemplate(CString docStrings, DocumentFactory createDocument);
    // Its documents leave the template (they are not deleted).
    virtual ~CDocTemplate();
    CDocTemplate(const CDocTemplate&) = delete;
    CDocTemplate& operator=(const CDocTemplate&) = delete;

    // false when the field is missing or empty.
    bool GetDocString(CString& out, DocStringIndex index) const;

    // yesAlreadyOpen with the document in match when one of this template's documents has the path;
    // otherwise match is null and the result is yesAttemptNative for the template's extension (case ignored)
    // and maybeAttemptForeign for any other file.
    virtual Confidence MatchDocType(const CString& pathName, CDocument*& match);

    void AddDocument(CDocument* document);
    void RemoveDocument(CDocument* document);
    // The open documents, in the order they were added.
    const std::vector<CDocument*>& GetDocuments() const { return m_documents; }
    CDocument* FindOpenDocument(const CString& pathName) const;

    void SetDocumentWindows(std::unique_ptr<IDocumentWindows> windows) { m_windows = std::move(windows); }

    // An empty path makes a new document (OnNewDocument), otherwise the file is loaded (OnOpenDocument) and
    // becomes the document's path. The document's windows exist before it is filled. Null on failure (the
    // document has reported it); nothing of the failed document is left.
    virtual CDocument* OpenDocumentFile(const CString& pathName, bool makeVisible = true);
    // OnCloseDocument of every document, without asking to save.
    void CloseAllDocuments();

private:
    void Discard(CDocument* document);

    std::vector<CString> m_docStrings;
    DocumentFactory m_createDocument;
    std::unique_ptr<IDocumentWindows> m_windows;
    std::vector<CDocument*> m_documents;
};

// Whether two paths name the same file as the platform compares them, after removing "." and ".." steps:
// ignoring case and the kind of slash on Windows, exactly natively.
ZLFW_API bool IsSamePath(const CString& first, const CString& second);

// The template that rates the file highest (the first of equal ones), or null when every one answers
// noAttempt. alreadyOpen receives the open document when the best rating is yesAlreadyOpen, else null.
ZLFW_API CDocTemplate* FindBestTemplate(const std::vector<CDocTemplate*>& templates, const CString& pathName,
                               CDocument*& alreadyOpen);
