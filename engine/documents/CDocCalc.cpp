/*
 * Runs one analysis at a time on a worker thread and writes its result into the document's own
 * first series. SetSource binds the document and copies the header, then StartCalculation claims
 * g_calcDoc, marks both documents busy and starts the worker. RunCalculation clears, computes and
 * names the result under the source's read lock, then releases source, slot and document in that
 * order. Derived classes plug in through the virtual steps, chiefly ReadSettings, Calculate and
 * SetResultNames.
 */
#include "engine/documents/CDocCalc.h"

#include <tinyxml.h>

#include <exception>
#include <functional>
#include <new>

#include "engine/appservices/AppServices.h"
#include "engine/capturesettings/CaptureSettings.h"
#include "engine/data/IData.h"
#include "engine/documents/CalcSeries.h"
#include "engine/settings/XmlFile.h"
#include "framework/core/NumberText.h"

std::atomic<CDocCalc*> g_calcDoc{nullptr};

bool IsCalculationRunning()
{
    // The answer is a snapshot: the worker may clear the pointer right after the load.
    return g_calcDoc.load() != nullptr;
}

namespace {

const char kSourceDocType[] = "SourceDocType";

}

CDocCalc::CDocCalc(const CString& typeName, int docType) : CDocBase(typeName, docType) {}

CDocCalc::~CDocCalc()
{
    StopCalculation();
}

void CDocCalc::operator delete(CDocCalc* document, std::destroying_delete_t)
{
    document->StopCalculation();
    document->~CDocCalc();  // virtual: the most derived class first
    ::operator delete(document);
}

void CDocCalc::StopCalculation()
{
    // The request comes before the join, so that the wait need not last for the whole calculation.
    Cancel();
    m_thread.JoinServingUi();
}

// --- the caller interface -----------------------------------------------------------------------------------

bool CDocCalc::IsCancelled()
{
    return m_cancel.load();
}

void CDocCalc::ReportProgress(double fraction)
{
    SetProgress(fraction);
}

// --- binding and starting -----------------------------------------------------------------------------------

void CDocCalc::SetRange(unsigned first, unsigned last)
{
    // The worker reads both values in ClampRange, so a range set after that step counts only for
    // the next calculation.
    m_first.store(first);
    m_last.store(last);
}

void CDocCalc::Cancel()
{
    m_cancel.store(true);
}

CString CDocCalc::GetSourceName()
{
    return m_sourceName;
}

bool CDocCalc::SetSource(CDocBase* source)
{
    // A document that read itself would wait for its own write lock while it holds its read lock.
    if (!source || source == this || IsCalculationRunning())
        return false;
    SetTitle(source->GetTitle() + L" - " + GetTypeName());
    m_sourceMode = source->GetMeasurementMode();
    m_source = source;
    m_sourceSerial = source->GetSerial();
    m_sourceName = source->GetDocName();
    CopySourceMetadata();
    return StartCalculation();
}

bool CDocCalc::IsBoundTo(const CDocBase& source) const
{
    // Compares serials without dereferencing m_source, so the answer holds even if the bound
    // source has since been deleted.
    return m_source && m_sourceSerial == source.GetSerial();
}

void CDocCalc::CopySourceMetadata()
{
    SetVersion(m_source->GetVersion());
    SetIdn(m_source->GetIdn());
    SetDate(m_source->GetDate());
    SetTime(m_source->GetTime());
    SetComment(m_source->GetComment());
    SetHeaderText(m_source->GetHeaderText());
    // A source without settings leaves those of this document as they are.
    if (std::unique_ptr<CCaptureSettings> settings = m_source->CloneCaptureSettings())
        SetCaptureSettings(std::move(settings));
}

bool CDocCalc::StartCalculation()
{
    CDocCalc* none = nullptr;
    // Claims the slot in one atomic step: of two documents that both passed the check in
    // SetSource, only one gets past here.
    if (!m_source || !g_calcDoc.compare_exchange_strong(none, this))
        return false;
    // The worker of an earlier calculation of this document has at most its last step left.
    m_thread.JoinServingUi();
    ReadSettings();
    // A request left from an earlier run would otherwise stop this one at once.
    m_cancel.store(false);
    SetBusy(true);
    m_source->SetBusy(true);
    if (!m_thread.Start([this] { CalcThreadProc(this); }, true)) {
        // Without a worker nothing else would undo these marks, and both documents would stay
        // busy.
        m_source->SetBusy(false);
        SetBusy(false);
        g_calcDoc.store(nullptr);
        return false;
    }
    return true;
}

// --- the worker ---------------------------------------------------------------------------------------------

void CDocCalc::CalcThreadProc(CDocCalc* document)
{
    document->RunCalculation();
}

void CDocCalc::RunCalculation()
{
    // Whatever a step throws, the closing steps run: otherwise both documents would stay busy for ever.
    auto guarded = [this](const std::function<void()>& step) {
        // Only the last failure is kept: if the closing step throws after the calculation did, its
        // text replaces the first.
        try {
            step();
        } catch (const std::bad_alloc&) {
            ReportFailure(L"Not enough memory for this calculation");
        } catch (...) {
            ReportFailure(L"The calculation failed");
        }
    };
    m_failure.Empty();
    guarded([this] {
        OnUpdateStart();
        CalculateFromSource();
    });
    // The source is released before the closing notification and the message box, so it does not
    // stay busy while the user reads the message.
    m_source->SetBusy(false);
    guarded([this] { OnMeasurementEnd(); });
    ShowFailure();
    CDocCalc* self = this;
    g_calcDoc.compare_exchange_strong(self, nullptr);
    // The last touch of the document: from here on it may be closed.
    SetBusy(false);
}

void CDocCalc::CalculateFromSource()
{
    // The early returns below then leave an empty range, not that of the previous run.
    m_range = {};
    const DocReadLock lock(*m_source);
    if (!lock)
        return;
    ClearResult();
    IData* series = m_source->GetData();
    if (!series)
        return;
    ClampRange(series);
    Calculate(series);
    SetResultNames(series);
}

void CDocCalc::ClearResult()
{
    const DocWriteLock lock(*this);
    if (!lock)
        return;
    if (IData* result = GetData())
        result->Clear();
}

void CDocCalc::ReportFailure(const CString& text)
{
    m_failure = text;
}

void CDocCalc::ShowFailure()
{
    if (m_failure.IsEmpty())
        return;
    try {
        AppMessageBox(m_failure, kMbOk | kMbIconError);
    } catch (...) {
        // Nothing more can be told; the calculation still ends.
    }
}

// --- the calculation steps of the base ----------------------------------------------------------------------

void CDocCalc::ClampRange(IData* source)
{
    // With the default limits 0 and 0xFFFFFFFF, a source of 1000 samples gives samples 0 to 999.
    m_range = analysis::ClampRange(source->GetCount(), m_first.load(), m_last.load());
}

bool CDocCalc::Calculate(IData*)
{
    return true;
}

void CDocCalc::SetResultNames(IData* source)
{
    if (IData* result = GetData())
        SetNames(*result, NamesOf(*source));
}

// --- document ----------------------------------------------------------------------------------------------

int CDocCalc::GetMeasurementMode()
{
    return m_sourceMode;
}

void CDocCalc::WriteDataXml(TiXmlElement& element)
{
    CDocBase::WriteDataXml(element);
    element.SetAttribute(kSourceDocType, numtext::FormatInt(m_sourceMode));
}

bool CDocCalc::ReadDataXml(const TiXmlElement& element)
{
    if (!CDocBase::ReadDataXml(element))
        return false;
    int64_t mode = 0;
    // A missing, malformed or out-of-range mode leaves m_sourceMode unchanged and does not fail
    // the load.
    if (const std::string* text = XmlAttribute(element, kSourceDocType);
        text && numtext::ParseWholeInt64(*text, mode) && mode >= 0 && mode <= DocTypeNone)
        m_sourceMode = static_cast<int>(mode);
    return true;
}

bool CDocCalc::IsCalculated()
{
    return true;
}

void CDocCalc::OnMeasurementEnd()
{
    CDocBase::OnMeasurementEnd();
    // Comes after the base's step, so that a modified flag set there does not remain.
    SetModifiedFlag(false);
}
