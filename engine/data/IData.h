#pragma once
// A data series as everybody uses it: pairs of an abscissa x and a value y, with a readers-writer lock.
// Samples are appended by one thread at a time; the getters of samples (GetX, GetY, GetTicks) take no lock
// and check no index: the caller holds the read lock and keeps the index below GetCount.
#include <cstdint>
#include <string>

#include "engine/data/LockGuard.h"

class IData {
public:
    virtual ~IData() = default;

    virtual void SetTimeScale(double secondsPerTick) {}
    virtual bool AddTimestamped(double value, int64_t ticks) { return false; }
    virtual bool Add(double y, double x) { return false; }  // value first
    virtual unsigned GetCount() const = 0;
    virtual bool HasSamples() const = 0;
    virtual void Clear() = 0;
    virtual void Erase(unsigned first, unsigned last) = 0;  // inclusive
    virtual void ShiftToZero() = 0;
    // kWholeBuffer returns the buffer as it is; any other count makes the buffer exactly that many samples.
    virtual void* GetBuffer(unsigned count) = 0;
    virtual unsigned GetByteSize() const = 0;
    virtual void UpdateBounds() = 0;
    virtual void GetYRange(unsigned first, unsigned last, double* min, double* max) const = 0;
    virtual void SetName(const std::string& name) = 0;
    virtual void SetUnitX(const std::string& unit) = 0;
    virtual void SetUnitY(const std::string& unit) = 0;
    virtual std::string GetName() const = 0;
    virtual std::string GetUnitX() const = 0;
    virtual std::string GetUnitY() const = 0;
    virtual double GetY(unsigned index) const { return 0.0; }
    virtual double GetX(unsigned index) const { return 0.0; }
    virtual int64_t GetTicks(unsigned index) const { return 0; }
    virtual unsigned FindX(double x) const = 0;
    virtual double GetXMin() const { return 0.0; }
    virtual double GetXMax() const { return 0.0; }
    virtual double GetYMin() const { return 0.0; }
    virtual double GetYMax() const { return 0.0; }
    virtual bool LockWrite(unsigned timeoutMs) = 0;  // kLockInfinite waits without limit
    virtual void UnlockWrite() = 0;
    virtual bool LockRead(unsigned timeoutMs) = 0;
    virtual void UnlockRead() = 0;
    virtual void SortByX() = 0;

    static constexpr unsigned kWholeBuffer = 0xFFFFFFFFu;
};

// A series' write or read lock for the guard's lifetime; take them through these, never by hand.
class DataWriteLock : public LockGuard<IData, &IData::UnlockWrite> {
public:
    explicit DataWriteLock(IData& data, unsigned timeoutMs = kLockInfinite) : LockGuard(data, data.LockWrite(timeoutMs)) {}
};

class DataReadLock : public LockGuard<IData, &IData::UnlockRead> {
public:
    explicit DataReadLock(IData& data, unsigned timeoutMs = kLockInfinite) : LockGuard(data, data.LockRead(timeoutMs)) {}
};
