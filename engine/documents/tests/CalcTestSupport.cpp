/*
 * Builds the documents and sample series a calculation test starts from, and the helpers that let
 * the test thread follow a worker. HintRecorder, MessageBoxLog and Gate each guard their state
 * with a mutex of their own, and the recorders hand out copies, so a test can read while the
 * worker still writes. The waits have no timeout: if the awaited event does not come, the test
 * hangs instead of failing.
 */
#include "engine/documents/tests/CalcTestSupport.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

#include "engine/appservices/AppServices.h"
#include "engine/data/IData.h"
#include "engine/documents/CDocCalc.h"
#include "engine/documents/DocumentFactory.h"

std::unique_ptr<CDocBase> NewDocument(int docType)
{
    std::unique_ptr<CDocBase> doc = CreateDocumentOfType(docType);
    // The returned unique_ptr owns the document, so a document that deleted itself on closing
    // would be destroyed twice.
    doc->m_bAutoDelete = false;
    doc->OnNewDocument();
    return doc;
}

std::unique_ptr<CDocCalc> NewAnalysis(int docType)
{
    std::unique_ptr<CDocBase> doc = NewDocument(docType);
    return std::unique_ptr<CDocCalc>(&dynamic_cast<CDocCalc&>(*doc.release()));
}

void Fill(IData& series, const std::vector<double>& x, const std::vector<double>& y, const std::string& name,
          const std::string& unitX, const std::string& unitY)
{
    // The length of x sets the count, so y must be at least as long. Add takes y before x.
    for (size_t k = 0; k < x.size(); ++k)
        series.Add(y[k], x[k]);
    series.SetName(name);
    series.SetUnitX(unitX);
    series.SetUnitY(unitY);
}

analysis::Curve PointsOf(const IData& series)
{
    analysis::Curve points(series.GetCount());
    for (unsigned i = 0; i < points.size(); ++i)
        points[i] = {series.GetX(i), series.GetY(i)};
    return points;
}

bool SortedByX(const IData& series)
{
    for (unsigned i = 1; i < series.GetCount(); ++i) {
        if (series.GetX(i) < series.GetX(i - 1))
            return false;
    }
    return true;
}

std::vector<double> EvenTimes(size_t count, double spacing)
{
    std::vector<double> x(count);
    for (size_t k = 0; k < count; ++k)
        x[k] = static_cast<double>(k) * spacing;
    return x;
}

std::vector<double> Noise(size_t count, double centre, double spread, unsigned seed)
{
    std::mt19937 generator(seed);
    std::vector<double> y(count);
    // The quotient lies in 0..1 and is stretched to -1..1: centre 10e6 and spread 1 give 9999999
    // to 10000001. The standard fixes the sequence of mt19937 for a seed, but not the results of
    // its distributions.
    for (double& value : y)
        value = centre + spread * (2.0 * static_cast<double>(generator()) / generator.max() - 1.0);
    return y;
}

void WaitUntilIdle(CDocBase& doc)
{
    while (IsCalculationRunning() || doc.IsBusy())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// --- HintRecorder -------------------------------------------------------------------------------------------

void HintRecorder::OnUpdate(IDocumentView*, LPARAM hint, void*)
{
    std::lock_guard lock(m_mutex);
    m_hints.push_back(hint);
    m_changed.notify_all();
}

void HintRecorder::OnDocumentClosing()
{
    std::lock_guard lock(m_mutex);
    ++m_closings;
}

std::vector<LPARAM> HintRecorder::Hints() const
{
    std::lock_guard lock(m_mutex);
    return m_hints;
}

int HintRecorder::Closings() const
{
    std::lock_guard lock(m_mutex);
    return m_closings;
}

void HintRecorder::WaitFor(LPARAM hint) const
{
    std::unique_lock lock(m_mutex);
    // The search covers every hint so far, so one that came before the call ends the wait at once.
    m_changed.wait(lock, [&] { return std::find(m_hints.begin(), m_hints.end(), hint) != m_hints.end(); });
}

// --- MessageBoxLog ------------------------------------------------------------------------------------------

MessageBoxLog::MessageBoxLog()
{
    SetAppMessageBoxHandler([this](const CString& text, unsigned type) {
        std::lock_guard lock(m_mutex);
        m_texts.push_back(text);
        m_types.push_back(type);
        return kIdOk;
    });
}

MessageBoxLog::~MessageBoxLog()
{
    // The handler holds this, so it is taken away while the mutex and the lists still exist.
    SetAppMessageBoxHandler({});
}

std::vector<CString> MessageBoxLog::Texts() const
{
    std::lock_guard lock(m_mutex);
    return m_texts;
}

std::vector<unsigned> MessageBoxLog::Types() const
{
    std::lock_guard lock(m_mutex);
    return m_types;
}

// --- Gate ---------------------------------------------------------------------------------------------------

void Gate::Open()
{
    std::lock_guard lock(m_mutex);
    m_open = true;
    m_changed.notify_all();
}

void Gate::Arrive()
{
    std::unique_lock lock(m_mutex);
    m_arrived = true;
    m_changed.notify_all();
    // Waiting releases the mutex, which lets WaitForArrival and Open take it. m_open is not reset,
    // so later arrivals pass straight through.
    m_changed.wait(lock, [&] { return m_open; });
}

void Gate::WaitForArrival() const
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_arrived; });
}
