#pragma once
// Readers-writer lock of every series and document. Many readers or one writer; a writer that waits keeps
// new readers out, so a steady stream of readers cannot starve it. The writer may take the write lock
// again (releasing it as often) and may read-lock what it holds; a reader must never ask for the write
// lock of the same lock (that waits for itself). Time-outs are in milliseconds, kLockInfinite waits
// without limit.
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/data/LockGuard.h"

class CReadWrite {
public:
    CReadWrite() = default;
    ~CReadWrite();  // waits until readers and other threads' writers have left
    CReadWrite(const CReadWrite&) = delete;
    CReadWrite& operator=(const CReadWrite&) = delete;

    bool LockWrite(unsigned timeoutMs);
    void UnlockWrite();
    bool LockRead(unsigned timeoutMs);
    void UnlockRead();

private:
    std::mutex m_mutex;
    std::condition_variable m_readerMayEnter;
    std::condition_variable m_writerMayEnter;
    std::thread::id m_writer;  // no thread while nobody writes
    unsigned m_writeDepth = 0;
    unsigned m_readers = 0;
    unsigned m_readersWaiting = 0;
    unsigned m_writersWaiting = 0;
};

// The write or the read lock of a CReadWrite for the guard's lifetime (see IsLocked after a time-out).
class ScopedWriteLock : public LockGuard<CReadWrite, &CReadWrite::UnlockWrite> {
public:
    explicit ScopedWriteLock(CReadWrite& lock, unsigned timeoutMs = kLockInfinite)
        : LockGuard(lock, lock.LockWrite(timeoutMs)) {}
};

class ScopedReadLock : public LockGuard<CReadWrite, &CReadWrite::UnlockRead> {
public:
    explicit ScopedReadLock(CReadWrite& lock, unsigned timeoutMs = kLockInfinite)
        : LockGuard(lock, lock.LockRead(timeoutMs)) {}
};
