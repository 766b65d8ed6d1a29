#pragma once
// A document as the engine's worker threads and the graph views see it: its data series, the start and end
// of a capture or calculation, the busy count, the locks and the progress. The document/view framework
// knows the same object as a CDocument (CDocBase); the signal readout's document implements this alone.
//
// Lock order: a reader takes the document lock and then every series in list order (LockRead) and releases
// the series first (UnlockRead). A writer takes the document lock alone (LockWrite) to change the series
// list or to clear a series; appending takes only the series' own lock, and only when its buffer grows.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/data/LockGuard.h"

class IData;

using DataList = std::vector<IData*>;

class IDoc {
public:
    virtual ~IDoc() = default;

    // The first series, the data of the document; null when the list is empty.
    virtual IData* GetData() = 0;
    // The document's series in order, read-only: the document owns every one of them (it adds them itself and
    // removes them with RemoveData, under LockWrite).
    virtual const DataList& GetDataList() = 0;
    // Fills the given list with the document's series pointers; the series stay the document's.
    virtual void SetDataList(DataList& list) = 0;
    // Deletes the series at the position and removes it from the list; nothing for a position past the end.
    virtual void RemoveData(size_t position) = 0;
    // The document owns the series from now on, at the position in the list (at the end for a position past
    // it). Under LockWrite once views or workers may read the list.
    virtual void InsertData(size_t position, std::unique_ptr<IData> series) = 0;

    // A calculation starts: the data are incomplete until it ends.
    virtual void OnUpdateStart() = 0;
    // Called by the capture thread before each capture (each repetition of a continuous one): takes the
    // program version, the counter's identification, the time and a copy of the capture's settings.
    virtual void OnMeasurementStart() = 0;
    // The capture or calculation has ended: the data are complete and the document is modified.
    virtual void OnMeasurementEnd() = 0;
    virtual void OnDataChanged() = 0;
    virtual void OnDataLoaded() = 0;
    virtual void CloseDocument() = 0;

    // Whether the views draw the samples: by default only complete data; measurement documents show a
    // running capture live.
    virtual bool HasDataToShow() = 0;
    // Complete data with at least one sample in the first series.
    virtual bool HasData() = 0;
    // While a capture or calculation uses the document it refuses to close and to be saved.
    virtual bool IsBusy() = 0;
    virtual bool IsCalculated() = 0;
    // true adds one user, false removes one.
    virtual void SetBusy(bool busy) = 0;

    // The document lock for writing; kLockInfinite waits without limit.
    virtual bool LockWrite(unsigned timeoutMs) = 0;
    virtual void UnlockWrite() = 0;
    // The document lock and then every series for reading, without time-out; false locks nothing.
    virtual bool LockRead() = 0;
    virtual void UnlockRead() = 0;

    // The calculation progress, 0 to 1.
    virtual double GetProgress() = 0;
};

// The document's write lock (alone) or its read lock (with every series) for the guard's lifetime; take them
// through these, never by hand.
class DocWriteLock : public LockGuard<IDoc, &IDoc::UnlockWrite> {
public:
    explicit DocWriteLock(IDoc& doc, unsigned timeoutMs = kLockInfinite) : LockGuard(doc, doc.LockWrite(timeoutMs)) {}
};

class DocReadLock : public LockGuard<IDoc, &IDoc::UnlockRead> {
public:
    explicit DocReadLock(IDoc& doc) : LockGuard(doc, doc.LockRead()) {}
};
