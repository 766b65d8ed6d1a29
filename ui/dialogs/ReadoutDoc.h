#pragma once
// The document of the signal readout: the capture measures into it and tells it the run has ended; it is no
// document of the framework and holds nothing worth keeping. Its listener, the signal readout dialog, hears of
// the end of a run. The capture thread calls OnMeasurementEnd while the dialog may be going away: the listener
// is set and cleared under a lock that the call also holds, so once SetListener(nullptr) has returned, the old
// listener is never called again.
#include <mutex>

#include "engine/data/CData_DoubleTS.h"
#include "engine/documents/IDoc.h"

// Told on the capture thread that the readout's values are complete; it must not wait for the
// user-interface thread, which may be waiting for the lock to clear the listener.
class IReadoutListener {
public:
    virtual ~IReadoutListener() = default;
    virtual void ShowResults() = 0;
};

class CReadoutDoc final : public IDoc {
public:
    // Not owned; null stops the notifications.
    void SetListener(IReadoutListener* listener);

    IData* GetData() override { return &m_data; }
    const DataList& GetDataList() override { return m_dataList; }
    void SetDataList(DataList&) override {}
    void RemoveData(size_t) override {}
    void InsertData(size_t, std::unique_ptr<IData>) override {}
    void OnUpdateStart() override {}
    void OnMeasurementStart() override {}
    void OnMeasurementEnd() override;
    void OnDataChanged() override {}
    void OnDataLoaded() override {}
    void CloseDocument() override {}
    bool HasDataToShow() override { return false; }
    bool HasData() override { return false; }
    bool IsBusy() override { return false; }
    bool IsCalculated() override { return false; }
    void SetBusy(bool) override {}
    bool LockWrite(unsigned) override { return true; }
    void UnlockWrite() override {}
    bool LockRead() override { return true; }
    void UnlockRead() override {}
    double GetProgress() override { return 0.0; }

private:
    CData_DoubleTS m_data;
    DataList m_dataList;  // stays empty
    std::mutex m_listenerMutex;
    IReadoutListener* m_listener = nullptr;
};

// The one document of the signal readout.
extern CReadoutDoc g_readoutDoc;
