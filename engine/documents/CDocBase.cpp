/*
 * Holds what the documents have in common: the data series, the header strings, the state that
 * views ask about, and the way to and from files. A native file is one line of UTF-16 XML followed
 * by the raw samples of the first series. Saving builds the header first, because that fixes the
 * sample count for the binary part; loading parses it first, because the samples are checked
 * against it. Header strings and capture settings share one mutex. State is stored before views
 * are notified, so a view that asks back sees the new state.
 */
#include "engine/documents/CDocBase.h"

#include <tinyxml.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <limits>
#include <new>

#include "engine/appservices/AppServices.h"
#include "engine/capturesettings/CaptureSettings.h"
#include "engine/data/IData.h"
#include "engine/documents/CaptureSettingsSource.h"
#include "engine/documents/CsvExport.h"
#include "engine/documents/DocumentTime.h"
#include "engine/documents/HeaderXml.h"
#include "engine/documents/LegacyText.h"
#include "engine/documents/NativeFileError.h"
#include "engine/instruments/Connection.h"
#include "engine/instruments/Instrument.h"
#include "engine/os/CodePage.h"
#include "engine/settings/XmlFile.h"
#include "framework/core/CArchive.h"
#include "framework/core/CFile.h"
#include "framework/core/NumberText.h"
#include "framework/core/Profile.h"
#include "framework/core/UiHooks.h"

// The samples go to the file as they lie in memory: IEEE-754 doubles in little-endian order.
static_assert(std::endian::native == std::endian::little);

namespace {

// A sample is an x and a y double of 8 bytes each, so 1000 samples take 16000 bytes after the
// header line.
constexpr unsigned kBytesPerSample = 16;
const wchar_t* const kNativeExtension = L".zl3";
const wchar_t* const kNativeFilter = L"Zelvane III Files (*.zl3)|*.zl3|";
const wchar_t* const kFoldersSection = L"Folders";
const wchar_t* const kLastDataFolderEntry = L"LastDataFolder";

// From LinkEndChild on the parent owns the new element and frees it with the tree, so callers hold
// only a borrowed pointer.
TiXmlElement* AddChild(TiXmlNode& parent, const char* name)
{
    return parent.LinkEndChild(new TiXmlElement(name))->ToElement();
}

// A required attribute: false when it is missing.
bool ReadText(const TiXmlElement& element, const char* name, std::string& value)
{
    const std::string* text = XmlAttribute(element, name);
    if (!text)
        return false;
    value = *text;
    return true;
}

// A count of the header: decimal digits that fit an unsigned; anything else is a damaged header.
bool ReadCount(const TiXmlElement& element, const char* name, unsigned& count)
{
    const std::string* text = XmlAttribute(element, name);
    int64_t value = 0;
    // The number is parsed in 64 bits and compared before the cast, so 4294967296 is refused
    // instead of wrapping to 0, and -1 is refused too.
    if (!text || !numtext::ParseWholeInt64(*text, value) || value < 0
        || value > std::numeric_limits<unsigned>::max())
        return false;
    count = static_cast<unsigned>(value);
    return true;
}

// Both strings come in by value because MakeLower changes its string in place; the caller's path
// keeps its spelling. Find counts from 0, so a match at the very start is a match too.
bool ContainsNoCase(CString text, CString part)
{
    return text.MakeLower().Find(part.MakeLower()) >= 0;
}

// The folder of a path: the text before its last separator.
CString FolderOf(const CString& path)
{
    // Both kinds of slash count: C:\data\run.zl3 gives C:\data, and a bare file name gives an
    // empty string.
    const size_t separator = path.str().find_last_of(L"\\/");
    return separator == std::wstring::npos ? CString() : path.Left(static_cast<int>(separator));
}

}

// The list of series starts empty. A derived constructor adds its own with AddSeries, and until
// then GetData returns null.
CDocBase::CDocBase(const CString& typeName, int docType) : m_docType(docType), m_typeName(typeName) {}

CDocBase::~CDocBase() = default;

// --- IDoc ---------------------------------------------------------------------------------------------------

IData* CDocBase::GetData()
{
    // The first series stands for the whole document: HasData, the file header, the stored samples
    // and the CSV export use this one alone, so inserting another series at position 0 changes
    // what is saved.
    return m_dataList.empty() ? nullptr : m_dataList.front();
}

const DataList& CDocBase::GetDataList()
{
    return m_dataList;
}

void CDocBase::SetDataList(DataList& list)
{
    // Copies the document's list out into the caller's. The pointers stay owned by the document
    // and dangle once RemoveData has erased their series.
    list = m_dataList;
}

void CDocBase::RemoveData(size_t position)
{
    if (position >= m_dataList.size())
        return;
    // m_dataList holds plain pointers and m_series the owners, at the same positions, so both must
    // lose the same entry. Erasing the owner second means the list at no time holds a pointer to a
    // destroyed series.
    m_dataList.erase(m_dataList.begin() + static_cast<std::ptrdiff_t>(position));
    m_series.erase(m_series.begin() + static_cast<std::ptrdiff_t>(position));
}

void CDocBase::OnUpdateStart()
{
    SetDataComplete(false);
    NotifyViews(DocHintStarted);
}

void CDocBase::OnMeasurementStart()
{
    // The version, the identification and the copy of the settings are gathered before the mutex
    // is taken, which keeps calls into the instrument out of the locked part. Without an
    // instrument the IDN becomes empty, and without settings the former copy is dropped.
    const std::string version = GetVersionInfoString("", "ProductVersion");
    const CInstrument* instrument = GetCurrentInstrument();
    const std::string idn = instrument ? instrument->GetIdnString() : std::string();
    const CCaptureSettings* settings = GetCurrentCaptureSettings();
    std::unique_ptr<CCaptureSettings> copy = settings ? settings->Clone() : nullptr;
    {
        std::lock_guard lock(m_headerMutex);
        m_version = version;
        m_idn = idn;
        m_time = FormatMeasurementTime(LocalTimeNow());
        m_captureSettings = std::move(copy);
    }
    SetDataComplete(false);
    // The mutex has been released by now; the header getters a view may call take the same one.
    NotifyViews(DocHintStarted);
}

void CDocBase::OnMeasurementEnd()
{
    // Completion comes first: HasData answers false until the flag is set, so a view notified
    // earlier would find nothing to show.
    SetDataComplete(true);
    OnDataChanged();
    SetModifiedFlag(true);
    NotifyViews(DocHintFinished);
}

void CDocBase::OnDataChanged()
{
    NotifyViews(DocHintDataChanged);
}

void CDocBase::OnDataLoaded()
{
    // Unlike the end of a measurement, this leaves the modified flag alone, as the data have just
    // come from a file.
    SetDataComplete(true);
    NotifyViews(DocHintLoaded);
}

void CDocBase::CloseDocument()
{
    OnCloseDocument();
}

bool CDocBase::HasDataToShow()
{
    return HasData();
}

bool CDocBase::HasData()
{
    const IData* series = GetData();
    // A series still being filled does not count as data, however many samples it already holds.
    return m_dataComplete.load() && series && series->GetCount() > 0;
}

bool CDocBase::IsBusy()
{
    return m_busy.load() > 0;
}

bool CDocBase::IsCalculated()
{
    return false;
}

void CDocBase::SetBusy(bool busy)
{
    // This is a counter, so overlapping activities nest: after true, true, false the document is
    // still busy. Each SetBusy(true) needs its own SetBusy(false), or closing, saving and
    // exporting stay refused.
    m_busy.fetch_add(busy ? 1 : -1);
}

bool CDocBase::LockWrite(unsigned timeoutMs)
{
    // Takes the document's lock alone; the locks of the series, which LockRead takes as well, are
    // not touched.
    return m_lock.LockWrite(timeoutMs);
}

void CDocBase::UnlockWrite()
{
    m_lock.UnlockWrite();
}

bool CDocBase::LockRead()
{
    if (!m_lock.LockRead(kLockInfinite))
        return false;
    // The series are locked in list order after the document. If series 2 fails, the inner loop
    // releases 1 and 0 and then the document lock goes, so a false result leaves nothing held and
    // must not be followed by UnlockRead.
    for (size_t i = 0; i < m_dataList.size(); ++i) {
        if (!m_dataList[i]->LockRead(kLockInfinite)) {
            while (i > 0)
                m_dataList[--i]->UnlockRead();
            m_lock.UnlockRead();
            return false;
        }
    }
    return true;
}

void CDocBase::UnlockRead()
{
    // This walks the list as it is now, so it must be the same list as at LockRead; a series
    // inserted in between would be unlocked without having been locked.
    for (IData* series : m_dataList)
        series->UnlockRead();
    m_lock.UnlockRead();
}

double CDocBase::GetProgress()
{
    return m_progress.load();
}

// --- framework steps ----------------------------------------------------------------------------------------

bool CDocBase::OnNewDocument()
{
    // The name is the type name, a space and the time stamp of the creation. The title gets the
    // same text, and DoSave and OnExport offer the title as the file name.
    SetDocName(m_typeName + MakeTimeStampSuffix());
    SetTitle(GetDocName());
    return CDocument::OnNewDocument();
}

void CDocBase::OnCloseDocument()
{
    // A busy document stays open, because its series may still be in use. The table is cleared
    // only once closing really goes ahead.
    if (IsBusy()) {
        AppMessageBox(L"Can't close document while it is busy", kMbOk | kMbIconExclamation);
        return;
    }
    if (IGUI* gui = GetGUI())
        gui->ClearTable();
    CDocument::OnCloseDocument();
}

// A capture may be appending to the series or a calculation reading it: the file would not match itself.
bool CDocBase::DoSave(const CString& pathName, bool replace)
{
    if (IsBusy()) {
        AppMessageBox(L"Can't save document while it is busy", kMbOk | kMbIconExclamation);
        return false;
    }
    // An empty path means that the user is asked, starting in the folder used last. A path given
    // by the caller is taken as it is, with no extension added and the remembered folder
    // unchanged.
    CString target = pathName;
    if (target.IsEmpty()) {
        fw::SaveDialogRequest request;
        request.fileName = GetTitle();
        request.filter = kNativeFilter;
        request.initialFolder = fw::AppProfile().GetString(kFoldersSection, kLastDataFolderEntry);
        if (!fw::AskSavePath(request, target))
            return false;
        if (!ContainsNoCase(target, kNativeExtension))
            target += kNativeExtension;
        fw::AppProfile().WriteString(kFoldersSection, kLastDataFolderEntry, FolderOf(target));
    }
    if (!OnSaveDocument(target))
        return false;
    // Only after a successful save may the document take the new path. With replace false the file
    // is a copy and the document keeps the path it had.
    if (replace)
        SetPathName(target);
    return true;
}

void CDocBase::DeleteContents()
{
    // The series are emptied but stay in the list: they are added once by the constructor, and
    // loading a header fails when there is no series to fill.
    for (IData* series : m_dataList)
        series->Clear();
    SetDataComplete(false);
    m_headerSamples = 0;
    m_headerBytes = 0;
    std::lock_guard lock(m_headerMutex);
    for (std::string* field : {&m_version, &m_instrumentType, &m_idn, &m_date, &m_time, &m_comment, &m_headerText})
        field->clear();
    m_captureSettings.reset();
}

// --- the native file ----------------------------------------------------------------------------------------

void CDocBase::Serialize(CArchive& archive)
{
    // Storing writes the native format whatever the path is called; on loading, the type of the
    // path decides, and everything not native goes to the text import.
    if (archive.IsStoring())
        StoreNativeFile(archive);
    else if (FileTypeOfPath(archive.GetFilePath()) != FileTypeNative)
        ImportLegacyText(archive);
    else
        LoadNativeFile(archive);
}

void CDocBase::StoreNativeFile(CArchive& archive)
{
    // The header has to be built before WriteSamples runs, because WriteDataXml sets the
    // m_headerSamples and m_headerBytes used there. The line feed ends the header, which the
    // loader reads as a single line.
    const std::string header = BuildXmlHeader();
    archive.WriteUtf16(CString(os::ToWide(os::kCodePageUtf8, header)) + L"\n");
    WriteSamples(archive);
}

void CDocBase::LoadNativeFile(CArchive& archive)
{
    CString line;
    if (!archive.ReadLineUtf16(line, kMaxHeaderUnits))
        throw CNativeFileError(CNativeFileError::noHeader);
    // Parsing also sets the sample and byte counts that ReadSamples depends on. OnDataLoaded stays
    // the last step, so that an exception from an earlier one does not announce a half-read
    // document.
    if (!ParseXmlHeader(os::FromWide(os::kCodePageUtf8, line.str())))
        throw CNativeFileError(CNativeFileError::badHeader);
    ReadSamples(archive);
    SetDocName(archive.GetFile()->GetFileName() + MakeTimeStampSuffix());
    OnDataLoaded();
}

std::string CDocBase::BuildXmlHeader()
{
    TiXmlDocument document;
    document.LinkEndChild(new TiXmlDeclaration("1.0", "utf-8", "yes"));
    TiXmlElement* root = AddChild(document, "FileDescription");
    WriteApplicationXml(*AddChild(*root, "Application"));
    WriteInstrumentXml(*AddChild(*root, "Instrument"));
    WriteDataXml(*AddChild(*root, "Data"));
    TiXmlElement* settings = AddChild(*root, "Settings");
    {
        // The mutex is held for the settings only. The steps above fetch their strings through
        // getters that lock it themselves, so it must not be held around them.
        std::lock_guard lock(m_headerMutex);
        if (m_captureSettings) {
            m_captureSettings->WriteValuesXml(*settings, false);
            m_captureSettings->WriteValuesXml(*settings, true);
        }
    }
    return PrintHeaderXml(document);
}

bool CDocBase::ParseXmlHeader(const std::string& header)
{
    TiXmlDocument document;
    XmlRefusal refusal = XmlRefusal::None;
    if (!ParseHeaderXml(header, document, &refusal)) {
        // These two refusals put their own text into the exception; the others return false, which
        // LoadNativeFile turns into the plain bad-header error.
        if (refusal == XmlRefusal::TooManyAttributes || refusal == XmlRefusal::TooManyNodes)
            throw CNativeFileError(CNativeFileError::badHeader, XmlRefusalText(refusal));
        return false;
    }
    // The handle passes a missing element on as null, so a header without FileDescription ends in
    // the null tests below.
    TiXmlHandle root = TiXmlHandle(&document).FirstChildElement("FileDescription");
    const TiXmlElement* application = root.FirstChildElement("Application").ToElement();
    const TiXmlElement* instrument = root.FirstChildElement("Instrument").ToElement();
    const TiXmlElement* data = root.FirstChildElement("Data").ToElement();
    if (!application || !ReadApplicationXml(*application) || !instrument || !ReadInstrumentXml(*instrument)
        || !data || !ReadDataXml(*data))
        return false;
    // The settings only describe the measurement: a parameter that cannot be read is left out.
    auto settings = std::make_unique<CCaptureSettings>(nullptr);
    if (const TiXmlElement* values = root.FirstChildElement("Settings").ToElement())
        settings->CreateParametersFromXml(*values, true);
    SetCaptureSettings(std::move(settings));
    return true;
}

void CDocBase::WriteApplicationXml(TiXmlElement& element)
{
    element.SetAttribute("Name", "Zelvane");
    element.SetAttribute("Version", GetVersion());
}

void CDocBase::WriteInstrumentXml(TiXmlElement& element)
{
    element.SetAttribute("Type", HeaderField(m_instrumentType));
    element.SetAttribute("IDN", GetIdn());
}

void CDocBase::WriteDataXml(TiXmlElement& element)
{
    const IData* series = GetData();
    // The count is remembered as written, because a series may grow before its samples are stored
    // and the file must still match its header.
    m_headerSamples = series ? series->GetCount() : 0;
    m_headerBytes = m_headerSamples * kBytesPerSample;
    element.SetAttribute("Date", GetDate());
    element.SetAttribute("Time", GetTime());
    element.SetAttribute("MeasMode", numtext::FormatInt(m_docType));
    element.SetAttribute("Function", series ? series->GetName() : std::string());
    element.SetAttribute("Comment", GetComment());
    element.SetAttribute("UnitX", series ? series->GetUnitX() : std::string());
    element.SetAttribute("UnitY", series ? series->GetUnitY() : std::string());
    element.SetAttribute("Samples", numtext::FormatUint(m_headerSamples));
    element.SetAttribute("Bytes", numtext::FormatUint(m_headerBytes));
}

bool CDocBase::ReadApplicationXml(const TiXmlElement& element)
{
    std::string version;
    if (!ReadText(element, "Version", version))
        return false;
    SetVersion(version);
    return true;
}

bool CDocBase::ReadInstrumentXml(const TiXmlElement& element)
{
    std::string idn;
    if (!ReadText(element, "IDN", idn))
        return false;
    SetIdn(idn);
    return true;
}

bool CDocBase::ReadDataXml(const TiXmlElement& element)
{
    IData* series = GetData();
    std::string date, time, function, unitX, unitY;
    unsigned samples = 0, bytes = 0;
    // The required attributes are read into locals first, so one that is missing or malformed
    // leaves the strings, the series names and the counts as they were.
    if (!series || !ReadText(element, "Date", date) || !ReadText(element, "Time", time)
        || !ReadText(element, "Function", function) || !ReadText(element, "UnitX", unitX)
        || !ReadText(element, "UnitY", unitY) || !ReadCount(element, "Samples", samples)
        || !ReadCount(element, "Bytes", bytes))
        return false;
    std::string comment;
    // The result is ignored on purpose: a header without a comment is valid and gives an empty
    // one.
    ReadText(element, "Comment", comment);
    SetDate(date);
    SetTime(time);
    SetComment(comment);
    series->SetName(function);
    series->SetUnitX(unitX);
    series->SetUnitY(unitY);
    m_headerSamples = samples;
    m_headerBytes = bytes;
    return true;
}

void CDocBase::WriteSamples(CArchive& archive)
{
    IData* series = GetData();
    if (m_headerSamples == 0)
        return;
    // The count of the header was taken a moment ago; a series that has since lost samples cannot be stored.
    if (!series || series->GetCount() < m_headerSamples)
        throw CArchiveException(CArchiveException::genericException, archive.GetFilePath());
    // Exactly the announced bytes are written from the front of the buffer; samples appended after
    // the header was built are left out.
    archive.Write(series->GetBuffer(IData::kWholeBuffer), m_headerBytes);
}

// Every check is made before the buffer is allocated, against the bytes the file really holds.
void CDocBase::ReadSamples(CArchive& archive)
{
    IData* series = GetData();
    const std::uint64_t bytes = m_headerBytes;
    // The product is formed in 64 bits. With 268435457 samples it is 4294967312, which 32 bits
    // would wrap to 16, and a header announcing 16 bytes would then pass.
    if (bytes != std::uint64_t{m_headerSamples} * kBytesPerSample)
        throw CNativeFileError(CNativeFileError::countMismatch);
    if (archive.GetRemainingLength() < bytes)
        throw CNativeFileError(CNativeFileError::truncated);
    if (m_headerSamples == 0) {
        series->Clear();
        return;
    }
    void* buffer = series->GetBuffer(m_headerSamples);
    if (!buffer)
        throw std::bad_alloc();
    // A read can still fall short after the length check. The buffer is then only partly filled,
    // so the series is emptied before the error goes out.
    if (archive.Read(buffer, m_headerBytes) != m_headerBytes) {
        series->Clear();
        throw CNativeFileError(CNativeFileError::truncated);
    }
    // The samples went straight into the buffer and not through Add, so the bounds have to be
    // worked out from them here.
    series->UpdateBounds();
}

// --- the semicolon-separated export and the legacy text files ----------------------------------------------

void CDocBase::OnExport()
{
    CString path = GetTitle();
    if (AskExportPath(path))
        ExportCsv(path);
}

bool CDocBase::AskExportPath(CString& path)
{
    fw::SaveDialogRequest request;
    request.fileName = path;
    request.filter = L"Comma Separated Values (*.csv)|*.csv|";
    request.defaultExtension = L"csv";
    // The entry is shared with DoSave, so an export starts in the folder of the last save and the
    // other way round.
    request.initialFolder = fw::AppProfile().GetString(kFoldersSection, kLastDataFolderEntry);
    request.overwritePrompt = false;
    if (!fw::AskSavePath(request, path))
        return false;
    fw::AppProfile().WriteString(kFoldersSection, kLastDataFolderEntry, FolderOf(path));
    return true;
}

bool CDocBase::ExportCsv(const CString& path)
{
    if (IsBusy()) {
        AppMessageBox(L"Can't export document while it is busy", kMbOk | kMbIconExclamation);
        return false;
    }
    const IData* series = GetData();
    const CsvHeader header{GetTime(), GetIdn(), series ? series->GetName() : std::string()};
    try {
        CFile file;
        CFileException error;
        // Failures of opening, writing and closing that arrive as a CException end in the same
        // message and a false result; success is reported only after Close has returned.
        if (!file.Open(path, CFile::modeWrite | CFile::modeReplaceOnClose, &error))
            throw error;
        WriteCsv(file, header, series);
        file.Close();
        return true;
    } catch (const CException& error) {
        AppMessageBox(L"Can't export to file " + path + L"\n" + error.GetErrorMessage(), kMbOk | kMbIconExclamation);
    }
    return false;
}

void CDocBase::ImportLegacyText(CArchive& archive)
{
    // The file is read as it is parsed, whatever the file system says it holds; its size sets only the
    // progress range.
    const std::uint64_t size = archive.GetRemainingLength();
    IGUI* gui = GetGUI();
    if (gui) {
        gui->ShowProgress(true);
        gui->SetProgressRange(0, static_cast<int>(std::min<std::uint64_t>(size / 35, INT_MAX)));
    }
    // The destructor hides the progress display on every way out, including the exceptions thrown
    // below.
    struct HideProgress {
        IGUI* gui;
        ~HideProgress()
        {
            if (gui)
                gui->ShowProgress(false);
        }
    } hide{gui};
    const LegacyText read = ReadLegacyText(
        [&archive](char* buffer, size_t count) { return archive.Read(buffer, count); }, GetDocType() == DocTypeWaveform);
    IData* series = GetData();
    const size_t count = read.SampleCount();
    // The limit is 268435455 samples, whose 4294967280 bytes still fit an unsigned. It is checked
    // before the series is cleared, so a refused file leaves the series alone.
    if (count > std::numeric_limits<unsigned>::max() / kBytesPerSample)
        throw CLegacyFileError(CLegacyFileError::tooManySamples);
    series->Clear();
    if (count > 0) {
        // The samples go in as the native file's do: one block of x and y doubles, its bounds taken once.
        auto* block = static_cast<Sample<double, double>*>(series->GetBuffer(static_cast<unsigned>(count)));
        if (!block)
            throw std::bad_alloc();
        read.CopySamplesTo(block);
        if (gui)
            gui->SetProgressPos(static_cast<int>(std::min<size_t>(count, INT_MAX)));
        series->UpdateBounds();
    }
    SetHeaderText(read.header);
    SetDocName(archive.GetFile()->GetFileName() + MakeTimeStampSuffix());
    OnDataLoaded();
}

// --- views, progress, type ----------------------------------------------------------------------------------

void CDocBase::NotifyViews(int hint)
{
    // The null sender means that no view is left out. The document travels as an IDoc pointer, so
    // a view has to take it back as that type.
    UpdateAllViews(nullptr, hint, static_cast<IDoc*>(this));
}

void CDocBase::SetProgress(double fraction)
{
    m_progress.store(fraction);
    NotifyViews(DocHintProgress);
}

int CDocBase::GetMeasurementMode()
{
    return m_docType;
}

void CDocBase::GetAnalysisCommands(std::vector<UINT>&) {}

void CDocBase::SetDataComplete(bool complete)
{
    m_dataComplete.store(complete);
}

void CDocBase::EnsureExtension(CString& path, const CString& extension)
{
    // With the extension .csv, run becomes run.csv, while run.csv stays as it is.
    if (path.GetLength() < extension.GetLength() || path.Right(extension.GetLength()) != extension)
        path += extension;
}

CString CDocBase::MakeTimeStampSuffix()
{
    return CString(L" ") + CString(os::ToWide(os::kCodePageUtf8, FormatTimeStamp(LocalTimeNow())));
}

// --- header strings -----------------------------------------------------------------------------------------

std::string CDocBase::HeaderField(const std::string& field) const
{
    // The field comes in by reference and is read only under the lock; the caller gets a copy that
    // later changes do not touch.
    std::lock_guard lock(m_headerMutex);
    return field;
}

void CDocBase::SetHeaderField(std::string& field, const std::string& value)
{
    std::lock_guard lock(m_headerMutex);
    field = value;
}

CString CDocBase::GetDocName() const
{
    std::lock_guard lock(m_headerMutex);
    return m_docName;
}

void CDocBase::SetDocName(const CString& name)
{
    std::lock_guard lock(m_headerMutex);
    m_docName = name;
}

std::string CDocBase::GetVersion() const { return HeaderField(m_version); }
std::string CDocBase::GetIdn() const { return HeaderField(m_idn); }
std::string CDocBase::GetTime() const { return HeaderField(m_time); }
std::string CDocBase::GetComment() const { return HeaderField(m_comment); }
std::string CDocBase::GetDate() const { return HeaderField(m_date); }
std::string CDocBase::GetHeaderText() const { return HeaderField(m_headerText); }
void CDocBase::SetComment(const std::string& comment) { SetHeaderField(m_comment, comment); }
void CDocBase::SetVersion(const std::string& version) { SetHeaderField(m_version, version); }
void CDocBase::SetIdn(const std::string& idn) { SetHeaderField(m_idn, idn); }
void CDocBase::SetDate(const std::string& date) { SetHeaderField(m_date, date); }
void CDocBase::SetTime(const std::string& time) { SetHeaderField(m_time, time); }
void CDocBase::SetHeaderText(const std::string& text) { SetHeaderField(m_headerText, text); }

std::unique_ptr<CCaptureSettings> CDocBase::CloneCaptureSettings() const
{
    // The caller gets a copy of its own, so it can go on using it while SetCaptureSettings or a
    // new measurement replaces the original.
    std::lock_guard lock(m_headerMutex);
    return m_captureSettings ? m_captureSettings->Clone() : nullptr;
}

void CDocBase::SetCaptureSettings(std::unique_ptr<CCaptureSettings> settings)
{
    std::lock_guard lock(m_headerMutex);
    m_captureSettings = std::move(settings);
}

void CDocBase::AddSeries(std::unique_ptr<IData> series)
{
    InsertData(m_dataList.size(), std::move(series));
}

void CDocBase::InsertData(size_t position, std::unique_ptr<IData> series)
{
    // A position past the end appends: with 2 series, position 5 becomes 2. Both lists get the
    // entry at the same index, which RemoveData relies on, and the plain pointer is taken before
    // the move empties the owner.
    const auto at = static_cast<std::ptrdiff_t>(std::min(position, m_dataList.size()));
    m_dataList.insert(m_dataList.begin() + at, series.get());
    m_series.insert(m_series.begin() + at, std::move(series));
}
