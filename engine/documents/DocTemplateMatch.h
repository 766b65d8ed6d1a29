#pragma once
// Which document type opens a file: a legacy text file by its extension, a native file by the
// measurement mode its header line names. The program's document templates (one per document type) rate
// every file they are asked about with RateFileForDocType.
#include <cstdint>
#include <utility>

#include "framework/core/CDocTemplate.h"
#include "framework/core/CString.h"

// The "MeasMode" of the "FileDescription"/"Data" element of a native file's header line; DocTypeNone when
// the line does not parse or lacks the element or the attribute.
int PeekMeasMode(const CString& firstLine);

// The document type of a native file, read from its header line once per file: the last file peeked is
// remembered with its size and modification time, so the ratings of every template read it once, and a
// file rewritten at the same path is read again. DocTypeNone for a file that cannot be read.
int PeekNativeDocType(const CString& path);

// How the template of docType suits the file: yesAlreadyOpen (with the document in match) when one of the
// template's documents has the path; otherwise yesAttemptNative when the file's type is docType (a legacy
// file by its extension, a native file by its header) and noAttempt when not.
CDocTemplate::Confidence RateFileForDocType(CDocTemplate& docTemplate, int docType, const CString& path,
                                            CDocument*& match);

// The program's document template: a template of the platform (Base: CMultiDocTemplate in the program,
// CDocTemplate where no windows are made) for one document type, which claims the files of that type.
template <class Base>
class CZLDocTemplate : public Base {
public:
    template <class... BaseArguments>
    explicit CZLDocTemplate(int docType, BaseArguments&&... arguments)
        : Base(std::forward<BaseArguments>(arguments)...), m_docType(docType)
    {
    }

    int GetDocType() const { return m_docType; }
    CDocTemplate::Confidence MatchDocType(const CString& pathName, CDocument*& match) override
    {
        return RateFileForDocType(*this, m_docType, pathName, match);
    }

private:
    int m_docType;
};
