#pragma once
// A document that only records what the capture does to it, around one real series.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/data/CData_DoubleTS.h"
#include "engine/documents/IDoc.h"

class FakeDoc final : public IDoc {
public:
    CData_DoubleTS series;
    // Called on the calling thread after each event is recorded, with the event and how often it happened.
    std::function<void(const std::string& event, int count)> onEvent;

    // "SetBusy(1)", "OnMeasurementStart", "OnMeasurementEnd", "OnDataChanged", "LockWrite", in call order.
    std::vector<std::string> Events() const;
    int CountOf(const std::string& event) const;
    // Waits until the event has happened count times; false when it did not within ms.
    bool WaitForCount(const std::string& event, int count, unsigned ms) const;
    int BusyCount() const { return m_busy.load(); }

    IData* GetData() override { return m_list.empty() ? nullptr : m_list.front(); }
    DataList& GetDataList() override { return m_list; }
    void SetDataList(DataList& list) override {}
    void RemoveData(size_t position) override {}
    void InsertData(size_t, std::unique_ptr<IData>) override {}
    void OnUpdateStart() override { Record("OnUpdateStart"); }
    void OnMeasurementStart() override { Record("OnMeasurementStart"); }
    void OnMeasurementEnd() override { Record("OnMeasurementEnd"); }
    void OnDataChanged() override { Record("OnDataChanged"); }
    void OnDataLoaded() override {}
    void CloseDocument() override {}
    bool HasDataToShow() override { return true; }
    bool HasData() override { return series.HasSamples(); }
    bool IsBusy() override { return m_busy.load() > 0; }
    bool IsCalculated() override { return false; }
    void SetBusy(bool busy) override;
    bool LockWrite(unsigned timeoutMs) override;
    void UnlockWrite() override { m_lock.unlock(); }
    bool LockRead() override;
    void UnlockRead() override { m_lock.unlock(); }
    double GetProgress() override { return 0.0; }

private:
    void Record(const std::string& event);

    DataList m_list{&series};
    std::atomic<int> m_busy{0};
    std::mutex m_lock;
    mutable std::mutex m_eventsMutex;
    mutable std::condition_variable m_recorded;
    std::vector<std::string> m_events;
};
