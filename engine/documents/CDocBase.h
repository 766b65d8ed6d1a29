#pragma once
// The base of every document: the data series it owns, a copy of the capture settings it was measured with,
// its descriptive header strings, and the native file (".zl3"): one line of UTF-16LE header text (an XML
// document declared and written as UTF-8) ending in a line feed, followed by the raw 16-byte samples of the
// first series.
//
// The framework sees a CDocument (title, path, views, open/save/close); the engine's threads see an IDoc.
// The header strings and the capture settings are guarded by a mutex of their own, since the capture thread
// replaces them while the user interface may read them; the accessors return copies.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/data/CReadWrite.h"
#include "engine/documents/DocTypes.h"
#include "engine/documents/IDoc.h"
#include "framework/core/CDocument.h"
#include "framework/core/CString.h"
#include "framework/core/WinTypes.h"

class CArchive;
class CCaptureSettings;
class TiXmlElement;

class CDocBase : public CDocument, public IDoc {
public:
    // A document of the type, without series (each concrete document adds its own), settings or header.
    CDocBase(const CString& typeName, int docType);
    // Deletes every series of the list and the capture settings.
    ~CDocBase() override;

    // IDoc
    IData* GetData() override;
    const DataList& GetDataList() override;
    void SetDataList(DataList& list) override;
    void InsertData(size_t position, std::unique_ptr<IData> series) override;
    void RemoveData(size_t position) override;
    void OnUpdateStart() override;
    void OnMeasurementStart() override;
    void OnMeasurementEnd() override;
    void OnDataChanged() override;
    void OnDataLoaded() override;
    void CloseDocument() override;
    bool HasDataToShow() override;
    bool HasData() override;
    bool IsBusy() override;
    bool IsCalculated() override;
    void SetBusy(bool busy) override;
    bool LockWrite(unsigned timeoutMs) override;
    void UnlockWrite() override;
    bool LockRead() override;
    void UnlockRead() override;
    double GetProgress() override;

    // CDocument
    // Stores or loads the native file. Loading throws CNativeFileError (or an archive or file error) for a
    // file that is not a whole document: the open then fails with that message.
    void Serialize(CArchive& archive) override;
    // Names the document after its type and the time: "SingleShot 2011-02-07 09-23-16".
    bool OnNewDocument() override;
    // Refused with a message while the document is busy; otherwise clears the data-details table and closes.
    void OnCloseDocument() override;
    // Refused with a message while the document is busy. Without a path, asks for one in the folder last
    // used for data and appends ".zl3" when the name does not contain it. The file is written through a
    // temporary one, so a failed save leaves the chosen file as it was.
    bool DoSave(const CString& pathName, bool replace = true) override;
    // Empties every series and forgets the header strings and the settings (the name stays).
    void DeleteContents() override;

    // The export command: asks for a path named after the document, then exports to it.
    void OnExport();
    // A save dialog for ".csv" files in the folder last used for data; the folder chosen is remembered.
    bool AskExportPath(CString& path);
    // Writes the semicolon-separated export of the first series through a temporary file, so the file at
    // path stays as it was when anything fails. Refused while the document is busy; every failure is shown
    // in a message box naming the file.
    bool ExportCsv(const CString& path);
    // Reads a legacy text data file into the first series and the header text; the document keeps no
    // settings, version, identification or time. Throws CLegacyFileError for a damaged file.
    void ImportLegacyText(CArchive& archive);

    // The header line as UTF-8 text; records the sample count that WriteSamples then writes.
    virtual std::string BuildXmlHeader();
    // Reads UTF-8 header text into the document; false when it does not parse or lacks a required element
    // or attribute. Creates the document's capture settings (without counter) from the "Settings" element.
    // Throws CNativeFileError, with the reason in its message, for text that holds more elements or more
    // attributes in one element than a header does.
    virtual bool ParseXmlHeader(const std::string& header);
    // The attributes of the header's elements, in the engine's narrow text. Subclasses append their own
    // "Data" attributes after the base's and read them after the base succeeded.
    virtual void WriteApplicationXml(TiXmlElement& element);
    virtual void WriteInstrumentXml(TiXmlElement& element);
    virtual void WriteDataXml(TiXmlElement& element);
    virtual bool ReadApplicationXml(const TiXmlElement& element);
    virtual bool ReadInstrumentXml(const TiXmlElement& element);
    virtual bool ReadDataXml(const TiXmlElement& element);
    // The raw samples of the first series, as many as the last header announced.
    virtual void WriteSamples(CArchive& archive);
    // Reads the samples that the parsed header announces into the first series. Throws CNativeFileError
    // when "Bytes" is not 16 x "Samples" or the file holds fewer bytes, before anything is allocated.
    virtual void ReadSamples(CArchive& archive);

    // OnUpdate of every view with the hint (a DocHint) and this document's IDoc as object, on the calling
    // thread. The object tells the views a document's notification from the framework's own updates.
    virtual void NotifyViews(int hint);
    virtual void SetProgress(double fraction);
    // The document's own type; calculated documents give the mode of the measurement they derive from.
    virtual int GetMeasurementMode();
    // The analysis commands the document offers, in menu order; the base offers none.
    virtual void GetAnalysisCommands(std::vector<UINT>& commands);
    virtual void SetDataComplete(bool complete);

    // Appends the extension unless the path already ends in exactly that extension.
    static void EnsureExtension(CString& path, const CString& extension);
    // The current local time as " %Y-%m-%d %H-%M-%S", with the leading blank.
    static CString MakeTimeStampSuffix();

    int GetDocType() const { return m_docType; }
    // A number no other document of this run has: tells documents apart when names repeat or addresses are
    // reused after a document was deleted.
    std::uint64_t GetSerial() const { return m_serial; }
    const CString& GetTypeName() const { return m_typeName; }
    // Type name or file name, followed by the time stamp of its creation or loading.
    CString GetDocName() const;
    std::string GetVersion() const;
    std::string GetIdn() const;
    std::string GetTime() const;
    std::string GetComment() const;
    std::string GetDate() const;
    std::string GetHeaderText() const;
    void SetComment(const std::string& comment);
    // A copy of the capture settings (without counter), or null when the document has none.
    std::unique_ptr<CCaptureSettings> CloneCaptureSettings() const;

    // The document owns the series from now on; the first one added is the data of the document. Under
    // LockWrite once views or workers may read the list.
    void AddSeries(std::unique_ptr<IData> series);

protected:
    void SetDocName(const CString& name);
    void SetVersion(const std::string& version);
    void SetIdn(const std::string& idn);
    void SetDate(const std::string& date);
    void SetTime(const std::string& time);
    void SetHeaderText(const std::string& text);
    void SetCaptureSettings(std::unique_ptr<CCaptureSettings> settings);

private:
    void StoreNativeFile(CArchive& archive);
    void LoadNativeFile(CArchive& archive);
    // The header strings, read and written under the header mutex.
    std::string HeaderField(const std::string& field) const;
    void SetHeaderField(std::string& field, const std::string& value);

    static std::uint64_t NextSerial()
    {
        static std::atomic<std::uint64_t> last{0};
        return ++last;
    }

    const int m_docType;
    const std::uint64_t m_serial = NextSerial();
    std::atomic<bool> m_dataComplete{false};
    const CString m_typeName;
    std::atomic<int> m_busy{0};
    // "Samples" and "Bytes" of the header last parsed or built.
    unsigned m_headerSamples = 0;
    unsigned m_headerBytes = 0;
    CReadWrite m_lock;
    std::atomic<double> m_progress{0.0};

    mutable std::mutex m_headerMutex;
    CString m_docName;
    std::string m_version;
    std::string m_instrumentType;  // nothing sets it; written empty
    std::string m_idn;
    std::string m_date;
    std::string m_time;
    std::string m_comment;
    std::string m_headerText;  // the "# " lines of an imported text file; never stored in a native file
    std::unique_ptr<CCaptureSettings> m_captureSettings;

    std::vector<std::unique_ptr<IData>> m_series;  // the owners, in list order
    DataList m_dataList;                            // the same series as handed out
};
