/*
 * Picks the sentence shown for a failed load: the thrower's detail when there is one, else a fixed
 * text for the cause.
 */
#include "engine/documents/NativeFileError.h"

CString CNativeFileError::GetErrorMessage() const
{
    if (!m_detail.IsEmpty())
        return m_detail;
    switch (m_cause) {
    case noHeader:
        return L"The file is empty or holds no document header.";
    case badHeader:
        return L"The file is not a Zelvane III document, or its header is damaged.";
    case countMismatch:
        return L"The file is damaged: its header gives a byte count that does not match its sample count.";
    case tooManySamples:
        return L"The file is damaged: its header announces more samples than a document can hold.";
    case truncated:
        return L"The file is damaged: it ends before the samples its header announces.";
    }
    // Each enumerator returns above, so only a Cause value outside the enum gets here.
    return L"The file is damaged.";
}
