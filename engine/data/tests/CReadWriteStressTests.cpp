#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/data/CReadWrite.h"

namespace {

// What the lock protects: writers make the pair inconsistent inside the lock and mend it before leaving,
// so a reader beside a writer sees the two halves differ. The counts of threads inside tell the same
// from the other side.
struct Guarded {
    volatile long first = 0;
    volatile long second = 0;
    std::atomic<int> readersInside{0};
    std::atomic<int> writersInside{0};
    std::atomic<long> violations{0};
};

void Pause(int rounds)
{
    for (int i = 0; i < rounds; ++i)
        std::atomic_signal_fence(std::memory_order_seq_cst);  // keeps the loop
}

// Takes the lock, retrying after time-outs when the attempt has a limit.
template <typename Attempt>
void Enter(Attempt attempt)
{
    while (!attempt()) {
    }
}

void Reader(CReadWrite& lock, Guarded& guarded, int iterations, unsigned timeoutMs)
{
    for (int i = 0; i < iterations; ++i) {
        Enter([&] { return lock.LockRead(timeoutMs); });
        ++guarded.readersInside;
        bool alone = guarded.writersInside.load() == 0;
        const long first = guarded.first;
        Pause(40);
        const long second = guarded.second;
        alone = alone && guarded.writersInside.load() == 0;
        if (first != second || !alone)
            ++guarded.violations;
        --guarded.readersInside;
        lock.UnlockRead();
    }
}

void Writer(CReadWrite& lock, Guarded& guarded, int iterations, unsigned timeoutMs)
{
    for (int i = 0; i < iterations; ++i) {
        Enter([&] { return lock.LockWrite(timeoutMs); });
        const bool nested = i % 4 == 0;
        if (nested)
            lock.LockWrite(0);  // the owner takes it again
        bool alone = ++guarded.writersInside == 1 && guarded.readersInside.load() == 0;
        guarded.first = guarded.first + 1;
        Pause(20);
        guarded.second = guarded.second + 1;
        alone = alone && guarded.writersInside.load() == 1 && guarded.readersInside.load() == 0;
        if (!alone)
            ++guarded.violations;
        --guarded.writersInside;
        if (nested)
            lock.UnlockWrite();
        lock.UnlockWrite();
    }
}

TEST(CReadWriteStress, NoWriterEverRunsBesideAReaderOrAnotherWriter)
{
    // Few readers with short stays, so that the reader count often falls to zero while another reader
    // comes in: the moment a lock that counts readers outside its mutex gets wrong.
    constexpr int kReaders = 3;
    constexpr int kWriters = 2;
    constexpr int kReads = 400000;
    constexpr int kWrites = 100000;
    CReadWrite lock;
    Guarded guarded;
    std::vector<std::thread> threads;
    for (int r = 0; r < kReaders; ++r) {
        // Half the readers wait without limit, half give up after a millisecond and try again.
        const unsigned timeout = r % 2 ? 1u : kLockInfinite;
        threads.emplace_back([&, timeout] { Reader(lock, guarded, kReads, timeout); });
    }
    for (int w = 0; w < kWriters; ++w) {
        const unsigned timeout = w % 2 ? 2u : kLockInfinite;
        threads.emplace_back([&, timeout] { Writer(lock, guarded, kWrites, timeout); });
    }
    for (std::thread& thread : threads)
        thread.join();

    EXPECT_EQ(guarded.violations.load(), 0);
    EXPECT_EQ(guarded.first, kWriters * kWrites);
    EXPECT_EQ(guarded.second, kWriters * kWrites);
}

}
