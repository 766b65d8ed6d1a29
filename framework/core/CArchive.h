#pragma once
// The byte stream in which a document stores itself or loads itself, over an open CFile. Reading is bounded:
// callers can ask how much the file still holds before they allocate, and lines have a maximum length.
#include <cstddef>
#include <cstdint>

#include "framework/core/FrameworkExport.h"
#include "framework/core/CFile.h"
#include "framework/core/CString.h"
#include "framework/core/FileExceptions.h"

class ZLFW_API CArchive {
public:
    enum Mode { store, load };

    // The file stays the caller's; it must be open for writing (store) or reading (load).
    CArchive(CFile* file, Mode mode) : m_file(file), m_mode(mode) {}

    bool IsStoring() const { return m_mode == store; }
    bool IsLoading() const { return m_mode == load; }
    CFile* GetFile() const { return m_file; }
    // The path of the document's file (the target when the file is written through a temporary one).
    const CString& GetFilePath() const { return m_file->GetFilePath(); }

    // Raw blocks of any size. Read gives the bytes read, fewer than count only at the end of the file.
    size_t Read(void* buffer, size_t count);
    void Write(const void* buffer, size_t count);
    // The bytes between the read position and the end of the file.
    std::uint64_t GetRemainingLength() const;

    // Writes the text as UTF-16 little-endian code units, without terminator or byte-order mark.
    void WriteUtf16(const CString& text);
    // Reads UTF-16 little-endian units up to the first line feed or carriage return (neither is kept; a
    // carriage return also consumes a line feed right after it). false when the file has no unit left. A line of
    // more than maxUnits units throws CArchiveException badFormat: such a file is not of the expected kind.
    bool ReadLineUtf16(CString& line, size_t maxUnits);

private:
    CFile* m_file;
    Mode m_mode;
};
