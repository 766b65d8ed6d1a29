/*
 * Keeps the open documents of one type, opens further ones and rates files, so that
 * FindBestTemplate can choose among several templates. The document list and each document's
 * m_template are two ends of one link, which AddDocument and RemoveDocument change together.
 * OpenDocumentFile links the document first, then makes its windows, then fills it; a failure in
 * the last two steps ends in Discard.
 */
#include "framework/core/CDocTemplate.h"

#include <algorithm>
#include <filesystem>

#include "framework/core/FilePath.h"

CDocTemplate::CDocTemplate(CString docStrings, DocumentFactory createDocument)
    : m_createDocument(std::move(createDocument)) {
    // Empty fields are kept, because GetDocString finds a field by its position: "A\n\nB" gives
    // "A", "" and "B".
    std::wstring field;
    for (const wchar_t ch : docStrings.str()) {
        if (ch != L'\n') {
            field.push_back(ch);
            continue;
        }
        m_docStrings.emplace_back(field);
        field.clear();
    }
    // The text after the last line feed is a field too, so an empty string still gives one empty
    // field.
    m_docStrings.emplace_back(field);
}

CDocTemplate::~CDocTemplate() {
    // A document that outlives the template would otherwise call RemoveDocument on it from its
    // destructor.
    for (CDocument* document : m_documents) document->m_template = nullptr;
}

bool CDocTemplate::GetDocString(CString& out, DocStringIndex index) const {
    const size_t i = static_cast<size_t>(index);
    out = i < m_docStrings.size() ? m_docStrings[i] : CString();
    return !out.IsEmpty();
}

CDocTemplate::Confidence CDocTemplate::MatchDocType(const CString& pathName, CDocument*& match) {
    match = FindOpenDocument(pathName);
    if (match) return yesAlreadyOpen;
    CString extension;
    if (GetDocString(extension, filterExt)) {
        // "*.txt" and ".txt" both end up as ".txt", which is compared with the end of the path.
        if (extension.GetAt(0) == L'*') extension = extension.Mid(1);
        const int length = extension.GetLength();
        // The path must be longer than the extension: "a.TXT" matches ".txt", a path of just
        // ".txt" does not.
        if (length > 0 && pathName.GetLength() > length &&
            pathName.Right(length).CompareNoCase(extension) == 0) {
            return yesAttemptNative;
        }
    }
    return maybeAttemptForeign;
}

void CDocTemplate::AddDocument(CDocument* document) {
    if (document->m_template == this) return;
    // A document is in one list at a time, so it leaves its former template first.
    if (document->m_template) document->m_template->RemoveDocument(document);
    document->m_template = this;
    m_documents.push_back(document);
}

void CDocTemplate::RemoveDocument(CDocument* document) {
    const auto found = std::find(m_documents.begin(), m_documents.end(), document);
    if (found == m_documents.end()) return;
    m_documents.erase(found);
    document->m_template = nullptr;
}

CDocument* CDocTemplate::FindOpenDocument(const CString& pathName) const {
    for (CDocument* document : m_documents) {
        // A document without a path is never a match, so several unsaved ones can be open
        // together.
        if (!document->GetPathName().IsEmpty() && IsSamePath(document->GetPathName(), pathName)) return document;
    }
    return nullptr;
}

CDocument* CDocTemplate::OpenDocumentFile(const CString& pathName, bool makeVisible) {
    CDocument* document = m_createDocument ? m_createDocument() : nullptr;
    if (!document) return nullptr;
    AddDocument(document);
    if (m_windows && !m_windows->Create(*document)) {
        Discard(document);
        return nullptr;
    }
    const bool filled = pathName.IsEmpty() ? document->OnNewDocument() : document->OnOpenDocument(pathName);
    if (!filled) {
        Discard(document);
        return nullptr;
    }
    // Set only after loading succeeded, so a failed file does not get onto the recent files.
    if (!pathName.IsEmpty()) document->SetPathName(pathName);
    if (m_windows) m_windows->InitialUpdate(*document, makeVisible);
    return document;
}

void CDocTemplate::CloseAllDocuments() {
    // Works on a copy, since OnCloseDocument takes the document out of m_documents during the
    // loop.
    const std::vector<CDocument*> documents = m_documents;
    for (CDocument* document : documents) document->OnCloseDocument();
}

void CDocTemplate::Discard(CDocument* document) {
    document->m_closing = true;  // its views go without closing it through OnChangedViewList
    if (m_windows) m_windows->Destroy(*document);
    RemoveDocument(document);
    delete document;
}

bool IsSamePath(const CString& first, const CString& second) {
    const auto normal = [](const CString& path) {
        CString text = path;
#ifdef _WIN32
        text.Replace(L'/', L'\\');
#endif
        // Works on the text alone: "a/./b/../c" becomes "a/c", and links on the disk are not
        // followed.
        return fw::FromFsPath(fw::ToFsPath(text).lexically_normal());
    };
#ifdef _WIN32
    return normal(first).CompareNoCase(normal(second)) == 0;
#else
    return normal(first) == normal(second);
#endif
}

CDocTemplate* FindBestTemplate(const std::vector<CDocTemplate*>& templates, const CString& pathName,
                               CDocument*& alreadyOpen) {
    alreadyOpen = nullptr;
    CDocTemplate* best = nullptr;
    CDocTemplate::Confidence bestConfidence = CDocTemplate::noAttempt;
    for (CDocTemplate* candidate : templates) {
        CDocument* match = nullptr;
        const CDocTemplate::Confidence confidence = candidate->MatchDocType(pathName, match);
        // With ratings 1, 4, 4 the second template is kept, since an equal rating does not replace
        // it.
        if (confidence > bestConfidence) {
            best = candidate;
            bestConfidence = confidence;
            alreadyOpen = confidence == CDocTemplate::yesAlreadyOpen ? match : nullptr;
        }
    }
    return best;
}
