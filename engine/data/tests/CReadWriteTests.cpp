/*
 * Checks the readers-writer lock and its guards mostly by probing from a second thread, because
 * the lock lets the writing thread in again and a probe on that thread would prove nothing. The
 * probes ask with a time-out of 0 and give back what they get, so the lock is left as they found
 * it. Where a test needs another thread to be waiting, it sleeps briefly or polls, as the lock
 * does not tell who waits.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/data/CReadWrite.h"
#include "engine/os/Clock.h"

namespace {

// Runs the call on a thread of its own and gives back its result.
template <typename Call>
bool OnOtherThread(Call call)
{
    bool result = false;
    // The lambda may capture by reference because the join ends the thread before result is read
    // or goes out of scope.
    std::thread thread([&] { result = call(); });
    thread.join();
    return result;
}

bool OtherCanRead(CReadWrite& lock)
{
    return OnOtherThread([&] {
        const bool entered = lock.LockRead(0);
        if (entered)
            lock.UnlockRead();
        return entered;
    });
}

bool OtherCanWrite(CReadWrite& lock)
{
    return OnOtherThread([&] {
        const bool entered = lock.LockWrite(0);
        if (entered)
            lock.UnlockWrite();
        return entered;
    });
}

TEST(CReadWrite, ReadersShareAndKeepWritersOut)
{
    CReadWrite lock;
    ASSERT_TRUE(lock.LockRead(0));
    EXPECT_TRUE(OtherCanRead(lock));
    EXPECT_FALSE(OtherCanWrite(lock));
    lock.UnlockRead();
    EXPECT_TRUE(OtherCanWrite(lock));
}

TEST(CReadWrite, FailedWriteWithoutTimeLeavesTheLockFree)
{
    CReadWrite lock;
    ASSERT_TRUE(lock.LockRead(0));
    EXPECT_FALSE(OtherCanWrite(lock));
    EXPECT_TRUE(OtherCanRead(lock)) << "the writer that gave up keeps nobody out";
    lock.UnlockRead();
    EXPECT_TRUE(OtherCanWrite(lock));
    EXPECT_TRUE(OtherCanRead(lock));
}

TEST(CReadWrite, WriterIsAloneAndMayLockAgain)
{
    CReadWrite lock;
    ASSERT_TRUE(lock.LockWrite(0));
    ASSERT_TRUE(lock.LockWrite(0));
    EXPECT_FALSE(OtherCanRead(lock));
    EXPECT_FALSE(OtherCanWrite(lock));
    // The depth falls from 2 to 1, so this thread still owns the lock.
    lock.UnlockWrite();
    EXPECT_FALSE(OtherCanRead(lock)) << "released once of twice";
    lock.UnlockWrite();
    EXPECT_TRUE(OtherCanRead(lock));
    EXPECT_TRUE(OtherCanWrite(lock));
}

TEST(CReadWrite, WriterMayReadWhatItHolds)
{
    CReadWrite lock;
    ASSERT_TRUE(lock.LockWrite(0));
    // The owner skips the wait and is counted as a reader, so it must also unlock the read side
    // before another writer can enter.
    EXPECT_TRUE(lock.LockRead(0));
    lock.UnlockRead();
    lock.UnlockWrite();
    EXPECT_TRUE(OtherCanWrite(lock));
}

TEST(CReadWrite, UnlockByAThreadThatHoldsNothingChangesNothing)
{
    CReadWrite lock;
    ASSERT_TRUE(lock.LockWrite(0));
    // The other thread's id differs from the owner's, so its unlock returns without lowering the
    // depth.
    OnOtherThread([&] {
        lock.UnlockWrite();
        return true;
    });
    EXPECT_FALSE(OtherCanRead(lock));
    lock.UnlockWrite();
    lock.UnlockRead();  // nobody reads: ignored
    EXPECT_TRUE(OtherCanWrite(lock));
}

TEST(CReadWrite, TimeOutsAreKept)
{
    CReadWrite lock;
    ASSERT_TRUE(lock.LockWrite(0));
    const uint64_t start = os::MonotonicMs();
    EXPECT_FALSE(OnOtherThread([&] { return lock.LockRead(40); }));
    EXPECT_FALSE(OnOtherThread([&] { return lock.LockWrite(40); }));
    // Two waits of 40 ms one after the other make 80; the bound of 75 tolerates a coarse clock.
    EXPECT_GE(os::MonotonicMs() - start, 75u);
    lock.UnlockWrite();
}

TEST(CReadWrite, InfiniteWaitEndsWhenTheWriterLeaves)
{
    CReadWrite lock;
    ASSERT_TRUE(lock.LockWrite(kLockInfinite));
    std::atomic<bool> entered{false};
    std::thread reader([&] {
        entered = lock.LockRead(kLockInfinite);
        lock.UnlockRead();
    });
    // Gives the reader time to reach its wait. A slower reader does no harm: the write lock is
    // held past the next check, so entered is false either way.
    os::SleepMs(10);
    EXPECT_FALSE(entered);
    lock.UnlockWrite();
    reader.join();
    EXPECT_TRUE(entered);
}

TEST(CReadWrite, WaitingWriterKeepsNewReadersOut)
{
    CReadWrite lock;
    ASSERT_TRUE(lock.LockRead(0));
    std::atomic<bool> writing{false};
    std::thread writer([&] {
        ASSERT_TRUE(lock.LockWrite(kLockInfinite));
        writing = true;
        lock.UnlockWrite();
    });
    // Once the writer waits, a new reader is refused.
    bool refused = false;
    // The writer thread may not have queued yet; then the probe gets in, leaves at once and is
    // tried again after 1 ms.
    for (int attempt = 0; attempt < 5000 && !refused; ++attempt) {
        refused = !OtherCanRead(lock);
        if (!refused)
            os::SleepMs(1);
    }
    EXPECT_TRUE(refused);
    EXPECT_FALSE(writing);
    // The last reader leaving is what wakes the writer, so joining it before this line would hang.
    lock.UnlockRead();
    writer.join();
    EXPECT_TRUE(writing);
    EXPECT_TRUE(OtherCanRead(lock));
}

TEST(CReadWrite, WriterThatTimesOutLetsWaitingReadersIn)
{
    CReadWrite lock;
    ASSERT_TRUE(lock.LockRead(0));
    std::thread writer([&] { EXPECT_FALSE(lock.LockWrite(60)); });
    // Gives the writer time to queue within its 60 ms. The main thread keeps its read lock
    // throughout, so the writer can only time out.
    os::SleepMs(15);
    // This reader waits behind the writer and gets in as soon as the writer gives up.
    EXPECT_TRUE(OnOtherThread([&] {
        const bool entered = lock.LockRead(5000);
        if (entered)
            lock.UnlockRead();
        return entered;
    }));
    // The join comes before the unlock, because a read lock released too early could let the
    // writer in and break its expectation of failure.
    writer.join();
    lock.UnlockRead();
}

}

TEST(LockGuards, HoldTheLockForTheirScopeAndNothingWhenRefused)
{
    CReadWrite lock;
    {
        const ScopedWriteLock writing(lock);
        EXPECT_TRUE(writing.IsLocked());
        EXPECT_FALSE(OnOtherThread([&] { return ScopedReadLock(lock, 0).IsLocked(); }));
    }
    {
        const ScopedReadLock reading(lock);
        EXPECT_TRUE(reading.IsLocked());
        // A refused guard leaves the reader's lock as it is: the writer still waits for it.
        EXPECT_FALSE(OnOtherThread([&] { return ScopedWriteLock(lock, 0).IsLocked(); }));
        EXPECT_TRUE(OnOtherThread([&] { return ScopedReadLock(lock, 0).IsLocked(); }));
        // Asked again to show that the second reader's guard gave back only its own share and the
        // count of readers is still 1.
        EXPECT_FALSE(OnOtherThread([&] { return ScopedWriteLock(lock, 0).IsLocked(); }));
    }
    ScopedWriteLock early(lock);
    // Clears the guard's flag, so the destructor at the end of the test does not unlock a second
    // time.
    early.Release();
    EXPECT_FALSE(early.IsLocked());
    EXPECT_TRUE(OnOtherThread([&] { return ScopedWriteLock(lock, 0).IsLocked(); }));
}
