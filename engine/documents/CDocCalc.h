#pragma once
// The base of every analysis document: it is bound to a source document, copies the source's header, and
// computes its first series from the source's first series over a range of samples, on a worker thread of
// below-normal priority. The views learn of the start, the progress and the end through the document; the
// user can cancel. At most one calculation runs at a time in the whole program: g_calcDoc names it.
//
// The document and its source are marked busy, and g_calcDoc is set, on the thread that starts the
// calculation, before the worker exists: neither document can be closed under a calculation that is about
// to start, and no second calculation can slip in. The worker clears them as its very last steps, whatever
// the calculation did (cancelled, too little data, out of memory).
#include <atomic>
#include <cstdint>
#include <new>

#include "engine/analysis/SampleRange.h"
#include "engine/documents/CDocBase.h"
#include "engine/documents/CallerInterface.h"
#include "engine/os/Thread.h"

class IData;

class CDocCalc : public CDocBase, public ICallerInterface {
public:
    CDocCalc(const CString& typeName, int docType);
    // A calculation still running is cancelled and waited for (closing is refused meanwhile, so this is a
    // last safeguard for a document that is not deleted but ends with its scope).
    ~CDocCalc() override;
    // Deleting the document, through a pointer of any of its classes, first cancels a calculation that
    // still runs and waits for its worker, while every part of the document exists: the worker calls into
    // the most derived class up to its last step. Only then is the document destroyed.
    void operator delete(CDocCalc* document, std::destroying_delete_t);
    // Releases the memory when a constructor throws (the destroying delete above serves every delete of a whole
    // document).
    static void operator delete(void* memory) { ::operator delete(memory); }

    // ICallerInterface: the cancel request, and the progress passed on to the views.
    bool IsCancelled() override;
    void ReportProgress(double fraction) override;

    // The range of source samples, inclusive; 0 .. 0xFFFFFFFF means all of them.
    virtual void SetRange(unsigned first, unsigned last);
    // Asks the running calculation to stop; it keeps what it has computed so far.
    virtual void Cancel();
    virtual CString GetSourceName();
    // The range within the source's samples: empty for a source without samples or a range with
    // first > last or first beyond the last sample.
    virtual void ClampRange(IData* source);
    // Fills the first series from the source's range; the base adds nothing and gives true.
    virtual bool Calculate(IData* source);
    // The name and units of the result; the base copies those of the source.
    virtual void SetResultNames(IData* source);
    // Version, identification, date, time, comment, header text and capture settings of the source.
    virtual void CopySourceMetadata();

    // CDocBase and IDoc
    // The mode of the measurement at the start of the chain of analyses (DocTypeNone until bound).
    int GetMeasurementMode() override;
    void WriteDataXml(TiXmlElement& element) override;
    bool ReadDataXml(const TiXmlElement& element) override;
    bool IsCalculated() override;
    // A freshly computed analysis is not modified: closing it does not ask to save it.
    void OnMeasurementEnd() override;

    // Binds the document to the source (never to itself) and starts the calculation. Refused, with nothing
    // changed, while any calculation runs.
    bool SetSource(CDocBase* source);
    // Whether the document was bound to that very document (not merely to one of the same name).
    bool IsBoundTo(const CDocBase& source) const;
    // A message box to show once the calculation has let go of its source (stop icon); called by the worker.
    void ReportFailure(const CString& text);

protected:
    // Starts the worker (SetSource calls it); false when another calculation runs, the document is not bound,
    // or no thread could be started (nothing is then marked).
    virtual bool StartCalculation();
    // The range the last ClampRange found.
    analysis::SampleRange Range() const { return m_range; }
    // Reads what the calculation takes from the global settings. Runs on the thread that starts the
    // calculation (the user-interface thread, which owns the settings), before the worker exists.
    virtual void ReadSettings() {}
private:
    static void CalcThreadProc(CDocCalc* document);
    void RunCalculation();
    // Clears, computes and names the result; the source is read-locked meanwhile.
    void CalculateFromSource();
    void ClearResult();
    void ShowFailure();
    void StopCalculation();

    int m_sourceMode = DocTypeNone;
    os::Thread m_thread;
    std::atomic<bool> m_cancel{false};
    CDocBase* m_source = nullptr;
    std::uint64_t m_sourceSerial = 0;
    CString m_sourceName;
    std::atomic<unsigned> m_first{0};
    std::atomic<unsigned> m_last{0xFFFFFFFFu};
    analysis::SampleRange m_range;
    CString m_failure;  // written and read by the worker only
};

// The document whose calculation runs, null otherwise.
extern std::atomic<CDocCalc*> g_calcDoc;
bool IsCalculationRunning();
