#pragma once
// A document for the graph tests: series built from functions, a readers-writer lock, a settable progress.
#include <functional>
#include <memory>
#include <shared_mutex>
#include <string>
#include <vector>

#include "engine/data/CData_DoubleTS.h"
#include "engine/documents/IDoc.h"

class SyntheticDoc final : public IDoc {
public:
    ~SyntheticDoc() override;
    // A series of count samples at x = i * step with the given y; the first one added is the document's data.
    CData_DoubleTS& AddSeries(const std::string& name, unsigned count, double step,
                              const std::function<double(unsigned)>& y, const std::string& unitX = "s",
                              const std::string& unitY = "V");
    void SetProgress(double progress) { m_progress = progress; }

    IData* GetData() override { return m_list.empty() ? nullptr : m_list.front(); }
    DataList& GetDataList() override { return m_list; }
    void SetDataList(DataList&) override {}
    void RemoveData(size_t) override {}
    void InsertData(size_t, std::unique_ptr<IData>) override {}
    void OnUpdateStart() override {}
    void OnMeasurementStart() override {}
    void OnMeasurementEnd() override {}
    void OnDataChanged() override {}
    void OnDataLoaded() override {}
    void CloseDocument() override {}
    bool HasDataToShow() override { return true; }
    bool HasData() override { return GetData() && GetData()->HasSamples(); }
    bool IsBusy() override { return false; }
    bool IsCalculated() override { return false; }
    void SetBusy(bool) override {}
    bool LockWrite(unsigned) override { m_lock.lock(); return true; }
    void UnlockWrite() override { m_lock.unlock(); }
    bool LockRead() override { m_lock.lock_shared(); return true; }
    void UnlockRead() override { m_lock.unlock_shared(); }
    double GetProgress() override { return m_progress; }

private:
    DataList m_list;
    std::shared_mutex m_lock;
    double m_progress = 0;
};
