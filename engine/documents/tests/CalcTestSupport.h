#pragma once
// What the tests of the calculated and measurement documents share: documents that stay alive when closed,
// series filled from plain arrays, a view and a message box that record what they are told from any thread,
// and waiting for the end of a calculation.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/analysis/Curve.h"
#include "engine/documents/CDocBase.h"
#include "framework/core/CDocument.h"

class CDocCalc;

// A new document of the type, named like one made by the framework, that closing does not delete.
std::unique_ptr<CDocBase> NewDocument(int docType);
// An analysis document of the type; the type must be one of a calculated document.
std::unique_ptr<CDocCalc> NewAnalysis(int docType);

void Fill(IData& series, const std::vector<double>& x, const std::vector<double>& y, const std::string& name,
          const std::string& unitX, const std::string& unitY);
analysis::Curve PointsOf(const IData& series);
// No x below the one before it.
bool SortedByX(const IData& series);

// x = k x spacing for k < count.
std::vector<double> EvenTimes(size_t count, double spacing);
// count reproducible values around centre, spread uniformly by +-spread.
std::vector<double> Noise(size_t count, double centre, double spread, unsigned seed = 1);

// Waits until no calculation runs and the document is no longer busy.
void WaitUntilIdle(CDocBase& doc);

// A view that keeps every hint; waiting for one is possible from the test thread.
class HintRecorder : public IDocumentView {
public:
    void OnUpdate(IDocumentView* sender, LPARAM hint, void* object) override;
    void OnDocumentClosing() override;

    std::vector<LPARAM> Hints() const;
    int Closings() const;
    void WaitFor(LPARAM hint) const;

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<LPARAM> m_hints;
    int m_closings = 0;
};

// Records every message box instead of showing it, from any thread; answers OK.
class MessageBoxLog {
public:
    MessageBoxLog();
    ~MessageBoxLog();
    std::vector<CString> Texts() const;
    std::vector<unsigned> Types() const;

private:
    mutable std::mutex m_mutex;
    std::vector<CString> m_texts;
    std::vector<unsigned> m_types;
};

// A gate one thread waits at until another opens it; the waiting side is seen to have arrived.
class Gate {
public:
    void Open();
    void Arrive();  // blocks until opened
    void WaitForArrival() const;

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    bool m_open = false;
    bool m_arrived = false;
};
