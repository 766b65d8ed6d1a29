/*
 * Decides which document type a file belongs to, so that a template can claim or decline it. The
 * rating looks first for an open document, then at the extension, and only for native files at the
 * header line, whose XML names the type. The last header result is kept in a cache shared by all
 * callers under a mutex, since each template asks about the same file in turn.
 */
#include "engine/documents/DocTemplateMatch.h"

#include <tinyxml.h>

#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/documents/DocTypes.h"
#include "engine/documents/HeaderXml.h"
#include "engine/documents/LegacyText.h"
#include "engine/os/CodePage.h"
#include "framework/core/CArchive.h"
#include "framework/core/CFile.h"
#include "framework/core/FilePath.h"
#include "framework/core/NumberText.h"

namespace {

// The one cache entry: path, size and time form the key, docType is the answer. The empty path it
// starts with goes with DocTypeNone.
struct PeekedFile {
    CString path;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written{};
    int docType = DocTypeNone;
};

// Size and time of the file, or false when the file system cannot give them.
bool Stamp(const CString& path, std::uintmax_t& size, std::filesystem::file_time_type& written)
{
    std::error_code error;
    const std::filesystem::path file = fw::ToFsPath(path);
    // The error_code overloads report a missing file through error instead of throwing.
    size = std::filesystem::file_size(file, error);
    if (error) return false;
    written = std::filesystem::last_write_time(file, error);
    return !error;
}

int ReadNativeDocType(const CString& path)
{
    try {
        CFile file;
        if (!file.Open(path, CFile::modeRead)) return DocTypeNone;
        // Declared after the file, so it is destroyed first, while the file it reads from still
        // exists.
        CArchive archive(&file, CArchive::load);
        CString line;
        return archive.ReadLineUtf16(line, kMaxHeaderUnits) ? PeekMeasMode(line) : DocTypeNone;
    } catch (const CException&) {
        return DocTypeNone;
    }
}

}

int PeekMeasMode(const CString& firstLine)
{
    TiXmlDocument document;
    if (!ParseHeaderXml(os::FromWide(os::kCodePageUtf8, firstLine.str()), document)) return DocTypeNone;
    // The handle passes a missing element on as null, so one test at the end covers the whole
    // chain.
    const TiXmlElement* data =
        TiXmlHandle(&document).FirstChildElement("FileDescription").FirstChildElement("Data").ToElement();
    const char* mode = data ? data->Attribute("MeasMode") : nullptr;
    int64_t value = 0;
    // The range check comes before the cast: 4294967296 would otherwise wrap to 0, which is
    // DocTypeSingleShot. A text such as "13" gives 13, DocTypeAdev.
    if (!mode || !numtext::ParseWholeInt64(mode, value) || value < INT32_MIN || value > INT32_MAX) return DocTypeNone;
    return static_cast<int>(value);
}

int PeekNativeDocType(const CString& path)
{
    static std::mutex mutex;
    static PeekedFile last;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written{};
    // The stamp is taken before the header is read, so a file rewritten in between shows a
    // different stamp at the next call and is read again.
    if (!Stamp(path, size, written)) return DocTypeNone;
    // Held during the read as well: a second thread asking about the same file waits and then
    // finds the answer in the cache.
    std::lock_guard lock(mutex);
    // An answer of DocTypeNone is remembered like any other.
    if (last.path != path || last.size != size || last.written != written)
        last = {path, size, written, ReadNativeDocType(path)};
    return last.docType;
}

CDocTemplate::Confidence RateFileForDocType(CDocTemplate& docTemplate, int docType, const CString& path,
                                            CDocument*& match)
{
    // Comes before any look at the type, so an open document wins without the file being touched
    // here. match is null in all other outcomes.
    match = docTemplate.FindOpenDocument(path);
    if (match) return CDocTemplate::yesAlreadyOpen;
    // A legacy file type doubles as its document type; ".tsd" and ".tot" have none.
    const int fileType = FileTypeOfPath(path);
    if (fileType == FileTypeTsd || fileType == FileTypeTot) return CDocTemplate::noAttempt;
    const int fileDocType = fileType != FileTypeNative ? fileType : PeekNativeDocType(path);
    return fileDocType == docType ? CDocTemplate::yesAttemptNative : CDocTemplate::noAttempt;
}
